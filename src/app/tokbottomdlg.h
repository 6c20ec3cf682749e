#pragma once

// The dialog "Aufgabentypen und Schwierigkeit": one check box per exercise
// type. It lives for the whole run, so the boxes keep their states.

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class TOKBottomDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg(QWidget* parent = nullptr);

    QFrame* Bevel1;
    QLabel* Label1;   // "x und y-Werte bestimmen"
    QLabel* Label2;   // "Gleichungen ablesen:"
    QLabel* Label3;   // "Geraden gemäß Gleichung zeichnen:"
    QCheckBox* cb_gtlesen;
    QCheckBox* cb_utlesen;
    QCheckBox* cb_gtzeichnen;
    QCheckBox* cb_utzeichnen;
    QCheckBox* cb_2punkte;
    QCheckBox* cb_parallele;
    QCheckBox* cb_senkrechte;
    QCheckBox* cb_xyWerte;
    QCheckBox* cb_xywerteohne;
    QCheckBox* cb_anwendung;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // Says that at least one type is needed; shown only after "OK" without one.
    QLabel* lb_keinTyp;

    // The box of exercise type 1 .. 10 (nullptr outside).
    QCheckBox* typBox(int typ) const;

    // "OK" (Enter) closes only with a type ticked; "Abbrechen" (Esc, the
    // close box) puts the ticks back as they were when the dialog opened.
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QCheckBox*, 10> boxen{};
    std::array<bool, 10> beimOeffnen{};
};
