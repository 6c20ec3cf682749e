/*
 * Turns an answer into an Urteil: a hint when the answer is empty or unreadable, otherwise right
 * or wrong. Equations are parsed into (a, b, c), where b == 0 means the vertical line x = c and
 * any other b means y = a · x + c. Numbers are compared with a tolerance, or against an exact
 * value together with its roundings. A wrong verdict offers the worked solution only when the
 * sheet is not empty. richtigeGeradeZeichnen redraws the stored answer in lime.
 */
#include "bewertung.h"

#include "terms.h"
#include "tksys.h"

#include <cmath>
#include <limits>

namespace {

// NaN never compares equal, so a value left unset by parsing cannot match anything.
constexpr double unbekannt = std::numeric_limits<double>::quiet_NaN();

Urteil hinweis(const std::string& text, bool antwortFokus)
{
    Urteil u;
    // Hints use red, like wrong answers, but their Ausgang keeps the exercise open.
    u.ausgang = Ausgang::Hinweis;
    u.bewertung = text;
    u.farbe = clRed;
    u.antwortFokus = antwortFokus;
    return u;
}

Urteil richtig()
{
    Urteil u;
    u.ausgang = Ausgang::Richtig;
    u.bewertung = "stimmt!";
    u.farbe = clLime;
    return u;
}

Urteil falsch(const std::string& korrekt, bool loesungAnbieten)
{
    Urteil u;
    u.ausgang = Ausgang::Falsch;
    u.bewertung = "falsch!";
    u.farbe = clRed;
    u.korrekt = korrekt;
    u.loesungAnbieten = loesungAnbieten;
    return u;
}

// An unreadable stored answer leaves NaN behind, which matches nothing.
bool gleicheGeraden(double a, double b, double c, const std::string& ergebnis)
{
    double a2 = unbekannt, b2 = unbekannt, c2 = unbekannt;
    if (!gleichungLesen(ergebnis, a2, b2, c2))
        return false;
    return ungefaehrGleich(a, a2) && ungefaehrGleich(b, b2) && ungefaehrGleich(c, c2);
}

// x is genau rounded to some number of decimals: a multiple of that
// decimal's unit no more than half a unit away.
bool gerundet(double genau, double x)
{
    double einheit = 1;
    // The loop tries units 1, 0.1, up to 1e-9. For genau 2.345, the answers 2, 2.3 and 2.35 are
    // all accepted, each lying within half of its own unit.
    for (int stellen = 0; stellen <= 9; ++stellen, einheit /= 10) {
        const double vielfaches = x / einheit;
        // x must itself have at most this many decimals before the half-unit test applies to it.
        if (std::fabs(vielfaches - std::nearbyint(vielfaches)) > 1e-6)
            continue;
        // The factor 1 + 1e-9 lets an exact half unit pass in spite of floating-point error.
        if (std::fabs(x - genau) <= einheit / 2 * (1 + 1e-9))
            return true;
    }
    return false;
}

} // namespace

Urteil textbewertung(const std::string& antwort, const std::string& ergebnis, bool blattLeer)
{
    double a = 0, b = 0, c = 0;
    if (!gleichungLesen(antwort, a, b, c))
        return hinweis(istLeer(antwort) ? "Du hast nichts eingegeben." : "Schau mal auf die Eingabehinweise.",
                       true);
    if (gleicheGeraden(a, b, c, ergebnis))
        return richtig();
    // The solution is offered only when the sheet has something written on it.
    return falsch("Richtig wäre: " + ergebnis, !blattLeer);
}

Urteil zahlbewertung(const std::string& antwort, const std::string& ergebnis, bool blattLeer,
                     double genauerWert)
{
    const std::string s = ohneLeerzeichen(antwort);
    double x = 0;
    if (!zahlwert(s, x))
        return hinweis(istLeer(s) ? "Du hast nichts eingegeben." : "Das ist keine Zahl", true);
    // An exact value takes priority over the rounded text in ergebnis.
    if (!std::isnan(genauerWert)) {
        if (ungefaehrGleich(genauerWert, x) || gerundet(genauerWert, x))
            return richtig();
        return falsch("Richtig wäre: " + ergebnis, !blattLeer);
    }
    double y = unbekannt;
    // Without an exact value, ergebnis itself is parsed and compared with a tolerance.
    if (zahlwert(ergebnis, y) && ungefaehrGleich(y, x))
        return richtig();
    return falsch("Richtig wäre: " + ergebnis, !blattLeer);
}

Urteil zeichenbewertung(const std::string& zeichnung, const std::string& ergebnis)
{
    if (istLeer(zeichnung))
        return hinweis("Du hast keine Gerade gezeichnet.", false);
    double a = unbekannt, b = unbekannt, c = unbekannt;
    if (gleichungLesen(zeichnung, a, b, c) && gleicheGeraden(a, b, c, ergebnis))
        return richtig();
    // Drawing exercises write no worked solution.
    return falsch("siehe grüne Gerade", false);
}

void richtigeGeradeZeichnen(Tksys& ks, const std::string& ergebnis)
{
    double a = 0, b = 0, c = 0;
    if (!gleichungLesen(ergebnis, a, b, c))
        return;
    ks.img->Pen.Color = clLime;
    ks.img->Pen.Mode = pmCopy;
    // b == 0 is the vertical form, with c as its x value; c is rounded to a whole number for
    // yparallele.
    if (b == 0)
        ks.yparallele(std::nearbyint(c));
    else
        ks.gerade(a, c);
}
