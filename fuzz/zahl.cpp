// The number readers on any text: a success is a finite number, a failure
// leaves the output alone, and a text without "/" reads the same both ways.

#include "pruefen.h"
#include "terms.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const std::string s = alsText(daten, groesse);

    double d = marke;
    const bool dezimal = dezimalwert(s, d);
    PRUEFE(dezimal ? std::isfinite(d) : unberuehrt(d));

    double z = marke;
    const bool zahl = zahlwert(s, z);
    PRUEFE(zahl ? std::isfinite(z) : unberuehrt(z));

    if (s.find('/') == std::string::npos) {
        PRUEFE(zahl == dezimal);
        PRUEFE(!zahl || std::memcmp(&z, &d, sizeof z) == 0);
    } else {
        PRUEFE(!dezimal);
    }
    return 0;
}
