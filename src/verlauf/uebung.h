#pragma once

// The record of one counted exercise and of one test, as the review shows
// them and the history keeps them. A picture is never stored: the random
// draws of the exercise regenerate it.

#include "zufall.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class Wertung { Falsch = 0, Richtig = 1, Uebersprungen = 2 };

struct Uebung {
    int nummer = 0;            // the n of "r von n" it was counted as
    int typ = 0;               // 1 .. 10
    int xteilung = 1;          // divisions of the picture it was posed on
    int yteilung = 1;
    std::vector<int> zuege;    // every draw, the one that picked the type first
    std::string frage;
    std::string antwort;       // typed text, or the equation of the drawn line
    std::string ergebnis;
    Wertung wertung = Wertung::Falsch;
    double sekunden = 0;
    std::vector<int> punkte;   // picked grid points in pixels: none, one or two (x, y)
    int bildbreite = 0;        // sizes of picture and sheet it was drawn on
    int bildhoehe = 0;
    int blattbreite = 0;
    int blatthoehe = 0;
    std::optional<std::uint64_t> saat;  // seed of a code test's exercise

    bool gespeichert = false;  // memory only: already in the history
};

// Right answers and counted exercises of one type in one test.
struct Typstand {
    int typ = 0;
    int richtig = 0;
    int anzahl = 0;
};

struct Testlauf {
    qint64 id = 0;             // row in the history; 0 while not written
    QDateTime beginn;          // UTC
    double dauer = 0;          // seconds from "Start" to the end (or the last exercise)
    int testdauer = 0;         // chosen length in seconds
    std::string code;          // the test code, empty for a test without one
    std::string schueler;      // name and class typed with the code
    std::string klasse;
    std::vector<Uebung> uebungen;

    // A summary from the history carries counts instead of its exercises,
    // which are read only when the test is opened.
    bool uebersicht = false;
    int gezaehlt = 0;
    int richtigGezaehlt = 0;
    std::vector<Typstand> jeTyp;   // by type number

    int richtig() const;
    int anzahl() const;
    std::vector<Typstand> typstaende() const;
};

// The caption of the type's check box, after its group heading where the
// caption alone would not tell two types apart.
std::string typname(int typ);

// "stimmt!", "falsch!", "übersprungen"
std::string wertungstext(Wertung w);

// Draws handed on unchanged and noted in order.
class Aufnahmezufall final : public Zufallsquelle {
public:
    explicit Aufnahmezufall(Zufallsquelle& quelle) : quelle(quelle) {}
    int Random(int n) override
    {
        const int v = quelle.Random(n);
        zuege.push_back(v);
        return v;
    }
    std::vector<int> zuege;

private:
    Zufallsquelle& quelle;
};
