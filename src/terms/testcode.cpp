/*
 * Packs a test's seed, exercise types, duration and eigeneZahlen flag into one number, writes it
 * as ten base-31 digits plus a version digit and a check digit in groups of four, and reads such a
 * code back. testcodeLesen normalises the typed text, then checks length, look-alikes, check digit
 * and version in that order before undoing the packing.
 */
#include "testcode.h"

#include <cctype>

namespace {

constexpr std::string_view alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
constexpr int basis = 31;
constexpr int datenzeichen = 11;
constexpr int zeichen = 12;
// Mixed radix below the seed: 1024 sets of types times 3 durations times 2 flag values, so the
// lowest part holds typbits · 6 + duration index · 2 + flag, at most 6143.
constexpr std::uint64_t einstellungen = 1024 * 3 * 2;

int wert(char c)
{
    const auto p = alphabet.find(c);
    return p == std::string_view::npos ? -1 : int(p);
}

// The check value that makes the weighted sum 0 mod 31 (13 · 12 = 1 mod 31).
int pruefwert(const int (&w)[zeichen])
{
    int summe = 0;
    for (int i = 0; i < datenzeichen; ++i)
        summe += (i + 1) * w[i];
    // The check digit has weight 12 and 13 undoes it: a sum of 5 mod 31 gives (31 - 5) · 13 % 31 =
    // 28, and 5 + 12 · 28 = 341 = 11 · 31.
    return (basis - summe % basis) * 13 % basis;
}

int minutenIndex(int minuten)
{
    return minuten == 5 ? 0 : minuten == 10 ? 1 : minuten == 15 ? 2 : -1;
}

Codelesung fehler(Codefehler f, std::string meldung)
{
    Codelesung l;
    l.fehler = f;
    l.meldung = std::move(meldung);
    return l;
}

// A word processor turns "-" into a dash or a minus, and a code copied from
// a worksheet or a mail brings that along: U+2010, U+2011 (hyphens),
// U+2013, U+2014 (en and em dash) and U+2212 (minus), in UTF-8.
std::size_t strichlaenge(std::string_view text, std::size_t i)
{
    static constexpr std::string_view striche[]
        = {"\u2010", "\u2011", "\u2013", "\u2014", "\u2212"};
    for (std::string_view s : striche)
        if (text.substr(i, s.size()) == s)
            return s.size();
    return 0;
}

} // namespace

std::string testcodeSchreiben(const Testcode& code)
{
    unsigned typbits = 0;
    for (int t = 1; t <= 10; ++t)
        typbits |= unsigned(code.typen[t]) << (t - 1);
    const int m = minutenIndex(code.minuten);
    if (typbits == 0 || m < 0 || code.version < 0 || code.version >= basis
        || code.saat >= saatGrenze)
        return {};

    // Example: seed 0, only type 1, 10 minutes, no own numbers gives 1 · 6 + 1 · 2 = 8, written as
    // nine '2' and an 'A' before the version digit.
    std::uint64_t zahl = code.saat * einstellungen + typbits * 6 + unsigned(m) * 2
        + unsigned(code.eigeneZahlen);
    int w[zeichen] = {};
    w[datenzeichen - 1] = code.version;
    for (int i = datenzeichen - 2; i >= 0; --i) {
        w[i] = int(zahl % basis);
        zahl /= basis;
    }
    w[zeichen - 1] = pruefwert(w);

    std::string s;
    for (int i = 0; i < zeichen; ++i) {
        if (i > 0 && i % 4 == 0)
            s += '-';
        s += alphabet[std::size_t(w[i])];
    }
    return s;
}

Codelesung testcodeLesen(std::string_view text)
{
    static const std::string beispiel
        = "Ein Testcode hat zwölf Buchstaben und Ziffern, in Gruppen zu vier.";
    std::string roh;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Any grouping with dashes or blanks is accepted, and letters are uppercased.
        if (c == ' ' || c == '-' || c == '\t')
            continue;
        if (const std::size_t n = strichlaenge(text, i)) {
            i += n - 1;
            continue;
        }
        roh += char(std::toupper(static_cast<unsigned char>(c)));
    }
    // The program's name before the code, as codes are often written on the board.
    if (roh.size() == std::size_t(zeichen) + 3 && roh.compare(0, 3, "LIN") == 0)
        roh.erase(0, 3);
    if (roh.size() != std::size_t(zeichen))
        return fehler(Codefehler::Format, "Das ist kein Testcode. " + beispiel);
    // Of the right length, a look-alike is most likely a misread character.
    for (char c : roh) {
        // These characters are not in the alphabet; testing them before the lookup gives a more
        // specific message than the format error.
        if (c == '0' || c == 'O' || c == '1' || c == 'I' || c == 'L')
            return fehler(Codefehler::Verwechselbar,
                          std::string("Der Testcode enthält „") + c
                              + "“, aber 0, O, 1, I und L kommen in Testcodes nicht "
                                "vor. Bitte den Code noch einmal genau abschreiben.");
    }
    int w[zeichen];
    for (int i = 0; i < zeichen; ++i) {
        w[i] = wert(roh[std::size_t(i)]);
        if (w[i] < 0)
            return fehler(Codefehler::Format, "Das ist kein Testcode. " + beispiel);
    }
    // The check digit is tested before the version, so a typo in the version digit is reported as
    // a typo.
    if (pruefwert(w) != w[zeichen - 1])
        return fehler(Codefehler::Tippfehler,
                      "Der Testcode enthält einen Tippfehler: bitte jedes Zeichen noch einmal "
                      "vergleichen.");
    if (w[datenzeichen - 1] != generatorVersion)
        return fehler(Codefehler::Version,
                      "Dieser Testcode wurde mit einer anderen Linearo-Version erstellt. Diese "
                      "Version kann seine Aufgaben nicht erzeugen.");

    std::uint64_t zahl = 0;
    for (int i = 0; i < datenzeichen - 1; ++i)
        zahl = zahl * basis + std::uint64_t(w[i]);
    Codelesung l;
    l.code.version = w[datenzeichen - 1];
    l.code.eigeneZahlen = zahl % 2;
    // The packing is undone from the lowest part up: flag, then duration index (0 gives 5
    // minutes), then type bits, then seed.
    const int m = int(zahl / 2 % 3);
    l.code.minuten = 5 * (m + 1);
    const unsigned typbits = unsigned(zahl / 6 % 1024);
    for (int t = 1; t <= 10; ++t)
        l.code.typen[t] = typbits >> (t - 1) & 1;
    l.code.saat = zahl / einstellungen;
    // A code can pass the check digit and still hold no exercise type or a seed beyond saatGrenze.
    if (typbits == 0 || l.code.saat >= saatGrenze)
        return fehler(Codefehler::Format, "Das ist kein Testcode von Linearo. " + beispiel);
    return l;
}
