#include "codewahl.h"

Codewahl::Codewahl(const Testcode& code, std::uint64_t schuelersaat)
    : basis(code.eigeneZahlen ? splitmix64(code.saat, 0) ^ splitmix64(schuelersaat, 1) : code.saat)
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
    quelle.emplace(*zuletzt);
    return *quelle;
}

int Codewahl::typ(const Typliste& typen, int typanzahl, Zufallsquelle& z)
{
    return Gleichwahl().typ(typen, typanzahl, z);
}
