/*
 * Four interchangeable sources of chance and two seed helpers: a clock-seeded standard engine, a
 * scripted source that hands out given values and keeps the first fault as text, and a portable
 * pcg32 whose bounded draw uses no library distribution. SplitMix64 derives a value from a seed
 * and an index without state, and echteSaat takes 64 bits from the system's random device.
 */
#include "zufall.h"

#include <chrono>

// The cast to unsigned keeps only the low bits of the clock's tick count.
Uhrzufall::Uhrzufall()
    : engine(static_cast<unsigned>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count()))
{
}

Uhrzufall::Uhrzufall(unsigned saat) : engine(saat) {}

int Uhrzufall::Random(int n)
{
    // uniform_int_distribution(0, -1) would be undefined.
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int> verteilung(0, n - 1);
    return verteilung(engine);
}

Skriptzufall::Skriptzufall(std::initializer_list<int> w) : werte(w) {}

Skriptzufall::Skriptzufall(std::vector<int> w) : werte(std::move(w)) {}

void Skriptzufall::dazu(std::initializer_list<int> w)
{
    werte.insert(werte.end(), w);
}

int Skriptzufall::Random(int n)
{
    gefragt.push_back(n);
    // Past the end of the script it returns 0, and only the first fault's text is kept, so later
    // draws never overwrite it.
    if (naechster >= werte.size()) {
        if (fehlertext.empty())
            fehlertext = "Skript erschöpft beim Zug " + std::to_string(gefragt.size())
                + " (Grenze " + std::to_string(n) + ")";
        return 0;
    }
    const int wert = werte[naechster++];
    // For n of 0 or below only 0 fits, matching the rule that such a draw yields 0.
    const bool passt = n <= 0 ? wert == 0 : (wert >= 0 && wert < n);
    if (!passt && fehlertext.empty())
        fehlertext = "Zug " + std::to_string(gefragt.size()) + ": Wert "
            + std::to_string(wert) + " liegt nicht unter der Grenze " + std::to_string(n);
    return wert;
}

std::uint64_t splitmix64(std::uint64_t saat, std::uint64_t n)
{
    std::uint64_t z = saat + n * 0x9e3779b97f4a7c15u;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// Seeded as pcg32_srandom_r does, so the published test vectors apply.
Pcgzufall::Pcgzufall(std::uint64_t saat, std::uint64_t strom) : schritt((strom << 1) | 1u)
{
    // Step, add the seed, step again: the seeding order the published test vectors assume.
    naechste();
    zustand += saat;
    naechste();
}

std::uint32_t Pcgzufall::naechste()
{
    const std::uint64_t alt = zustand;
    zustand = alt * 6364136223846793005u + schritt;
    const auto xorshifted = static_cast<std::uint32_t>(((alt >> 18) ^ alt) >> 27);
    const auto rot = static_cast<std::uint32_t>(alt >> 59);
    // The output is taken from the old state and rotated by its top 5 bits; the & 31 turns a
    // rotation of 0 into a shift by 0 instead of an undefined shift by 32.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Pcgzufall::Random(int n)
{
    if (n <= 0)
        return 0;
    const auto grenze = static_cast<std::uint32_t>(n);
    // The high 32 bits of the 64-bit product always lie in 0 .. n-1; the low half decides whether
    // to reject.
    std::uint64_t m = std::uint64_t(naechste()) * grenze;
    auto unten = static_cast<std::uint32_t>(m);
    // schwelle is below grenze, so the modulo is computed only in this rare case; for n = 3,
    // schwelle = 2^32 mod 3 = 1, so only a low half of 0 is drawn again.
    if (unten < grenze) {
        // 2^32 mod n values of the low half would favour some results.
        const std::uint32_t schwelle = (0u - grenze) % grenze;
        while (unten < schwelle) {
            m = std::uint64_t(naechste()) * grenze;
            unten = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(m >> 32);
}

std::uint64_t echteSaat()
{
    std::random_device quelle;
    // << binds tighter than ^, so the first draw is shifted up and the second is xored below it.
    return std::uint64_t(quelle()) << 32 ^ std::uint64_t(quelle());
}
