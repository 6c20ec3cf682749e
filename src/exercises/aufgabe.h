#pragma once

// What a generator leaves behind for the main window: the exercise text, the
// correct answer as text, the answer mode and the drawn line of a drawing
// exercise. The main window holds exactly these fields.

#include <limits>
#include <string>

struct Aufgabe {
    std::string frage;
    std::string ergebnis;
    std::string zeichnung;
    bool zeichenfrage = false;
    bool zahlfrage = false;
    // A number answer that ergebnis can only show rounded keeps its exact
    // value here (NaN otherwise); the exact value and its roundings count.
    double genauerWert = std::numeric_limits<double>::quiet_NaN();
};
