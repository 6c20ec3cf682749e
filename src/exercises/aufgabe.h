#pragma once

// What a generator leaves behind for the main window: the exercise text, the
// correct answer as text, the answer mode and the drawn line of a drawing
// exercise. The main window holds exactly these fields.

#include <string>

struct Aufgabe {
    std::string frage;
    std::string ergebnis;
    std::string zeichnung;
    bool zeichenfrage = false;
    bool zahlfrage = false;
};
