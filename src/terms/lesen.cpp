// Reading the student's typed answers. Called on every "OK", so the readers
// work on views of the text and copy only where the text must change.

#include "terms.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <system_error>

namespace {

// Holds a changed copy of a short text without touching the heap; only
// long texts spill into a std::string.
class Arbeitstext {
public:
    explicit Arbeitstext(std::size_t hoechstens)
        : zeichen(hoechstens <= sizeof(klein) ? klein : (gross.resize(hoechstens), gross.data()))
    {
    }
    Arbeitstext(const Arbeitstext&) = delete;
    Arbeitstext& operator=(const Arbeitstext&) = delete;

    void dazu(char c) { zeichen[laenge++] = c; }
    std::string_view text() const { return {zeichen, laenge}; }

private:
    char klein[128];
    std::string gross;
    char* zeichen;
    std::size_t laenge = 0;
};

bool istZiffer(char c)
{
    return c >= '0' && c <= '9';
}

// Beyond this decimal order a double cannot hold the number (largest about
// 1.8e308, smallest above 0 about 4.9e-324); in between the converter decides.
constexpr long long groessteOrdnung = 400;
constexpr long long exponentDeckel = 1'000'000'000;

// The number syntax: blanks, sign, digits, point and digits, exponent;
// the first ',' of the text stands for the point.
bool dezimalLesen(std::string_view s, double& x)
{
    const std::size_t ende = s.size();
    const std::size_t komma = s.find(',');
    std::size_t i = 0;

    while (i < ende && s[i] == ' ')
        ++i;
    bool negativ = false;
    if (i < ende && (s[i] == '+' || s[i] == '-')) {
        negativ = s[i] == '-';
        ++i;
    }
    if (i == ende)
        return false;
    const std::size_t zahlAnfang = i;

    const std::size_t ganzAnfang = i;
    while (i < ende && istZiffer(s[i]))
        ++i;
    const std::size_t ganzEnde = i;

    std::size_t bruchAnfang = i;
    std::size_t bruchEnde = i;
    if (i < ende && (s[i] == '.' || i == komma)) {
        ++i;
        if (i == ende)
            return false;
        bruchAnfang = i;
        while (i < ende && istZiffer(s[i]))
            ++i;
        bruchEnde = i;
    }

    long long exponent = 0;
    if (i < ende && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool exponentNegativ = false;
        if (i < ende && (s[i] == '+' || s[i] == '-')) {
            exponentNegativ = s[i] == '-';
            ++i;
        }
        if (i == ende || !istZiffer(s[i]))
            return false;
        while (i < ende && istZiffer(s[i])) {
            // Saturates: any exponent this large is out of range anyway.
            if (exponent < exponentDeckel)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (exponentNegativ)
            exponent = -exponent;
    }
    if (i != ende)
        return false;

    // Decimal order of the leading digit, to tell overflow from underflow
    // without trusting the converter's report, and to keep hopeless texts
    // away from it.
    long long ordnung = 0;
    bool nichtNull = false;
    for (std::size_t k = ganzAnfang; k < ganzEnde && !nichtNull; ++k)
        if (s[k] != '0') {
            nichtNull = true;
            ordnung = static_cast<long long>(ganzEnde - k) - 1 + exponent;
        }
    for (std::size_t k = bruchAnfang; k < bruchEnde && !nichtNull; ++k)
        if (s[k] != '0') {
            nichtNull = true;
            ordnung = -static_cast<long long>(k - bruchAnfang) - 1 + exponent;
        }

    // Also covers texts without any digit before the exponent ("e5"): their value is 0.
    const double null = negativ ? -0.0 : 0.0;
    if (!nichtNull || ordnung < -groessteOrdnung) {
        x = null;
        return true;
    }
    if (ordnung > groessteOrdnung)
        return false;

    // std::from_chars reads the same on every system, whatever the locale;
    // it takes no "+", and it needs a "." where the student typed a ",".
    const std::size_t anfang = negativ ? zahlAnfang - 1 : zahlAnfang;
    double wert = 0;
    std::from_chars_result ergebnis;
    if (komma >= anfang && komma < ende) {
        Arbeitstext kopie(ende - anfang);
        for (std::size_t k = anfang; k < ende; ++k)
            kopie.dazu(k == komma ? '.' : s[k]);
        const std::string_view t = kopie.text();
        ergebnis = std::from_chars(t.data(), t.data() + t.size(), wert);
        if (ergebnis.ptr != t.data() + t.size() && ergebnis.ec == std::errc())
            return false;
    } else {
        ergebnis = std::from_chars(s.data() + anfang, s.data() + ende, wert);
        if (ergebnis.ptr != s.data() + ende && ergebnis.ec == std::errc())
            return false;
    }
    if (ergebnis.ec == std::errc::result_out_of_range) {
        if (ordnung > 0)
            return false;
        x = null;
        return true;
    }
    if (ergebnis.ec != std::errc() || !std::isfinite(wert))
        return false;
    x = wert;
    return true;
}

bool zahlLesen(std::string_view s, double& x)
{
    const std::size_t strich = s.find('/');
    if (strich == std::string_view::npos)
        return dezimalLesen(s, x);
    double zaehler = 0;
    double nenner = 0;
    if (!dezimalLesen(s.substr(0, strich), zaehler))
        return false;
    if (!dezimalLesen(s.substr(strich + 1), nenner))
        return false;
    if (nenner == 0)
        return false;
    const double quotient = zaehler / nenner;
    // 1e300/1e-300 is no number the program can hold.
    if (!std::isfinite(quotient))
        return false;
    x = quotient;
    return true;
}

} // namespace

std::string ohneLeerzeichen(const std::string& s)
{
    std::string t;
    t.reserve(s.size());
    for (const char c : s)
        if (c != ' ')
            t += c;
    return t;
}

bool istLeer(const std::string& s)
{
    return s.find_first_not_of(' ') == std::string::npos;
}

bool dezimalwert(const std::string& s, double& x)
{
    return dezimalLesen(s, x);
}

bool zahlwert(const std::string& s, double& x)
{
    return zahlLesen(s, x);
}

bool gleichungLesen(const std::string& s, double& a, double& b, double& c)
{
    // Blanks go, and only A to Z are lowered: a locale's tolower could touch
    // other bytes of a UTF-8 text.
    Arbeitstext t(s.size());
    for (const char z : s) {
        if (z == ' ')
            continue;
        t.dazu(z >= 'A' && z <= 'Z' ? static_cast<char>(z - 'A' + 'a') : z);
    }
    const std::string_view text = t.text();
    if (text.size() < 2 || text[1] != '=')
        return false;

    if (text[0] == 'x') {
        double k = 0;
        if (!zahlLesen(text.substr(2), k))
            return false;
        a = 1;
        b = 0;
        c = k;
        return true;
    }
    if (text[0] != 'y')
        return false;

    const std::string_view u = text.substr(2);
    const std::size_t p = u.find('x');
    double m = 0;
    double n = 0;
    if (p == std::string_view::npos) {
        if (!zahlLesen(u, n))
            return false;
    } else {
        if (p == 0)
            m = 1;
        else if (p == 1 && (u[0] == '+' || u[0] == '-'))
            m = u[0] == '-' ? -1 : 1;
        else if (!zahlLesen(u.substr(0, p), m))
            return false;
        const std::string_view v = u.substr(p + 1);
        if (!v.empty() && !zahlLesen(v, n))
            return false;
    }
    a = m;
    b = 1;
    c = n;
    return true;
}

bool ungefaehrGleich(double a, double b)
{
    // NaN equals nothing; without this a zero on one side would make it equal.
    if (std::isnan(a) || std::isnan(b))
        return false;
    double m = std::fabs(a);
    if (std::fabs(b) > m)
        m = std::fabs(b);
    if (m == 0)
        return true;
    return std::fabs(a - b) / m < 0.00001;
}
