/*
 * Sets up a drawing exercise: the coordinate system without any line, an answer equation, and a
 * question the student answers by marking two grid points. The marked-point count and the stored
 * drawing are reset first, so nothing from an earlier exercise is carried over.
 */
#include "aufgaben.h"

#include "terms.h"
#include "tksys.h"
#include "zufall.h"

void qzeichnen(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, int xteilung, int yteilung)
{
    const int d = xteilung;
    const int e = yteilung;

    a.zeichenfrage = true;
    a.kenn = Kennwerte{};
    a.kenn.familie = Kennwerte::Familie::Ablesen;
    ks.punktzahl = 0;
    a.zeichnung.clear();

    // Only the empty coordinate system: the student draws the line.
    ks.scale(d, e);
    ks.show();

    const int r = zufall.Random(10);
    if (r > 0) {
        // The rise and the intercept are multiples of the y division and the run is a multiple of
        // the x division, so the line meets whole grid points.
        const int z = (zufall.Random(11) - 5) * e;
        const int q = (zufall.Random(5) + 1) * d;
        const int n = (zufall.Random(10) - 5) * e;
        a.ergebnis = gleichungstext(1, z, q, n);
        // The question either states the equation, or gives the slope and the y-intercept
        // separately.
        if (zufall.Random(2) == 1)
            a.frage = "Gegeben ist die Gerade mit " + a.ergebnis + ".";
        else
            a.frage = "Gesucht wird eine Gerade mit der Steigung " + bruchtext(z, q)
                + ", die die y-Achse bei " + bruchtext(n, 1) + " schneidet.";
    } else {
        const int c = (zufall.Random(10) - 5) * d;
        a.ergebnis = gleichungstext(0, 0, 1, c);
        a.frage = "Gegeben ist die Gerade mit " + a.ergebnis + ".";
    }
    a.frage += " Markiere zwei Punkte des Koordinatenrasters, durch die die Gerade verläuft!";
}
