#pragma once

// The choice of the window's test: its usual one, or while a test from a
// code runs, the code's. The model keeps one choice for its whole life, so
// this stands in for both.

#include "ablauf.h"
#include "codewahl.h"

#include <cstdint>
#include <optional>

class Testwahl final : public Aufgabenwahl {
public:
    explicit Testwahl(Aufgabenwahl& sonst) : sonst(sonst) {}

    // From now on the exercises come from the code (nullopt: the usual choice).
    void setzeCode(std::optional<Codewahl> code);
    bool mitCode() const { return code.has_value(); }
    // The seed of the exercise last asked for, in a test from a code.
    std::optional<std::uint64_t> saat() const { return letzteSaat; }

    Zufallsquelle& zufall(int nummer) override;
    int typ(const Typliste& typen, int typanzahl, Zufallsquelle& z) override;

private:
    Aufgabenwahl& sonst;
    std::optional<Codewahl> code;
    std::optional<std::uint64_t> letzteSaat;
};
