#pragma once

// The choice of exercises in a practice: the type whose predicted chance of
// success is nearest to three in four, with a bonus for a type not practised
// for days; never the same type twice in a row, no enabled type left out
// for long, and a wrong answer brings its type back with new numbers a few
// exercises later. Each choice leaves the reason it can show.

#include "ablauf.h"
#include "lernstand.h"

#include <array>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// No clock: the practice lasts until the student stops.
class OhneZeit final : public Zeitregel {
public:
    int intervall(int) const override { return 1000; }
    int takte() const override { return 0; }
};

class Uebungswahl final : public Aufgabenwahl {
public:
    static constexpr double ziel = 0.75;
    // A wrong answer's type comes again as the exercise this many later.
    static constexpr int wiederholung = 3;

    // jetzt gives the time in seconds since 1970 (UTC).
    Uebungswahl(Lernstand& stand, Zufallsquelle& quelle, std::function<std::int64_t()> jetzt);

    Zufallsquelle& zufall(int nummer) override;
    int typ(const Typliste& typen, int typanzahl, Zufallsquelle& z) override;
    void gewertet(int typ, Wertung w) override;

    // Why the last exercise was chosen: "Übung: Senkrechte — zuletzt 2 von 5 richtig".
    const std::string& grund() const { return begruendung; }
    const Lernstand& lernstand() const { return stand; }
    // Starts the counts of a new practice (the ratings stay).
    void neu();

private:
    double punkte(int typ, int zufallsanteil) const;
    std::string grundFuer(int typ, bool nochmal) const;

    Lernstand& stand;
    Zufallsquelle* quelle;
    std::function<std::int64_t()> jetzt;
    int gewaehlt = 0;                     // choices so far
    int letzter = 0;
    bool letzterNochmal = false;          // the last choice was a repeat
    std::deque<bool> ergebnisse;          // the last answers, right or not
    std::array<int, 11> zuletztGewaehlt{};   // the choice that last took each type
    struct Wiederholung {
        int typ;
        int faellig;   // the choice it is due at
    };
    std::vector<Wiederholung> wiederholungen;
    std::string begruendung;
};
