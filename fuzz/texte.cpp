// The text helpers: fractions reduce to the same value in lowest terms and
// read back, blanks go, and the sign helpers only add around the text.

#include "pruefen.h"
#include "terms.h"

#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

void bruch(int z, int n)
{
    if (n == 0)
        return;
    int zk = z, nk = n;
    kuerze(zk, nk);
    PRUEFE(nk != 0);
    // the same value, and nothing left to cancel
    PRUEFE(static_cast<long long>(zk) * n == static_cast<long long>(z) * nk);
    if (zk != 0)
        PRUEFE(std::gcd(static_cast<long long>(zk), static_cast<long long>(nk)) == 1);
    if (z > 0 && n > 0)
        PRUEFE(ggT(z, n) == std::gcd(z, n));

    const std::string t = bruchtext(z, n);
    double x = marke;
    PRUEFE(zahlwert(t, x));
    PRUEFE(x == (z == 0 ? 0.0 : double(zk) / double(nk)));
}

void punkt(int x, int y)
{
    const std::string t = punkttext(x, y);
    PRUEFE(t == "(" + std::to_string(x) + "|" + std::to_string(y) + ")");
}

void zeichen(const std::string& s)
{
    const std::string o = ohneLeerzeichen(s);
    PRUEFE(o.find(' ') == std::string::npos);
    PRUEFE(istLeer(s) == o.empty());
    std::size_t k = 0;
    for (const char c : s)
        if (c != ' ')
            PRUEFE(o[k++] == c);
    PRUEFE(k == o.size());

    const std::string m = klammer(s);
    PRUEFE(m == s || (!s.empty() && s[0] == '-' && m == "(" + s + ")"));

    const std::string v = vorzeichenterm(s);
    if (!s.empty() && s[0] == '-')
        PRUEFE(v == " - " + s.substr(1));
    else
        PRUEFE(v == " + " + s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    Zahlenleser zahlen(daten, groesse);
    const int a = zahlen.naechste();
    const int b = zahlen.naechste();
    bruch(a, b);
    bruch(a % 1000, b % 1000);
    punkt(a, b);
    zeichen(alsText(daten, groesse));
    return 0;
}
