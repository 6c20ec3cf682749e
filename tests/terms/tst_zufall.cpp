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
        Uhrzufall fest(20261216);
        Uhrzufall ausUhr;
        Zufallsquelle& z = uhr ? static_cast<Zufallsquelle&>(ausUhr) : fest;
        std::vector<int> anzahl(static_cast<std::size_t>(n), 0);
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
};

QTEST_APPLESS_MAIN(TstZufall)
#include "tst_zufall.moc"
