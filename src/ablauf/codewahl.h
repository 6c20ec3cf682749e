#pragma once

// The choice of exercises in a test started from a code: exercise n draws
// from a source of its own, seeded from the code's seed and n alone, so it
// does not depend on what earlier exercises drew or whether they were
// skipped, and it is the same on every machine.
//
// With "Eigene Zahlen" a seed drawn once for the student is mixed into the
// source of the numbers, but not into the type: exercise n has the same type
// for every student (the one "Gleiche Aufgaben" would give with that code's
// seed), so "Aufgabe 7" means the same kind of exercise in the whole class.
// The source of the numbers still makes its first draw for the type and
// drops it, so in both kinds the recorded seed replays as: one draw for the
// type, then the generator's.

#include "ablauf.h"
#include "testcode.h"

#include <cstdint>
#include <optional>

// Exercise `nummer` (from 1) of a test from `code`, for a student whose own
// seed is `schuelersaat` (it counts only with eigeneZahlen): what the test
// in the window makes of it.
struct Codeaufgabe {
    int typ = 0;             // among the code's types; 0 when it has none
    std::uint64_t saat = 0;  // the seed recorded with the exercise
    Pcgzufall zufall{0};     // the numbers' source, the type's draw taken:
                             // hand it to the generator of `typ`
};
Codeaufgabe codeaufgabe(const Testcode& code, std::uint64_t schuelersaat, int nummer);

class Codewahl final : public Aufgabenwahl {
public:
    // schuelersaat only counts for a code with eigeneZahlen.
    explicit Codewahl(const Testcode& code, std::uint64_t schuelersaat = 0);

    // The seed of exercise `nummer`, the one to record with it.
    std::uint64_t saat(int nummer) const;

    // A fresh source for the exercise; it lasts until the next call.
    Zufallsquelle& zufall(int nummer) override;
    // The seed of the exercise last asked for.
    std::optional<std::uint64_t> letzteSaat() const { return zuletzt; }
    // Uniform over the enabled types, as without a code.
    int typ(const Typliste& typen, int typanzahl, Zufallsquelle& z) override;

private:
    friend Codeaufgabe codeaufgabe(const Testcode&, std::uint64_t, int);

    // Its first draw from the type's source (the numbers' source drawing
    // alongside), every later one from the numbers' source.
    class Quelle final : public Zufallsquelle {
    public:
        Quelle(std::uint64_t zahlensaat, std::optional<std::uint64_t> typsaat);
        int Random(int n) override;

        Pcgzufall zahlen;

    private:
        std::optional<Pcgzufall> typen;
        bool erster = true;
    };

    std::uint64_t codesaat;
    std::uint64_t basis;
    bool eigene;
    std::optional<Quelle> quelle;
    std::optional<std::uint64_t> zuletzt;
};
