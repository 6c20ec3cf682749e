/*
 * Generates a parallel-line exercise: a random line g, either slanted or of the form x = c, and a
 * point P not on it. It draws both, gives the parallel's equation as the answer and writes the
 * worked solution through a Blattausgabe. The second overload wraps a Loesungsblatt in an adapter.
 */
#include "aufgaben.h"

#include "rechnen.h"
#include "terms.h"
#include "tksys.h"
#include "zufall.h"

using aufgabenhilfe::nearest;

void qparallele(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Blattausgabe& blatt)
{
    int kind;
    int zaehler = 0;
    int nenner = 1;
    int ng;   // intercept of g, or c of x = c
    int np;   // the same for the parallel
    double m = 0;
    int px, py;
    std::string mtext;

    // Any non-zero draw gives the slanted kind 1; only a zero gives the vertical kind 0.
    if (zufall.Random(10) != 0) {
        kind = 1;
        zaehler = zufallZahl(zufall, 5);
        nenner = zufall.Random(5) + 1;
        kuerze(zaehler, nenner);
        ng = zufallZahl(zufall, 5);
        m = double(zaehler) / nenner;
        mtext = bruchtext(zaehler, nenner);
        // After kuerze, a multiple of the reduced nenner makes m · px whole. With 3/2 and px = 4,
        // m · px is 6, so np = 7 gives py = 13 exactly.
        px = zufallZahl(zufall, 20) * nenner;
        // P must not lie on g.
        do
            np = zufallZahl(zufall, 100);
        while (np == ng);
        py = nearest(m * px + np);
    } else {
        kind = 0;
        ng = zufallZahl(zufall, 100);
        do
            px = zufallZahl(zufall, 100);
        while (px == ng);
        py = zufallZahl(zufall, 100);
        // The parallel to x = ng through P is x = px, and px != ng keeps it distinct from g.
        np = px;
    }
    const std::string gtext = gleichungstext(kind, zaehler, nenner, ng);
    a.kenn = Kennwerte{};
    a.kenn.familie = Kennwerte::Familie::Parallele;
    a.kenn.gSenkrecht = kind == 0;
    a.kenn.gm = m;
    a.kenn.gn = ng;
    a.kenn.px = px;
    a.kenn.py = py;

    a.frage = "Gegeben ist die Gerade g mit " + gtext + " und der Punkt P" + punkttext(px, py)
        + ". Wie lautet die Gleichung der Parallelen zu g durch P in Normalform?";

    aufgabenhilfe::zeichneGundP(ks, kind, m, ng, px, py);

    // The answer keeps g's kind and slope and takes P's intercept np.
    a.ergebnis = gleichungstext(kind, zaehler, nenner, np);

    blatt.schreibeZeile("Die angegebene Gleichung war: " + gtext);
    if (kind != 1) {
        blatt.schreibeZeile("Die gesuchte Parallele hat ebenfalls die Form x = c,");
        blatt.schreibeZeile("wobei c durch die x-Koordinate von P gegeben ist.");
        blatt.schreibeZeile("Also: " + a.ergebnis);
        return;
    }
    blatt.schreibeZeile("Die gesuchte Parallele hat die gleiche Steigung m wie die gegebene Gerade.");
    // A zero slope needs no calculation of n, because the parallel is y equals the y value of P.
    if (m == 0) {
        blatt.schreibeZeile("Die gesuchte Gleichung ist also auch von der Form y = n,");
        blatt.schreibeZeile("wobei n durch die y-Koordinate von P gegeben ist.");
    } else {
        aufgabenhilfe::schreibeAchsenabschnitt(blatt, px, py, mtext, np);
    }
    blatt.schreibeZeile("Die Lösung ist daher: " + a.ergebnis);
}

void qparallele(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Loesungsblatt& blatt)
{
    // The adapter lives only for this call and forwards every write to blatt.
    Blattausgabeadapter schreiber(blatt);
    qparallele(a, zufall, ks, schreiber);
}
