#pragma once

// The texts of the exercises, verdicts, pictures and worked solutions as a
// teacher reads them aloud, for a screen reader: a speech synthesizer drops
// or names the signs ("Strich", "Senkrechter Strich", "Mittelpunkt") where
// a student must hear "minus", two coordinates, "mal". The screen keeps the
// written form.

#include <string>

// "P(-1|3)" becomes "P minus 1, 3", a bare "(2|-3)" "Punkt 2, minus 3",
// "y = -3/4x+2" "y gleich minus 3 Viertel x plus 2", "·" "mal", " : " "geteilt
// durch"; a colon ending a phrase becomes a comma, brackets around a formula
// "Klammer auf" and "Klammer zu", brackets around words go.
std::string sprechtext(const std::string& text);
