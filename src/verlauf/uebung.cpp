/*
 * Derives the counts a test shows, either from its stored summary or by walking its exercises, and
 * gives the German captions for exercise types and gradings.
 */
#include "uebung.h"

#include <algorithm>

int Testlauf::richtig() const
{
    // A summary read from the history carries no exercises, so its stored count stands; otherwise
    // only exercises graded Richtig count, and skipped ones do not.
    if (uebersicht)
        return richtigGezaehlt;
    return int(std::count_if(uebungen.begin(), uebungen.end(),
                             [](const Uebung& u) { return u.wertung == Wertung::Richtig; }));
}

int Testlauf::anzahl() const
{
    return uebersicht ? gezaehlt : int(uebungen.size());
}

std::vector<Typstand> Testlauf::typstaende() const
{
    if (uebersicht)
        return jeTyp;
    std::vector<Typstand> s;
    for (const Uebung& u : uebungen) {
        // Keeps s sorted by type with a binary search, inserting a zeroed entry where a type is
        // missing; for example types 3, 1, 3, with only the last right, give {1: 0 of 1} and {3: 1
        // of 2}.
        auto it = std::lower_bound(s.begin(), s.end(), u.typ,
                                   [](const Typstand& a, int typ) { return a.typ < typ; });
        if (it == s.end() || it->typ != u.typ)
            it = s.insert(it, Typstand{u.typ, 0, 0});
        ++it->anzahl;
        it->richtig += u.wertung == Wertung::Richtig;
    }
    return s;
}

std::string typname(int typ)
{
    switch (typ) {
    case 1: return "Gleichungen ablesen: bei gleich eingeteilten Achsen";
    case 2: return "Gleichungen ablesen: bei verschieden geteilten Achsen";
    case 3: return "Geraden gemäß Gleichung zeichnen: bei gleich eingeteilten Achsen";
    case 4: return "Geraden gemäß Gleichung zeichnen: bei verschieden geteilten Achsen";
    case 5: return "Gerade durch 2 Punkte";
    case 6: return "Parallele durch einen Punkt";
    case 7: return "Senkrechte durch einen Punkt";
    case 8: return "x und y-Werte bestimmen: mit Graph";
    case 9: return "x und y-Werte bestimmen: ohne Graph";
    case 10: return "Anwendungen";
    // A number outside 1 to 10 still gets a caption, for example 12 gives "Typ 12".
    default: return "Typ " + std::to_string(typ);
    }
}

std::string wertungstext(Wertung w)
{
    switch (w) {
    case Wertung::Richtig: return "stimmt!";
    case Wertung::Falsch: return "falsch!";
    case Wertung::Uebersprungen: return "übersprungen";
    }
    return "";
}
