#include "bewertung.h"

#include "terms.h"
#include "tksys.h"

#include <cmath>
#include <limits>

namespace {

constexpr double unbekannt = std::numeric_limits<double>::quiet_NaN();

Urteil hinweis(const std::string& text, bool antwortFokus)
{
    Urteil u;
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

} // namespace

Urteil textbewertung(const std::string& antwort, const std::string& ergebnis, bool blattLeer)
{
    double a = 0, b = 0, c = 0;
    if (!gleichungLesen(antwort, a, b, c))
        return hinweis(istLeer(antwort) ? "Du hast nichts eingeben." : "Schau mal auf die Eingabehinweise.",
                       true);
    if (gleicheGeraden(a, b, c, ergebnis))
        return richtig();
    return falsch("Richtig wäre: " + ergebnis, !blattLeer);
}

Urteil zahlbewertung(const std::string& antwort, const std::string& ergebnis, bool blattLeer)
{
    const std::string s = ohneLeerzeichen(antwort);
    double x = 0;
    if (!zahlwert(s, x))
        return hinweis(istLeer(s) ? "Du hast nichts eingeben." : "Das ist keine Zahl", true);
    double y = unbekannt;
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
    if (b == 0)
        ks.yparallele(std::nearbyint(c));
    else
        ks.gerade(a, c);
}
