/*
 * Tksys links coordinates and pixels: xnull and ynull are the origin's pixel, xabstand and
 * yabstand are pixels per grid step, and xteilung and yteilung are coordinate units per step.
 * scale, range and quadrant1 set these values, xpi, ypi, xreal and yreal convert with them, and
 * show, gerade, yparallele and Onepoint draw with them. Coordinates grow upward while pixel rows
 * grow downward, hence the subtractions in ypi and yreal. xmin and xmax span the picture width in
 * coordinates and bound the lines that gerade draws.
 */
#include "tksys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Nearest whole number, a half going to the even neighbour. Values that no
// picture could show are pinned far outside it, so nonsense input (a zero
// division, an absurd slope) still yields a harmless, clipped pixel.
int aufPixel(double v)
{
    if (std::isnan(v))
        return 0;
    // The bound is well inside int range and keeps LineTo's 64-bit products from overflowing.
    constexpr double grenze = 1e9;
    if (v > grenze)
        return int(grenze);
    if (v < -grenze)
        return -int(grenze);
    return int(std::nearbyint(v));
}

} // namespace

Tksys::Tksys(TCanvas& bild) : img(&bild)
{
    xabstand = 30;
    yabstand = 30;
    // The steps must be set before scale, because scale divides by xabstand.
    scale(1, 1);
}

void Tksys::scale(int u, int v)
{
    // The origin sits at the centre pixel: a width of 401 gives 200.
    xnull = img->Width() / 2;
    ynull = img->Height() / 2;
    xteilung = u;
    yteilung = v;
    // At width 401, origin 200, 30 px steps and division 1, xmin = -6.67 and xmax = 201 / 30 =
    // 6.7.
    xmin = (double(-xnull) / xabstand) * xteilung;
    xmax = (double(img->Width() - xnull) / xabstand) * xteilung;
}

void Tksys::range(int x1, int y1, int x2, int y2)
{
    // g is the largest absolute value, and d is the first division from 1, 2, 5, 10, 20 whose
    // limit covers it, otherwise 50. For example, g = 7 gives 2.
    long long g = 0;
    for (long long w : {(long long)x1, (long long)y1, (long long)x2, (long long)y2})
        g = std::max(g, std::llabs(w));
    int d;
    if (g <= 5)
        d = 1;
    else if (g <= 10)
        d = 2;
    else if (g <= 20)
        d = 5;
    else if (g <= 50)
        d = 10;
    else if (g <= 100)
        d = 20;
    else
        d = 50;
    scale(d, d);
}

int Tksys::xpi(double x) const
{
    return aufPixel(x * xabstand / xteilung + xnull);
}

int Tksys::ypi(double y) const
{
    return aufPixel(ynull - y * yabstand / yteilung);
}

double Tksys::xreal(int c) const
{
    // Example: c = 260, origin 200, division 5, 30 px steps give 60 * 5 / 30 = 10.
    return double((long long)(c - xnull) * xteilung) / xabstand;
}

double Tksys::yreal(int r) const
{
    return double((long long)(ynull - r) * yteilung) / yabstand;
}

void Tksys::show()
{
    TCanvas& c = *img;
    const int W = c.Width(), H = c.Height();
    // The box reaches one pixel past every edge, so its outline is clipped away and only the brush
    // fill covers the picture.
    c.Rectangle(-1, -1, W + 1, H + 1);

    // One extra grid line is counted on each side, and LineTo clips whatever lies outside.
    const int links = xnull / xabstand + 1;
    const int rechts = (W - xnull) / xabstand + 1;
    const int oben = ynull / yabstand + 1;
    const int unten = (H - ynull) / yabstand + 1;

    c.Pen.Color = clSilver;
    for (int i = -links; i <= rechts; ++i) {
        c.MoveTo(xnull + i * xabstand, 0);
        c.LineTo(xnull + i * xabstand, H);
    }
    for (int j = -oben; j <= unten; ++j) {
        c.MoveTo(0, ynull + j * yabstand);
        c.LineTo(W, ynull + j * yabstand);
    }

    c.Pen.Color = clBlack;
    c.MoveTo(xnull, 0);
    c.LineTo(xnull, H);
    c.MoveTo(0, ynull);
    c.LineTo(W, ynull);

    for (int i = -links; i <= rechts; ++i) {
        if (i == 0)
            continue;
        const std::string t = std::to_string(i * xteilung);
        const int w = c.TextWidth(t), h = c.TextHeight(t);
        c.TextOut(xnull + i * xabstand - w / 2, ynull + h / 3, t);
    }
    for (int j = -oben; j <= unten; ++j) {
        if (j == 0)
            continue;
        // The label is negated because j counts rows downward.
        const std::string t = std::to_string(-j * yteilung);
        const int w = c.TextWidth(t), h = c.TextHeight(t);
        c.TextOut(xnull - w - h / 3, ynull + j * yabstand - h / 2, t);
    }
}

void Tksys::quadrant1(int u, int v, const std::string& xlabel, const std::string& ylabel)
{
    TCanvas& c = *img;
    const int W = c.Width(), H = c.Height();
    // The origin sits 30 px from the left and 20 px above the bottom.
    xnull = 30;
    ynull = H - 20;
    xteilung = u;
    yteilung = v;
    xmin = (double(-xnull) / xabstand) * xteilung;
    xmax = (double(W - xnull) / xabstand) * xteilung;

    show();

    // Width 401: (401 - 30) / 30 = 12 steps, so xl = 30 + 360 - 45 = 345.
    const int xl = xnull + xabstand * ((W - xnull) / xabstand) - (3 * xabstand) / 2;
    const TPenStyle stil = c.Pen.Style;
    // With a clear pen, each Rectangle fills with the brush, blanking the corner for the y label
    // and the strips below the axis.
    c.Pen.Style = psClear;
    c.Rectangle(0, 0, 30, 20);
    c.Rectangle(xl, ynull + 1, W, H);
    c.Rectangle(0, ynull + 1, xnull, H);
    c.Pen.Style = stil;

    c.TextOut(0, 0, ylabel);
    const int w = c.TextWidth(xlabel), h = c.TextHeight(xlabel);
    c.TextOut((xl + W) / 2 - w / 2, ynull + h / 3, xlabel);
}

void Tksys::gerade(double m, double n)
{
    TCanvas& c = *img;
    c.MoveTo(xpi(xmin), ypi(m * xmin + n));
    c.LineTo(xpi(xmax), ypi(m * xmax + n));
}

void Tksys::yparallele(double cx)
{
    TCanvas& c = *img;
    const int X = xpi(cx);
    c.MoveTo(X, 0);
    c.LineTo(X, c.Height());
}

void Tksys::Onepoint(int x, int y)
{
    TCanvas& c = *img;
    // The dot's position is given in coordinates, and the brush colour goes back to white
    // afterwards while its style stays solid.
    const int X = xpi(x), Y = ypi(y);
    c.Brush.Color = clRed;
    c.Brush.Style = bsSolid;
    c.Ellipse(X - 2, Y - 2, X + 3, Y + 3);
    c.Brush.Color = clWhite;
}
