/*
 * Produces the visible half of an application exercise. zeichneKoordinatensystem and zeichneGraph
 * put the axes, and then either the line or the two measured points, on the optional Tksys.
 * schreibeLoesung writes the worked solution to the optional Blattausgabe. Each returns at once
 * when its pointer is null, so values and texts can be made without either; schreibeLoesung reads
 * the texts and ergebnis set by erzeugeWerte and must run after them.
 */
#include "anwendung.h"

#include "loesungsblatt.h"
#include "terms.h"
#include "tksys.h"

#include <cmath>

void Anwendungskontext::zeichneKoordinatensystem(int xteilung, int yteilung,
                                                 const std::string& xachse,
                                                 const std::string& yachse)
{
    if (ks)
        ks->quadrant1(xteilung, yteilung, xachse, yachse);
}

void Anwendungskontext::zeichneGraph()
{
    if (!ks)
        return;
    // Measured points stand alone: the student is to find the line.
    if (form == 2) {
        ks->Onepoint(x1, y1);
        ks->Onepoint(x2, y2);
    } else {
        ks->gerade(m, n);
    }
}

void Anwendungskontext::schreibeLoesung()
{
    if (!blatt)
        return;
    Blattausgabe& b = *blatt;

    // The first block follows how the line was given (words, equation or measurements); the second
    // follows what is asked.
    switch (form) {
    case 0:
        b.schreibeZeile("Es war gegeben: m = " + mtext + " und n = " + ntext + ".");
        b.schreibeZeile("Daher ist die Geradengleichung: " + formel);
        break;
    case 1:
        b.schreibeZeile("Die angegebene Gleichung war: " + formel);
        break;
    default:
        b.schreibeBruchzeile("Zunächst muss die Steigung bestimmt werden.");
        b.schreibe("Es gilt: m = ");
        b.schreibeBruch("y2 - y1/x2 - x1");
        b.schreibe(" = ");
        b.schreibeBruch(y2text + " - " + klammer(y1text) + "/" + x2text + " - " + klammer(x1text));
        b.schreibeBruchzeile(" = " + mtext);
        // Asking only for the rate needs just the slope, so n and the equation are not derived
        // then.
        if (art != 4) {
            b.schreibeZeile("In der Normalform y = m · x + n ist noch n zu bestimmen.");
            b.schreibeZeile("Wir lösen nach n auf und setzen für x und y die Koordinaten eines Punktes ein,");
            b.schreibeZeile("da dieser auf der Geraden liegt.");
            b.schreibeZeile("Also n = y - m · x = " + y1text + " - " + klammer(mtext) + " · "
                            + klammer(x1text) + " = " + ntext);
            b.schreibeZeile("Die Geradengleichung ist daher: " + formel);
        }
        break;
    }

    switch (art) {
    case 0:
        b.schreibeZeile("Der gesuchte Wert ist die Konstante in der Gleichung. ");
        b.schreibeZeile("Sie bestimmt den Wert für x = 0. Also: " + ergebnis);
        break;
    case 1: {
        b.schreibeZeile("Für y = 0 ist x zu berechnen.");
        b.schreibeZeile("Wir lösen y = m · x + n nach x auf und erhalten x = (y - n) : m");
        // A zero between whole minutes: the division, then the whole minutes
        // that "Richtig wäre:" names.
        std::string wert = ergebnis;
        // With 560 / 3 the remainder is 2, so the line ends "= 186.67 ≈ 187" with the separator in
        // trenner; a whole-number zero shows ergebnis alone.
        if (nullstelleZaehler % nullstelleNenner != 0)
            wert = festtext(genauerWert, 2, trenner) + " ≈ " + wert;
        b.schreibeZeile("Also: x = ( 0 - " + klammer(ntext) + " ) : " + klammer(mtext) + " = " + wert);
        break;
    }
    case 2: {
        // A slope text of exactly "1" is left out, so only x3 is multiplied.
        std::string produkt = mtext == "1" ? x3text : mtext + " · " + klammer(x3text);
        b.schreibeZeile("Für x = " + x3text + " ist y zu berechnen.");
        b.schreibeZeile("y = " + produkt + vorzeichenterm(ntext) + " = " + ergebnis);
        break;
    }
    case 3:
        b.schreibeZeile("Für y = " + y3text + " ist x zu berechnen.");
        b.schreibeZeile("Wir lösen y = m · x + n nach x auf und erhalten x = (y - n) : m");
        b.schreibeZeile("Also: x = ( " + y3text + " - " + klammer(ntext) + " ) : " + klammer(mtext) + " = " + x3text);
        break;
    case 4:
        b.schreibeZeile("Der gesuchte Wert ist der Betrag der Steigung: " + zahltext(std::fabs(m), trenner));
        break;
    default:
        // The statement block already ends with the equation.
        break;
    }
}
