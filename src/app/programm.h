#pragma once

// The four windows of a run, created hidden in their fixed order: the main
// window, the selection dialog, the solution sheet and the input hints.
// Each exists once per Programm; tests make a fresh Programm for each case.

#include <memory>

class TFm_loesung;
#include "tform1.h"
class TOKBottomDlg;
class TOKBottomDlg1;

class Programm {
public:
    // A test may hand in its own main window (made first, before the others).
    explicit Programm(std::unique_ptr<TForm1> hauptfenster = nullptr);
    ~Programm();
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    TForm1* Form1;
    TOKBottomDlg* OKBottomDlg;
    TFm_loesung* Fm_loesung;
    TOKBottomDlg1* OKBottomDlg1;

    // Shows the main window; its first showing starts the first test.
    void zeige();

private:
    std::unique_ptr<TOKBottomDlg1> hinweise;
    std::unique_ptr<TFm_loesung> loesung;
    std::unique_ptr<TOKBottomDlg> auswahl;
    std::unique_ptr<TForm1> haupt;
};
