#pragma once

// The settings of a class test packed into a short code to read out or write
// on the board: twelve characters in groups of four, shaped like "7KQ4-M2XD-R5TB".
//
// The alphabet has no look-alikes: no 0, O, 1, I or L. As neither of a pair
// is in it, a look-alike typed by mistake cannot be mapped back to what was
// meant, so it is refused with its own message. Reading ignores case, blanks,
// hyphens (also the dashes and the minus a word processor puts in their
// place) and "LIN-" in front.
//
// Layout: eleven digits base 31 (the alphabet has 31 characters) hold one
// number, seed · 6144 + types · 6 + length · 2 + mode, then the generator
// version as the eleventh; the twelfth is a check character. With weights
// 1 .. 12 the weighted sum of all twelve is 0 mod 31: 31 is prime, so every
// single wrong character and every swap of neighbours changes the sum.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The version of the exercise generators a code promises; raise it whenever
// a generator draws differently, so old codes are refused instead of giving
// other exercises.
inline constexpr int generatorVersion = 1;

struct Testcode {
    std::array<bool, 11> typen{};  // types 1 .. 10 enabled (slot 0 unused)
    int minuten = 5;               // 5, 10 or 15
    bool eigeneZahlen = false;     // each student their own numbers
    int version = generatorVersion;
    std::uint64_t saat = 0;        // below 2^36
    bool operator==(const Testcode&) const = default;
};

inline constexpr std::uint64_t saatGrenze = std::uint64_t(1) << 36;

enum class Codefehler { Keiner, Format, Verwechselbar, Tippfehler, Version };

struct Codelesung {
    Codefehler fehler = Codefehler::Keiner;
    std::string meldung;  // German, for the student; empty when read
    Testcode code;
    bool ok() const { return fehler == Codefehler::Keiner; }
};

// The code of the settings, or an empty text when they cannot be coded (no
// type, another length, a version or seed out of range).
std::string testcodeSchreiben(const Testcode& code);
Codelesung testcodeLesen(std::string_view text);
