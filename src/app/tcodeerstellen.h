#pragma once

// "Testcode erstellen": the teacher ticks the exercise types, the length and
// whether everybody gets the same exercises; the dialog shows the code to
// read out or write on the board and copies it.

#include "testcode.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TAnsage;
class TOKBottomDlg;

class TCodeerstellen : public QDialog {
    Q_OBJECT
public:
    // Starts with the types ticked in auswahl (if given), 10 minutes and the
    // same exercises for all; saat is the new code's (below saatGrenze).
    TCodeerstellen(const TOKBottomDlg* auswahl, std::uint64_t saat, QWidget* parent = nullptr);

    std::array<QCheckBox*, 11> typen{};   // 1 .. 10
    QRadioButton* rb_5;
    QRadioButton* rb_10;
    QRadioButton* rb_15;
    QRadioButton* rb_gleich;
    QRadioButton* rb_eigene;
    QLabel* lb_code;
    QPushButton* bt_kopieren;
    QPushButton* bt_schliessen;

    // The code of the settings as they stand; empty without a type.
    QString code() const;

private:
    void aktualisiere();
    Testcode einstellung() const;

    std::uint64_t saat;
    TAnsage* ansage;
};
