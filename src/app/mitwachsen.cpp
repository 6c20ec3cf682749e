#include "mitwachsen.h"

#include "tauswertung.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tform1.h"
#include "tlabel.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const char* const schluessel = "Ansicht/mitwachsen";

QSettings einstellungen()
{
    return QSettings(QSettings::UserScope, QStringLiteral("linearo"), QStringLiteral("linearo"));
}

int kante(int wert, double f)
{
    return int(std::lround(wert * f));
}

// A window of its own that takes the main window's factor when it is shown
// and while it is open. Its size is set only when the factor changes, so a
// size the user gave it stays while the factor does.
class Nebenfenster : public QObject {
public:
    using Anwenden = std::function<void(bool an, double faktor)>;

    Nebenfenster(TForm1& haupt, QWidget& fenster, Anwenden anwenden)
        : QObject(&fenster), haupt(haupt), fenster(fenster), basis(fenster.size()), anwenden(std::move(anwenden))
    {
        fenster.installEventFilter(this);
        connect(haupt.mitwachsen, &Mitwachsen::geaendert, this, [this] {
            if (this->fenster.isVisible())
                folgen();
        });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &fenster && e->type() == QEvent::Show)
            folgen();
        // The window manager framed the window when it placed it: a frame
        // other than the guess may leave less room.
        else if (o == &fenster && e->type() == QEvent::Move && fenster.isVisible() && eigenerRahmen() != rahmen
                 && !eigenerRahmen().isEmpty())
            folgen();
        return QObject::eventFilter(o, e);
    }

private:
    QSize eigenerRahmen() const { return fenster.frameGeometry().size() - fenster.size(); }

    void folgen()
    {
        const Mitwachsen& m = *haupt.mitwachsen;
        const QScreen* schirm = haupt.screen();
        const QRect platz = schirm ? schirm->availableGeometry() : QRect();
        // A window not yet shown has no frame of its own; the main window's is the best guess.
        rahmen = eigenerRahmen();
        if (rahmen.isEmpty())
            rahmen = haupt.frameGeometry().size() - haupt.size();
        const double z = m.an() ? nebenfaktor(m.massstab().faktor, basis, rahmen, platz.size()) : 1;
        if (m.an() == an && z == faktor)
            return;
        an = m.an();
        if (z != faktor) {
            faktor = z;
            QSize groesse(kante(basis.width(), z), kante(basis.height(), z));
            if (!platz.isEmpty())
                groesse = groesse.boundedTo(platz.size() - rahmen);
            fenster.resize(groesse);
            // A window placed by the program is moved back onto the screen;
            // one left to the window manager is placed there anyway. Moved
            // only when it must: a hidden window's position may have lost its
            // frame, and moving it to that position shifts it by the frame.
            const QRect aussen(fenster.pos(), groesse + rahmen);
            if (!platz.isEmpty() && fenster.testAttribute(Qt::WA_Moved) && !platz.contains(aussen))
                fenster.move(std::clamp(aussen.x(), platz.left(), std::max(platz.left(), platz.right() + 1 - aussen.width())),
                             std::clamp(aussen.y(), platz.top(), std::max(platz.top(), platz.bottom() + 1 - aussen.height())));
        }
        anwenden(an, faktor);
    }

    TForm1& haupt;
    QWidget& fenster;
    const QSize basis;   // the client area at factor 1
    const Anwenden anwenden;
    bool an = false;
    double faktor = 1;
    QSize rahmen;   // the frame the size was reckoned with
};

} // namespace

Massstab massstabFuer(QSize flaeche, QSize basis)
{
    Massstab m;
    if (basis.isEmpty())
        return m;
    m.faktor = std::max(1.0, std::min(double(flaeche.width()) / basis.width(),
                                      double(flaeche.height()) / basis.height()));
    m.versatz = QPoint(std::max(0, (flaeche.width() - kante(basis.width(), m.faktor)) / 2),
                       std::max(0, (flaeche.height() - kante(basis.height(), m.faktor)) / 2));
    return m;
}

QRect skaliert(const QRect& r, const Massstab& m)
{
    const int links = kante(r.x(), m.faktor), oben = kante(r.y(), m.faktor);
    const int rechts = kante(r.x() + r.width(), m.faktor), unten = kante(r.y() + r.height(), m.faktor);
    return QRect(m.versatz.x() + links, m.versatz.y() + oben, rechts - links, unten - oben);
}

QFont skaliert(const QFont& schrift, double f)
{
    QFont s = schrift;
    if (schrift.pixelSize() > 0)
        s.setPixelSize(std::max(1, kante(schrift.pixelSize(), f)));
    else if (schrift.pointSizeF() > 0)
        s.setPointSizeF(schrift.pointSizeF() * f);
    return s;
}

double nebenfaktor(double f, QSize basis, QSize rahmen, QSize verfuegbar)
{
    if (basis.isEmpty())
        return 1;
    if (!verfuegbar.isEmpty())
        f = std::min({f, double(verfuegbar.width() - rahmen.width()) / basis.width(),
                      double(verfuegbar.height() - rahmen.height()) / basis.height()});
    return std::max(1.0, f);
}

Mitwachsen::Mitwachsen(QWidget* flaeche, QSize basis) : QObject(flaeche), flaeche(flaeche), basis(basis)
{
    flaeche->installEventFilter(this);
}

void Mitwachsen::nachText(QWidget* w)
{
    textgroesse.push_back(w);
    for (Teil& t : teile)
        if (t.w == w)
            t.nachText = true;
}

void Mitwachsen::setzeAn(bool an)
{
    if (an == eingeschaltet)
        return;
    eingeschaltet = an;
    anwenden();
}

bool Mitwachsen::eventFilter(QObject* o, QEvent* e)
{
    if (o == flaeche && e->type() == QEvent::Resize && eingeschaltet)
        anwenden();
    return QObject::eventFilter(o, e);
}

// Components are taken in as first seen: their geometry and font then are
// those of the fixed layout.
void Mitwachsen::aufnehmen()
{
    for (QWidget* w : flaeche->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow())
            continue;
        if (std::any_of(teile.begin(), teile.end(), [w](const Teil& t) { return t.w == w; }))
            continue;
        Teil t;
        t.w = w;
        t.geometrie = w->geometry();
        if (auto* bild = qobject_cast<TImage*>(w))
            t.geometrie.setSize(QSize(bild->Canvas.Width(), bild->Canvas.Height()));
        t.schrift = w->font();
        t.nachText = std::find(textgroesse.begin(), textgroesse.end(), w) != textgroesse.end();
        teile.push_back(t);
    }
}

void Mitwachsen::anwenden()
{
    aufnehmen();
    stand = eingeschaltet ? massstabFuer(flaeche->size(), basis) : Massstab{};
    for (const Teil& t : teile) {
        QWidget* w = t.w;
        if (!w)
            continue;
        if (w->font() != skaliert(t.schrift, stand.faktor))
            w->setFont(skaliert(t.schrift, stand.faktor));
        const QRect r = skaliert(t.geometrie, stand);
        if (auto* bild = qobject_cast<TImage*>(w)) {
            // Its own size follows the factor exactly, so the picture is not stretched.
            bild->setzeMassstab(stand.faktor);
            bild->move(r.topLeft());
        } else if (t.nachText) {
            w->move(r.topLeft());
            w->adjustSize();
        } else {
            w->setGeometry(r);
        }
    }
    emit geaendert();
}

QAction* ansichtmenueEinrichten(TForm1& f)
{
    auto* mitwachsen = new Mitwachsen(f.flaeche, QSize(TForm1::flaecheBreite, TForm1::flaecheHoehe));
    mitwachsen->nachText(f.lb_bewertung);
    mitwachsen->nachText(f.lb_correct);
    f.mitwachsen = mitwachsen;

    QMenu* ansicht = f.menuBar()->addMenu(QStringLiteral("Ans&icht"));
    QAction* a = ansicht->addAction(QStringLiteral("&Mitwachsen"));
    a->setCheckable(true);
    a->setChecked(false);
    QObject::connect(a, &QAction::toggled, mitwachsen, [mitwachsen](bool an) {
        mitwachsen->setzeAn(an);
        einstellungen().setValue(QLatin1String(schluessel), an);
    });
    return a;
}

void mitwachsenLassen(TForm1& f, TFm_loesung& loesung)
{
    // The sheet's window grows as one block, like the main window's area.
    auto* block = new Mitwachsen(&loesung, loesung.size());
    new Nebenfenster(f, loesung, [block](bool an, double) {
        block->setzeAn(an);
        block->anwenden();
    });
}

void mitwachsenLassen(TForm1& f, TAuswertung& auswertung)
{
    new Nebenfenster(f, auswertung, [&auswertung](bool, double faktor) { auswertung.setzeMassstab(faktor); });
}

void ansichtLaden(TForm1& f)
{
    const bool an = einstellungen().value(QLatin1String(schluessel), true).toBool();
    // Only the window follows; the saved choice is already this one.
    const QSignalBlocker still(f.Mitwachsen1);
    f.Mitwachsen1->setChecked(an);
    f.mitwachsen->setzeAn(an);
}
