// The review and history windows through the main window: the review opens
// by itself when the time is up, lists the counted exercises with their
// verdicts and shows the picture as it was; the history lists the tests,
// opens any of them in the review and exports them; a history that cannot be
// written is told without stopping the test.

#include "aufzeichnung.h"
#include "historie.h"
#include "programm.h"
#include "tauswertung.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tlabel.h"
#include "tokbottomdlg.h"
#include "tverlauf.h"
#include "zufall.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Lauf {
    Uhrzufall zufall{11};
    Programm programm;
    TForm1& f = *programm.Form1;

    explicit Lauf(QList<int> typen, const QString& verlauf = {})
    {
        f.setzeZufall(zufall);
        if (!verlauf.isEmpty())
            f.verlaufOeffnen(verlauf);
        programm.zeige();
        for (int t = 1; t <= 10; ++t)
            programm.OKBottomDlg->typBox(t)->setChecked(typen.contains(t));
        f.fragentypen();
    }
    // 0 right, 1 wrong, 2 skipped (counted by the next "weiter")
    void uebung(int art)
    {
        f.bt_next->click();
        if (art == 2)
            return;
        const QString falsch = f.zahlfrage ? QStringLiteral("12345") : QStringLiteral("y = 99x");
        f.ed_antwort->setText(art == 0 ? QString::fromStdString(f.ergebnis) : falsch);
        f.Bt_ok->click();
    }
    void zeitUm()
    {
        for (int i = 0; i < 180; ++i)
            f.Timer1Timer();
    }
};

QString zelle(const QTableWidget* t, int z, int s)
{
    return t->item(z, s) ? t->item(z, s)->text() : QString();
}

QImage rgb(const QImage& i)
{
    return i.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestVerlaufFenster : public QObject {
    Q_OBJECT
private slots:
    void menue();
    void typnamenWieImDialog();
    void auswertungBeiZeitende();
    void verlaufUndExport();
    void meldungHaeltNichtAuf();
    void oeffnetNachDemZeigen_data();
    void oeffnetNachDemZeigen();
};

void TestVerlaufFenster::menue()
{
    Lauf l({1});
    QStringList texte;
    for (QAction* a : l.f.menuBar()->actions())
        texte << a->text();
    QCOMPARE(texte, (QStringList{QStringLiteral("Neuer Test"), QStringLiteral("Aufgabentypen"),
                                 QStringLiteral("Eingabehinweise"), QStringLiteral("Auswertung"),
                                 QStringLiteral("Verlauf"), QStringLiteral("Hilfe")}));
    // Before any counted exercise the review opens empty.
    l.f.Auswertung1->trigger();
    QVERIFY(l.f.Auswertung && l.f.Auswertung->isVisible());
    QCOMPARE(l.f.Auswertung->liste->rowCount(), 0);
}

// The review names each type by its check box in the selection dialog.
void TestVerlaufFenster::typnamenWieImDialog()
{
    Programm p;
    TOKBottomDlg& d = *p.OKBottomDlg;
    for (int t = 1; t <= 10; ++t) {
        QString kopf;
        if (t <= 2)
            kopf = d.Label2->text();
        else if (t <= 4)
            kopf = d.Label3->text();
        else if (t == 8 || t == 9)
            kopf = d.Label1->text();
        if (!kopf.isEmpty() && !kopf.endsWith(QLatin1Char(':')))
            kopf += QLatin1Char(':');
        const QString erwartet = kopf.isEmpty() ? d.typBox(t)->text() : kopf + QLatin1Char(' ') + d.typBox(t)->text();
        QCOMPARE(QString::fromStdString(typname(t)), erwartet);
    }
}

void TestVerlaufFenster::auswertungBeiZeitende()
{
    Lauf l({5, 8});
    l.uebung(0);
    l.uebung(1);
    const QImage falschesBild = l.f.Image1->Canvas.bild().copy();
    const QImage falschesBlatt = l.programm.Fm_loesung->Image1->Canvas.bild().copy();
    const std::string falscheFrage = l.f.frage;
    l.uebung(2);
    l.uebung(0);
    l.f.bt_next->click();   // open when the time runs out: not counted
    QVERIFY(!l.f.Auswertung || !l.f.Auswertung->isVisible());
    l.zeitUm();

    TAuswertung* a = l.f.Auswertung;
    QVERIFY(a);
    QVERIFY(a->isVisible());
    QVERIFY(!a->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(a->isWindow());
    QCOMPARE(a->windowTitle(), QStringLiteral("Auswertung"));
    QCOMPARE(l.f.lb_richtig->text(), QStringLiteral("2 von 4"));

    const QTableWidget* t = a->liste;
    QCOMPARE(t->rowCount(), 4);
    const QStringList urteile{QStringLiteral("stimmt!"), QStringLiteral("falsch!"),
                              QString::fromUtf8("übersprungen"), QStringLiteral("stimmt!")};
    for (int z = 0; z < 4; ++z) {
        QCOMPARE(zelle(t, z, 0), QString::number(z + 1));
        QCOMPARE(zelle(t, z, 5), urteile[z]);
        QCOMPARE(t->item(z, 5)->background().color().rgb(), z == 0 || z == 3 ? clLime : clRed);
        QVERIFY(zelle(t, z, 1) == QString::fromStdString(typname(5))
                || zelle(t, z, 1) == QString::fromStdString(typname(8)));
        QVERIFY(!zelle(t, z, 2).isEmpty());
        QVERIFY(!zelle(t, z, 4).isEmpty());
    }
    QCOMPARE(zelle(t, 0, 3), zelle(t, 0, 4));
    QVERIFY(zelle(t, 1, 3) == QStringLiteral("y = 99x") || zelle(t, 1, 3) == QStringLiteral("12345"));
    QCOMPARE(zelle(t, 1, 2), QString::fromStdString(falscheFrage));
    QCOMPARE(zelle(t, 2, 3), QString());

    a->liste->setCurrentCell(1, 0);
    QCOMPARE(rgb(a->im_bild->pixmap().toImage()), rgb(falschesBild));
    QCOMPARE(rgb(a->im_blatt->pixmap().toImage()), rgb(falschesBlatt));
    QVERIFY(a->lb_hinweis->isHidden());

    // A new test leaves the finished one in the review until it counts something.
    l.f.N10Minuten1->trigger();
    l.f.Auswertung1->trigger();
    QCOMPARE(a->liste->rowCount(), 4);
    // A test that counted nothing does not open it when its time is up.
    a->hide();
    l.f.bt_next->click();
    l.zeitUm();
    QVERIFY(a->isHidden());
}

void TestVerlaufFenster::verlaufUndExport()
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("verlauf.sqlite"));
    {
        Lauf l({8}, pfad);
        l.uebung(0);
        l.uebung(1);
        l.zeitUm();
        l.f.N5Minuten1->trigger();
        l.uebung(0);
    }
    Lauf l({1}, pfad);
    l.f.Verlauf1->trigger();
    TVerlauf* v = l.f.VerlaufFenster;
    QVERIFY(v && v->isVisible());
    QCOMPARE(v->windowTitle(), QStringLiteral("Verlauf"));
    QCOMPARE(v->liste->rowCount(), 2);
    QCOMPARE(zelle(v->liste, 0, 2), QStringLiteral("1 von 1"));   // newest first
    QCOMPARE(zelle(v->liste, 1, 2), QStringLiteral("1 von 2"));
    QCOMPARE(zelle(v->liste, 1, 3), QStringLiteral("50 %"));
    QCOMPARE(v->diagramm->daten().size(), std::size_t(1));
    QCOMPARE(v->diagramm->daten()[0].punkte.size(), std::size_t(2));

    v->liste->setCurrentCell(1, 0);
    v->bt_oeffnen->click();
    QVERIFY(l.f.Auswertung && l.f.Auswertung->isVisible());
    QCOMPARE(l.f.Auswertung->liste->rowCount(), 2);
    QCOMPARE(zelle(l.f.Auswertung->liste, 1, 5), QStringLiteral("falsch!"));

    const QString csv = ordner.filePath(QStringLiteral("lehrer.csv"));
    QVERIFY(v->exportiere(csv));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().trimmed().split('\n');
    QCOMPARE(zeilen.size(), 4);
    QVERIFY(zeilen[1].contains(";stimmt!;"));
    QVERIFY(zeilen[2].contains(";falsch!;"));
}

// A history that cannot be written is told in a window that does not wait:
// the test goes on, and the review still has every exercise.
void TestVerlaufFenster::meldungHaeltNichtAuf()
{
    QTemporaryDir ordner;
    const QString sperre = ordner.filePath(QStringLiteral("daten"));
    QFile datei(sperre);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.close();
    Lauf l({8}, sperre + QStringLiteral("/verlauf.sqlite"));
    l.uebung(0);
    QList<QMessageBox*> boxen = l.f.findChildren<QMessageBox*>(QStringLiteral("verlaufMeldung"));
    QCOMPARE(boxen.size(), 1);
    QVERIFY(boxen[0]->isVisible());
    QVERIFY(boxen[0]->text().contains(QStringLiteral("nicht gespeichert")));
    QVERIFY(!QApplication::activeModalWidget());
    l.uebung(1);
    l.uebung(0);
    QCOMPARE(l.f.findChildren<QMessageBox*>(QStringLiteral("verlaufMeldung")).size(), 1);
    QCOMPARE(l.f.lb_richtig->text(), QStringLiteral("2 von 3"));
    l.zeitUm();
    QCOMPARE(l.f.Auswertung->liste->rowCount(), 3);
}

// The history file opens after the window's first picture, or earlier when
// a test starts or the history is asked for; what was counted goes in.
void TestVerlaufFenster::oeffnetNachDemZeigen_data()
{
    QTest::addColumn<QString>("anlass");
    QTest::newRow("erstes Bild") << QStringLiteral("bild");
    QTest::newRow("Start") << QStringLiteral("start");
    QTest::newRow("Verlauf") << QStringLiteral("verlauf");
}

void TestVerlaufFenster::oeffnetNachDemZeigen()
{
    QFETCH(QString, anlass);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("verlauf.sqlite"));
    {
        Uhrzufall zufall{5};
        Programm p;
        TForm1& f = *p.Form1;
        f.setzeZufall(zufall);
        for (int t = 1; t <= 10; ++t)
            p.OKBottomDlg->typBox(t)->setChecked(t == 8);
        f.fragentypen();
        f.verlaufOeffnenNachZeigen(pfad);
        p.zeige();
        QVERIFY(!f.aufzeichnung->historie());   // the picture comes first
        if (anlass == QLatin1String("bild")) {
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QTRY_VERIFY(f.aufzeichnung->historie());
        } else if (anlass == QLatin1String("start")) {
            f.bt_nextClick();
            QVERIFY(f.aufzeichnung->historie());
        } else {
            f.Verlauf1->trigger();
            QVERIFY(f.aufzeichnung->historie());
        }
        QVERIFY(QFile::exists(pfad));
        if (anlass != QLatin1String("start"))
            f.bt_nextClick();
        f.ed_antwort->setText(QString::fromStdString(f.ergebnis));
        f.Bt_okClick();
    }
    Historie h(pfad);
    h.oeffne();
    const std::vector<Testlauf> tests = h.alle();
    QCOMPARE(tests.size(), std::size_t(1));
    QCOMPARE(tests[0].uebungen.size(), std::size_t(1));
}

QTEST_MAIN(TestVerlaufFenster)
#include "test_verlauf_fenster.moc"
