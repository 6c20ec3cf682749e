/*
 * Builds the "perpendicular to g through P" exercise. When Random(10) is nonzero, g is y = m · x +
 * ng; otherwise g is the vertical x = ng and the answer is the horizontal y = py. The function
 * fills kenn for the mistake analysis, draws g and P, stores the answer text and writes the worked
 * solution. The Loesungsblatt overload wraps the sheet in a Blattausgabeadapter and delegates to
 * the Blattausgabe version.
 */
#include "aufgaben.h"

#include "rechnen.h"
#include "terms.h"
#include "tksys.h"
#include "zufall.h"

using aufgabenhilfe::nearest;

void qsenkrechte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Blattausgabe& blatt)
{
    int kind;
    int zaehler = 0;
    int nenner = 1;
    // For kind 1 this holds the intercept of g.
    int ng;   // intercept of g, or c of x = c
    double mg = 0;
    int kinds;
    int zaehlers = 0;
    int nenners = 1;
    int ns;   // intercept of the perpendicular, or c of x = c
    int px, py;
    std::string mstext;

    if (zufall.Random(10) != 0) {
        kind = 1;
        zaehler = zufallZahl(zufall, 5);
        nenner = zufall.Random(5) + 1;
        kuerze(zaehler, nenner);
        ng = zufallZahl(zufall, 5);
        mg = double(zaehler) / nenner;
        // mg is zaehler / nenner, so a zero numerator is exactly the horizontal g.
        if (zaehler == 0) {
            // g horizontal: the perpendicular is x = px.
            kinds = 0;
            px = zufallZahl(zufall, 100);
            py = zufallZahl(zufall, 100);
            // ns doubles as c of x = c because kinds is 0, so the answer is x = px.
            ns = px;
        } else {
            kinds = 1;
            // The negative reciprocal of zaehler/nenner is -nenner/zaehler; for g's slope 2/3 this
            // gives zaehlers = -3 and nenners = 2.
            zaehlers = -nenner;
            nenners = zaehler;
            // ms is taken before the sign is normalised; flipping both signs leaves its value
            // unchanged.
            const double ms = double(zaehlers) / nenners;
            // This moves the sign into the numerator so that the denominator is positive. For g's
            // slope -2/3, -3/-2 becomes 3/2.
            if (nenners < 0) {
                nenners = -zaehler;
                zaehlers = nenner;
            }
            // A multiple of the perpendicular's denominator keeps P on whole numbers.
            px = zufallZahl(zufall, 20) * nenners;
            // The perpendicular's intercept is chosen first and P is derived from it, so the
            // answer has a whole-number intercept.
            ns = zufallZahl(zufall, 100);
            // ms · px is a whole number in exact arithmetic; nearest only removes floating-point
            // noise.
            py = nearest(ms * px + ns);
            mstext = bruchtext(zaehlers, nenners);
        }
    } else {
        // g is x = ng: the perpendicular is y = py.
        kind = 0;
        ng = zufallZahl(zufall, 100);
        px = zufallZahl(zufall, 100);
        py = zufallZahl(zufall, 100);
        kinds = 1;
        zaehlers = 0;
        nenners = 1;
        // Together with kinds 1 and slope 0/1, this makes the answer text read y = py.
        ns = py;
    }
    const std::string gtext = gleichungstext(kind, zaehler, nenner, ng);
    a.kenn = Kennwerte{};
    a.kenn.familie = Kennwerte::Familie::Senkrechte;
    // The mistake analysis uses gSenkrecht to pick its candidates for a vertical g.
    a.kenn.gSenkrecht = kind == 0;
    a.kenn.gm = mg;
    a.kenn.gn = ng;
    a.kenn.px = px;
    a.kenn.py = py;

    a.frage = "Gegeben ist die Gerade g mit " + gtext + " und der Punkt P" + punkttext(px, py)
        + ". Wie lautet die Gleichung der Senkrechten zu g durch P in Normalform?";

    aufgabenhilfe::zeichneGundP(ks, kind, mg, ng, px, py);

    a.ergebnis = gleichungstext(kinds, zaehlers, nenners, ns);

    blatt.schreibeZeile("Die angegebene Gleichung war: " + gtext);
    // kind 0 means g is vertical, so the perpendicular is horizontal.
    if (kind != 1) {
        blatt.schreibeZeile("Die gesuchte Senkrechte ist parallel zur x-Achse,");
        blatt.schreibeZeile("hat also die Form y = c,");
        blatt.schreibeZeile("wobei c durch die y-Koordinate von P gegeben ist.");
    } else if (mg == 0) {
        blatt.schreibeZeile("Die gesuchte Senkrechte ist parallel zur y-Achse,");
        blatt.schreibeZeile("hat also die Form x = c,");
        blatt.schreibeZeile("wobei c durch die x-Koordinate von P gegeben ist.");
    } else {
        blatt.schreibeZeile("Die Steigung der gesuchten Senkrechten ist der negative Kehrwert");
        blatt.schreibeZeile("der gegebenen Steigung. Also m = -1 : " + faktortext(bruchtext(zaehler, nenner))
                            + " = " + mstext);
        aufgabenhilfe::schreibeAchsenabschnitt(blatt, px, py, mstext, ns);
    }
    blatt.schreibeZeile("Die Lösung ist daher: " + a.ergebnis);
}

void qsenkrechte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Loesungsblatt& blatt)
{
    Blattausgabeadapter schreiber(blatt);
    qsenkrechte(a, zufall, ks, schreiber);
}
