#include "codewahl.h"

Codewahl::Quelle::Quelle(std::uint64_t zahlensaat, std::optional<std::uint64_t> typsaat)
    : zahlen(zahlensaat)
{
    if (typsaat)
        typen.emplace(*typsaat);
}

int Codewahl::Quelle::Random(int n)
{
    if (!erster)
        return zahlen.Random(n);
    erster = false;
    const int zug = zahlen.Random(n);
    return typen ? typen->Random(n) : zug;
}

Codewahl::Codewahl(const Testcode& code, std::uint64_t schuelersaat)
    : codesaat(code.saat),
      basis(code.eigeneZahlen ? splitmix64(code.saat, 0) ^ splitmix64(schuelersaat, 1) : code.saat),
      eigene(code.eigeneZahlen)
{
}

std::uint64_t Codewahl::saat(int nummer) const
{
    return splitmix64(basis, std::uint64_t(nummer));
}

Zufallsquelle& Codewahl::zufall(int nummer)
{
    // Asked once per exercise, before its type is drawn.
    zuletzt = saat(nummer);
    // The type from the seed "Gleiche Aufgaben" gives exercise n.
    quelle.emplace(*zuletzt, eigene ? std::optional(splitmix64(codesaat, std::uint64_t(nummer))) : std::nullopt);
    return *quelle;
}

int Codewahl::typ(const Typliste& typen, int typanzahl, Zufallsquelle& z)
{
    return Gleichwahl().typ(typen, typanzahl, z);
}

// The very path the window takes, so the two cannot drift apart.
Codeaufgabe codeaufgabe(const Testcode& code, std::uint64_t schuelersaat, int nummer)
{
    Typliste typen{};
    int typanzahl = 0;
    for (int t = 1; t <= 10; ++t)
        if (code.typen[std::size_t(t)])
            typen[std::size_t(++typanzahl)] = t;

    Codewahl wahl(code, schuelersaat);
    Codeaufgabe a;
    Zufallsquelle& z = wahl.zufall(nummer);
    a.typ = wahl.typ(typen, typanzahl, z);
    a.saat = wahl.saat(nummer);
    a.zufall = wahl.quelle->zahlen;
    return a;
}
