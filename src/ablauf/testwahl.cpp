/*
 * Sends each exercise to the code's choice while one is set, else to the usual one, and records a
 * seed only for code tests.
 */
#include "testwahl.h"

void Testwahl::setzeCode(std::optional<Codewahl> c)
{
    code = std::move(c);
    letzteSaat.reset();
}

Zufallsquelle& Testwahl::zufall(int nummer)
{
    if (!code) {
        letzteSaat.reset();
        return sonst.zufall(nummer);
    }
    letzteSaat = code->saat(nummer);
    return code->zufall(nummer);
}

int Testwahl::typ(const Typliste& typen, int typanzahl, Zufallsquelle& z)
{
    return code ? code->typ(typen, typanzahl, z) : sonst.typ(typen, typanzahl, z);
}
