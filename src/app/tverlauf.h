#pragma once

// The window "Verlauf": every test kept so far, any of which opens in the
// review, a chart of the share answered right per exercise type over the
// tests, and the export for a spreadsheet.

#include "csv.h"
#include "uebung.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <vector>

class Aufzeichnung;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableView;
class QTimer;

// The chart, painted by hand as small multiples: one small chart per
// exercise type, titled with its name, all on the same time axis, so no
// type's course can hide another's and none needs its colour to be told.
class TDiagramm : public QWidget {
    Q_OBJECT
public:
    explicit TDiagramm(QWidget* parent = nullptr);
    void setzeDaten(std::vector<Reihe> r, std::vector<QDateTime> zeiten);
    // What stands there while there is no test to show.
    void setzeHinweis(const QString& text);
    const std::vector<Reihe>& daten() const { return reihen; }

    // Where each part goes at the present size, worked out apart from the
    // painting so the tests can see that nothing covers anything.
    struct Teil {
        int typ = 0;
        QString titel;
        QRect titelfeld;
        QRect feld;                     // 0 % at its bottom, 100 % at its top
        std::vector<QPointF> punkte;    // one per test the type was in
    };
    struct Achsentext {
        int test = 0;                   // index into the tests, oldest first
        int x = 0;                      // where that test stands
        QString text;                   // date and time, on two lines
        QRect feld;
    };
    struct Plan {
        QRect kopf;
        std::vector<Teil> teile;
        std::vector<Achsentext> achse;
        QRect hinweis;                  // the note while there is no test
    };
    Plan plan() const;

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* e) override;

private:
    int spalten(int breite) const;

    std::vector<Reihe> reihen;
    std::vector<QDateTime> testzeiten;   // one per test, oldest first: the x-axis
    QString leertext;
};

// The tests as rows, their cells made only when a row is shown: years of
// history list without a cell object per test. Sorted in place by a
// permutation, so a header click costs no copy.
class Testliste : public QAbstractTableModel {
public:
    explicit Testliste(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setzeTests(const std::vector<Testlauf>* tests);
    // The test shown in row `zeile`, -1 if there is none.
    int test(int zeile) const;
    int zeile(int test) const;

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;
    void sort(int spalte, Qt::SortOrder folge = Qt::AscendingOrder) override;

    static constexpr int spalten = 5;

    // The cell's text and the key it sorts by (a number; the code sorts by
    // its text).
    QString text(const Testlauf& t, int spalte) const;
    static double schluessel(const Testlauf& t, int spalte);

private:
    const std::vector<Testlauf>* alle = nullptr;
    std::vector<int> reihenfolge;
    int sortspalte = 0;
    Qt::SortOrder sortfolge = Qt::DescendingOrder;
};

class TVerlauf : public QWidget {
    Q_OBJECT
public:
    explicit TVerlauf(Aufzeichnung& aufzeichnung, QWidget* parent = nullptr);

    QTableView* liste;
    Testliste* zeilen;
    TDiagramm* diagramm;
    QScrollArea* diagrammrolle;   // many types in a small window scroll
    QPushButton* bt_oeffnen;
    QPushButton* bt_export;
    QLabel* lb_ort;   // where the history is kept
    QLabel* lb_laden; // "Verlauf wird geladen…" while another program holds the file

    // Reads the history again: the tests' summaries only. While another
    // program holds the file's lock the window says so and tries again from
    // the event loop, a few milliseconds at a time, until it can read.
    void aktualisiere();
    bool laedt() const;
    const std::vector<Testlauf>& tests() const { return alle; }
    // Writes the CSV file one test at a time, with a progress window when it
    // takes a while; false if it could not be written or was cancelled.
    bool exportiere(const QString& pfad);

signals:
    void oeffnen(const Testlauf& t);

private:
    void oeffneGewaehlten();
    void exportClick();
    void spaltenbreiten();
    void ladenZeigen(bool ja);

    Aufzeichnung& aufz;
    QTimer* nochmalLesen;     // the list, again
    QTimer* nochmalOeffnen;   // the chosen test, again
    std::vector<Testlauf> alle;
};

// The colour of an exercise type in the chart, a second cue beside its title;
// none is black, the colour of the axes.
QColor typfarbe(int typ);
