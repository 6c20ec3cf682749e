// The main window's side of tests from a code: the two menu entries, the
// start of such a test and the lock of the exercise types while it runs.

#include "tform1.h"

#include "codewahl.h"
#include "tcodeeingabe.h"
#include "tcodeerstellen.h"
#include "zufall.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

void TForm1::codemenueEinrichten()
{
    bungszeit1->addSeparator();
    Testcode1 = bungszeit1->addAction(QString::fromUtf8("Mit &Testcode…"));
    connect(Testcode1, &QAction::triggered, this, [this] { TestcodeClick(); });
    TestcodeErstellen1 = bungszeit1->addAction(QString::fromUtf8("Testcode &erstellen…"));
    connect(TestcodeErstellen1, &QAction::triggered, this, [this] { TestcodeErstellenClick(); });
}

bool TForm1::codetestLaeuft() const
{
    return codetest && codewahl && ablauf.zustand != Zustand::ZeitUm;
}

void TForm1::ohneCode()
{
    codetest.reset();
    if (codewahl) {
        ablauf.grundform();   // before the choice it points to goes
        codewahl.reset();
    }
}

void TForm1::codetestStarten(const Testcode& code, const std::string& schueler, const std::string& klasse,
                             std::uint64_t schuelersaat)
{
    // The dialog refuses such a code already; no other way round the locks.
    if (const auto grund = codeAbgelehnt(vorgaben, code.typen, code.minuten)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Test mit Testcode"), *grund, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("codeAbgelehnt"));
        box.exec();
        return;
    }
    ablauf.grundform();   // a practice gives way to the timed test
    codetest = Codetest{code, testcodeSchreiben(code), schueler, klasse};
    codewahl.emplace(code, schuelersaat);
    ablauf.umstellen(*codewahl);
    ablauf.testdauer = code.minuten * 60;
    neuerTest();
}

// A wrong code or "Abbrechen" leave the running test as it is.
void TForm1::TestcodeClick()
{
    TCodeeingabe dlg(this, vorgaben);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Drawn once for this student; each exercise's own seed goes to the history.
    const std::uint64_t schuelersaat = dlg.code().eigeneZahlen ? echteSaat() : 0;
    codetestStarten(dlg.code(), dlg.schueler(), dlg.klasse(), schuelersaat);
}

void TForm1::TestcodeErstellenClick()
{
    TCodeerstellen dlg(OKBottomDlg, echteSaat, vorgaben, this);
    dlg.exec();
}

void TForm1::codeSperreZeigen()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Aufgabentypen"),
                    QString::fromUtf8("Dieser Test läuft mit einem Testcode: Die Aufgabentypen gibt der "
                                      "Code vor, sie lassen sich jetzt nicht ändern. Nach dem Test "
                                      "(oder mit „Neuer Test“) kannst du sie wieder wählen."),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("codeSperre"));
    box.exec();
}
