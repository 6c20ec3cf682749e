#pragma once

// "Mitwachsen": the area under the menu bar grows with the window as one
// block. Every component keeps its place in the layout; positions, sizes and
// fonts are multiplied by one factor, and the block is centred.

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QAction;
class QWidget;
class TAuswertung;
class TFm_loesung;
class TForm1;

struct Massstab {
    double faktor = 1;
    QPoint versatz;   // of the block's top-left corner in the area
};

// The factor that fits the block of size basis into flaeche (never below 1)
// and the offset that centres it.
Massstab massstabFuer(QSize flaeche, QSize basis);
// A rectangle of the block's layout as it stands at m. Edges are scaled, not
// sizes, so neighbours that touch at factor 1 touch at every factor.
QRect skaliert(const QRect& r, const Massstab& m);
// A font of the layout at factor f: its pixel (or point) size scaled.
QFont skaliert(const QFont& schrift, double f);
// The factor of a window of its own beside a main window at factor f: the
// same, but no larger than lets the window (client area basis at factor 1,
// plus its frame rahmen) fit into verfuegbar; never below 1.
double nebenfaktor(double f, QSize basis, QSize rahmen, QSize verfuegbar);

class Mitwachsen : public QObject {
    Q_OBJECT
public:
    Mitwachsen(QWidget* flaeche, QSize basis);

    void setzeAn(bool an);
    bool an() const { return eingeschaltet; }
    const Massstab& massstab() const { return stand; }
    // A component sized to its text: its size comes from its font.
    void nachText(QWidget* w);
    // Lays the block out again for the area's present size.
    void anwenden();

signals:
    // The block was laid out again (the factor may be another).
    void geaendert();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Teil {
        QPointer<QWidget> w;
        QRect geometrie;
        QFont schrift;
        bool nachText = false;
    };
    void aufnehmen();

    QWidget* flaeche;
    QSize basis;
    bool eingeschaltet = false;
    Massstab stand;
    std::vector<Teil> teile;
    std::vector<QWidget*> textgroesse;
};

// The menu "Ansicht" with the checkable entry "Mitwachsen" of the main window.
QAction* ansichtmenueEinrichten(TForm1& f);
// "Lösungsweg" and "Auswertung" follow the main window while "Mitwachsen" is
// on: each time they are shown (and while they are open) they take its factor
// as far as the screen has room, at their fixed size times that factor. The
// sheet's window then also grows with its own size, as the main window does.
void mitwachsenLassen(TForm1& f, TFm_loesung& loesung);
void mitwachsenLassen(TForm1& f, TAuswertung& auswertung);

// The user's choice as last saved (on when never chosen), applied to the window.
void ansichtLaden(TForm1& f);
