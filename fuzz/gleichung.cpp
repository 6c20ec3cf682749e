// The equation reader on any text: a success gives finite numbers in one of
// the two shapes it knows, a failure leaves the outputs alone. And every
// equation the program writes reads back to its slope and constant.

#include "pruefen.h"
#include "terms.h"

#include <cmath>

namespace {

void liesBeliebig(const std::string& s)
{
    double a = marke, b = marke, c = marke;
    if (gleichungLesen(s, a, b, c)) {
        PRUEFE(std::isfinite(a) && std::isfinite(c));
        // x = c, or y = a·x + c
        PRUEFE((a == 1 && b == 0) || b == 1);
    } else {
        PRUEFE(unberuehrt(a) && unberuehrt(b) && unberuehrt(c));
    }
}

// gleichungstext(b, z, n, c) read back gives slope z/n (or the line x = c).
void zurueckLesen(int senkrecht, int z, int n, int c)
{
    if (n == 0)
        return;
    const int b = senkrecht & 1 ? 0 : 1;
    const std::string text = gleichungstext(b, z, n, c);
    double a2 = marke, b2 = marke, c2 = marke;
    PRUEFE(gleichungLesen(text, a2, b2, c2));
    if (b == 0) {
        PRUEFE(a2 == 1 && b2 == 0 && c2 == c);
    } else {
        // Both quotients round the same rational number, so they are equal.
        PRUEFE(b2 == 1 && a2 == double(z) / double(n) && c2 == c);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    liesBeliebig(alsText(daten, groesse));

    Zahlenleser zahlen(daten, groesse);
    const int senkrecht = zahlen.naechste();
    const int z = zahlen.naechste();
    const int n = zahlen.naechste();
    const int c = zahlen.naechste();
    zurueckLesen(senkrecht, z, n, c);
    // The same with small numbers, as the exercises use them.
    zurueckLesen(senkrecht, z % 100, n % 20, c % 100);
    return 0;
}
