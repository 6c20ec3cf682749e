#pragma once

// "Arbeitsblatt erstellen…": a worksheet on paper for a class, from the
// exercise types, the number of exercises and of versions, with or without
// worked solutions, and a title; saved as a PDF or printed. A code typed in
// makes a sheet again exactly as its footer names it.

#include "arbeitsblatt.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QSpinBox;
class TOKBottomDlg;

class TArbeitsblatt : public QDialog {
    Q_OBJECT
public:
    // The type boxes take their captions and ticks from the selection dialog.
    explicit TArbeitsblatt(const TOKBottomDlg& auswahl, QWidget* parent = nullptr);

    std::array<QCheckBox*, 10> typen{};
    QSpinBox* anzahl;
    QSpinBox* versionen;
    QCheckBox* loesungswege;
    QLineEdit* titel;
    QLineEdit* code;
    QLabel* meldung;
    QPushButton* bt_pdf;
    QPushButton* bt_drucken;
    QPushButton* bt_schliessen;

    // The settings of the sheet; the code field gets a new code when empty.
    // Nothing when they make no sheet (meldung then says why).
    std::optional<Blatteinstellung> einstellung();
    // Writes the PDF; false with meldung saying why.
    bool speichern(const QString& pfad);

    // Where new codes draw their seed (tests fix it).
    std::function<std::uint64_t()> neueSaat;

private:
    void pdfClick();
    void druckenClick();
};

// The menu "Arbeitsblatt" with "Arbeitsblatt erstellen…"; auswahl gives the
// selection dialog when the entry is chosen.
void arbeitsblattmenueEinrichten(QMainWindow* fenster, std::function<TOKBottomDlg*()> auswahl);
