#pragma once

// What a generator leaves behind for the main window: the exercise text, the
// correct answer as text, the answer mode and the drawn line of a drawing
// exercise. The main window holds exactly these fields.

#include <limits>
#include <string>

// What an exercise was made of beyond its answer, so that a wrong answer
// can be traced to a typical mistake. Each generator sets all of it.
struct Kennwerte {
    enum class Familie { Keine, Ablesen, Zweipunkte, Parallele, Senkrechte, Werte, Anwendung };
    Familie familie = Familie::Keine;
    // The given line g: x = gn when gSenkrecht, else y = gm·x + gn.
    bool gSenkrecht = false;
    double gm = 0;
    double gn = 0;
    int px = 0, py = 0;      // the point P; x and y values: the x and y asked with
    int qx = 0, qy = 0;      // the second point Q
    // x and y values: 0 zero, 1 y-intercept, 2 y at px, 3 x for py;
    // applications: what is asked (5 the equation).
    int frageart = 0;
    std::string einheit;     // applications: unit of the number asked for
};

struct Aufgabe {
    std::string frage;
    std::string ergebnis;
    std::string zeichnung;
    bool zeichenfrage = false;
    bool zahlfrage = false;
    // A number answer that ergebnis can only show rounded keeps its exact
    // value here (NaN otherwise); the exact value and its roundings count.
    double genauerWert = std::numeric_limits<double>::quiet_NaN();
    Kennwerte kenn;
};
