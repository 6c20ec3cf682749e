// A class hands in at once into one folder: two students named "Jonas
// Müller" in 8b who started in the same second, names that make the same
// file name, one student whose stick is full and who then hands in to the
// folder, one who hands in twice. The class evaluation then reads every
// hand-in that was reported as written, and nothing else.

#include "abgabe/uebungen.h"
#include "dateisystem.h"
#include "klasse.h"

#include <QtTest>

#include <set>
#include <thread>

namespace {

struct Schueler {
    const char* name;
    const char* klasse;
    int ms;   // start after 10:00:00
};

Testlauf test(const Schueler& s, std::uint64_t saat)
{
    Testlauf t;
    t.code = "7KQ4-M2XD-R5TB";
    t.schueler = s.name;
    t.klasse = s.klasse;
    t.beginn = QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC).addMSecs(s.ms);
    t.testdauer = 300;
    t.dauer = 300;
    for (int n = 1; n <= 4; ++n) {
        Uebung u = erzeugt(1 + (n * 3) % 10, n, saat * 100 + std::uint64_t(n));
        u.antwort = n % 2 ? u.ergebnis : "y = x";
        u.wertung = n % 2 ? Wertung::Richtig : Wertung::Falsch;
        t.uebungen.push_back(u);
    }
    return t;
}

} // namespace

class TestAbgabeKlassenlauf : public QObject {
    Q_OBJECT
private slots:
    void klasseGibtAb();
};

void TestAbgabeKlassenlauf::klasseGibtAb()
{
    QTemporaryDir ordner;
    const std::vector<Schueler> klasse{
        {"Jonas Müller", "8b", 120},  {"Jonas Müller", "8b", 480},  {"jonas müller", "8b", 480},
        {"Jonas-Müller", "8b", 700},  {"Jonas  Müller", "8b", 900}, {"Lea Schmidt", "8a", 2000},
        {"Ömer Yılmaz", "8b", 2500},  {"Anna", "8b", 3000},         {"Anna", "8a", 3000},
    };
    std::vector<Testlauf> tests;
    for (std::size_t i = 0; i < klasse.size(); ++i)
        tests.push_back(test(klasse[i], 1 + i));

    // all at once, as in a lab at the bell
    std::vector<Abgabeschrift> schriften(tests.size());
    std::vector<std::thread> faeden;
    for (std::size_t i = 0; i < tests.size(); ++i)
        faeden.emplace_back([&, i] { schriften[i] = abgabeAblegen(ordner.path(), abgabeVon(tests[i])); });
    for (std::thread& f : faeden)
        f.join();
    std::set<QString> geschrieben;
    for (const Abgabeschrift& s : schriften) {
        QVERIFY2(!s.pfad.isEmpty(), qPrintable(s.fehler));
        geschrieben.insert(s.pfad);
    }
    QCOMPARE(geschrieben.size(), tests.size());

    // Lea hands in the same test again without replacing: still one file.
    const Abgabeschrift nochmal = abgabeAblegen(ordner.path(), abgabeVon(tests[5]));
    QCOMPARE(nochmal.vorhanden, schriften[5].pfad);

    // Mia's stick is full: she is told, nothing is left there, and she
    // hands in to the class folder afterwards.
    const Testlauf mia = test({"Mia Wolf", "8b", 4000}, 99);
    {
        KleinesDateisystem stick(256 * 1024);
        if (stick.ok()) {
            QVERIFY(stick.fuellen());
            const Abgabeschrift s = abgabeAblegen(stick.pfad(), abgabeVon(mia));
            QVERIFY(s.pfad.isEmpty());
            QVERIFY2(s.fehler.contains(QString::fromUtf8("nicht vollständig geschrieben")), qPrintable(s.fehler));
            QCOMPARE(QDir(stick.pfad()).entryList(QDir::Files), QStringList{QStringLiteral("fueller")});
        } else {
            qInfo("%s", qPrintable(stick.skipgrund()));
        }
    }
    const Abgabeschrift s = abgabeAblegen(ordner.path(), abgabeVon(mia));
    QVERIFY2(!s.pfad.isEmpty(), qPrintable(s.fehler));
    geschrieben.insert(s.pfad);

    std::vector<Abgelehnt> aus;
    const QStringList dateien = abgabedateien(ordner.path(), aus);
    QVERIFY(aus.empty());
    QCOMPARE(std::set<QString>(dateien.begin(), dateien.end()), geschrieben);
    const Klassenauswertung k = klasseAuswerten(dateien);
    QVERIFY(k.abgelehnt.empty());
    QVERIFY(k.andereCodes.empty());
    // every hand-in read, whether the evaluation counts it as a row or
    // as a second file of a name
    std::multiset<QString> gelesen;
    for (const Klassenzeile& z : k.zeilen)
        gelesen.insert(z.abgabe.datei);
    for (const Doppelt& d : k.doppelt)
        gelesen.insert(d.verworfen);
    QCOMPARE(std::set<QString>(gelesen.begin(), gelesen.end()), geschrieben);
    QCOMPARE(gelesen.size(), geschrieben.size());
    // and each file is the test reported for it
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const Abgabelesung l = abgabeLesenDatei(schriften[i].pfad);
        QVERIFY2(l.abgabe, qPrintable(l.grund));
        QVERIFY(selberTest(l.abgabe->test, tests[i]));
        QCOMPARE(l.abgabe->test.uebungen[0].saat, tests[i].uebungen[0].saat);
    }
}

QTEST_MAIN(TestAbgabeKlassenlauf)
#include "test_abgabe_klassenlauf.moc"
