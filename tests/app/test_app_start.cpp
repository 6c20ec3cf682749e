// What the application gets at start beyond its windows: Qt's German texts,
// the program's font family for every widget, the menu "Hilfe", and a lab's
// defaults and locks put into the windows.

#include "hilfemenue.h"
#include "historie.h"
#include "programmstart.h"
#include "testfenster.h"
#include "tokbottomdlg.h"
#include "vorgaben.h"
#include "vorgabenanwenden.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using Typen = QList<int>;
// Registers the list alias so that QTest::addColumn<Typen> and QFETCH can carry lists of type
// numbers in the data rows of vorgaben.
Q_DECLARE_METATYPE(Typen)

namespace {

// Triggers the action and returns title and text of the modal box it opens.
QPair<QString, QString> modalerText(QAction* a)
{
    QPair<QString, QString> gesehen;
    // The zero timer is queued before the trigger and fires inside the modal box's own event loop,
    // so it can read the box and close it; otherwise trigger() would not return. If no QMessageBox
    // is modal then, the pair stays empty.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            gesehen = {box->windowTitle(), box->text()};
            box->close();
        }
    });
    a->trigger();
    return gesehen;
}

// Matches the full text, mnemonic ampersand included, and returns null when no entry matches.
QAction* eintrag(QMenu* menue, const QString& text)
{
    for (QAction* a : menue->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

}

class TestAppStart : public QObject {
    Q_OBJECT
private slots:
    void qtDeutsch();
    void schrift();
    void hilfemenue();
    void vorgaben_data();
    void vorgaben();
};

// The tests run under LC_ALL=C.UTF-8: Qt's dialogs are English until loaded.
void TestAppStart::qtDeutsch()
{
    {
        QDialogButtonBox knoepfe(QDialogButtonBox::Cancel);
        QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    }
    // A folder that does not exist must report failure; the call without a path must succeed, and
    // its failure message names the package that provides Qt's German files.
    QVERIFY(!qtDeutschLaden(QDir::tempPath() + QStringLiteral("/gibt-es-nicht")));
    QVERIFY2(qtDeutschLaden(), "qtbase_de fehlt (Debian qt6-translations-l10n)");

    QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Speichern?"),
                    QMessageBox::Save | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Save)->text(), QStringLiteral("Speichern"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));

    // The export's dialog, as Qt draws it where no desktop dialog is.
    QFileDialog dialog(nullptr, QStringLiteral("Exportieren"));
    // Forces Qt's own widget dialog, whose captions are QLabels that findChildren can reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texte;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        texte << l->text();
    QVERIFY2(texte.contains(QStringLiteral("Suchen in:")), qPrintable(texte.join(QLatin1Char('|'))));
    QVERIFY2(texte.contains(QStringLiteral("Datei&name:")), qPrintable(texte.join(QLatin1Char('|'))));
    auto* knoepfe = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(knoepfe);
    QCOMPARE(knoepfe->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

void TestAppStart::schrift()
{
    schriftenEinrichten();
    programmschriftSetzen();
    // Compares resolved families from QFontInfo rather than requested names, so whatever family
    // schriftfamilie maps to on this system is what every widget must report.
    const QString familie = QFontInfo(QFont(schriftfamilie("MS Sans Serif"))).family();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Hinweis"), QStringLiteral("Text"));
    QCOMPARE(QFontInfo(box.font()).family(), familie);
    QLabel label(QStringLiteral("Verlauf"));
    QCOMPARE(QFontInfo(label.font()).family(), familie);
    QVERIFY(!QFontInfo(label.font()).fixedPitch());
}

void TestAppStart::hilfemenue()
{
    Aufbau a(false);
    // The entries the window had keep their places; "Hilfe" comes last.
    QStringList oben;
    for (QAction* act : a.f.menuBar()->actions())
        oben << act->text();
    QCOMPARE(oben.last(), QStringLiteral("&Hilfe"));
    QCOMPARE(oben.mid(0, 3), (QStringList{QStringLiteral("&Neuer Test"), QStringLiteral("&Aufgabentypen"),
                                          QStringLiteral("&Eingabehinweise")}));
    QMenu* hilfe = a.f.menuBar()->actions().last()->menu();
    QVERIFY(hilfe);
    // Exactly two entries: "Über Linearo" and "Über Qt".
    QCOMPARE(hilfe->actions().size(), 2);

    a.programm.zeige();
    const auto ueber = modalerText(eintrag(hilfe, QString::fromUtf8("Über Linearo")));
    QCOMPARE(ueber.first, QString::fromUtf8("Über Linearo"));
    QVERIFY2(ueber.second.contains(QStringLiteral("Linearo " LINEARO_VERSION)), qPrintable(ueber.second));
    QVERIFY2(ueber.second.contains(QStringLiteral("GPL-3.0-or-later")), qPrintable(ueber.second));
    // The box text is rich text, so the path is looked for HTML-escaped: an ampersand in it would
    // appear as &amp;.
    QVERIFY2(ueber.second.contains(Historie::standardPfad().toHtmlEscaped()), qPrintable(ueber.second));

    const auto qt = modalerText(eintrag(hilfe, QString::fromUtf8("Über Qt")));
    QCOMPARE(qt.first, QString::fromUtf8("Über Qt"));
    QVERIFY2(qt.second.contains(QStringLiteral("Qt")), qPrintable(qt.second));
}

void TestAppStart::vorgaben_data()
{
    QTest::addColumn<Typen>("typen");        // empty: not preset
    QTest::addColumn<bool>("typenGesperrt");
    QTest::addColumn<int>("minuten");        // 0: not preset
    QTest::addColumn<bool>("minutenGesperrt");
    QTest::addColumn<Typen>("angekreuzt");   // what the dialog then shows
    QTest::addColumn<int>("testdauer");

    const Typen ab{1, 3, 8};   // the program's own ticks
    // Rows derive testdauer as minutes times 60: 15 gives 900 and 10 gives 600; without preset
    // minutes the program's 300 stays. "nur gesperrt" keeps the defaults but disables them.
    QTest::newRow("keine Datei") << Typen{} << false << 0 << false << ab << 300;
    QTest::newRow("vorgegeben, frei") << Typen{2, 9} << false << 15 << false << Typen{2, 9} << 900;
    QTest::newRow("gesperrt") << Typen{5} << true << 10 << true << Typen{5} << 600;
    QTest::newRow("nur gesperrt") << Typen{} << true << 0 << true << ab << 300;
}

void TestAppStart::vorgaben()
{
    QFETCH(Typen, typen);
    QFETCH(bool, typenGesperrt);
    QFETCH(int, minuten);
    QFETCH(bool, minutenGesperrt);
    QFETCH(Typen, angekreuzt);
    QFETCH(int, testdauer);

    Vorgaben v;
    // An empty list leaves v.typen unset, so "not preset" is kept apart from a preset empty list;
    // minuten 0 is treated the same way.
    if (!typen.isEmpty())
        v.typen = std::vector<int>(typen.begin(), typen.end());
    v.typenGesperrt = typenGesperrt;
    if (minuten)
        v.minuten = minuten;
    v.minutenGesperrt = minutenGesperrt;
    v.grund = QStringLiteral("Vorgabe der Fachschaft");

    Aufbau a(false);
    TOKBottomDlg& dlg = *a.programm.OKBottomDlg;
    // The size is taken before the defaults are applied, so a later comparison shows whether a
    // lock note made the dialog grow.
    const QSize groesse = dlg.size();
    vorgabenAnwenden(v, a.programm);
    a.programm.zeige();

    for (int t = 1; t <= 10; ++t) {
        // Every type from 1 to 10 is checked against the expected ticks and is enabled only while
        // the types are not locked.
        QCOMPARE(dlg.typBox(t)->isChecked(), angekreuzt.contains(t));
        QCOMPARE(dlg.typBox(t)->isEnabled(), !typenGesperrt);
    }
    // The running test's type count follows the ticks, e.g. {2, 9} gives 2.
    QCOMPARE(a.f.ablauf.typanzahl, int(angekreuzt.size()));
    QCOMPARE(a.f.testdauer, testdauer);
    for (QAction* m : {a.f.N5Minuten1, a.f.N10Minuten1, a.f.N15Minuten1})
        QCOMPARE(m->isEnabled(), !minutenGesperrt || m->data().toInt() * 60 == testdauer);

    auto* hinweis = dlg.findChild<QLabel*>(QStringLiteral("festgelegt"));
    // Without any lock, no note label exists and the dialog keeps its exact size.
    if (!v.gesperrt()) {
        QVERIFY(!hinweis);
        QCOMPARE(dlg.size(), groesse);
        return;
    }
    QVERIFY(hinweis);
    QVERIFY2(hinweis->text().contains(v.grund), qPrintable(hinweis->text()));
    QVERIFY2(hinweis->text().contains(QStringLiteral("Aufgabentypen")) == typenGesperrt, qPrintable(hinweis->text()));
    // testdauer / 60 gives the minutes named in the note, e.g. 600 gives "10 Minuten"; the note
    // names them only when the length is locked.
    QVERIFY2(hinweis->text().contains(QStringLiteral("%1 Minuten").arg(testdauer / 60)) == minutenGesperrt,
             qPrintable(hinweis->text()));
    // Below the dialog's own area, nothing covered.
    QCOMPARE(dlg.width(), groesse.width());
    // The note sits wholly below the OK button and inside the dialog, and the width is unchanged,
    // so the dialog only grew in height.
    QVERIFY(hinweis->geometry().top() >= dlg.OKBtn->geometry().bottom());
    QVERIFY(hinweis->geometry().bottom() < dlg.height());

    // A locked length also holds for the test "Neuer Test" starts.
    if (minutenGesperrt) {
        // Choosing 15 minutes while 10 are locked leaves testdauer at 600.
        a.f.N15Minuten1->trigger();
        QCOMPARE(a.f.testdauer, testdauer);
    }
}

QTEST_MAIN(TestAppStart)
#include "test_app_start.moc"
