#pragma once

// The window "Klassenauswertung": a class's hand-ins of one code as a table
// (a row per hand-in, a column per exercise, a status where re-grading found
// a change, a name is shared or an attempt was replaced), the share right per
// exercise and per type with the most frequent wrong answers, and the files
// left out with the reason. A class list shows who has not handed in and
// whose hand-in is not on it. Choosing a student's exercise opens it in the
// review; the key of the code's exercises prints or goes to a PDF.
// Everything from the files is shown as plain text.

#include "arbeitsblatt.h"
#include "klasse.h"
#include "klassenliste.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;
class TAuswertung;

// The class table: the evaluation's rows, then the listed students without a
// hand-in. Qt::UserRole is the row in the evaluation (-1 for none), UserRole
// + 1 the value a column sorts by.
class Klassenmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int vorspalten = 4;   // class, name, score, status

    using QAbstractTableModel::QAbstractTableModel;
    // k and liste must outlive the model's use of them; ohneAbgabe are the
    // list's entries without a hand-in, nichtAufListe flags rows by k's order.
    void setze(const Klassenauswertung* k, const Klassenliste* liste, std::vector<int> ohneAbgabe,
               std::vector<bool> nichtAufListe);

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int rolle) const override;
    QVariant headerData(int s, Qt::Orientation o, int rolle) const override;

    // The status text of an evaluation row, as the column shows it.
    QString status(int zeile) const;

private:
    const Klassenauswertung* k = nullptr;
    const Klassenliste* liste = nullptr;
    std::vector<int> fehlende;       // list entries without a hand-in
    std::vector<QString> stati;      // per evaluation row
};

class TKlassenauswertung : public QWidget {
    Q_OBJECT
public:
    explicit TKlassenauswertung(QWidget* parent = nullptr);

    QPushButton* bt_ordner;
    QPushButton* bt_dateien;
    QPushButton* bt_liste;
    QPushButton* bt_loesungen;
    QPushButton* bt_export;
    QLabel* lb_kopf;
    QLabel* lb_liste;             // what the class list says, hidden without one
    QTableView* tabelle;          // hand-ins, sorted through a proxy
    QTableWidget* uebersicht;     // per exercise and per type
    QPlainTextEdit* ausgelassen;  // refused files, other codes, duplicates
    TAuswertung* Auswertung = nullptr;   // made when first needed

    void lade(const QStringList& dateien);
    // A folder: its hand-ins, and what else lies there listed as left out.
    void ladeOrdner(const QString& ordner);
    // Reads the class list and matches it; false when refused, the reason
    // then said in the window.
    bool ladeListe(const QString& pfad);
    const Klassenauswertung& auswertung() const { return k; }
    const Klassenmodell& modell() const { return *model; }
    // Opens the student's exercise of the cell (as the rows stand sorted).
    void waehle(int zeile, int spalte);
    // The key as a PDF into pfad; false and the reason said when it fails.
    bool loesungenSpeichern(const QString& pfad);

private:
    void zeige();
    void abgleichen();
    void spaltenbreiten();
    void exportieren();
    void loesungenDrucken();
    void meldung(const QString& titel, const QString& text);
    Klassenauswertung k;
    std::optional<Klassenliste> liste;
    Klassenliste aktiv;          // the list as matched: the hand-ins' classes of it
    QStringList nurKlassen;      // those classes, when the list held others
    QString listenname;
    QString listenfehler;
    Listenabgleich abgleich;
    std::vector<int> gruppe;   // per row, its student's name in the match
    Klassenmodell* model;
    QSortFilterProxyModel* sortierung;
};

// "✓" right, "✗" wrong, "–" skipped: the verdict without its colour.
QString urteilszeichen(Wertung w);

// The answer key of the evaluation's code: for a code with the same exercises
// for everybody the code's own exercises up to the longest counted test, with
// worked solutions; with "Eigene Zahlen" each counted student's own exercises.
struct Klassenschluessel {
    Blatteinstellung einstellung;
    std::vector<Blattversion> versionen;   // empty when there is nothing to key
    QString fehler;                        // why, German
};
Klassenschluessel klassenschluessel(const Klassenauswertung& k);
