// Reading a class's hand-ins into the class evaluation, re-grading included:
// 30 files (one class) and 2 000 (a whole year group), each a 10-minute code
// test of 25 real exercises with right, wrong, skipped and drawn answers.
// With "Gleiche Aufgaben" each exercise is made once for all; with "Eigene
// Zahlen" every student's are their own. And the window "Klassenauswertung"
// from opening on 2 000 to its filled table.

#include "../tests/abgabe/codetest.h"
#include "klasse.h"
#include "tklassenauswertung.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QtConcurrent/QtConcurrentMap>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

#include <sys/resource.h>

class BenchAbgabe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void laden_data();
    void laden();
    void fenster_data();
    void fenster();

private:
    QTemporaryDir dir;
};

namespace {

QString ordnerName(int anzahl, bool eigene)
{
    return QStringLiteral("%1-%2").arg(anzahl).arg(eigene ? "eigene" : "gleiche");
}

} // namespace

void BenchAbgabe::initTestCase()
{
    QElapsedTimer uhr;
    uhr.start();
    for (bool eigene : {false, true})
        for (int anzahl : {30, 2000}) {
            const QString ordner = dir.filePath(ordnerName(anzahl, eigene));
            const Testcode code = beispielcode(eigene);
            std::vector<int> schueler(std::size_t(anzahl), 0);
            for (int i = 0; i < anzahl; ++i)
                schueler[std::size_t(i)] = i;
            std::atomic<int> fehler{0};
            QtConcurrent::blockingMap(schueler, [&](int i) {
                Pcgzufall z(std::uint64_t(anzahl) * 10000 + std::uint64_t(i) + eigene);
                const QDateTime beginn = QDateTime(QDate(2026, 12, 17), QTime(8, 0), Qt::UTC).addSecs(i);
                const Testlauf t = codetestSpielen(code, 7000 + std::uint64_t(i), "Schüler " + std::to_string(i),
                                                   "7" + std::string(1, char('a' + i % 8)), beginn, 25,
                                                   30 + i % 60, z);
                if (abgabeSchreiben(ordner, abgabeVon(t)).isEmpty())
                    ++fehler;
            });
            QCOMPARE(fehler.load(), 0);
        }
    qInfo("Dateien erzeugt in %lld ms", qlonglong(uhr.elapsed()));
}

void BenchAbgabe::laden_data()
{
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<bool>("eigene");
    for (bool eigene : {false, true})
        for (int anzahl : {30, 2000})
            QTest::addRow("%d Dateien, %s", anzahl, eigene ? "Eigene Zahlen" : "Gleiche Aufgaben") << anzahl
                                                                                                   << eigene;
}

void BenchAbgabe::laden()
{
    QFETCH(int, anzahl);
    QFETCH(bool, eigene);
    const QString ordner = dir.filePath(ordnerName(anzahl, eigene));
    Klassenauswertung k;
    // The processor time beside the wall time: on a shared machine the wall
    // time depends on what else runs.
    rusage vorher{}, nachher{};
    getrusage(RUSAGE_SELF, &vorher);
    int laeufe = 0;
    QBENCHMARK {
        k = klasseAuswerten(abgabedateien(ordner));
        ++laeufe;
    }
    getrusage(RUSAGE_SELF, &nachher);
    const auto ms = [](const timeval& a, const timeval& b) {
        return (b.tv_sec - a.tv_sec) * 1000.0 + (b.tv_usec - a.tv_usec) / 1000.0;
    };
    qInfo("Prozessorzeit je Lauf: %.0f ms Benutzer, %.0f ms System",
          ms(vorher.ru_utime, nachher.ru_utime) / laeufe, ms(vorher.ru_stime, nachher.ru_stime) / laeufe);
    QCOMPARE(int(k.zeilen.size()), anzahl);
    QCOMPARE(k.gezaehlt(), anzahl);
    QVERIFY(k.abgelehnt.empty());
    QCOMPARE(k.spalten, 25);
}

void BenchAbgabe::fenster_data()
{
    QTest::addColumn<bool>("eigene");
    QTest::newRow("2000 Dateien, Gleiche Aufgaben") << false;
    QTest::newRow("2000 Dateien, Eigene Zahlen") << true;
}

// The teacher's wait: the window "Klassenauswertung" opened on the folder of
// 2 000, read, re-graded, its table filled and the rows in view painted.
// Without a display run it with QT_QPA_PLATFORM=offscreen.
void BenchAbgabe::fenster()
{
    QFETCH(bool, eigene);
    const QString ordner = dir.filePath(ordnerName(2000, eigene));
    int zeilen = 0, gezaehlt = 0;
    QBENCHMARK {
        TKlassenauswertung f;
        f.show();
        f.lade(abgabedateien(ordner));
        QApplication::processEvents();
        f.tabelle->viewport()->repaint();
        zeilen = f.tabelle->model()->rowCount();
        gezaehlt = f.auswertung().gezaehlt();
    }
    QCOMPARE(zeilen, 2000);
    QCOMPARE(gezaehlt, 2000);
}

QTEST_MAIN(BenchAbgabe)
#include "bench_abgabe.moc"
