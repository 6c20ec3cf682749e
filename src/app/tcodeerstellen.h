#pragma once

// "Testcode erstellen": the teacher ticks the exercise types, the length and
// whether everybody gets the same exercises; the dialog shows the code to
// read out or write on the board and copies it. Types and lengths the lab
// has locked out cannot be chosen.

#include "testcode.h"
#include "vorgaben.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TAnsage;
class TOKBottomDlg;

class TCodeerstellen : public QDialog {
    Q_OBJECT
public:
    // Starts with the types ticked in auswahl (if given), the lab's length or
    // 10 minutes, and the same exercises for all. Every code shown gets a
    // seed of its own from neueSaat; vorgaben are the lab's settings as they
    // hold here, locks with their values.
    TCodeerstellen(const TOKBottomDlg* auswahl, std::function<std::uint64_t()> neueSaat,
                   const Vorgaben& vorgaben = {}, QWidget* parent = nullptr);

    std::array<QCheckBox*, 11> typen{};   // 1 .. 10
    QRadioButton* rb_5;
    QRadioButton* rb_10;
    QRadioButton* rb_15;
    QRadioButton* rb_gleich;
    QRadioButton* rb_eigene;
    QLabel* lb_code;
    QPushButton* bt_kopieren;
    QPushButton* bt_schliessen;
    QLabel* lb_festgelegt = nullptr;   // what the lab fixed, when it did

    // The code of the settings as they stand; empty without a type.
    QString code() const;

private:
    void aktualisiere();
    Testcode einstellung() const;

    std::function<std::uint64_t()> neueSaat;
    std::uint64_t saat = 0;
    TAnsage* ansage;
};
