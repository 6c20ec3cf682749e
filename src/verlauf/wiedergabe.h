#pragma once

// Regenerates an exercise from its recorded draws on a picture and a sheet
// of its own: the same generator with the same draws draws the same pixels.

#include "aufgabe.h"
#include "canvas.h"
#include "uebung.h"

#include <string>

struct Wiedergabe {
    Wiedergabe(int bildbreite, int bildhoehe, int blattbreite, int blatthoehe)
        : bild(bildbreite, bildhoehe), blatt(blattbreite, blatthoehe)
    {
    }
    TCanvas bild;
    TCanvas blatt;
    Aufgabe aufgabe;
    // The regenerated exercise text differs from the recorded one, or the
    // draws did not fit: the generator has changed since (another version).
    bool abweichend = false;
    // The generator wrote no worked solution (the reading and drawing types).
    bool blattLeer = true;
    // The picture and the worked solution in words, for a screen reader.
    std::string bildtext;
    std::string blatttext;
};

// The picture as it stood when the exercise was counted (with the drawn line
// and, after a wrong drawing, the correct one) and its worked solution.
Wiedergabe wiedergeben(const Uebung& u);
