#pragma once

// The picture in words, for a screen reader: the axes with their ranges and
// divisions, the drawn lines with colour and equation, the marked points and
// the grid points a student has picked.

#include "tksys.h"

#include <string>

// The grid points shown on the picture, counted in divisions from the origin
// (i to the right, j upwards).
struct Rasterbereich {
    int imin, imax, jmin, jmax;
};
Rasterbereich rasterbereich(const Tksys& ks);

// A number as the exercises write it: whole, a short fraction, or a decimal
// with a comma.
std::string zahlwort(double v);

// "y = 2/3x+1" or "x = 4", in the form the answer field takes.
std::string linientext(const Bildinhalt::Linie& l);

// While an exercise asks for the equation of a line it shows, the equation
// must not be given away: mitGleichungen false names two grid points on each
// line instead.
std::string bildbeschreibung(const Tksys& ks, bool mitGleichungen);
