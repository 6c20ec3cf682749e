#include "vorgabenanwenden.h"

#include "programm.h"
#include "tform1.h"
#include "tokbottomdlg.h"
#include "vorgaben.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QStringList>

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
    if (v.uebenAus)
        abschalten(f.Ueben1, QString::fromUtf8("Üben ist an diesem Rechner abgeschaltet. ") + v.grund);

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
