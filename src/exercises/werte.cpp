/*
 * Builds a value question on a line y = m · x + n with a nonzero slope. variante chooses one of
 * four questions: the zero, the y-intercept, y at x0, or x for y0. Each answer is a whole number,
 * because x0 is a multiple of the denominator. The worked solution goes to the sheet, and kenn
 * with frageart lets the mistake analysis recompute the wrong results. Finally the line is drawn,
 * or only a note when ohneGraph is set.
 */
#include "aufgaben.h"

#include "rechnen.h"
#include "terms.h"
#include "tksys.h"
#include "zufall.h"

using aufgabenhilfe::nearest;

void qwerte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Blattausgabe& blatt, bool ohneGraph)
{
    int zaehler;
    // A zero slope is excluded, so variants 0 and 3 can divide by m and the answer stays unique.
    do
        zaehler = zufallZahl(zufall, 5);
    while (zaehler == 0);
    int nenner = zufall.Random(5) + 1;
    kuerze(zaehler, nenner);
    int n = zufallZahl(zufall, 5);
    const double m = double(zaehler) / nenner;
    // x0 is a multiple of the denominator, so m · x0 is whole; with m = 3/2 and x0 = 4, y0 = 6 +
    // n.
    const int x0 = zufallZahl(zufall, 20) * nenner;
    const int y0 = nearest(m * x0 + n);
    // The picture range is set from the point before variant 0 can replace n.
    ks.range(x0, y0, 0, 0);

    // Only variants 0, 1 and 2 are named in the switch; every other value falls to the default,
    // which asks for x given y0.
    const int variante = zufall.Random(4);
    if (variante == 0)
        n = nearest(-m * x0);   // the line now crosses the x-axis at x0

    const std::string gtext = gleichungstext(1, zaehler, nenner, n);
    const std::string ntext = bruchtext(n, 1);
    const std::string mtext = bruchtext(zaehler, nenner);
    const std::string xtext = bruchtext(x0, 1);
    const std::string ytext = bruchtext(y0, 1);

    a.frage = "Gegeben ist die Gerade mit " + gtext + ". ";
    blatt.schreibeZeile("Die angegebene Gleichung war: " + gtext);

    std::string q;
    switch (variante) {
    case 0:
        q = "Für welches x schneidet der Graph die x-Achse?";
        a.ergebnis = xtext;
        blatt.schreibeZeile("Für y = 0 ist x zu berechnen.");
        // In variant 0, n is zero only when x0 is 0, so the zero is the origin.
        if (n == 0) {
            blatt.schreibeZeile("Offenbar ist dann auch x = 0.");
        } else {
            blatt.schreibeZeile("Wir lösen y = m · x + n nach x auf und erhalten x = (y - n) : m");
            blatt.schreibeZeile("Also: x = ( 0 - " + klammer(ntext) + " ) : " + faktortext(mtext) + " = "
                                + a.ergebnis);
        }
        break;
    case 1:
        q = "Bei welchem y schneidet der Graph die y-Achse?";
        a.ergebnis = ntext;
        blatt.schreibeZeile("Der gesuchte Wert ist die Konstante in der Gleichung. ");
        blatt.schreibeZeile("Sie bestimmt den Wert für x = 0. Also: " + ntext);
        break;
    case 2: {
        q = "Welcher y-Wert ergibt sich für x = " + xtext + "?";
        a.ergebnis = ytext;
        blatt.schreibeZeile("Für x = " + xtext + " ist y zu berechnen.");
        // A slope printed as "1" is left out, so the line reads y = x0 rather than 1 · x0.
        const std::string term = mtext == "1" ? xtext : mtext + " · " + klammer(xtext);
        if (n == 0)
            blatt.schreibeZeile("y = " + term + " = " + a.ergebnis);
        else
            blatt.schreibeZeile("y = " + term + vorzeichenterm(ntext) + " = " + a.ergebnis);
        break;
    }
    default:
        q = "Für welches x bekommt y den Wert " + ytext + "?";
        a.ergebnis = xtext;
        blatt.schreibeZeile("Für y = " + ytext + " ist x zu berechnen.");
        if (n == 0) {
            blatt.schreibeZeile("Wir dividieren auf beiden Seiten durch " + mtext);
            blatt.schreibeZeile("Also: x = " + ytext + " : " + faktortext(mtext) + " = " + xtext);
        } else {
            blatt.schreibeZeile("Wir lösen y = m · x + n nach x auf und erhalten x = (y - n) : m");
            blatt.schreibeZeile("Also: x = ( " + ytext + " - " + klammer(ntext) + " ) : "
                                + faktortext(mtext) + " = " + xtext);
        }
        break;
    }

    // The question text is completed only after the switch has chosen q.
    a.frage += q;
    a.kenn = Kennwerte{};
    a.kenn.familie = Kennwerte::Familie::Werte;
    // gn receives n after variant 0 may have changed it, so kenn matches the equation that is
    // shown.
    a.kenn.gm = m;
    a.kenn.gn = n;
    a.kenn.px = x0;
    a.kenn.py = y0;
    // The mistake analysis switches on frageart with the same numbering: 0 zero, 1 intercept, 2 y
    // value, anything else x value.
    a.kenn.frageart = variante;
    // zahlfrage marks this as a number answer rather than an equation.
    a.zahlfrage = true;

    ks.show();
    // With ohneGraph the axes stay empty, and only the note is written at pixel (10, 10).
    if (ohneGraph) {
        ks.img->TextOut(10, 10, "Es geht auch ohne Graph!");
    } else {
        ks.img->Pen.Color = clLime;
        ks.gerade(m, n);
    }
}

void qwerte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Loesungsblatt& blatt, bool ohneGraph)
{
    Blattausgabeadapter schreiber(blatt);
    qwerte(a, zufall, ks, schreiber, ohneGraph);
}
