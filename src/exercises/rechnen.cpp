/*
 * Shared steps of the perpendicular and two-point generators: one scales the picture around P and
 * draws the given line g in red together with P, the other writes the sheet lines that solve y = m
 * · x + n for n.
 */
#include "rechnen.h"

#include "blattausgabe.h"
#include "terms.h"
#include "tksys.h"

namespace aufgabenhilfe {

void zeichneGundP(Tksys& ks, int kind, double m, int ng, int px, int py)
{
    // The origin is passed as the second point of the range, in the place where the two-point
    // generator passes Q.
    ks.range(px, py, 0, 0);
    ks.show();
    // The colour is set after show, so it applies to the line drawn next and not to the axes.
    ks.img->Pen.Color = clRed;
    if (kind == 1)
        ks.gerade(m, ng);
    else
        ks.yparallele(ng);
    ks.Onepoint(px, py);
}

void schreibeAchsenabschnitt(Blattausgabe& blatt, int x, int y, const std::string& mtext, int n)
{
    blatt.schreibeZeile("In der Normalform y = m · x + n ist noch n zu bestimmen.");
    blatt.schreibeZeile("Wir lösen nach n auf und setzen für x und y die Koordinaten von P ein,");
    blatt.schreibeZeile("da P auf der Geraden liegen soll.");
    blatt.schreibeZeile("Also n = y - m · x = " + text(y) + " - " + klammer(mtext) + " · "
                        + klammer(text(x)) + " = " + text(n));
}

} // namespace aufgabenhilfe
