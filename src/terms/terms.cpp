/*
 * Whole-number helpers and the texts built from them: kuerze reduces a fraction by its greatest
 * common divisor, bruchtext and gleichungstext print reduced fractions and equations, and klammer,
 * faktortext and vorzeichenterm wrap an already printed number for its place in a term.
 */
#include "terms.h"

#include "zufall.h"

#include <climits>
#include <cstdlib>
#include <numeric>

int zufallZahl(Zufallsquelle& zufall, int a)
{
    return zufall.Random(2 * a + 1) - a;
}

int ggT(int a, int b)
{
    if (b > a)
        return ggT(b, a);
    // Only reachable when a caller breaks the "both > 0" rule; a % 0 would be undefined.
    if (b <= 0)
        return a;
    const int r = a % b;
    // Euclid's algorithm with a ≥ b: ggT(4, 6) swaps to (6, 4), 6 % 4 = 2, then ggT(4, 2) ends
    // with 2.
    return r == 0 ? b : ggT(b, r);
}

void kuerze(int& z, int& n)
{
    if (z == 0 || n == 0)
        return;
    // |INT_MIN| does not fit an int; such a pair never comes from the exercises,
    // but it must not be undefined behaviour either.
    if (z == INT_MIN || n == INT_MIN) {
        const long long g = std::gcd(static_cast<long long>(z), static_cast<long long>(n));
        z = static_cast<int>(z / g);
        n = static_cast<int>(n / g);
        return;
    }
    // Both are divided by the divisor of the absolute values, so the signs stay: (-4, 6) becomes
    // (-2, 3); a zero part leaves the pair as it is.
    const int g = ggT(std::abs(z), std::abs(n));
    z /= g;
    n /= g;
}

std::string bruchtext(int z, int n)
{
    kuerze(z, n);
    if (n == 1 || z == 0)
        return std::to_string(z);
    return std::to_string(z) + "/" + std::to_string(n);
}

std::string gleichungstext(int b, int z, int n, int c)
{
    if (b == 0)
        return "x = " + std::to_string(c);

    std::string text = "y = ";
    if (z != 0) {
        // The slope is reduced, and ±1 prints as "x" or "-x": b = 1, z = 2, n = 2, c = -3 gives "y
        // = x-3"; z = 0 with c = 0 gives "y = 0".
        int zr = z, nr = n;
        kuerze(zr, nr);
        if (nr != 1) {
            text += std::to_string(zr);
            text += '/';
            text += std::to_string(nr);
            text += 'x';
        } else if (zr == -1) {
            text += "-x";
        } else if (zr == 1) {
            text += 'x';
        } else {
            text += std::to_string(zr);
            text += 'x';
        }
    }
    if (c > 0) {
        text += '+';
        text += std::to_string(c);
    } else if (c < 0) {
        text += std::to_string(c);
    } else if (z == 0) {
        text += '0';
    }
    return text;
}

std::string punkttext(int x, int y)
{
    return "(" + std::to_string(x) + "|" + std::to_string(y) + ")";
}

std::string klammer(const std::string& s)
{
    if (!s.empty() && s.front() == '-')
        return "(" + s + ")";
    return s;
}

std::string faktortext(const std::string& s)
{
    if (s.find('/') != std::string::npos && klammer(s) == s)
        return "(" + s + ")";
    return klammer(s);
}

std::string vorzeichenterm(const std::string& s)
{
    if (!s.empty() && s.front() == '-')
        return " - " + s.substr(1);
    return " + " + s;
}
