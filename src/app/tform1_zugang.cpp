// The main window for the keyboard and for screen readers: the German names
// and descriptions of its controls, the texts that change with the test, and
// picking grid points with the keyboard cursor.

#include "tform1.h"

#include "bildtext.h"
#include "timage.h"
#include "tksys.h"
#include "tlabel.h"
#include "terms.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

QString utf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Qt announces every call, so only a real change is passed on.
void setzeName(QWidget* w, const QString& name)
{
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
}

void setzeBeschreibung(QWidget* w, const QString& text)
{
    if (w->accessibleDescription() != text)
        w->setAccessibleDescription(text);
}

QString dauertext(int sekunden)
{
    return QStringLiteral("%1 min %2 s").arg(sekunden / 60).arg(sekunden % 60);
}

} // namespace

// Writes the window's texts when assistive technology comes on after the
// window was made.
class TForm1::Zugangswache : public QAccessible::ActivationObserver {
public:
    explicit Zugangswache(TForm1& f) : f(f) { QAccessible::installActivationObserver(this); }
    ~Zugangswache() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool aktiv) override
    {
        if (aktiv)
            f.zugangTexte();
    }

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
        return;
    }
    default:
        return;
    }
    event->accept();
    rasterCursor = {std::clamp(c.x(), r.imin, r.imax), std::clamp(c.y(), r.jmin, r.jmax)};
    zugangAktualisieren();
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
    // Building the texts costs more than a clock tick itself; while no
    // assistive technology reads them they wait for zugangWache.
    if (QAccessible::isActive())
        zugangTexte();
}

void TForm1::zugangTexte()
{
    if (zeichnungOffen()) {
        const int x = rasterCursor.x() * ks->xteilung, y = rasterCursor.y() * ks->yteilung;
        const QPoint pixel(ks->xpi(x), ks->ypi(y));
        const TPunkt p{pixel.x(), pixel.y()};
        const bool markiert = (ks->punktzahl >= 1 && ks->p1 == p) || (ks->punktzahl == 2 && ks->p2 == p);
        setzeName(Image1, QStringLiteral("Koordinatensystem, Cursor auf ") + utf8(punkttext(x, y))
                              + (markiert ? QStringLiteral(", markiert") : QString()));
    } else {
        setzeName(Image1, QStringLiteral("Koordinatensystem"));
    }
    // While a typed equation is asked for, the picture must not say it.
    const bool gleichungGefragt = !beantwortet && !zeichenfrage && !zahlfrage;
    const QString bild = utf8(bildbeschreibung(*ks, !gleichungGefragt));
    setzeBeschreibung(Image1, bild);

    const bool offen = !beantwortet && im_zeit->Tag < im_zeit->width();
    // The answer field has the focus when an exercise starts: it tells the
    // exercise and, for a typed answer, the picture it is about.
    QString hilfe;
    if (offen && zeichenfrage)
        hilfe = QString::fromUtf8(" Mit der Tabulatortaste zum Koordinatensystem: Pfeiltasten bewegen "
                                  "den Cursor, die Leertaste markiert einen Gitterpunkt oder nimmt ihn "
                                  "zurück, die Eingabetaste bewertet.");
    else if (offen)
        hilfe = QStringLiteral(" Das Bild zeigt: ") + bild;
    setzeBeschreibung(ed_antwort, offen ? utf8(frage) + hilfe : QString());

    const int breite = im_zeit->width();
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
}
