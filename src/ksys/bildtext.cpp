/*
 * Describes the coordinate picture in words: both axes with their ranges and divisions, then each
 * line, the red points, and the points the student marked together with the blue line through
 * them. A line is described by up to two grid points it passes through, or by its equation when it
 * meets none or when equations are asked for. zahlwort writes numbers as whole numbers, small
 * fractions or short decimals with a comma.
 */
#include "bildtext.h"

#include "terms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

bool ganz(double v, double toleranz = 1e-9)
{
    // The test is strictly less than the tolerance, so a value at exactly the tolerance does not
    // count as whole.
    return std::fabs(v - std::nearbyint(v)) < toleranz;
}

std::string farbwort(TColor farbe)
{
    switch (farbe) {
    case clLime: return "Grüne";
    case clRed: return "Rote";
    case clBlue: return "Blaue";
    case clBlack: return "Schwarze";
    case clSilver: return "Graue";
    case clWhite: return "Weiße";
    // Colours outside this list are all described with the same general word.
    default: return "Farbige";
    }
}

std::string achse(const char* name, const std::string& beschriftung, int von, int bis, int teilung)
{
    std::string t = std::string(name) + "-Achse";
    // Leading and trailing spaces are trimmed, and a blank label is left out altogether.
    const auto a = beschriftung.find_first_not_of(' ');
    if (a != std::string::npos)
        t += " (" + beschriftung.substr(a, beschriftung.find_last_not_of(' ') - a + 1) + ")";
    // The limits are grid indices, so they are multiplied by the division to give values.
    return t + " von " + std::to_string(von * teilung) + " bis " + std::to_string(bis * teilung)
        + ", Einteilung " + std::to_string(teilung);
}

// Up to two grid points on the picture that the line passes through.
std::vector<TPunkt> gitterpunkte(const Tksys& ks, const Bildinhalt::Linie& l)
{
    const Rasterbereich g = rasterbereich(ks);
    std::vector<TPunkt> p;
    if (l.senkrecht) {
        // A vertical line gets the single point (n|0), and only when n is whole.
        if (ganz(l.n))
            p.push_back({int(std::nearbyint(l.n)), 0});
        return p;
    }
    // Column i lies at x = i · xteilung. The y value divided by yteilung must be whole and inside
    // the range with half a division to spare, and the scan stops after two points.
    for (int i = g.imin; i <= g.imax && p.size() < 2; ++i) {
        const double x = double(i) * ks.xteilung;
        const double j = (l.m * x + l.n) / ks.yteilung;
        if (ganz(j, 1e-7) && j > g.jmin - 0.5 && j < g.jmax + 0.5)
            p.push_back({int(x), int(std::nearbyint(j)) * ks.yteilung});
    }
    return p;
}

TPunkt koordinaten(const Tksys& ks, TPunkt pixel)
{
    // Pixels are mapped to real coordinates and rounded to whole numbers.
    return {int(std::lround(ks.xreal(pixel.x))), int(std::lround(ks.yreal(pixel.y)))};
}

// The picked line in its plain form (the stored answer text may read
// "y = -1/-1x+1", which is no text to listen to).
Bildinhalt::Linie blaueLinie(TPunkt a, TPunkt e)
{
    if (a.x == e.x)
        return {true, 0, double(a.x), clBlue};
    const double m = double(e.y - a.y) / (e.x - a.x);
    return {false, m, a.y - m * a.x, clBlue};
}

} // namespace

Rasterbereich rasterbereich(const Tksys& ks)
{
    const int W = ks.img->Width(), H = ks.img->Height();
    // These are integer divisions by the pixel spacing. For W = 400, xnull = 200 and xabstand =
    // 20, imin = -10 and imax = 199 / 20 = 9.
    Rasterbereich g{-(ks.xnull / ks.xabstand), (W - 1 - ks.xnull) / ks.xabstand,
                    -((H - 1 - ks.ynull) / ks.yabstand), ks.ynull / ks.yabstand};
    if (ks.inhalt.ersterQuadrant) {
        // the numbers left of and below the origin are covered there
        g.imin = std::max(g.imin, 0);
        g.jmin = std::max(g.jmin, 0);
    }
    return g;
}

std::string zahlwort(double v)
{
    if (ganz(v))
        return std::to_string((long long)std::nearbyint(v));
    // Tries each denominator from 2 up to bis and takes the first one that makes v · q whole.
    auto bruch = [&](int bis) -> std::string {
        for (int q = 2; q <= bis; ++q)
            if (ganz(v * q, 1e-9 * q))
                return bruchtext(int(std::nearbyint(v * q)), q);
        return {};
    };
    std::string t = bruch(12);
    if (!t.empty())
        return t;
    // A value with at most three decimals, or one with no fraction up to 1000, is written as a
    // decimal. So 0.123 becomes "0,123" rather than a fraction.
    if (ganz(v * 1000, 1e-6) || (t = bruch(1000)).empty()) {
        char puffer[64];
        std::snprintf(puffer, sizeof puffer, "%.4f", v);
        t = puffer;
        // Trailing zeros and a bare point are stripped, so 2.5000 prints as 2,5.
        while (t.back() == '0')
            t.pop_back();
        if (t.back() == '.')
            t.pop_back();
        for (char& c : t)
            if (c == '.')
                c = ',';
    }
    return t;
}

std::string linientext(const Bildinhalt::Linie& l)
{
    if (l.senkrecht)
        return "x = " + zahlwort(l.n);
    std::string t = "y = ";
    // mNull and nNull treat values that are only nearly zero as zero.
    const bool mNull = ganz(l.m) && std::nearbyint(l.m) == 0;
    const bool nNull = ganz(l.n) && std::nearbyint(l.n) == 0;
    if (!mNull) {
        const std::string m = zahlwort(l.m);
        // A slope of 1 or -1 leaves out the digit, giving x or -x.
        t += m == "1" ? "" : m == "-1" ? "-" : m;
        t += 'x';
    }
    if (mNull && nNull)
        t += '0';
    else if (!nNull)
        t += (l.n > 0 && !mNull ? "+" : "") + zahlwort(l.n);
    return t;
}

std::string bildbeschreibung(const Tksys& ks, bool mitGleichungen)
{
    const Bildinhalt& b = ks.inhalt;
    const Rasterbereich g = rasterbereich(ks);
    std::string t = b.ersterQuadrant ? "Koordinatensystem im ersten Quadranten: " : "Koordinatensystem: ";
    t += achse("x", b.xname, g.imin, g.imax, ks.xteilung) + "; ";
    t += achse("y", b.yname, g.jmin, g.jmax, ks.yteilung) + ".";

    for (const Bildinhalt::Linie& l : b.linien) {
        t += " " + farbwort(l.farbe) + " Gerade ";
        // With mitGleichungen, the point list stays empty, so every line is given by its equation.
        const std::vector<TPunkt> p = mitGleichungen ? std::vector<TPunkt>{} : gitterpunkte(ks, l);
        // A line through no grid point cannot be read off the grid anyway.
        if (p.empty()) {
            t += linientext(l) + ".";
            continue;
        }
        if (l.senkrecht)
            t += "parallel zur y-Achse";
        for (std::size_t k = 0; k < p.size(); ++k)
            t += (k == 0 ? (l.senkrecht ? " durch " : "durch ") : " und ") + punkttext(p[k].x, p[k].y);
        t += ".";
    }
    for (const TPunkt& p : b.punkte)
        t += " Roter Punkt " + punkttext(p.x, p.y) + ".";

    // A single mark names one point; two marks also describe the blue line through both of them.
    if (b.gewaehlt && ks.punktzahl >= 1) {
        const TPunkt a = koordinaten(ks, ks.p1);
        if (ks.punktzahl == 1) {
            t += " Markierter Punkt " + punkttext(a.x, a.y) + ".";
        } else {
            const TPunkt e = koordinaten(ks, ks.p2);
            t += " Markierte Punkte " + punkttext(a.x, a.y) + " und " + punkttext(e.x, e.y)
                + ", deine blaue Gerade " + linientext(blaueLinie(a, e)) + ".";
        }
    }
    return t;
}
