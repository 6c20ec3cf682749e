// Reading a class's hand-ins into the class evaluation: 30 files (one class)
// and 2 000 (a whole year group), each a 10-minute test of 25 exercises; and
// the window "Klassenauswertung" from opening to its filled table. Run with
// QT_QPA_PLATFORM=offscreen where there is no display.

#include "klasse.h"
#include "tklassenauswertung.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

class BenchAbgabe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void laden_data();
    void laden();
    void fenster();

private:
    QTemporaryDir dir;
};

void BenchAbgabe::initTestCase()
{
    for (int anzahl : {30, 2000}) {
        const QString ordner = dir.filePath(QString::number(anzahl));
        for (int i = 0; i < anzahl; ++i) {
            Testlauf t;
            t.code = "7KQ4-M2XD-R5TB";
            t.schueler = "Schüler " + std::to_string(i);
            t.klasse = "7" + std::string(1, char('a' + i % 8));
            t.beginn = QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC).addSecs(i);
            t.testdauer = 600;
            t.dauer = 600;
            for (int n = 1; n <= 25; ++n) {
                Uebung u;
                u.nummer = n;
                u.typ = 1 + n % 10;
                u.saat = 0x9E3779B97F4A7C15ULL * std::uint64_t(n);
                u.zuege = {u.typ - 1, 2, 4, 1, 7, 3, 5, 0, 6};
                u.frage = "Bestimme die Gleichung der Geraden, die durch die Punkte (2|3) und (-1|5) geht.";
                u.antwort = (i + n) % 3 ? "y = -2/3x + 13/3" : "y = 2x";
                u.ergebnis = "y = -2/3x + 13/3";
                u.wertung = (i + n) % 3 ? Wertung::Richtig : Wertung::Falsch;
                u.sekunden = 20.5;
                u.bildbreite = 401;
                u.bildhoehe = 353;
                t.uebungen.push_back(u);
            }
            QVERIFY(!abgabeSchreiben(ordner, abgabeVon(t)).isEmpty());
        }
    }
}

void BenchAbgabe::laden_data()
{
    QTest::addColumn<int>("anzahl");
    QTest::newRow("30 Dateien") << 30;
    QTest::newRow("2000 Dateien") << 2000;
}

void BenchAbgabe::laden()
{
    QFETCH(int, anzahl);
    const QString ordner = dir.filePath(QString::number(anzahl));
    Klassenauswertung k;
    QBENCHMARK {
        k = klasseAuswerten(abgabedateien(ordner));
    }
    QCOMPARE(int(k.zeilen.size()), anzahl);
    QVERIFY(k.abgelehnt.empty());
}

// The teacher's wait: the window opened on the folder of 2 000, read,
// re-graded, its table filled and the rows in view painted.
void BenchAbgabe::fenster()
{
    const QString ordner = dir.filePath(QStringLiteral("2000"));
    int zeilen = 0;
    QBENCHMARK {
        TKlassenauswertung f;
        f.show();
        f.lade(abgabedateien(ordner));
        QApplication::processEvents();
        f.tabelle->viewport()->repaint();
        zeilen = f.tabelle->model()->rowCount();
    }
    QCOMPARE(zeilen, 2000);
}

QTEST_MAIN(BenchAbgabe)
#include "bench_abgabe.moc"
