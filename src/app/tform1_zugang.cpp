// The main window for the keyboard and for screen readers: the German names
// and descriptions of its controls, the texts that change with the test,
// what is announced when it happens, and picking grid points with the
// keyboard cursor.

#include "tform1.h"

#include "bildtext.h"
#include "tansage.h"
#include "tauswertung.h"
#include "timage.h"
#include "tksys.h"
#include "tlabel.h"
#include "terms.h"
#include "zugang_fenster.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

QString utf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Qt announces every call, so only a real change is passed on. The texts
// go in the form a screen reader reads out well.
void setzeName(QWidget* w, const QString& name)
{
    const QString g = gesprochen(name);
    if (w->accessibleName() != g)
        w->setAccessibleName(g);
}

void setzeBeschreibung(QWidget* w, const QString& text)
{
    const QString g = gesprochen(text);
    if (w->accessibleDescription() != g)
        w->setAccessibleDescription(g);
}

QString dauertext(int sekunden)
{
    return QStringLiteral("%1 min %2 s").arg(sekunden / 60).arg(sekunden % 60);
}

// Ends a sentence, unless it has its own mark.
QString satz(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t.endsWith('.') || t.endsWith('!') || t.endsWith('?') ? t : t + '.';
}

// A fresh context for what waits, replacing the one still waiting.
QObject* neuesWarten(QPointer<QObject>& platz, QObject* eltern)
{
    delete platz;
    platz = new QObject(eltern);
    return platz;
}

bool nimmtFokus(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

} // namespace

// Writes the window's texts when assistive technology comes on after the
// window was made.
// It also keeps what the announcements need between two events.
class TForm1::Zugangswache : public QAccessible::ActivationObserver {
public:
    explicit Zugangswache(TForm1& f) : f(f) { QAccessible::installActivationObserver(this); }
    ~Zugangswache() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool aktiv) override
    {
        if (aktiv)
            f.zugangTexte();
    }

    TAnsage* ansage = nullptr;
    // The control that had the focus before a menu took it, and the one
    // before "Start"/"weiter".
    QPointer<QWidget> fokus;
    QPointer<QWidget> fokusVorWeiter;
    bool zeitUm = false;
    // What waits for a window to come to the front; one at a time each.
    QPointer<QObject> zeitWarten, fokusWarten;

private:
    TForm1& f;
};

void TForm1::zugangEinrichten()
{
    zugangWache = std::make_shared<Zugangswache>(*this);
    Memo1->setAccessibleName(QStringLiteral("Aufgabe"));
    ed_antwort->setAccessibleName(QStringLiteral("Antwort"));
    Image1->setAccessibleName(QStringLiteral("Koordinatensystem"));
    im_zeit->setAccessibleName(QStringLiteral("Zeit"));
    im_zeit->rolle = QAccessible::ProgressBar;
    Bt_ok->setAccessibleDescription(QStringLiteral("Bewertet die Antwort, auch mit der Eingabetaste"));
    bt_next->setAccessibleDescription(
        QStringLiteral("Nächste Aufgabe, auch mit der Eingabetaste, wenn die Antwort bewertet ist"));
    bt_loesung->setAccessibleDescription(QString::fromUtf8("Zeigt den Lösungsweg, Taste Alt+L"));
    Label1->setAccessibleName(QStringLiteral("richtig"));

    // The picture joins the tab chain only while a drawing waits for its
    // answer, and then by Tab only: a mouse click on it leaves the focus where
    // it was, as before.
    Image1->setFocusPolicy(Qt::TabFocus);   // Qt chains only widgets that take the focus
    setTabOrder(ed_antwort, Image1);
    setTabOrder(Image1, Bt_ok);
    Image1->setFocusPolicy(Qt::NoFocus);
    connect(Image1, &TImage::keyDown, this, [this](QKeyEvent* e) { bildTaste(e); });

    // Connected after the window's own handlers: these run once the verdict,
    // the new exercise or the clock's tick is on the window.
    zugangWache->ansage = new TAnsage(flaeche);
    connect(Bt_ok, &QPushButton::clicked, this, [this] { ansageUrteil(); });
    connect(bt_next, &QPushButton::pressed, this,
            [this] { zugangWache->fokusVorWeiter = QApplication::focusWidget(); });
    connect(bt_next, &QPushButton::clicked, this, [this] { ansageAufgabe(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
        if (neu && neu->window() == this && !qobject_cast<QMenuBar*>(neu))
            zugangWache->fokus = neu;
    });
    // A dialog from the menu gives the focus back to no control of the window.
    for (QAction* a : {Schwierigkeitswahl1, hilfe})
        connect(a, &QAction::triggered, this, [this] { fokusZurueck(); });
}

void TForm1::sage(const QString& text)
{
    zugangWache->ansage->sage(text);
}

void TForm1::ansageUrteil()
{
    if (lb_bewertung->isHidden())
        return;
    QString t = satz(lb_bewertung->text());
    if (!lb_correct->isHidden())
        t += ' ' + satz(lb_correct->accessibleName());
    if (!lb_fehler->isHidden())
        t += ' ' + satz(lb_fehler->text());
    if (beantwortet)
        t += ' ' + satz(lb_richtig->accessibleName());
    sage(gesprochen(t));
}

void TForm1::ansageAufgabe()
{
    // Coming into the answer field, the field says the exercise itself.
    const bool hereingekommen = zugangWache->fokusVorWeiter != ed_antwort && ed_antwort->hasFocus();
    zugangWache->fokusVorWeiter = nullptr;
    if (!beantwortet && !hereingekommen)
        sage(gesprochen(ed_antwort->accessibleDescription()));
}

void TForm1::ansageZeitUm()
{
    const QString zeitUm = QString::fromUtf8("Die Zeit ist abgelaufen.");
    // The review opens with the end of the time; what Orca says of a window
    // coming to the front would cut the message short, so it waits for that.
    if (!Auswertung || !Auswertung->isVisible() || Auswertung->isActiveWindow()) {
        sage(zeitUm);
        return;
    }
    QObject* warten = neuesWarten(zugangWache->zeitWarten, this);
    auto sagen = [this, warten, zeitUm] {
        if (warten->signalsBlocked())   // said already, deletion pending
            return;
        warten->blockSignals(true);
        warten->deleteLater();
        sage(zeitUm + ' ' + gesprochen(satz(Auswertung->lb_kopf->text())));
    };
    connect(qApp, &QGuiApplication::focusWindowChanged, warten, [this, sagen](QWindow*) {
        if (Auswertung->isActiveWindow())
            sagen();
    });
    // a window manager may keep the review in the background
    QTimer::singleShot(3000, warten, sagen);
}

void TForm1::fokusZurueck()
{
    QWidget* ziel = zugangWache->fokus;
    if (!nimmtFokus(ziel))
        ziel = nimmtFokus(ed_antwort) && !beantwortet ? static_cast<QWidget*>(ed_antwort)
            : nimmtFokus(bt_next)                     ? static_cast<QWidget*>(bt_next)
                                                      : static_cast<QWidget*>(Memo1);
    ziel->setFocus(Qt::OtherFocusReason);
    // Once the window is in front again, the control is told as focused:
    // coming back from a dialog, Qt tells only the window.
    QObject* warten = neuesWarten(zugangWache->fokusWarten, this);
    auto sagen = [warten, ziel = QPointer<QWidget>(ziel)] {
        if (warten->signalsBlocked())   // told already, deletion pending
            return;
        warten->blockSignals(true);
        warten->deleteLater();
        if (ziel && ziel->hasFocus()) {
            QAccessibleEvent e(ziel, QAccessible::Focus);
            QAccessible::updateAccessibility(&e);
        }
    };
    if (isActiveWindow()) {
        QTimer::singleShot(0, warten, sagen);
        return;
    }
    connect(qApp, &QGuiApplication::focusWindowChanged, warten, [this, warten, sagen](QWindow*) {
        if (isActiveWindow())
            QTimer::singleShot(0, warten, sagen);
    });
}

void TForm1::bildTaste(QKeyEvent* event)
{
    if (!zeichnungOffen() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return;
    const Rasterbereich r = rasterbereich(*ks);
    QPoint c = rasterCursor;
    switch (event->key()) {
    case Qt::Key_Left: c.rx() -= 1; break;
    case Qt::Key_Right: c.rx() += 1; break;
    case Qt::Key_Up: c.ry() += 1; break;
    case Qt::Key_Down: c.ry() -= 1; break;
    case Qt::Key_Space: {
        event->accept();
        // a held key would pick and take back in turn
        if (event->isAutoRepeat())
            return;
        // exactly what a mouse press on the grid point does
        const int X = ks->xpi(double(c.x()) * ks->xteilung);
        const int Y = ks->ypi(double(c.y()) * ks->yteilung);
        Image1MouseDown(Qt::LeftButton, event->modifiers(), X, Y);
        ansageCursor(true);
        return;
    }
    default:
        return;
    }
    event->accept();
    rasterCursor = {std::clamp(c.x(), r.imin, r.imax), std::clamp(c.y(), r.jmin, r.jmax)};
    zugangAktualisieren();
    ansageCursor(false);
}

bool TForm1::cursorMarkiert() const
{
    const TPunkt p{ks->xpi(rasterCursor.x() * ks->xteilung), ks->ypi(rasterCursor.y() * ks->yteilung)};
    return (ks->punktzahl >= 1 && ks->p1 == p) || (ks->punktzahl == 2 && ks->p2 == p);
}

void TForm1::ansageCursor(bool gewaehlt)
{
    if (!zeichnungOffen())
        return;
    const std::string punkt = punkttext(rasterCursor.x() * ks->xteilung, rasterCursor.y() * ks->yteilung);
    QString t = gesprochen(utf8(punkt));
    if (cursorMarkiert())
        t += QStringLiteral(", markiert");
    else if (gewaehlt)
        t += QStringLiteral(", nicht markiert");
    // the second point draws the line
    if (gewaehlt && ks->punktzahl == 2)
        t += QStringLiteral(". ") + gesprochen(satz(utf8(bildbeschreibung(*ks, true)).section(". ", -1)));
    sage(t);
}

void TForm1::zugangAktualisieren()
{
    // The keyboard cursor, kept on the grid the picture shows.
    Image1->setFocusPolicy(zeichnungOffen() ? Qt::TabFocus : Qt::NoFocus);
    if (zeichnungOffen()) {
        const Rasterbereich r = rasterbereich(*ks);
        rasterCursor = {std::clamp(rasterCursor.x(), r.imin, r.imax),
                        std::clamp(rasterCursor.y(), r.jmin, r.jmax)};
        Image1->setzeCursor(QPoint(ks->xpi(rasterCursor.x() * ks->xteilung),
                                   ks->ypi(rasterCursor.y() * ks->yteilung)));
    } else {
        Image1->setzeCursor(std::nullopt);
    }
    // The end of the time is told once, when it comes.
    const bool zeitUm = im_zeit->Tag >= im_zeit->Canvas.Width();
    if (zeitUm && !zugangWache->zeitUm)
        ansageZeitUm();
    zugangWache->zeitUm = zeitUm;
    // Building the texts costs more than a clock tick itself; while no
    // assistive technology reads them they wait for zugangWache.
    if (QAccessible::isActive())
        zugangTexte();
}

void TForm1::zugangTexte()
{
    if (zeichnungOffen()) {
        const int x = rasterCursor.x() * ks->xteilung, y = rasterCursor.y() * ks->yteilung;
        const bool markiert = cursorMarkiert();
        setzeName(Image1, QStringLiteral("Koordinatensystem, Cursor auf ") + utf8(punkttext(x, y))
                              + (markiert ? QStringLiteral(", markiert") : QString()));
    } else {
        setzeName(Image1, QStringLiteral("Koordinatensystem"));
    }
    // While a typed equation is asked for, the picture must not say it.
    const bool gleichungGefragt = !beantwortet && !zeichenfrage && !zahlfrage;
    const QString bild = utf8(bildbeschreibung(*ks, !gleichungGefragt));
    setzeBeschreibung(Image1, bild);

    const bool offen = !beantwortet && im_zeit->Tag < im_zeit->Canvas.Width();
    // The answer field has the focus when an exercise starts: it tells the
    // exercise and, for a typed answer, the picture it is about.
    QString hilfe;
    if (offen && zeichenfrage)
        hilfe = QString::fromUtf8(" Mit der Tabulatortaste zum Koordinatensystem: Pfeiltasten bewegen "
                                  "den Cursor, die Leertaste markiert einen Gitterpunkt oder nimmt ihn "
                                  "zurück, die Eingabetaste bewertet.");
    else if (offen)
        hilfe = QStringLiteral(" Das Bild zeigt: ") + bild;
    const std::string grund = aufgabengrund ? aufgabengrund() : std::string();
    const QString vorweg = grund.empty() ? QString() : satz(utf8(grund)) + ' ';
    setzeBeschreibung(ed_antwort, offen ? vorweg + utf8(frage) + hilfe : QString());

    const int breite = im_zeit->Canvas.Width();
    const int rest = (testdauer * std::max(0, breite - im_zeit->Tag) + breite - 1) / breite;
    setzeBeschreibung(im_zeit, im_zeit->Tag >= breite
                                   ? QStringLiteral("Die Zeit ist abgelaufen.")
                                   : QStringLiteral("Noch ") + dauertext(rest) + QStringLiteral(" von ")
                                         + dauertext(testdauer));

    setzeName(lb_richtig, QStringLiteral("Punktestand: ") + lb_richtig->text() + QStringLiteral(" richtig"));
    setzeName(lb_bewertung, !lb_bewertung->isHidden() ? QStringLiteral("Bewertung: ") + lb_bewertung->text()
                                                      : QStringLiteral("Bewertung"));
    // "siehe grüne Gerade" means nothing without sight of the picture.
    QString korrekt = lb_correct->text();
    if (!lb_correct->isHidden() && !korrekt.contains(utf8(ergebnis)))
        korrekt += QStringLiteral(": ") + utf8(ergebnis);
    setzeName(lb_correct, !lb_correct->isHidden() ? korrekt : QStringLiteral("Richtige Antwort"));
    setzeName(lb_fehler, !lb_fehler->isHidden() ? QStringLiteral("Typischer Fehler: ") + lb_fehler->text()
                                                : QStringLiteral("Typischer Fehler"));
}
