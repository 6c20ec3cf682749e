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
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Never modal: the review that opens with the end of a test stays usable,
// and nothing waits on the student to close a box.
void melde(QWidget* fenster, QMessageBox::Icon art, const QString& text)
{
    auto* box = new QMessageBox(art, QStringLiteral("Abgeben"), text, QMessageBox::Ok, fenster);
    box->setObjectName(QStringLiteral("abgabeMeldung"));
    // names and paths come from the student: never read as markup
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void melde(QWidget* fenster, const Abgabeschrift& s)
{
    if (s.pfad.isEmpty())
        melde(fenster, QMessageBox::Warning,
              s.fehler + QString::fromUtf8(" Der Test ist nicht abgegeben. Er bleibt im Verlauf gespeichert."));
    else
        melde(fenster, QMessageBox::Information,
              QString::fromUtf8(s.ersetzt ? "Abgegeben (die frühere Abgabe dieses Tests ist ersetzt): %1"
                                          : "Abgegeben: %1")
                  .arg(QDir::toNativeSeparators(s.pfad)));
}

void schreibe(QWidget* fenster, const QString& ordner, const Abgabe& a)
{
    const Abgabeschrift s = abgabeAblegen(ordner, a);
    if (s.vorhanden.isEmpty()) {
        melde(fenster, s);
        return;
    }
    // Only this very test's own file is ever replaced, and not unasked.
    auto* frage = new QMessageBox(
        QMessageBox::Question, QStringLiteral("Abgeben"),
        QString::fromUtf8("Dieser Test ist schon abgegeben:\n%1\n\nDie frühere Abgabe durch diese ersetzen?")
            .arg(QDir::toNativeSeparators(s.vorhanden)),
        QMessageBox::Yes | QMessageBox::No, fenster);
    frage->setObjectName(QStringLiteral("abgabeErsetzen"));
    frage->setTextFormat(Qt::PlainText);
    frage->button(QMessageBox::Yes)->setText(QStringLiteral("Ersetzen"));
    frage->button(QMessageBox::No)->setText(QStringLiteral("Behalten"));
    frage->setDefaultButton(QMessageBox::No);
    frage->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(frage, &QMessageBox::finished, fenster, [fenster, ordner, a, vorhanden = s.vorhanden](int wahl) {
        if (wahl == QMessageBox::Yes)
            melde(fenster, abgabeAblegen(ordner, a, true));
        else
            melde(fenster, QMessageBox::Information,
                  QString::fromUtf8("Nicht noch einmal abgegeben. Die frühere Abgabe bleibt: %1")
                      .arg(QDir::toNativeSeparators(vorhanden)));
    });
    frage->open();
}

// From the menu, and by itself at the end of a code test.
void abgeben(TForm1& f)
{
    QString grund;
    const Testlauf* t = abzugebenderTest(f, grund);
    if (!t) {
        // Also at the end of a code test that counted nothing: the student
        // learns why no hand-in comes.
        melde(&f, QMessageBox::Information, grund);
        return;
    }
    const Abgabe a = abgabeVon(*t);
    const Vorgaben v = vorgabenLesen(systemVorgabenDatei());
    const QString vorschlag = abgabeordnerVorschlag(v);
    if (v.abgabeordnerGesperrt) {
        schreibe(&f, vorschlag, a);
        return;
    }
    auto* wahl = new QFileDialog(&f, QString::fromUtf8("Ordner für die Abgabe wählen"), vorschlag);
    wahl->setObjectName(QStringLiteral("abgabeOrdner"));
    wahl->setFileMode(QFileDialog::Directory);
    wahl->setOption(QFileDialog::ShowDirsOnly);
    wahl->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(wahl, &QFileDialog::fileSelected, &f,
                     [&f, a](const QString& ordner) { schreibe(&f, ordner, a); });
    wahl->open();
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
    // The record keeps only tests that counted something: after a code test
    // without any, the last one would be an earlier test.
    if (f.codetest && f.aufzeichnung && !f.aufzeichnung->aktueller()) {
        grund = f.ablauf.zustand == Zustand::ZeitUm
            ? QString::fromUtf8("In diesem Test wurde keine Aufgabe gezählt. Es gibt nichts abzugeben.")
            : QString::fromUtf8("Der Test läuft noch. Abgeben lässt er sich, sobald die Zeit um ist.");
        return nullptr;
    }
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
    // The end of a code test offers its hand-in at once, once the record
    // has closed the test.
    QObject::connect(&f.ablauf, &Ablauf::zeitUm, &f, [&f] {
        if (f.codetest)
            QMetaObject::invokeMethod(&f, [&f] { abgeben(f); }, Qt::QueuedConnection);
    });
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
