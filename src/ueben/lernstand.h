#pragma once

// What a student can do, per exercise type: an Elo-style rating of the
// student and a difficulty of the type on the logit scale, so the chance of
// a right answer is 1 / (1 + e^-(koennen - schwere)); the last outcomes, when
// the type was last practised and how often it was right inside a timed test.
// Built from the history's tests and brought up to date after each counted
// exercise; no widgets.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct Testlauf;

enum class Stufe { Neu, Angefangen, Sicher, Gemeistert };

class Lernstand {
public:
    Lernstand();

    // One counted exercise; zeit in seconds since 1970 (UTC), imTest when it
    // was part of a timed test.
    void antwort(int typ, bool richtig, std::int64_t zeit, bool imTest);
    // Every counted exercise of the tests (with their exercises), in order.
    void ausTests(const std::vector<Testlauf>& tests);

    double koennen(int typ) const { return eintrag(typ).koennen; }
    double schwere(int typ) const { return eintrag(typ).schwere; }
    // The predicted chance of a right answer.
    double erwartung(int typ) const;
    int anzahl(int typ) const { return eintrag(typ).anzahl; }
    // The last outcomes, at most fenster of them, oldest first.
    static constexpr int fenster = 5;
    const std::deque<bool>& zuletzt(int typ) const { return eintrag(typ).letzte; }
    // When last answered; 0 for never.
    std::int64_t geuebt(int typ) const { return eintrag(typ).zeit; }
    int richtigImTest(int typ) const { return eintrag(typ).imTest; }

    // Started after one answer; sure with at least 4 of the last 5 right;
    // mastered when sure and right at least twice inside a timed test.
    Stufe stufe(int typ) const;

private:
    struct Eintrag {
        double koennen = 0;
        double schwere = 0;
        int anzahl = 0;
        std::deque<bool> letzte;
        std::int64_t zeit = 0;
        int imTest = 0;
    };
    std::array<Eintrag, 11> typen;   // by type number, 0 unused
    Eintrag& eintrag(int typ);
    const Eintrag& eintrag(int typ) const;
};

// "angefangen", "sicher", "gemeistert"; empty for a type not yet started.
std::string stufentext(Stufe s);

// A short name of the type for the practice's lines ("Senkrechte").
std::string kurzname(int typ);
