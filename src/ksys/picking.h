#pragma once

// Picking two grid points of the picture with the mouse; the line through
// them is drawn and its equation kept in zeichnung.

#include "tksys.h"

#include <string>

// One mouse press at pixel (X, Y) of the picture. Does nothing unless
// zeichenfrage is true.
void rasterKlick(Tksys& ks, bool zeichenfrage, std::string& zeichnung, int X, int Y);
