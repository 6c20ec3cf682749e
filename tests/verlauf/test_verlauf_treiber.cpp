// Without Qt's SQLite driver (a plugin a lab image may lack) the running test
// goes on, nothing is attempted, and the one message names the missing
// driver instead of promising to save later. A process of its own: the
// plugin folders are emptied before the first use of QtSql.

#include "aufgabe.h"
#include "aufzeichnung.h"
#include "historie.h"
#include "tksys.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

class TestTreiber : public QObject {
    Q_OBJECT
private slots:
    void ohneTreiber();
};

void TestTreiber::ohneTreiber()
{
    QTemporaryDir leer, daten;
    QCoreApplication::setLibraryPaths({leer.path()});
    QVERIFY(!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));

    const QString pfad = daten.filePath(QStringLiteral("verlauf.sqlite"));
    TCanvas bild{401, 353};
    Tksys ks{bild};
    Aufzeichnung aufz;
    QSignalSpy meldungen(&aufz, &Aufzeichnung::meldung);
    aufz.setzeHistorie(std::make_unique<Historie>(pfad));
    aufz.neuerTest(300);
    for (int n = 1; n <= 3; ++n) {
        Aufgabe a;
        a.frage = "Aufgabe";
        a.ergebnis = "y = x";
        aufz.erzeugt(1, {0, 3}, a, ks, 409, 257);
        aufz.gewertet(n, Wertung::Richtig, "y=x", ks);
    }
    aufz.testEnde();
    // the history is written on a thread of its own: its word comes later
    aufz.nachholen();
    QTRY_COMPARE(meldungen.count(), 1);
    QTest::qWait(50);
    QCOMPARE(meldungen.count(), 1);
    const QString text = meldungen.at(0).at(0).toString();
    QVERIFY2(text.contains(QStringLiteral("SQLite-Treiber")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("libqt6sql6-sqlite")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("gesperrt")), qPrintable(text));
    // The run keeps its own tests for the review.
    QCOMPARE(aufz.zuletzt()->uebungen.size(), std::size_t(3));
    QCOMPARE(aufz.alleTests().size(), std::size_t(1));
    QVERIFY(!QFileInfo::exists(pfad));
}

QTEST_GUILESS_MAIN(TestTreiber)
#include "test_verlauf_treiber.moc"
