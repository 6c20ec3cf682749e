// The choice of exercises in a test from a code, driven through the model
// with stand-in generators: each exercise's draws depend on the code and its
// number alone.

#include "ablauf.h"
#include "codewahl.h"

#include <QtTest>

#include <set>
#include <vector>

namespace {

// Draws as often as the type says, and once more for each extra draw given
// for that exercise: a generator that draws a varying number of times.
struct Zaehlaufgaben : Aufgabenerzeuger {
    explicit Zaehlaufgaben(Aufgabe& a) : a(a) {}
    void erzeuge(int typ, Zufallsquelle& z) override
    {
        ++nummer;
        const int anzahl = typ + (nummer == mehrBei ? 20 : 0);
        a.frage.clear();
        for (int k = 0; k < anzahl; ++k)
        {
            a.frage += std::to_string(z.Random(100));
            a.frage += ' ';
        }
        a.ergebnis = std::string(1, '1');
        a.zahlfrage = true;
    }
    Aufgabe& a;
    int nummer = 0;
    int mehrBei = 0;
};

struct Ohneuhr : Uhr {
    void stelle(int) override {}
    void starte() override {}
    void halte() override {}
};

// Keeps each exercise's draws, the type's first.
struct Zugschrift : Mitschrift {
    void neuerTest(int) override {}
    void erzeugt(int typ, std::vector<int> z) override
    {
        z.insert(z.begin(), typ * 1000);
        zuege.push_back(std::move(z));
    }
    void gewertet(int, Wertung) override {}
    void testEnde() override {}
    std::vector<std::vector<int>> zuege;
};

struct Lauf {
    Aufgabe aufgabe;
    Zeitbalken zeit;
    Zaehlaufgaben aufgaben{aufgabe};
    Ohneuhr uhr;
    Zugschrift schrift;
    Ablauf ablauf;

    explicit Lauf(Aufgabenwahl& wahl) : ablauf(aufgabe, wahl, zeit, aufgaben, uhr, schrift)
    {
        ablauf.fragentypen({false, true, false, true, false, true, false, false, false, true, true});
        ablauf.neuerTest();
    }
    // Exercises 1 .. anzahl, each answered right except `auslassen`, which
    // is skipped; exercise `mehrBei` draws more than usual.
    void spiele(int anzahl, int auslassen = 0, int mehrBei = 0)
    {
        aufgaben.mehrBei = mehrBei;
        for (int n = 1; n <= anzahl; ++n) {
            ablauf.weiter();
            if (n != auslassen)
                ablauf.ok("1", false);
        }
    }
};

Testcode code(bool eigene)
{
    Testcode c;
    c.typen = {false, true, false, true, false, true, false, false, false, true, true};
    c.eigeneZahlen = eigene;
    c.saat = 0x5'1234'abcdu;
    return c;
}

} // namespace

class TstCodewahl : public QObject {
    Q_OBJECT

private slots:
    // Skipping exercise 3, even when it drew far more than usual, leaves
    // exercise 4 as it was. One source for the whole test, the same
    // generator, does not: the check can tell.
    void auslassenAendertFolgendeNicht()
    {
        Codewahl wahlA(code(false)), wahlB(code(false));
        Lauf a(wahlA), b(wahlB);
        a.spiele(6);
        b.spiele(6, 3, 3);
        QCOMPARE(b.ablauf.richtig, 5);
        QVERIFY(a.schrift.zuege[2] != b.schrift.zuege[2]);
        for (int n : {1, 2, 4, 5, 6})
            QCOMPARE(b.schrift.zuege[std::size_t(n - 1)], a.schrift.zuege[std::size_t(n - 1)]);

        Pcgzufall einsA(code(false).saat), einsB(code(false).saat);
        Gleichwahl gleichA(&einsA), gleichB(&einsB);
        Lauf c(gleichA), d(gleichB);
        c.spiele(4);
        d.spiele(4, 3, 3);
        QVERIFY(c.schrift.zuege[3] != d.schrift.zuege[3]);
    }

    // Exercise n draws from pcg32 seeded with its own seed, type first.
    void aufgabeZiehtAusIhrerSaat()
    {
        Codewahl wahl(code(false));
        QVERIFY(!wahl.letzteSaat());
        Lauf a(wahl);
        a.spiele(5);
        // the seed recorded with the exercise just made
        QCOMPARE(wahl.letzteSaat(), std::optional<std::uint64_t>(wahl.saat(5)));
        const Typliste& typen = a.ablauf.typen;
        for (int n = 1; n <= 5; ++n) {
            Pcgzufall z(wahl.saat(n));
            const int typzug = z.Random(a.ablauf.typanzahl);
            const int typ = typen[std::size_t(1 + typzug)];
            std::vector<int> erwartet{typ * 1000, typzug};
            for (int k = 0; k < typ; ++k)
                erwartet.push_back(z.Random(100));
            QCOMPARE(a.schrift.zuege[std::size_t(n - 1)], erwartet);
        }
    }

    // The same code, in another model or after "Neuer Test", gives the same
    // test; so does the same student seed.
    void gleicherCodeGleicheFolge_data()
    {
        QTest::addColumn<bool>("eigene");
        QTest::newRow("Gleiche Aufgaben") << false;
        QTest::newRow("Eigene Zahlen") << true;
    }
    void gleicherCodeGleicheFolge()
    {
        QFETCH(bool, eigene);
        Codewahl wahlA(code(eigene), 77), wahlB(code(eigene), 77);
        Lauf a(wahlA), b(wahlB);
        a.spiele(12);
        b.spiele(12);
        QCOMPARE(b.schrift.zuege, a.schrift.zuege);
        const auto erste = a.schrift.zuege;
        a.schrift.zuege.clear();
        a.ablauf.neuerTest();
        a.spiele(12);
        QCOMPARE(a.schrift.zuege, erste);
    }

    // With "Eigene Zahlen" two students differ on most exercises; without,
    // the student seed plays no part.
    void schuelerSaat()
    {
        Codewahl eins(code(true), 1), zwei(code(true), 2);
        Codewahl gleichEins(code(false), 1), gleichZwei(code(false), 2);
        int gleich = 0;
        for (int n = 1; n <= 40; ++n) {
            gleich += eins.saat(n) == zwei.saat(n);
            QCOMPARE(gleichEins.saat(n), gleichZwei.saat(n));
        }
        QCOMPARE(gleich, 0);

        Lauf a(eins), b(zwei);
        a.spiele(20);
        b.spiele(20);
        int gleicheAufgaben = 0;
        for (std::size_t i = 0; i < 20; ++i)
            gleicheAufgaben += a.schrift.zuege[i] == b.schrift.zuege[i];
        QVERIFY2(gleicheAufgaben <= 3, qPrintable(QString::number(gleicheAufgaben)));
    }

    // With "Eigene Zahlen" exercise n has one type for the whole class,
    // whatever the types enabled: for every set of types, 30 students agree
    // at each number with "Gleiche Aufgaben" of that code's seed, and their
    // numbers' seeds differ.
    void eigeneZahlenGleicherTyp()
    {
        int verschiedeneSaaten = 0, vergleiche = 0;
        for (unsigned bits = 1; bits < 1024; ++bits) {
            Testcode c;
            for (int t = 1; t <= 10; ++t)
                c.typen[std::size_t(t)] = bits >> (t - 1) & 1;
            c.saat = 0x3'5eed'c0deu + bits;
            c.eigeneZahlen = false;
            std::vector<int> erwartet;
            for (int n = 1; n <= 12; ++n)
                erwartet.push_back(codeaufgabe(c, 0, n).typ);
            c.eigeneZahlen = true;
            for (std::uint64_t s = 0; s < 30; ++s) {
                const std::uint64_t schueler = splitmix64(0x5c1, s);
                for (int n = 1; n <= 12; ++n) {
                    const Codeaufgabe a = codeaufgabe(c, schueler, n);
                    if (a.typ != erwartet[std::size_t(n - 1)] || !c.typen[std::size_t(a.typ)])
                        QFAIL(qPrintable(QStringLiteral("Typen %1, Schüler %2, Aufgabe %3: Typ %4 statt %5")
                                             .arg(bits).arg(s).arg(n).arg(a.typ).arg(erwartet[std::size_t(n - 1)])));
                    ++vergleiche;
                    verschiedeneSaaten += a.saat != codeaufgabe(c, splitmix64(0x5c1, s + 1), n).saat;
                }
            }
        }
        QCOMPARE(verschiedeneSaaten, vergleiche);
    }

    // The types at the numbers are not all alike: with ten types, twelve
    // exercises of one code show several of them.
    void typenWechseln()
    {
        Testcode c = code(true);
        c.typen.fill(true);
        std::set<int> typen;
        for (int n = 1; n <= 12; ++n)
            typen.insert(codeaufgabe(c, 99, n).typ);
        QVERIFY2(typen.size() >= 4, qPrintable(QString::number(typen.size())));
    }

    // codeaufgabe gives what the test made of each exercise: its type, its
    // recorded seed and the generator's draws; the recorded seed alone,
    // with one draw for the type skipped, gives those draws too.
    void codeaufgabeWieImTest_data()
    {
        QTest::addColumn<bool>("eigene");
        QTest::addColumn<quint64>("schueler");
        QTest::newRow("Gleiche Aufgaben") << false << quint64(0);
        QTest::newRow("Eigene Zahlen, Schüler 1") << true << quint64(1);
        QTest::newRow("Eigene Zahlen, Schüler 2^63") << true << (quint64(1) << 63);
    }
    void codeaufgabeWieImTest()
    {
        QFETCH(bool, eigene);
        QFETCH(quint64, schueler);
        Codewahl wahl(code(eigene), schueler);
        Lauf lauf(wahl);
        lauf.spiele(15, 4, 6);
        for (int n = 1; n <= 15; ++n) {
            const std::vector<int>& zuege = lauf.schrift.zuege[std::size_t(n - 1)];
            Codeaufgabe a = codeaufgabe(code(eigene), schueler, n);
            QCOMPARE(a.typ * 1000, zuege[0]);
            QCOMPARE(a.saat, wahl.saat(n));
            Pcgzufall ausSaat(a.saat);
            ausSaat.Random(lauf.ablauf.typanzahl);
            for (std::size_t k = 2; k < zuege.size(); ++k) {
                QCOMPARE(a.zufall.Random(100), zuege[k]);
                QCOMPARE(ausSaat.Random(100), zuege[k]);
            }
        }
    }
};

QTEST_APPLESS_MAIN(TstCodewahl)
#include "test_codewahl.moc"
