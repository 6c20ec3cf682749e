#pragma once

// The choice of exercises in a test started from a code: exercise n draws
// from a source of its own, seeded from the code's seed and n alone, so it
// does not depend on what earlier exercises drew or whether they were
// skipped, and it is the same on every machine. With "Eigene Zahlen" a seed
// drawn once for the student is mixed in.

#include "ablauf.h"
#include "testcode.h"

#include <cstdint>
#include <optional>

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
    std::uint64_t basis;
    std::optional<Pcgzufall> quelle;
    std::optional<std::uint64_t> zuletzt;
};
