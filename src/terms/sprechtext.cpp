/*
 * Rewrites exercise text into words for a speech synthesizer in three steps: ohneSteuerzeichen
 * maps layout signs and typographic dashes to plain bytes, sprechtext walks the result once and
 * tries at each position a point, a bracketed number, a bracket, a number, a minus, a middle dot
 * and an operator sign in that order, and zusammengezogen tidies the blanks. A stack of open
 * brackets is the only state kept across the walk.
 */
#include "sprechtext.h"

#include <cctype>
#include <string_view>

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }
bool buchstabe(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
// the bytes of umlauts and ß count as letters, "·" (C2 B7) does not
bool wortzeichen(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return buchstabe(c) || (u >= 0x80 && u != 0xC2 && u != 0xB7);
}

bool beginntMit(std::string_view s, std::size_t i, std::string_view was)
{
    return s.substr(i, was.size()) == was;
}

// Signs that only steer the layout on screen: word joiner, no-break space.
std::string ohneSteuerzeichen(std::string_view s)
{
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // U+2060 takes three bytes in UTF-8 and U+00A0 two; the extra steps plus the loop's own
        // step skip all of them.
        if (beginntMit(s, i, "\u2060")) {
            i += 2;
        } else if (beginntMit(s, i, "\u00A0")) {
            r += ' ';
            ++i;
        } else if (beginntMit(s, i, "\u2212") || beginntMit(s, i, "\u2013")) {
            r += '-';
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

const char* nennerwort(int nenner, bool einzahl)
{
    static const char* const worte[] = {"Halbe", "Drittel", "Viertel", "Fünftel", "Sechstel", "Siebtel",
                                        "Achtel", "Neuntel", "Zehntel", "Elftel", "Zwölftel"};
    if (nenner == 2 && einzahl)
        return "Halb";
    // Indexed by denominator minus 2: 2 gives "Halbe", 12 gives "Zwölftel"; any other denominator
    // gets nullptr and the caller says "durch".
    return nenner >= 2 && nenner <= 12 ? worte[nenner - 2] : nullptr;
}

// A number at i: digits with a decimal comma, or a fraction of whole
// numbers. Returns its length, 0 if there is none.
std::size_t zahlLaenge(std::string_view s, std::size_t i)
{
    std::size_t j = i;
    while (j < s.size() && ziffer(s[j]))
        ++j;
    if (j == i)
        return 0;
    // Only one tail is taken, and a ',' or '/' without a digit after it ends the number: "3, 4"
    // reads as two numbers.
    if (j + 1 < s.size() && s[j] == ',' && ziffer(s[j + 1])) {
        ++j;
        while (j < s.size() && ziffer(s[j]))
            ++j;
    } else if (j + 1 < s.size() && s[j] == '/' && ziffer(s[j + 1])) {
        ++j;
        while (j < s.size() && ziffer(s[j]))
            ++j;
    }
    return j - i;
}

std::string zahlGesprochen(std::string_view z)
{
    const auto strich = z.find('/');
    if (strich == std::string_view::npos)
        return std::string(z);
    const std::string zaehler(z.substr(0, strich));
    const std::string nenner(z.substr(strich + 1));
    // Denominators of four or more digits skip std::stoi, which then cannot overflow, and take the
    // "durch" form. Traced: "2/3" gives "2 Drittel", "1/2" gives "ein Halb", "5/17" gives "5 durch
    // 17".
    const int n = nenner.size() <= 3 ? std::stoi(nenner) : 0;
    if (const char* wort = nennerwort(n, zaehler == "1"))
        return (zaehler == "1" ? std::string("ein") : zaehler) + " " + wort;
    return zaehler + " durch " + nenner;
}

// A signed number at i ("-3", "2/3", "-1,5"): its spoken form and length.
std::size_t vorzeichenzahl(std::string_view s, std::size_t i, std::string& gesprochen)
{
    std::size_t j = i;
    while (j < s.size() && s[j] == ' ')
        ++j;
    const bool minus = j < s.size() && s[j] == '-';
    if (minus)
        ++j;
    const std::size_t n = zahlLaenge(s, j);
    if (n == 0)
        return 0;
    gesprochen = (minus ? "minus " : "") + zahlGesprochen(s.substr(j, n));
    j += n;
    while (j < s.size() && s[j] == ' ')
        ++j;
    // The length includes the blanks on both sides, so the caller can test the very next character
    // for '|' or ')'.
    return j - i;
}

// The point "(x|y)" at i: its two coordinates and its length.
std::size_t punkt(std::string_view s, std::size_t i, std::string& x, std::string& y)
{
    if (s[i] != '(')
        return 0;
    std::size_t j = i + 1;
    const std::size_t a = vorzeichenzahl(s, j, x);
    if (a == 0 || j + a >= s.size() || s[j + a] != '|')
        return 0;
    j += a + 1;
    const std::size_t b = vorzeichenzahl(s, j, y);
    if (b == 0 || j + b >= s.size() || s[j + b] != ')')
        return 0;
    return j + b + 1 - i;
}

// Brackets around words ("(in mm)") are a remark, not a formula.
bool wortklammer(std::string_view s, std::size_t auf)
{
    // Two word characters in a row before the matching ')' make a remark: "(in mm)" is true at
    // "in", while "(x+1)" and "(2x)" return false at their ')'.
    int tiefe = 0, folge = 0;
    for (std::size_t j = auf; j < s.size(); ++j) {
        if (s[j] == '(')
            ++tiefe;
        else if (s[j] == ')' && --tiefe == 0)
            return false;
        folge = wortzeichen(s[j]) ? folge + 1 : 0;
        if (folge >= 2)
            return true;
    }
    return false;
}

// A minus sign, not the hyphen of "x-Achse" or "Linearo-Version".
bool istMinus(std::string_view s, std::size_t i)
{
    // The end of the text counts as a blank. A lone x, y, m or n after the sign is a variable
    // ("-x"); a letter that begins a word makes the sign a hyphen.
    const char n = i + 1 < s.size() ? s[i + 1] : ' ';
    if (ziffer(n) || n == ' ' || n == '(')
        return true;
    if (n == 'x' || n == 'y' || n == 'm' || n == 'n')
        return i + 2 >= s.size() || !wortzeichen(s[i + 2]);
    return false;
}

std::string zusammengezogen(const std::string& s)
{
    std::string r;
    for (char c : s) {
        // Runs of blanks shrink to one and a blank before , . ! ? goes, undoing the padding the
        // pieces were written with.
        if (c == ' ' && (r.empty() || r.back() == ' '))
            continue;
        if ((c == ',' || c == '.' || c == '!' || c == '?') && !r.empty() && r.back() == ' ')
            r.pop_back();
        r += c;
    }
    while (!r.empty() && r.back() == ' ')
        r.pop_back();
    return r;
}

bool endetMitWort(const std::string& r, std::string_view wort)
{
    std::size_t e = r.size();
    while (e > 0 && r[e - 1] == ' ')
        --e;
    return e >= wort.size() && std::string_view(r).substr(e - wort.size(), wort.size()) == wort;
}

} // namespace

std::string sprechtext(const std::string& text)
{
    const std::string s = ohneSteuerzeichen(text);
    std::string r;
    std::string wortklammern;   // for each open bracket: whether it holds words
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        std::string x, y;
        // Points are tried first so their bracket, '|' and minus are not spoken one by one. A
        // letter or digit before the bracket names the point; otherwise "Punkt" is added unless
        // the text just said "Punkt" or "Punkte".
        if (const std::size_t n = punkt(s, i, x, y)) {
            const bool benannt = i > 0 && (buchstabe(s[i - 1]) || ziffer(s[i - 1]));
            if (!benannt && !endetMitWort(r, "Punkt") && !endetMitWort(r, "Punkte"))
                r += " Punkt";
            r += " " + x + ", " + y + " ";
            i += n - 1;
            continue;
        }
        std::string zahl;
        if (c == '(') {
            // "(-3)": the number alone
            const std::size_t n = vorzeichenzahl(s, i + 1, zahl);
            if (n > 0 && i + 1 + n < s.size() && s[i + 1 + n] == ')') {
                r += " " + zahl + " ";
                i += n + 1;
                continue;
            }
            const bool worte = wortklammer(s, i);
            // The verdict is pushed so the matching ')' is spoken or dropped alike; a ')' with an
            // empty stack is copied by the default branch.
            wortklammern += worte ? 'w' : 'f';
            r += worte ? " " : " Klammer auf ";
            continue;
        }
        if (c == ')' && !wortklammern.empty()) {
            r += wortklammern.back() == 'w' ? " " : " Klammer zu ";
            wortklammern.pop_back();
            continue;
        }
        // Digits right after a letter, as in "P1", are copied as they stand.
        if (ziffer(c) && (i == 0 || !buchstabe(s[i - 1]))) {
            const std::size_t n = zahlLaenge(s, i);
            r += zahlGesprochen(std::string_view(s).substr(i, n));
            i += n - 1;
            // "3x" is read "dreimal"
            if (i + 1 < s.size() && buchstabe(s[i + 1]))
                r += ' ';
            continue;
        }
        if (c == '-' && istMinus(s, i)) {
            r += " minus ";
            continue;
        }
        // U+00B7 takes two bytes; the extra step skips the second.
        if (beginntMit(s, i, "\u00B7")) {
            r += " mal ";
            ++i;
            continue;
        }
        switch (c) {
        case '+': r += " plus "; break;
        case '=': r += " gleich "; break;
        case '/': r += " durch "; break;
        case '|': r += " "; break;
        case ';': r += ", "; break;
        case ':':
            // ": " after a word ends a phrase; " : " divides
            if (i > 0 && s[i - 1] == ' ')
                r += " geteilt durch ";
            else
                r += ", ";
            break;
        default: r += c;
        }
    }
    return zusammengezogen(r);
}
