#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

// The one source of chance in a run. Random(n) is a uniform whole number
// from 0 to n - 1, and 0 when n is 0 (or below).
class Zufallsquelle {
public:
    virtual ~Zufallsquelle() = default;
    virtual int Random(int n) = 0;
};

// The program's source: a standard engine seeded once from the clock.
class Uhrzufall final : public Zufallsquelle {
public:
    Uhrzufall();
    explicit Uhrzufall(unsigned saat);
    int Random(int n) override;

private:
    std::mt19937 engine;
};

// A source for tests: hands out the given values in order, so any branch and
// any worked example can be reproduced. It remembers every bound it was asked
// for, and notes a value outside 0 .. n-1 or a draw past the end of the script
// (which then yields 0) as a fault instead of hiding it.
class Skriptzufall final : public Zufallsquelle {
public:
    Skriptzufall() = default;
    Skriptzufall(std::initializer_list<int> werte);
    explicit Skriptzufall(std::vector<int> werte);

    void dazu(std::initializer_list<int> werte);
    int Random(int n) override;

    const std::vector<int>& grenzen() const { return gefragt; }
    std::size_t rest() const { return werte.size() - naechster; }
    bool fehler() const { return !fehlertext.empty(); }
    const std::string& fehlerText() const { return fehlertext; }

private:
    std::vector<int> werte;
    std::size_t naechster = 0;
    std::vector<int> gefragt;
    std::string fehlertext;
};

// A recorded exercise's draws played back. A replay has to end even when its
// draws do not fit: a damaged record or a hand-in file could otherwise keep a
// generator redrawing forever on the zeros past the end, or index past a
// table with a draw beyond its bound; so both throw Erschoepft.
class Wiederholzufall final : public Zufallsquelle {
public:
    struct Erschoepft {};
    explicit Wiederholzufall(std::vector<int> w) : skript(std::move(w)) {}
    int Random(int n) override
    {
        if (skript.rest() == 0)
            throw Erschoepft{};
        const int wert = skript.Random(n);
        if (skript.fehler())
            throw Erschoepft{};
        return wert;
    }
    std::size_t rest() const { return skript.rest(); }

private:
    Skriptzufall skript;
};

// 64 bits from the system's source of real chance (a new code, a student's
// own numbers): unlike the clock, two machines started together differ.
std::uint64_t echteSaat();

// The n-th output (n from 1) of SplitMix64 started at saat: a well-mixed
// 64-bit value for "exercise n of seed saat" that needs no state.
std::uint64_t splitmix64(std::uint64_t saat, std::uint64_t n);

// A source that gives the same draws on every machine, compiler and standard
// library: the published pcg32 (XSH-RR, 64-bit state) and Lemire's bounded
// draw with rejection, so no library distribution decides a value.
class Pcgzufall final : public Zufallsquelle {
public:
    explicit Pcgzufall(std::uint64_t saat, std::uint64_t strom = 54);
    std::uint32_t naechste();
    // Unbiased 0 .. n-1 for n up to 2^31 - 1.
    int Random(int n) override;

private:
    std::uint64_t zustand = 0;
    std::uint64_t schritt = 0;
};
