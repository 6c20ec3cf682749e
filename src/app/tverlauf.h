#pragma once

// The window "Verlauf": every test kept so far, any of which opens in the
// review, a chart of the share answered right per exercise type over the
// tests, and the export for a spreadsheet.

#include "csv.h"
#include "uebung.h"

#include <QWidget>

#include <vector>

class Aufzeichnung;
class QLabel;
class QPushButton;
class QTableWidget;

// The chart, painted by hand: one line per exercise type, one point per test.
class TDiagramm : public QWidget {
    Q_OBJECT
public:
    explicit TDiagramm(QWidget* parent = nullptr);
    void setzeDaten(std::vector<Reihe> r, std::vector<QDateTime> zeiten);
    const std::vector<Reihe>& daten() const { return reihen; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Reihe> reihen;
    std::vector<QDateTime> testzeiten;   // one per test, oldest first: the x-axis
};

class TVerlauf : public QWidget {
    Q_OBJECT
public:
    explicit TVerlauf(Aufzeichnung& aufzeichnung, QWidget* parent = nullptr);

    QTableWidget* liste;
    TDiagramm* diagramm;
    QPushButton* bt_oeffnen;
    QPushButton* bt_export;
    QLabel* lb_ort;   // where the history is kept

    // Reads the history again: the tests' summaries only.
    void aktualisiere();
    const std::vector<Testlauf>& tests() const { return alle; }
    // Writes the CSV file one test at a time, with a progress window when it
    // takes a while; false if it could not be written or was cancelled.
    bool exportiere(const QString& pfad);

signals:
    void oeffnen(const Testlauf& t);

private:
    void oeffneGewaehlten();
    void exportClick();

    Aufzeichnung& aufz;
    std::vector<Testlauf> alle;
};

// The colour of an exercise type in the chart.
QColor typfarbe(int typ);
