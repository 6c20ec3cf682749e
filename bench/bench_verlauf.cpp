// Writing one counted exercise to the history runs on every "OK": the time
// of one transaction (insert the exercise, update the test's score) on a
// history file in a temporary folder on the same disk as the user's data.

#include "historie.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class BenchVerlauf : public QObject {
    Q_OBJECT
private slots:
    void uebungSchreiben();
};

void BenchVerlauf::uebungSchreiben()
{
    // Next to the build, not in /tmp, which may live in memory.
    QTemporaryDir ordner(QDir::currentPath() + QStringLiteral("/bench_verlauf-XXXXXX"));
    QVERIFY(ordner.isValid());
    Historie h(ordner.filePath(QStringLiteral("verlauf.sqlite")));
    QVERIFY(h.oeffne());

    Testlauf t;
    t.beginn = QDateTime::currentDateTimeUtc();
    t.testdauer = 300;
    Uebung u;
    u.typ = 10;
    u.zuege = {4, 6, 2, 17, 3, 9, 1, 0, 12, 5, 8, 2, 3};
    u.frage = "Eine Kerze ist 25 cm lang und brennt in jeder Stunde um 1,5 cm ab. Nach wie vielen "
              "Stunden ist sie ganz abgebrannt?";
    u.antwort = "50/3";
    u.ergebnis = "50/3";
    u.wertung = Wertung::Richtig;
    u.sekunden = 23.4;
    u.bildbreite = 401;
    u.bildhoehe = 353;
    u.blattbreite = 409;
    u.blatthoehe = 257;
    int n = 0;
    QBENCHMARK {
        u.nummer = ++n;
        t.uebungen.push_back(u);
        if (!h.schreibe(t, t.uebungen.size() - 1))
            QFAIL("not written");
    }
}

QTEST_MAIN(BenchVerlauf)
#include "bench_verlauf.moc"
