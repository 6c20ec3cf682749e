#include "vorgabenanwenden.h"

#include "programm.h"
#include "tform1.h"
#include "tokbottomdlg.h"
#include "vorgaben.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QToolTip>

#include <algorithm>

namespace {

// Disabled rather than hidden, so the student finds the entry and learns why.
void abschalten(QAction* a, const QString& warum)
{
    if (!a)
        return;
    a->setEnabled(false);
    a->setToolTip(warum);
    a->setStatusTip(warum);
    a->setWhatsThis(warum);
}

// The menu bar shows no tooltip, least of all for a disabled entry; this
// one says why an entry is switched off when the pointer rests on it.
class Abgeschaltethinweis final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* leiste = qobject_cast<QMenuBar*>(o);
        if (!leiste || e->type() != QEvent::ToolTip)
            return false;
        auto* h = static_cast<QHelpEvent*>(e);
        QAction* a = leiste->actionAt(h->pos());
        if (!a || a->isEnabled() || a->toolTip().isEmpty() || a->toolTip() == a->iconText())
            return false;
        QToolTip::showText(h->globalPos(), a->toolTip(), leiste, leiste->actionGeometry(a));
        return true;
    }
};

}

void vorgabenAnwenden(const Vorgaben& v, Programm& p)
{
    TOKBottomDlg& dlg = *p.OKBottomDlg;
    TForm1& f = *p.Form1;
    if (v.typen)
        for (int t = 1; t <= 10; ++t)
            dlg.typBox(t)->setChecked(std::find(v.typen->begin(), v.typen->end(), t) != v.typen->end());
    if (v.minuten)
        f.ablauf.testdauer = *v.minuten * 60;

    // A lock without a value holds what the program has now; codes are
    // checked against that later.
    f.vorgaben = v;
    if (v.typenGesperrt && !v.typen) {
        std::vector<int> an;
        for (int t = 1; t <= 10; ++t)
            if (dlg.typBox(t)->isChecked())
                an.push_back(t);
        f.vorgaben.typen = an;
    }
    if (v.minutenGesperrt && !v.minuten)
        f.vorgaben.minuten = f.testdauer / 60;

    if (v.codetestsAus) {
        const QString warum =
            QString::fromUtf8("Tests mit Testcode sind an diesem Rechner abgeschaltet. ") + v.grund;
        abschalten(f.Testcode1, warum);
        abschalten(f.TestcodeErstellen1, warum);
        f.bungszeit1->setToolTipsVisible(true);
    }
    if (v.uebenAus && f.Ueben1) {
        abschalten(f.Ueben1, QString::fromUtf8("Üben ist an diesem Rechner abgeschaltet. ") + v.grund);
        f.menuBar()->installEventFilter(new Abgeschaltethinweis(f.menuBar()));
        // also while the window is not the active one
        f.setAttribute(Qt::WA_AlwaysShowToolTips);
    }

    if (!v.gesperrt())
        return;

    const QString grund = v.grund;
    QStringList fest;
    if (v.typenGesperrt) {
        fest << QString::fromUtf8("die angekreuzten Aufgabentypen");
        for (int t = 1; t <= 10; ++t) {
            QCheckBox* c = dlg.typBox(t);
            c->setEnabled(false);
            c->setToolTip(grund);
        }
    }
    if (v.minutenGesperrt) {
        const int minuten = f.testdauer / 60;
        fest << QString::fromUtf8("die Testdauer von %1 Minuten").arg(minuten);
        for (QAction* a : {f.N5Minuten1, f.N10Minuten1, f.N15Minuten1})
            a->setEnabled(a->data().toInt() == minuten);
    }
    if (v.abgabeordnerGesperrt && v.abgabeordner)
        fest << QString::fromUtf8("der Abgabeordner „%1“").arg(QDir::toNativeSeparators(*v.abgabeordner));
    if (fest.isEmpty())
        return;

    // Below the dialog's own area, which stays as it is.
    const int hoehe = dlg.height();
    auto* hinweis = new QLabel(&dlg);
    hinweis->setObjectName(QStringLiteral("festgelegt"));
    hinweis->setWordWrap(true);
    hinweis->setText(QString::fromUtf8("Festgelegt: ") + fest.join(QStringLiteral(", "))
                     + QStringLiteral(".\n") + grund);
    hinweis->setGeometry(16, hoehe - 4, dlg.width() - 32, 56);
    hinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dlg.setFixedSize(dlg.width(), hoehe + 56);
}
