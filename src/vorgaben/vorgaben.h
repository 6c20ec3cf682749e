#pragma once

// A lab's defaults for every user of a computer, from the system-wide
// settings file (read only): which exercise types are ticked, the test
// length and the folder for hand-ins, each of which may be locked so that
// students cannot change it. No widgets here; the windows apply the result.

#include <QString>

#include <optional>
#include <vector>

struct Vorgaben {
    std::optional<std::vector<int>> typen;   // ticked exercise types, 1 .. 10
    bool typenGesperrt = false;
    std::optional<int> minuten;              // test length: 5, 10 or 15
    bool minutenGesperrt = false;
    std::optional<QString> abgabeordner;     // where hand-ins go
    bool abgabeordnerGesperrt = false;
    QString grund;                           // why locked, said to the student

    bool gesperrt() const { return typenGesperrt || minutenGesperrt || abgabeordnerGesperrt; }
};

// The file QSettings' system scope reads (/etc/xdg/linearo/linearo.conf,
// or the first of XDG_CONFIG_DIRS).
QString systemVorgabenDatei();

// Reads the defaults from datei; a missing file or a key that is missing or
// not valid leaves that setting as the program has it.
Vorgaben vorgabenLesen(const QString& datei);
