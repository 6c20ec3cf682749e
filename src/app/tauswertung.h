#pragma once

// The window "Auswertung": every counted exercise of one test with its
// verdict; choosing one shows its picture and worked solution as they were,
// regenerated from the recorded draws.

#include "canvas.h"
#include "uebung.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <vector>

class QLabel;
class QLayout;
class QScrollArea;
class QTableWidget;

class TAuswertung : public QWidget {
    Q_OBJECT
public:
    explicit TAuswertung(QWidget* parent = nullptr);

    QLabel* lb_kopf;
    QTableWidget* liste;
    QLabel* im_bild;
    QLabel* im_blatt;
    QLabel* lb_hinweis;
    QScrollArea* bildrolle;   // picture, sheet and note

    void zeige(const Testlauf& t);
    const Testlauf& test() const { return lauf; }
    // Shows picture and worked solution of the exercise in row `zeile`
    // (as the rows stand sorted).
    void waehle(int zeile);

    // Fonts, spacing and the pictures massstab times as large as at first
    // (1: exactly as built); the pictures drawn at that size.
    void setzeMassstab(double massstab);
    double massstab() const { return faktor; }

private:
    void spaltenbreiten();

    Testlauf lauf;
    double faktor = 1;
    bool aufgenommen = false;   // font and spacing at factor 1 taken in
    QFont schrift;   // at factor 1
    struct Abstaende {
        QLayout* layout;
        QMargins rand;
        int zwischen;
    };
    std::vector<Abstaende> abstaende;   // of every layout at factor 1
};

// "17.12.2026, 14:05 Uhr" in local time.
QString zeitText(const QDateTime& utc);

// " – Testcode 7KQ4-M2XD-R5TB (Anna, 8b)" for a code test, else empty.
QString codeText(const Testlauf& t);

// The verdict's colour in the list: lime right, red wrong, grey skipped.
TColor urteilsfarbe(Wertung w);

// A canvas as a pixmap massstab times its size for a screen of device pixel
// ratio dpr, drawn at that resolution rather than enlarged.
QPixmap scharf(TCanvas& c, qreal dpr, double massstab = 1);
