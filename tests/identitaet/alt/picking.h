#pragma once

// Picking two grid points of the picture with the mouse; the line through
// them is drawn and its equation kept in zeichnung.

#include "tksys.h"

#include <string>

// One mouse press at pixel (X, Y) of the picture. Does nothing unless
// zeichenfrage is true.
void rasterKlick(Tksys& ks, bool zeichenfrage, std::string& zeichnung, int X, int Y);

// Draws, or removes when drawn a second time, the blue ring at grid point p.
void markiere(Tksys& ks, TPunkt p);

// Draws, or removes when drawn a second time, the blue line through ks.p1 and
// ks.p2, and sets zeichnung to its equation.
void zeichneGerade(Tksys& ks, std::string& zeichnung);

// The equation of the line through two grid points given in coordinates, in
// a form the answer reading takes back exactly (a fractional intercept is
// written as a reduced fraction).
std::string geradentext(int x1, int y1, int x2, int y2);
