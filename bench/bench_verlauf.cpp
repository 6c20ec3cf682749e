// The history's costs as the student and the teacher meet them:
// - what "OK" costs the window for the history (the exercise handed to the
//   writing thread), with the file free and with another program holding its
//   lock: the window must not wait for the file;
// - one transaction of the writing thread;
// - with 1 000, 10 000 and 100 000 exercises in the history (written through
//   the program's own path, Aufzeichnung, 25 exercises a test): the window
//   "Verlauf" filled, one test opened for the review, and the export;
// - the longest the window does not answer while another program holds the
//   lock of a history on a network folder (rollback journal, so readers wait
//   too) for 20 s (LINEARO_SPERRE_S): "Verlauf" opened, then a test opened
//   from it, measured by a timer pinging the event loop every millisecond.
// Files lie next to the build, not in /tmp, which may live in memory. The
// histories are made once and kept in bench_verlauf-daten (100 000
// exercises take a while); delete the folder to make them anew.

#include "aufgabe.h"
#include "aufzeichnung.h"
#include "canvas.h"
#include "csv.h"
#include "historie.h"
#include "tksys.h"
#include "tverlauf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

Uebung beispiel()
{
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
    return u;
}

// "OK" as the main window calls it: the exercise shown, then counted.
struct Sitzung {
    TCanvas bild{401, 353};
    Tksys ks{bild};
    Aufzeichnung aufz;
    Aufgabe aufgabe;
    int nummer = 0;

    explicit Sitzung(const QString& pfad)
    {
        aufz.setzeHistorie(std::make_unique<Historie>(pfad));
        aufz.nachholen();
        aufgabe.frage = beispiel().frage;
        aufgabe.ergebnis = "50/3";
    }
    void erzeugt(int typ) { aufz.erzeugt(typ, {typ - 1, 6, 2, 17, 3, 9}, aufgabe, ks, 409, 257); }
    void ok(Wertung w) { aufz.gewertet(++nummer, w, "50/3", ks); }
};

QString ordnerPfad()
{
    static QTemporaryDir ordner(QDir::currentPath() + QStringLiteral("/bench_verlauf-XXXXXX"));
    return ordner.path();
}

// A history of n exercises, made once.
QString historieMit(int n)
{
    const QString daten = QDir::current().absoluteFilePath(QStringLiteral("bench_verlauf-daten"));
    QDir().mkpath(daten);
    const QString pfad = QDir(daten).filePath(QStringLiteral("verlauf-%1.sqlite").arg(n));
    if (QFileInfo::exists(pfad))
        return pfad;
    Sitzung s(pfad);
    for (int i = 0; i < n; ++i) {
        if (i % 25 == 0) {
            s.aufz.neuerTest(300);
            s.nummer = 0;
        }
        s.erzeugt(1 + i % 10);
        s.ok(i % 3 ? Wertung::Richtig : Wertung::Falsch);
    }
    s.aufz.testEnde();
    if (!s.aufz.nachholen())
        qFatal("history not written");
    return pfad;
}

void groessen()
{
    QTest::addColumn<int>("n");
    for (int n : {1'000, 10'000, 100'000})
        QTest::addRow("%d", n) << n;
}

} // namespace

class BenchVerlauf : public QObject {
    Q_OBJECT
private slots:
    void ok_data();
    void ok();
    void uebungSchreiben();
    void uebersicht_data() { groessen(); }
    void uebersicht();
    void verlaufOeffnen_data() { groessen(); }
    void verlaufOeffnen();
    void verlaufGemalt_data() { groessen(); }
    void verlaufGemalt();
    void testOeffnen_data() { groessen(); }
    void testOeffnen();
    void exportieren_data() { groessen(); }
    void exportieren();
    void stillstandUnterSperre();
};

void BenchVerlauf::ok_data()
{
    QTest::addColumn<bool>("gesperrt");
    QTest::newRow("frei") << false;
    QTest::newRow("gesperrt") << true;
}

// The window's part of "OK" while the writing thread waits for the lock
// (a second each time) or writes.
void BenchVerlauf::ok()
{
    QFETCH(bool, gesperrt);
    const QString pfad = QDir(ordnerPfad()).filePath(QStringLiteral("ok-%1.sqlite").arg(gesperrt));
    const QString name = QStringLiteral("sperre");
    {
        Sitzung s(pfad);
        s.aufz.neuerTest(300);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        if (gesperrt)
            QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QBENCHMARK {
            s.erzeugt(10);
            s.ok(Wertung::Richtig);
        }
        if (gesperrt)
            QVERIFY(q.exec(QStringLiteral("COMMIT")));
    }
    QSqlDatabase::removeDatabase(name);
}

// One transaction on the writing thread (insert the exercise, update the
// test's score).
void BenchVerlauf::uebungSchreiben()
{
    Historie h(QDir(ordnerPfad()).filePath(QStringLiteral("schreiben.sqlite")));
    QVERIFY(h.oeffne());
    Testlauf t;
    t.beginn = QDateTime::currentDateTimeUtc();
    t.testdauer = 300;
    Uebung u = beispiel();
    int n = 0;
    QBENCHMARK {
        u.nummer = ++n;
        if (!h.schreibe(t, u))
            QFAIL("not written");
    }
}

// The summaries "Verlauf" shows, read from the file.
void BenchVerlauf::uebersicht()
{
    QFETCH(int, n);
    const QString pfad = historieMit(n);
    Aufzeichnung aufz;
    aufz.setzeHistorie(std::make_unique<Historie>(pfad));
    aufz.nachholen();
    std::vector<Testlauf> alle;
    QBENCHMARK {
        alle = aufz.alleTests();
    }
    QCOMPARE(int(alle.size()), n / 25);
}

// "Verlauf" from the first read of the file to the filled list and chart.
void BenchVerlauf::verlaufOeffnen()
{
    QFETCH(int, n);
    const QString pfad = historieMit(n);
    Aufzeichnung aufz;
    aufz.setzeHistorie(std::make_unique<Historie>(pfad));
    aufz.nachholen();
    TVerlauf v(aufz);
    QBENCHMARK {
        v.aktualisiere();
    }
    QCOMPARE(v.liste->model()->rowCount(), n / 25);
}

// What a student waits for: a new "Verlauf" window, from the first read of
// the file until list and chart are painted.
void BenchVerlauf::verlaufGemalt()
{
    QFETCH(int, n);
    const QString pfad = historieMit(n);
    QBENCHMARK {
        Aufzeichnung aufz;
        aufz.setzeHistorie(std::make_unique<Historie>(pfad));
        TVerlauf v(aufz);
        v.aktualisiere();
        v.grab();
        QCOMPARE(v.liste->model()->rowCount(), n / 25);
    }
}

// One test of the middle of the history opened for the review.
void BenchVerlauf::testOeffnen()
{
    QFETCH(int, n);
    const QString pfad = historieMit(n);
    Aufzeichnung aufz;
    aufz.setzeHistorie(std::make_unique<Historie>(pfad));
    const std::vector<Testlauf> alle = aufz.alleTests();
    const Testlauf& mitte = alle[alle.size() / 2];
    Testlauf t;
    QBENCHMARK {
        t = aufz.vollstaendig(mitte);
    }
    QCOMPARE(t.uebungen.size(), std::size_t(25));
}

void BenchVerlauf::exportieren()
{
    QFETCH(int, n);
    const QString pfad = historieMit(n);
    Aufzeichnung aufz;
    aufz.setzeHistorie(std::make_unique<Historie>(pfad));
    TVerlauf v(aufz);
    v.aktualisiere();
    const QString ziel = QDir(ordnerPfad()).filePath(QStringLiteral("export.csv"));
    QBENCHMARK {
        QVERIFY(v.exportiere(ziel));
    }
    QCOMPARE(QFileInfo(ziel).size() > n * 100, true);
}

// The longest gap between two pings of the event loop while f runs it.
class Puls {
public:
    Puls()
    {
        ping.setTimerType(Qt::PreciseTimer);
        ping.setInterval(1);
        QObject::connect(&ping, &QTimer::timeout, [this] {
            const qint64 luecke = uhr.restart();
            if (luecke > laengste) {
                laengste = luecke;
                wann = seit.elapsed();
            }
        });
    }
    void beginnen()
    {
        laengste = 0;
        uhr.start();
        seit.start();
        ping.start();
    }
    // Runs the event loop until bis() or for ms milliseconds.
    static void laufen(qint64 ms, const std::function<bool()>& bis = [] { return false; })
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !bis())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    qint64 laengste = 0;
    qint64 wann = 0;   // ms after beginnen() the longest gap ended

private:
    QTimer ping;
    QElapsedTimer uhr;
    QElapsedTimer seit;
};

void BenchVerlauf::stillstandUnterSperre()
{
    const int sekunden = qEnvironmentVariableIsSet("LINEARO_SPERRE_S") ? qEnvironmentVariableIntValue("LINEARO_SPERRE_S") : 20;
    // A copy in the rollback journal, as on a network folder.
    const QString pfad = QDir(ordnerPfad()).filePath(QStringLiteral("netz.sqlite"));
    QFile::remove(pfad);
    QVERIFY(QFile::copy(historieMit(1'000), pfad));
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    const QString name = QStringLiteral("sperre");
    qint64 verlauf = 0, test = 0, leer = 0;
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(pfad);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode = DELETE")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("delete"));
        }
        Aufzeichnung aufz;
        auto h = std::make_unique<Historie>(pfad);
        h->dateisystem = [](const QString&) { return std::optional<unsigned long>(0x6969); };
        aufz.setzeHistorie(std::move(h));
        QVERIFY(aufz.nachholen());
        TVerlauf v(aufz);
        v.show();
        bool geoeffnet = false;
        connect(&v, &TVerlauf::oeffnen, &v, [&geoeffnet] { geoeffnet = true; });
        QSqlQuery q(QSqlDatabase::database(name));
        Puls puls;
        // The window's first picture costs the same with the file free.
        Puls::laufen(300);

        // The same loop with nothing to do: what the machine itself costs
        // (other programs, the scheduler), to tell it from the window's.
        puls.beginnen();
        Puls::laufen(sekunden * 1000);
        leer = puls.laengste;

        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        puls.beginnen();
        QBENCHMARK_ONCE {
            v.aktualisiere();
            Puls::laufen(sekunden * 1000);
            QVERIFY(q.exec(QStringLiteral("COMMIT")));
            Puls::laufen(5000, [&v] { return v.liste->model()->rowCount() > 0; });
        }
        verlauf = puls.laengste;
        qInfo("Verlauf: longest gap %lld ms, ending %lld ms after the opening", puls.laengste, puls.wann);
        QCOMPARE(v.liste->model()->rowCount(), 40);

        v.liste->setCurrentIndex(v.liste->model()->index(20, 0));
        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        puls.beginnen();
        v.bt_oeffnen->click();
        Puls::laufen(sekunden * 1000);
        QVERIFY(!geoeffnet);
        QVERIFY(q.exec(QStringLiteral("COMMIT")));
        Puls::laufen(5000, [&geoeffnet] { return geoeffnet; });
        test = puls.laengste;
        qInfo("test: longest gap %lld ms, ending %lld ms after the click", puls.laengste, puls.wann);
        QVERIFY(geoeffnet);
    }
    QSqlDatabase::removeDatabase(name);
    qInfo("longest stall under a %d-s lock: Verlauf %lld ms, a test opened %lld ms; idle loop %lld ms",
          sekunden, verlauf, test, leer);
    if (leer >= 25)
        QSKIP("the machine itself stalls the idle loop 25 ms or more: too busy to judge");
    QVERIFY2(std::max(verlauf, test) < 50, "the window stalled 50 ms or more");
}

QTEST_MAIN(BenchVerlauf)
#include "bench_verlauf.moc"
