/*
 * rasterKlick snaps a click to the nearest grid point and ignores it unless both offsets are under
 * 4 pixels. It then steps ks.punktzahl through 0, 1 and 2, storing the points in ks.p1 and ks.p2.
 * markiere and zeichneGerade draw in pmNotXor, so calling either one a second time with the same
 * points erases what the first call drew; the removal paths in rasterKlick depend on this.
 * geradentext turns the whole-number coordinates of the two points into the equation kept in
 * zeichnung.
 */
#include "picking.h"

#include "terms.h"

#include <cmath>
#include <cstdlib>

void markiere(Tksys& ks, TPunkt p)
{
    TCanvas& c = *ks.img;
    c.Brush.Style = bsClear;
    c.Pen.Mode = pmNotXor;
    c.Pen.Color = clBlue;
    // This 5 x 5 box puts a ring around p, from p - 2 to p + 2.
    c.Ellipse(p.x - 2, p.y - 2, p.x + 3, p.y + 3);
    // Afterwards the brush is set to bsSolid and the mode to pmCopy, whatever they were before.
    c.Brush.Style = bsSolid;
    c.Pen.Mode = pmCopy;
}

std::string geradentext(int x1, int y1, int x2, int y2)
{
    if (x1 == x2)
        return gleichungstext(0, 0, 1, x1);
    const int anstieg = y2 - y1;
    const int lauf = x2 - x1;
    // n = y1 - (anstieg / lauf) * x1 = (y1 * lauf - anstieg * x1) / lauf
    long long nz = (long long)y1 * lauf - (long long)anstieg * x1;
    long long nn = lauf;
    // For (0, 1) and (2, 2), nz = 2 and lauf = 2, so the intercept is 1. For (1, 0) and (3, 1), nz
    // = -1, which 2 does not divide, so the text ends with a fraction of -1 and 2.
    if (nz % nn == 0)
        return gleichungstext(1, anstieg, lauf, int(nz / nn));
    // The equation text knows whole intercepts only: write the x term
    // without one and append the intercept as a reduced fraction with its
    // sign in front. A zero rise never gets here (its intercept is y1).
    if (nn < 0) {
        nz = -nz;
        nn = -nn;
    }
    int z = int(nz), n = int(nn);
    return gleichungstext(1, anstieg, lauf, 0) + (z > 0 ? "+" : "") + bruchtext(z, n);
}

void zeichneGerade(Tksys& ks, std::string& zeichnung)
{
    const double x1 = ks.xreal(ks.p1.x), y1 = ks.yreal(ks.p1.y);
    const double x2 = ks.xreal(ks.p2.x), y2 = ks.yreal(ks.p2.y);
    TCanvas& c = *ks.img;
    c.Pen.Mode = pmNotXor;
    c.Pen.Color = clBlue;
    if (ks.p1.x == ks.p2.x) {
        ks.yparallele(x1);
    } else {
        // The slope comes from coordinates, not pixels, and ks.gerade draws the line across xmin
        // .. xmax.
        const double m = (y2 - y1) / (x2 - x1);
        const double n = y1 - m * x1;
        ks.gerade(m, n);
    }
    c.Pen.Mode = pmCopy;
    // The coordinates of grid points are whole multiples of the division; lround removes floating
    // error before the text is built.
    zeichnung = geradentext(int(std::lround(x1)), int(std::lround(y1)), int(std::lround(x2)),
                            int(std::lround(y2)));
}

void rasterKlick(Tksys& ks, bool zeichenfrage, std::string& zeichnung, int X, int Y)
{
    if (!zeichenfrage)
        return;
    // With xabstand 30, an offset of 32 snaps to index 1, only 2 pixels away, and is taken. An
    // offset of 47 snaps to index 2, 13 pixels away, and is ignored.
    const int i = int(std::nearbyint(double(X - ks.xnull) / ks.xabstand));
    const int j = int(std::nearbyint(double(Y - ks.ynull) / ks.yabstand));
    const TPunkt g{i * ks.xabstand + ks.xnull, j * ks.yabstand + ks.ynull};
    if (std::abs(X - g.x) >= 4 || std::abs(Y - g.y) >= 4)
        return;
    switch (ks.punktzahl) {
    case 0:
        ks.punktzahl = 1;
        ks.p1 = g;
        markiere(ks, ks.p1);
        break;
    case 1:
        if (g == ks.p1) {
            ks.punktzahl = 0;
            markiere(ks, ks.p1);
        } else {
            ks.punktzahl = 2;
            ks.p2 = g;
            markiere(ks, ks.p2);
            zeichneGerade(ks, zeichnung);
        }
        break;
    case 2:
        // With two points set, a click on any other grid point changes nothing.
        if (g == ks.p1 || g == ks.p2) {
            ks.punktzahl = 0;
            // Drawing the same line again erases it before zeichnung is cleared.
            zeichneGerade(ks, zeichnung);
            zeichnung.clear();
            markiere(ks, ks.p1);
            markiere(ks, ks.p2);
        }
        break;
    default:
        break;
    }
}
