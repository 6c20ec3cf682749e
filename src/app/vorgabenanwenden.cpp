#include "vorgabenanwenden.h"

#include "programm.h"
#include "tform1.h"
#include "tokbottomdlg.h"
#include "vorgaben.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QStringList>

#include <algorithm>

void vorgabenAnwenden(const Vorgaben& v, Programm& p)
{
    TOKBottomDlg& dlg = *p.OKBottomDlg;
    TForm1& f = *p.Form1;
    if (v.typen)
        for (int t = 1; t <= 10; ++t)
            dlg.typBox(t)->setChecked(std::find(v.typen->begin(), v.typen->end(), t) != v.typen->end());
    if (v.minuten)
        f.ablauf.testdauer = *v.minuten * 60;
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
