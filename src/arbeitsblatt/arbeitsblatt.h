#pragma once

// A worksheet on paper without a window: from a code and a few settings, what
// each version's sheet and key hold. The exercises come from the same code
// sources and generators as a class test; version A is the code's own draw,
// version B, C, ... the per-student variants with the student seed 1, 2, ...
// The pictures are kept as what the generators drew (grid, scale, labels,
// lines, points), so paper can draw them again as vectors at any resolution.

#include "testcode.h"
#include "tksys.h"
#include "uebung.h"

#include <optional>
#include <string>
#include <vector>

// What a line means on paper; each gets its own colour, dash or label so a
// greyscale print still tells them apart.
enum class Linienart { Ablesen, Gegeben, Graph, Loesung };

struct Blattlinie {
    bool senkrecht = false;   // x = n
    double m = 0;
    double n = 0;
    Linienart art = Linienart::Graph;
};

// A picture in the screen picture's pixel geometry.
struct Blattbild {
    int breite = 401;
    int hoehe = 353;
    int xnull = 0, ynull = 0, xabstand = 30, yabstand = 30, xteilung = 1, yteilung = 1;
    bool ersterQuadrant = false;
    std::string xname, yname;
    std::vector<Blattlinie> linien;
    std::vector<TPunkt> punkte;
};

// One line of the worked solution, in the pieces the generator wrote.
struct Loesungszeile {
    struct Stueck {
        std::string text;
        bool bruch = false;   // written stacked where it holds a "/"
    };
    std::vector<Stueck> stuecke;
    bool hoch = false;        // ended as a line of fractions (or the one before)
    bool beendet = false;     // the generator ended it (the last may stay open)
};

struct Blattaufgabe {
    int nummer = 0;
    int typ = 0;
    std::string frage;
    std::string ergebnis;
    std::optional<Blattbild> bild;          // on the sheet
    std::optional<Blattbild> loesungsbild;  // in the key, with the line to find
    std::vector<Loesungszeile> loesungsweg;
};

struct Blattversion {
    int index = 0;   // 0 for A
    std::vector<Blattaufgabe> aufgaben;
    std::string name;   // whose exercises, in a key of a class's hand-ins; else empty
};

struct Blatteinstellung {
    Testcode code;
    int anzahl = 10;        // exercises per version
    int versionen = 1;
    bool loesungswege = true;
    std::string titel;
    // A class's key: no sheets, and each answer under its question, since
    // the questions are on no sheet beside it.
    bool nurLoesungen = false;
};

inline constexpr int blattAnzahlMax = 40;
inline constexpr int blattVersionenMax = 6;

// Every version of the sheet; none when the code has no type, the numbers
// are out of range, or several versions are asked of a code whose exercises
// are the same for everybody (they would not differ).
std::vector<Blattversion> arbeitsblatt(const Blatteinstellung& e);

// The exercises 1 .. anzahl of the code, drawn for the student seed as a
// test of the code draws them (the seed counts only with eigeneZahlen).
std::vector<Blattaufgabe> codeaufgaben(const Testcode& code, std::uint64_t schuelersaat, int anzahl);
inline constexpr int schluesselAnzahlMax = 200;

// A recorded exercise made again from its draws (the first picked its type),
// for a key of exercises drawn with a seed of their own; none when the draws
// do not make the recorded question.
std::optional<Blattaufgabe> blattaufgabeVon(const Uebung& u);

// "A", "B", ...
std::string versionsname(int index);

// The worked solution as the screen sheet tells it in words: one text per
// line, a stacked fraction as "(zähler) / (nenner)".
std::string inWorten(const std::vector<Loesungszeile>& weg);

// The line of an equation as the key draws it; false for a text that is no
// equation.
bool loesungslinie(const std::string& gleichung, Blattlinie& linie);

// The settings a sheet's footer names, from which it is made again.
std::string blattkennung(const Blatteinstellung& e);
