#include "abgabemenue.h"

#include "abgabe.h"
#include "aufzeichnung.h"
#include "tform1.h"
#include "tklassenauswertung.h"
#include "vorgaben.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

void melde(QWidget* fenster, QMessageBox::Icon art, const QString& text)
{
    QMessageBox box(art, QStringLiteral("Abgeben"), text, QMessageBox::Ok, fenster);
    // names and paths come from the student: never read as markup
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void abgeben(TForm1& f)
{
    QString grund;
    const Testlauf* t = abzugebenderTest(f, grund);
    if (!t) {
        melde(&f, QMessageBox::Information, grund);
        return;
    }
    const Vorgaben v = vorgabenLesen(systemVorgabenDatei());
    QString ordner = abgabeordnerVorschlag(v);
    if (!v.abgabeordnerGesperrt) {
        ordner = QFileDialog::getExistingDirectory(&f, QString::fromUtf8("Ordner für die Abgabe wählen"), ordner);
        if (ordner.isEmpty())
            return;
    }
    QString fehler;
    const QString pfad = abgabeSchreiben(ordner, abgabeVon(*t), &fehler);
    if (pfad.isEmpty())
        melde(&f, QMessageBox::Warning, fehler + QString::fromUtf8(" Der Test ist nicht abgegeben."));
    else
        melde(&f, QMessageBox::Information,
              QString::fromUtf8("Abgegeben: %1").arg(QDir::toNativeSeparators(pfad)));
}

} // namespace

QString abgabeordnerVorschlag(const Vorgaben& v)
{
    if (v.abgabeordner && !v.abgabeordner->isEmpty())
        return *v.abgabeordner;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

const Testlauf* abzugebenderTest(const TForm1& f, QString& grund)
{
    const Testlauf* t = f.aufzeichnung ? f.aufzeichnung->zuletzt() : nullptr;
    if (!t) {
        grund = QString::fromUtf8("Es gibt noch keinen Test zum Abgeben.");
        return nullptr;
    }
    if (t == f.aufzeichnung->aktueller() && f.ablauf.zustand != Zustand::ZeitUm) {
        grund = QString::fromUtf8("Der Test läuft noch. Abgeben lässt er sich, sobald die Zeit um ist.");
        return nullptr;
    }
    if (t->code.empty()) {
        grund = QString::fromUtf8("Der letzte Test wurde ohne Testcode geschrieben. Abgeben lassen "
                                  "sich nur Tests, die mit einem Testcode gestartet wurden.");
        return nullptr;
    }
    return t;
}

QMenu* abgabemenueEinrichten(TForm1& f)
{
    QMenu* menue = f.menuBar()->addMenu(QStringLiteral("Ab&gabe"));
    QAction* abgeben1 = menue->addAction(QString::fromUtf8("&Abgeben…"));
    abgeben1->setObjectName(QStringLiteral("Abgeben1"));
    QObject::connect(abgeben1, &QAction::triggered, &f, [&f] { abgeben(f); });
    QAction* klasse1 = menue->addAction(QString::fromUtf8("&Klassenauswertung"));
    klasse1->setObjectName(QStringLiteral("Klassenauswertung1"));
    QObject::connect(klasse1, &QAction::triggered, &f, [&f] {
        auto* fenster = f.findChild<TKlassenauswertung*>(QString(), Qt::FindDirectChildrenOnly);
        if (!fenster)
            fenster = new TKlassenauswertung(&f);
        fenster->show();
        fenster->raise();
        fenster->activateWindow();
    });
    return menue;
}
