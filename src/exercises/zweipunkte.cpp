/*
 * Builds the "line through P and Q" exercise. When Random(10) is nonzero, both points lie on y = m
 * · x + n with a reduced slope; otherwise both lie on a vertical line x = n. The points are drawn
 * and the answer is stored, with kenn holding both points for the mistake analysis. The sheet gets
 * either the short case for an axis parallel or the slope fraction followed by the intercept
 * derivation. The Loesungsblatt overload wraps the sheet in an adapter and delegates.
 */
#include "aufgaben.h"

#include "rechnen.h"
#include "terms.h"
#include "tksys.h"
#include "zufall.h"

using aufgabenhilfe::nearest;
using aufgabenhilfe::text;

void q2punkte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Blattausgabe& blatt)
{
    int kind;
    int zaehler = 0;
    int nenner = 1;
    int n;   // intercept, or c of x = c
    double m = 0;
    int x1, y1, x2, y2;
    std::string mtext;

    if (zufall.Random(10) != 0) {
        kind = 1;
        // Random(11) - 5 and Random(10) - 5 shift the drawn numbers so that they can be negative.
        zaehler = zufall.Random(11) - 5;
        nenner = zufall.Random(5) + 1;
        kuerze(zaehler, nenner);
        n = zufall.Random(10) - 5;
        m = double(zaehler) / nenner;
        // Multiples of the reduced denominator keep both points on whole numbers.
        x1 = zufall.Random(20) * nenner;
        // Redrawing until x2 differs from x1 keeps the two points apart and the slope's
        // denominator nonzero.
        do
            x2 = (zufall.Random(40) - 20) * nenner;
        while (x2 == x1);
        // Both products are whole numbers because the x values are multiples of nenner; nearest
        // only removes floating-point noise.
        y1 = nearest(m * x1 + n);
        y2 = nearest(m * x2 + n);
        mtext = bruchtext(zaehler, nenner);
    } else {
        kind = 0;
        const int faktor = zufall.Random(10) - 5;
        // The x value of the vertical line is the product of two random numbers, so it can be zero
        // or negative.
        n = faktor * zufall.Random(20);
        x1 = n;
        x2 = n;
        y1 = zufall.Random(100);
        // Redrawing until y2 differs from y1 keeps P and Q distinct on the vertical line.
        do
            y2 = zufall.Random(100);
        while (y2 == y1);
    }

    a.frage = "Wie lautet die Gleichung der Geraden, die durch P" + punkttext(x1, y1) + " und Q"
        + punkttext(x2, y2) + " verläuft, in Normalform?";

    ks.range(x1, y1, x2, y2);
    ks.show();
    ks.Onepoint(x1, y1);
    ks.Onepoint(x2, y2);

    // For kind 0, zaehler 0, nenner 1 and n as c give the text x = n.
    a.ergebnis = gleichungstext(kind, zaehler, nenner, n);
    a.kenn = Kennwerte{};
    a.kenn.familie = Kennwerte::Familie::Zweipunkte;
    a.kenn.px = x1;
    a.kenn.py = y1;
    a.kenn.qx = x2;
    a.kenn.qy = y2;

    if (kind == 0) {
        blatt.schreibeZeile("Die gesuchte Gerade ist eine Parallele zur y-Achse und hat die Form x = c,");
        blatt.schreibeZeile("wobei c durch die x-Koordinaten von P und Q gegeben ist.");
    } else if (m == 0) {
        blatt.schreibeZeile("Die gesuchte Gerade ist eine Parallele zur x-Achse und hat die Form y = n,");
        blatt.schreibeZeile("wobei n durch die y-Koordinaten von P und Q gegeben ist.");
    } else {
        blatt.schreibeBruchzeile("Zunächst muss die Steigung bestimmt werden.");
        blatt.schreibe("Es gilt: m = ");
        blatt.schreibeBruch("y2 - y1/x2 - x1");
        blatt.schreibe(" = ");
        blatt.schreibeBruch(text(y2) + " - " + klammer(text(y1)) + "/" + text(x2) + " - "
                            + klammer(text(x1)));
        blatt.schreibeBruchzeile(" = " + mtext);
        // The intercept is derived from P, which is passed here as (x1, y1).
        aufgabenhilfe::schreibeAchsenabschnitt(blatt, x1, y1, mtext, n);
    }
    blatt.schreibeZeile("Die Lösung ist daher: " + a.ergebnis);
}

void q2punkte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Loesungsblatt& blatt)
{
    Blattausgabeadapter schreiber(blatt);
    q2punkte(a, zufall, ks, schreiber);
}
