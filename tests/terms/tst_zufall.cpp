// The random sources and the symmetric random whole number.

#include "terms.h"
#include "zufall.h"

#include <QtTest>

#include <map>
#include <vector>

class TstZufall : public QObject {
    Q_OBJECT

private slots:
    void uhrzufallGrenzeNull()
    {
        // For bounds 0, negative and 1, 0 is the only result allowed.
        Uhrzufall z(1);
        for (int k = 0; k < 100; ++k) {
            QCOMPARE(z.Random(0), 0);
            QCOMPARE(z.Random(-5), 0);
            QCOMPARE(z.Random(1), 0);
        }
    }

    void uhrzufallTrifftJedenWert_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("uhr");
        QTest::newRow("2") << 2 << false;
        QTest::newRow("7") << 7 << false;
        QTest::newRow("100") << 100 << false;
        QTest::newRow("11 mit Uhr") << 11 << true;
    }
    void uhrzufallTrifftJedenWert()
    {
        QFETCH(int, n);
        QFETCH(bool, uhr);
        // The last row uses the default-constructed source instead of the fixed seed.
        Uhrzufall fest(20261216);
        Uhrzufall ausUhr;
        // Both sources are used through the Zufallsquelle base class, so Random is reached through
        // the shared interface.
        Zufallsquelle& z = uhr ? static_cast<Zufallsquelle&>(ausUhr) : fest;
        std::vector<int> anzahl(static_cast<std::size_t>(n), 0);
        // This gives 200 draws per possible value.
        const int zuege = 200 * n;
        for (int k = 0; k < zuege; ++k) {
            const int w = z.Random(n);
            QVERIFY2(w >= 0 && w < n, qPrintable(QString::number(w)));
            ++anzahl[static_cast<std::size_t>(w)];
        }
        // 200 expected per value; 100 is more than seven standard deviations off.
        for (int w = 0; w < n; ++w)
            QVERIFY2(anzahl[static_cast<std::size_t>(w)] > 100, qPrintable(QString::number(w)));
    }

    void uhrzufallMitSaatWiederholbar()
    {
        Uhrzufall a(99), b(99);
        for (int k = 0; k < 50; ++k)
            QCOMPARE(a.Random(1000), b.Random(1000));
    }

    void skriptzufallGibtWerteDerReiheNach()
    {
        // The script's values are handed out in order, and dazu appends to it. rest counts the
        // values not yet drawn, and grenzen records each bound passed to Random.
        Skriptzufall z{3, 0, 4};
        z.dazu({1});
        QCOMPARE(z.rest(), std::size_t(4));
        QCOMPARE(z.Random(4), 3);
        QCOMPARE(z.Random(0), 0);
        QCOMPARE(z.Random(5), 4);
        QCOMPARE(z.Random(2), 1);
        QVERIFY(!z.fehler());
        QCOMPARE(z.rest(), std::size_t(0));
        QCOMPARE(z.grenzen(), (std::vector<int>{4, 0, 5, 2}));
    }

    void skriptzufallMeldetWertUeberGrenze_data()
    {
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("grenze");
        QTest::newRow("gleich der Grenze") << 5 << 5;
        QTest::newRow("über der Grenze") << 9 << 3;
        QTest::newRow("negativ") << -1 << 3;
        QTest::newRow("nicht 0 bei Grenze 0") << 1 << 0;
    }
    void skriptzufallMeldetWertUeberGrenze()
    {
        QFETCH(int, wert);
        QFETCH(int, grenze);
        // The first draw (0 below bound 1) is valid. The second is the faulty one and is still
        // returned as scripted. The third (2 with bound 1) is faulty too, but the report keeps
        // naming draw 2.
        Skriptzufall z{0, wert, 2};
        z.Random(1);
        QVERIFY(!z.fehler());
        QCOMPARE(z.Random(grenze), wert);
        QVERIFY(z.fehler());
        QVERIFY2(QString::fromStdString(z.fehlerText()).contains("Zug 2"), z.fehlerText().c_str());
        // the first fault is the one reported
        z.Random(1);
        QVERIFY2(QString::fromStdString(z.fehlerText()).contains("Zug 2"), z.fehlerText().c_str());
    }

    void skriptzufallMeldetErschoepftesSkript()
    {
        // Once the script is used up, Random returns 0 and sets the fault, but still records the
        // bound it was asked for.
        Skriptzufall z{1};
        QCOMPARE(z.Random(2), 1);
        QVERIFY(!z.fehler());
        QCOMPARE(z.Random(7), 0);
        QVERIFY(z.fehler());
        QVERIFY2(QString::fromStdString(z.fehlerText()).contains(QStringLiteral("erschöpft")),
                 z.fehlerText().c_str());
        QCOMPARE(z.grenzen(), (std::vector<int>{2, 7}));
        QCOMPARE(z.rest(), std::size_t(0));
    }

    void zufallZahlZieht2aPlus1()
    {
        // zufallZahl(z, 5) asks for bound 2·5+1 = 11 and subtracts 5: 0 gives −5, 10 gives 5 and 5
        // gives 0. With 0 the bound is 1, so the only result is 0.
        Skriptzufall z{0, 10, 5, 0};
        QCOMPARE(zufallZahl(z, 5), -5);
        QCOMPARE(zufallZahl(z, 5), 5);
        QCOMPARE(zufallZahl(z, 5), 0);
        QCOMPARE(zufallZahl(z, 0), 0);
        QVERIFY2(!z.fehler(), z.fehlerText().c_str());
        QCOMPARE(z.rest(), std::size_t(0));
        QCOMPARE(z.grenzen(), (std::vector<int>{11, 11, 11, 1}));
    }

    void zufallZahlTrifftJedenWertGleichOft()
    {
        Uhrzufall z(7);
        std::map<int, int> anzahl;
        // 11000 draws over 11 values give 1000 expected each, with standard deviation
        // √(11000·1/11·10/11) ≈ 30. The limits of ±150 are about five deviations.
        for (int k = 0; k < 11000; ++k) {
            const int w = zufallZahl(z, 5);
            QVERIFY(w >= -5 && w <= 5);
            ++anzahl[w];
        }
        QCOMPARE(anzahl.size(), std::size_t(11));
        // 1000 expected per value, standard deviation about 30.
        for (const auto& [w, n] : anzahl)
            QVERIFY2(n > 850 && n < 1150, qPrintable(QString("%1: %2").arg(w).arg(n)));
    }

    // The first outputs of pcg32-demo in the pcg-c-basic package (seed 42,
    // sequence 54), as published with the generator; a short script that
    // follows the published definition gives the same values.
    void pcgFolgtDerVeroeffentlichung()
    {
        // The second argument selects the stream. naechste returns the raw 32-bit output, not a
        // bounded value.
        Pcgzufall z(42, 54);
        const std::uint32_t erwartet[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                          0x83d2f293, 0xbfa4784b, 0xcbed606e};
        for (std::uint32_t e : erwartet)
            QCOMPARE(z.naechste(), e);
    }

    // The reference outputs of SplitMix64 for seed 1234567 (Vigna's
    // splitmix64.c, as used to seed the xoshiro generators).
    void splitmixFolgtDerVeroeffentlichung()
    {
        const std::uint64_t erwartet[] = {6457827717110365317u, 3203168211198807973u,
                                          9817491932198370423u, 4593380528125082431u,
                                          16408922859458223821u};
        // The second argument is the 1-based position in the output sequence for the given seed.
        for (std::uint64_t n = 1; n <= 5; ++n)
            QCOMPARE(splitmix64(1234567, n), erwartet[n - 1]);
    }

    void pcgGrenzeNull()
    {
        // A bound of 0 or below yields 0, as with Uhrzufall.
        Pcgzufall z(7);
        for (int k = 0; k < 100; ++k) {
            QCOMPARE(z.Random(0), 0);
            QCOMPARE(z.Random(-3), 0);
            QCOMPARE(z.Random(1), 0);
        }
    }

    // Every value in range and the counts close to even: chi-square below
    // its 99.9 % quantile for the fixed seed. Counting the large bound by its
    // remainder mod 3 shows a missing rejection: without it, 2^32 / n = 8/3
    // gives every third value only two of eight chances.
    void pcgGleichverteilt_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("klassen");
        QTest::addColumn<double>("schranke");
        // Each limit is the 99.9 % chi-square quantile for klassen − 1 degrees of freedom: 10.83
        // for 1, 20.52 for 5, 27.88 for 9, 59.70 for 30 and 13.82 for 2.
        QTest::newRow("2") << 2 << 2 << 10.83;
        QTest::newRow("6") << 6 << 6 << 20.52;
        QTest::newRow("10") << 10 << 10 << 27.88;
        QTest::newRow("31") << 31 << 31 << 59.70;
        // 3·2^29 = 1610612736 still fits in int. Its values are counted in three classes by v % 3.
        QTest::newRow("3*2^29") << 3 * (1 << 29) << 3 << 13.82;
    }
    void pcgGleichverteilt()
    {
        QFETCH(int, n);
        QFETCH(int, klassen);
        QFETCH(double, schranke);
        Pcgzufall z(20261217);
        // There are 2000 expected draws per class.
        const int ziehungen = 2000 * klassen;
        std::vector<int> anzahl(klassen);
        for (int k = 0; k < ziehungen; ++k) {
            const int v = z.Random(n);
            QVERIFY2(v >= 0 && v < n, qPrintable(QString::number(v)));
            // For the small bounds klassen equals n, so each value is its own class.
            ++anzahl[v % klassen];
        }
        const double erwartet = double(ziehungen) / klassen;
        double chi2 = 0;
        for (int a : anzahl)
            chi2 += (a - erwartet) * (a - erwartet) / erwartet;
        QVERIFY2(chi2 < schranke, qPrintable(QString::number(chi2)));
    }

    void pcgSaatBestimmtFolge()
    {
        // c uses a different seed, so its draws should match a's only by chance.
        Pcgzufall a(99), b(99), c(100);
        int gleich = 0;
        for (int k = 0; k < 50; ++k) {
            const int x = a.Random(1000);
            QCOMPARE(b.Random(1000), x);
            gleich += c.Random(1000) == x;
        }
        // Independent draws from 1000 values match about 50/1000 = 0.05 times in 50 draws, so 5
        // matches would mean the seed barely changes the sequence.
        QVERIFY(gleich < 5);
    }
};

QTEST_APPLESS_MAIN(TstZufall)
#include "tst_zufall.moc"
