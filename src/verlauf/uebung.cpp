#include "uebung.h"

#include <algorithm>

int Testlauf::richtig() const
{
    return int(std::count_if(uebungen.begin(), uebungen.end(),
                             [](const Uebung& u) { return u.wertung == Wertung::Richtig; }));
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
