#pragma once

// The window "Klassenauswertung": a class's hand-ins of one code as a table
// (a row per student, a column per exercise), the share right per exercise
// and per type with the most frequent wrong answers, and the files left out
// with the reason. Choosing a student's exercise opens it in the review.
// Everything from the files is shown as plain text.

#include "klasse.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TAuswertung;

class TKlassenauswertung : public QWidget {
    Q_OBJECT
public:
    explicit TKlassenauswertung(QWidget* parent = nullptr);

    QPushButton* bt_ordner;
    QPushButton* bt_dateien;
    QPushButton* bt_export;
    QLabel* lb_kopf;
    QTableWidget* tabelle;        // students
    QTableWidget* uebersicht;     // per exercise and per type
    QPlainTextEdit* ausgelassen;  // refused files, other codes, duplicates
    TAuswertung* Auswertung = nullptr;   // made when first needed

    void lade(const QStringList& dateien);
    const Klassenauswertung& auswertung() const { return k; }
    // Opens the student's exercise of the cell (as the rows stand sorted).
    void waehle(int zeile, int spalte);

private:
    void zeige();
    void tabelleKopf();
    void exportieren();
    Klassenauswertung k;
};

// "✓" right, "✗" wrong, "–" skipped: the verdict without its colour.
QString urteilszeichen(Wertung w);
