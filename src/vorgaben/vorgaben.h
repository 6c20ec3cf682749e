#pragma once

// A lab's defaults for every user of a computer, from the system-wide
// settings file (read only): which exercise types are ticked, the test
// length and the folder for hand-ins, each of which may be locked so that
// students cannot change it; and whether practice and tests from a code may
// run at all (an exam room switches them off). No widgets here; the windows
// apply the result.

#include <QString>

#include <array>
#include <optional>
#include <vector>

struct Vorgaben {
    std::optional<std::vector<int>> typen;   // ticked exercise types, 1 .. 10
    bool typenGesperrt = false;
    std::optional<int> minuten;              // test length: 5, 10 or 15
    bool minutenGesperrt = false;
    std::optional<QString> abgabeordner;     // where hand-ins go
    bool abgabeordnerGesperrt = false;
    bool uebenAus = false;                   // "Üben" switched off
    bool codetestsAus = false;               // tests from a code switched off
    QString grund;                           // why locked, said to the student

    bool gesperrt() const { return typenGesperrt || minutenGesperrt || abgabeordnerGesperrt; }

    // Whether a type or a length may be chosen here. A lock without a value
    // has to be given the program's own before (see vorgabenAnwenden).
    bool typErlaubt(int typ) const;
    bool minutenErlaubt(int minuten) const;
};

// The file QSettings' system scope reads (/etc/xdg/linearo/linearo.conf,
// or the first of XDG_CONFIG_DIRS).
QString systemVorgabenDatei();

// Reads the defaults from datei; a missing file or a key that is missing or
// not valid leaves that setting as the program has it.
Vorgaben vorgabenLesen(const QString& datei);

// Why a test from a code with these types (slots 1 .. 10) and this length
// may not run under the lab's settings: tests from a code switched off, a
// type outside the locked ones or another length than the locked one. Said
// in German with the lab's reason last; nothing when the code may run.
std::optional<QString> codeAbgelehnt(const Vorgaben& v, const std::array<bool, 11>& typen, int minuten);
