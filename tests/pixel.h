#pragma once

// Pixel counting shared by the drawing tests.

#include "canvas.h"

// Pixels of one colour inside the rectangle [x1, x2) x [y1, y2).
inline int zaehle(const TCanvas& c, TColor farbe, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            n += c.Pixel(x, y) == farbe;
    return n;
}
