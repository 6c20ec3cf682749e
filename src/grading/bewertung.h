#pragma once

// The three evaluators: answer in, verdict out. The running test (Ablauf)
// counts the verdict; the main window shows it on its labels.

#include "canvas.h"

#include <limits>
#include <string>

class Tksys;

enum class Ausgang {
    Hinweis,   // empty or unreadable: the exercise stays open, nothing counted
    Richtig,
    Falsch,
};

struct Urteil {
    Ausgang ausgang = Ausgang::Hinweis;
    std::string bewertung;            // caption of lb_bewertung
    TColor farbe = clRed;             // background of lb_bewertung
    std::string korrekt;              // caption of lb_correct, shown when Falsch
    bool loesungAnbieten = false;     // show bt_loesung
    bool antwortFokus = false;        // give ed_antwort the focus
    std::string fehler;               // the typical mistake a wrong answer shows, if any
};

Urteil textbewertung(const std::string& antwort, const std::string& ergebnis, bool blattLeer);
// With an exact value (not NaN), ergebnis only shows it rounded: the exact
// value counts, and so does any rounding of it to whole numbers or decimals.
Urteil zahlbewertung(const std::string& antwort, const std::string& ergebnis, bool blattLeer,
                     double genauerWert = std::numeric_limits<double>::quiet_NaN());
Urteil zeichenbewertung(const std::string& zeichnung, const std::string& ergebnis);

// After a wrongly drawn line: the correct line in lime.
void richtigeGeradeZeichnen(Tksys& ks, const std::string& ergebnis);
