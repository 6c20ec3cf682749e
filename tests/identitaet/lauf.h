#pragma once

// Runs that draw exactly what the program draws: seeded exercises of one type
// (picture, sheet, picked points, the corrected line) and seeded random canvas
// operations. After each step the fingerprints of the picture and the sheet
// are reported. The same source is built against the current drawing code and
// against the reference copy in alt/, so the two can be compared.

#include <QImage>

#include <cstdint>
#include <functional>

using Meldung = std::function<void(int schritt, std::uint64_t bild, std::uint64_t blatt)>;

std::uint64_t fingerabdruck(const QImage& bild);

// anzahl exercises of type 1 .. 10 in a row, as "weiter" makes them.
void aufgabenLauf(int typ, unsigned saat, int anzahl, const Meldung& melden);

// anzahl random canvas operations of every kind, pen modes, brushes and fonts.
void zeichenLauf(unsigned saat, int anzahl, const Meldung& melden);
