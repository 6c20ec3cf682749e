#pragma once

// The history as a table for a spreadsheet: one line per counted exercise,
// separated by semicolons, UTF-8 with a byte order mark (so spreadsheet
// programs detect the encoding), German headers and decimal commas.
// Fields holding a separator, quote or line break are quoted. A cell with the
// student's text that begins with =, +, - or @ (or a tab or carriage
// return) gets an apostrophe in front, so a spreadsheet never runs it as a
// formula, unless it is a plain number as the answer reader takes it.

#include "uebung.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

QByteArray csvText(const std::vector<Testlauf>& tests);
// One cell by these rules: csvFeld quotes where needed, csvSchuelerfeld
// also guards text a student typed.
QString csvFeld(const QString& s);
QString csvSchuelerfeld(const std::string& t);
// Writes csvText to the file; false (and nothing half-written left) on failure.
bool csvSchreiben(const QString& pfad, const std::vector<Testlauf>& tests);
// The same one test at a time: laden gives a test's exercises (summaries
// hold none), fortschritt(done, all) is asked before each and stops the
// export by false. Only one test's exercises are in memory at a time.
bool csvSchreiben(const QString& pfad, const std::vector<Testlauf>& tests,
                  const std::function<Testlauf(const Testlauf&)>& laden,
                  const std::function<bool(std::size_t, std::size_t)>& fortschritt);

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
