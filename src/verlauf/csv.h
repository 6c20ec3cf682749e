#pragma once

// The history as a table for a spreadsheet: one line per counted exercise,
// separated by semicolons, UTF-8 with a byte order mark (so spreadsheet
// programs detect the encoding), German headers and decimal commas.
// Fields holding a separator, quote or line break are quoted. A cell with the
// student's text that begins with =, +, - or @ (or a tab or carriage
// return) gets an apostrophe in front, so a spreadsheet never runs it as a
// formula.

#include "uebung.h"

#include <QByteArray>
#include <QString>

#include <vector>

QByteArray csvText(const std::vector<Testlauf>& tests);
// Writes csvText to the file; false (and nothing half-written left) on failure.
bool csvSchreiben(const QString& pfad, const std::vector<Testlauf>& tests);

// Per type and test, the share answered right: the chart's series.
struct Anteil {
    QDateTime zeit;     // start of the test
    int richtig = 0;
    int anzahl = 0;
};
struct Reihe {
    int typ = 0;
    std::vector<Anteil> punkte;   // oldest first
};
std::vector<Reihe> anteileJeTyp(const std::vector<Testlauf>& tests);
