/*
 * Builds the fixed-size dialog of ten exercise-type check boxes: three headed groups on the left,
 * four boxes in a right column, and OK and Abbrechen below. The array boxen fixes the order of the
 * types, and typBox, showEvent and reject all index by that order. showEvent records every box's
 * state in beimOeffnen each time the dialog opens, and reject writes those states back. accept
 * keeps the dialog open while no box is ticked and shows a red note; ticking any box hides the
 * note again.
 */
#include "tokbottomdlg.h"

#include "schrift.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

TOKBottomDlg::TOKBottomDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Aufgabentypen und Schwierigkeit"));
    setFont(fensterSchrift());
    // Every child is placed by absolute coordinates with no layout, so this size has to fit the
    // frame, the boxes and the button row.
    setFixedSize(483, 293);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 457, 241);

    // The heading is only moved, not given a size, so adjustSize makes it exactly as wide as its
    // text.
    auto ueberschrift = [this](const char* text, int x, int y) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    Label1 = ueberschrift("x und y-Werte bestimmen", 40, 16);
    Label2 = ueberschrift("Gleichungen ablesen:", 40, 96);
    Label3 = ueberschrift("Geraden gemäß Gleichung zeichnen:", 40, 176);

    auto box = [this](const char* text, int x, int y, bool an) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        c->move(x, y);
        // At least 177 px wide, but never narrower than the text needs, so a longer caption is not
        // clipped.
        c->resize(std::max(177, c->sizeHint().width()), 17);
        c->setChecked(an);
        return c;
    };
    cb_xyWerte = box("mit Graph", 24, 32, true);
    cb_xywerteohne = box("ohne Graph", 24, 56, false);
    cb_gtlesen = box("bei gleich eingeteilten Achsen", 24, 112, true);
    cb_utlesen = box("bei verschieden geteilten Achsen", 24, 136, false);
    cb_gtzeichnen = box("bei gleich eingeteilten Achsen", 24, 192, true);
    cb_utzeichnen = box("bei verschieden geteilten Achsen", 24, 216, false);
    cb_2punkte = box("Gerade durch 2 Punkte", 280, 40, false);
    cb_parallele = box("Parallele durch einen Punkt", 280, 72, false);
    cb_senkrechte = box("Senkrechte durch einen Punkt", 280, 104, false);
    cb_anwendung = box("Anwendungen", 280, 168, false);

    // This order defines the type numbers: typBox(1) is cb_gtlesen, typBox(8) cb_xyWerte and
    // typBox(10) cb_anwendung. beimOeffnen uses the same positions, so reordering this list remaps
    // every type.
    boxen = {cb_gtlesen, cb_utlesen, cb_gtzeichnen, cb_utzeichnen, cb_2punkte,
             cb_parallele, cb_senkrechte, cb_xyWerte, cb_xywerteohne, cb_anwendung};

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(167, 260, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setGeometry(263, 260, 75, 25);
    connect(OKBtn, &QPushButton::clicked, this, &TOKBottomDlg::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TOKBottomDlg::reject);

    // In the free corner of the frame, under "Anwendungen".
    lb_keinTyp = new QLabel(QString::fromUtf8("Bitte mindestens einen Aufgabentyp ankreuzen."), this);
    lb_keinTyp->setObjectName(QStringLiteral("keinTyp"));
    // 177 px wide and 40 px high, so the wrapped sentence takes up to two lines in the corner
    // beside the right column.
    lb_keinTyp->setGeometry(280, 200, 177, 40);
    lb_keinTyp->setWordWrap(true);
    lb_keinTyp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        QPalette p = lb_keinTyp->palette();
        // Red text so the note stands out; it stays hidden until accept finds no tick.
        p.setColor(QPalette::WindowText, QColor(192, 0, 0));
        lb_keinTyp->setPalette(p);
    }
    lb_keinTyp->hide();

    // A screen reader hears each box with the heading of its group: "mit
    // Graph" alone does not say what is drawn.
    auto gruppe = [](QLabel* kopf, std::initializer_list<QCheckBox*> boxen) {
        QString name = kopf->text();
        // Drops the trailing colon, so "Gleichungen ablesen:" gives "Gleichungen ablesen: bei
        // gleich eingeteilten Achsen" and not a doubled colon.
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        for (QCheckBox* c : boxen) {
            c->setAccessibleName(name + QStringLiteral(": ") + c->text());
            c->setAccessibleDescription(name);
        }
    };
    // Only the three headed groups get this; the four boxes in the right column keep their own
    // caption as their name.
    gruppe(Label1, {cb_xyWerte, cb_xywerteohne});
    gruppe(Label2, {cb_gtlesen, cb_utlesen});
    gruppe(Label3, {cb_gtzeichnen, cb_utzeichnen});

    // Tab runs OK, Abbrechen, then the boxes in type order (the boxen order), which is not their
    // order on screen.
    setTabOrder(OKBtn, CancelBtn);
    QWidget* vorher = CancelBtn;
    for (QCheckBox* c : boxen) {
        setTabOrder(vorher, c);
        vorher = c;
        // Ticking a box hides the note, but unticking never shows it; only accept does that.
        connect(c, &QCheckBox::toggled, this, [this](bool an) {
            if (an)
                lb_keinTyp->hide();
        });
    }
}

void TOKBottomDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The snapshot is taken at every opening. Because the dialog persists for the whole run,
    // cancelling goes back to this state and not to the constructor's defaults.
    for (std::size_t i = 0; i < boxen.size(); ++i)
        beimOeffnen[i] = boxen[i]->isChecked();
    lb_keinTyp->hide();
    // Space on a focused box would toggle a type the student did not mean.
    OKBtn->setFocus();
}

QCheckBox* TOKBottomDlg::typBox(int typ) const
{
    // Types are 1-based: 0, negative numbers and 11 or more give nullptr, which callers must
    // check.
    if (typ < 1 || typ > int(boxen.size()))
        return nullptr;
    return boxen[typ - 1];
}

void TOKBottomDlg::accept()
{
    // No box ticked: return without QDialog::accept, so the dialog stays open. The Alert event
    // lets a screen reader announce the note that just appeared.
    if (std::none_of(boxen.begin(), boxen.end(), [](const QCheckBox* c) { return c->isChecked(); })) {
        lb_keinTyp->show();
        QAccessibleEvent e(lb_keinTyp, QAccessible::Alert);
        QAccessible::updateAccessibility(&e);
        return;
    }
    QDialog::accept();
}

void TOKBottomDlg::reject()
{
    // Boxes a lab locked cannot have changed; setting them again is harmless.
    if (isVisible())
        for (std::size_t i = 0; i < boxen.size(); ++i)
            boxen[i]->setChecked(beimOeffnen[i]);
    QDialog::reject();
}
