// The practice's choice with simulated students: each answers right with a
// logistic chance of a known ability per type, drawn from a seeded source.

#include "lernstand.h"
#include "uebung.h"
#include "uebungswahl.h"
#include "zufall.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Spearman's rank correlation (no ties in the true values).
double rangkorrelation(const std::vector<double>& a, const std::vector<double>& b)
{
    auto raenge = [](const std::vector<double>& v) {
        std::vector<int> i(v.size());
        std::iota(i.begin(), i.end(), 0);
        std::sort(i.begin(), i.end(), [&](int x, int y) { return v[std::size_t(x)] < v[std::size_t(y)]; });
        std::vector<double> r(v.size());
        for (std::size_t k = 0; k < i.size(); ++k)
            r[std::size_t(i[k])] = double(k);
        return r;
    };
    const std::vector<double> ra = raenge(a), rb = raenge(b);
    double d2 = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        d2 += (ra[k] - rb[k]) * (ra[k] - rb[k]);
    const double n = double(a.size());
    return 1 - 6 * d2 / (n * (n * n - 1));
}

double logistisch(double x)
{
    return 1 / (1 + std::exp(-x));
}

struct Lauf {
    std::vector<int> typen;       // chosen, in order
    std::vector<bool> richtig;
    std::vector<std::string> gruende;
    Lernstand stand;
};

// A student with the given ability (logit) for types 1..10 practising n exercises.
Lauf ueben(const std::array<double, 11>& koennen, const std::vector<int>& an, int n, std::uint64_t saat)
{
    Lauf l;
    std::int64_t uhr = 1'800'000'000;
    Pcgzufall quelle(saat);
    Pcgzufall schueler(saat, 99);
    Uebungswahl wahl(l.stand, quelle, [&] { return uhr; });
    Typliste liste{};
    for (std::size_t i = 0; i < an.size(); ++i)
        liste[i + 1] = an[i];
    for (int k = 0; k < n; ++k) {
        const int t = wahl.typ(liste, int(an.size()), wahl.zufall(k + 1));
        const bool r = schueler.Random(1'000'000) < logistisch(koennen[std::size_t(t)]) * 1'000'000;
        l.typen.push_back(t);
        l.richtig.push_back(r);
        l.gruende.push_back(wahl.grund());
        wahl.gewertet(t, r ? Wertung::Richtig : Wertung::Falsch);
        uhr += 40;
    }
    return l;
}

const std::vector<int> alle{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

class TestUeben : public QObject {
    Q_OBJECT

private slots:
    void simulierteSchueler_data()
    {
        QTest::addColumn<quint64>("saat");
        for (quint64 s : {1, 2, 3, 17, 4711})
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }

    // After 600 answers the predicted chances rank the types as the true
    // abilities do with a rank correlation of at least 0.8; the share right
    // lies between 65 % and 85 %; no type waits more than five rounds (50
    // exercises) and none comes twice in a row.
    void simulierteSchueler()
    {
        QFETCH(quint64, saat);
        // abilities from 12 % to 92 % right, shuffled over the types: chosen
        // at random, a little over half the answers would be right
        std::array<double, 11> koennen{};
        std::vector<double> werte{-2, -1.5, -1, -0.5, 0, 0.5, 1, 1.5, 2, 2.5};
        Pcgzufall mischen(saat, 7);
        for (std::size_t i = werte.size(); i > 1; --i)
            std::swap(werte[i - 1], werte[std::size_t(mischen.Random(int(i)))]);
        for (int t = 1; t <= 10; ++t)
            koennen[std::size_t(t)] = werte[std::size_t(t - 1)];

        const Lauf l = ueben(koennen, alle, 600, saat);
        std::vector<double> wahr, geschaetzt;
        for (int t = 1; t <= 10; ++t) {
            wahr.push_back(koennen[std::size_t(t)]);
            geschaetzt.push_back(l.stand.erwartung(t));
        }
        const double rho = rangkorrelation(wahr, geschaetzt);
        QVERIFY2(rho >= 0.8, qPrintable(QString::number(rho)));

        const double anteil = double(std::count(l.richtig.begin(), l.richtig.end(), true)) / double(l.richtig.size());
        qInfo("rank correlation %.3f, share right %.3f", rho, anteil);
        QVERIFY2(anteil >= 0.65 && anteil <= 0.85, qPrintable(QString::number(anteil)));

        std::array<int, 11> zuletzt{};
        for (int k = 0; k < int(l.typen.size()); ++k) {
            const int t = l.typen[std::size_t(k)];
            QVERIFY(t >= 1 && t <= 10);
            if (k > 0)
                QVERIFY2(t != l.typen[std::size_t(k - 1)], qPrintable(QString::number(k)));
            QVERIFY2(k + 1 - zuletzt[std::size_t(t)] <= 50, qPrintable(QString("%1 %2").arg(t).arg(k)));
            zuletzt[std::size_t(t)] = k + 1;
        }
        for (int t = 1; t <= 10; ++t)
            QVERIFY2(600 - zuletzt[std::size_t(t)] <= 50, qPrintable(QString::number(t)));

        // the same seed, the same practice
        const Lauf nochmal = ueben(koennen, alle, 600, saat);
        QCOMPARE(nochmal.typen, l.typen);
        QCOMPARE(nochmal.richtig, l.richtig);
    }

    // A wrong answer brings its type back at the latest as the third
    // exercise after it (as a repeat, which the reason says), unless it was
    // itself a repeat; with only one type enabled it comes every time.
    void wiederholung()
    {
        Lernstand stand;
        Pcgzufall quelle(5);
        std::int64_t uhr = 1'800'000'000;
        Uebungswahl wahl(stand, quelle, [&] { return uhr; });
        Typliste liste{0, 1, 3, 7, 8};
        int falschBei = -1, falscherTyp = 0, wieder = 0;
        for (int k = 0; k < 60; ++k) {
            const int t = wahl.typ(liste, 4, quelle);
            if (falschBei >= 0 && t == falscherTyp && k > falschBei) {
                QVERIFY2(k - falschBei <= Uebungswahl::wiederholung, qPrintable(QString::number(k)));
                if (wahl.grund().find("noch einmal") != std::string::npos)
                    QCOMPARE(k - falschBei, Uebungswahl::wiederholung);
                falschBei = -1;
                ++wieder;
            }
            // every fifth answer wrong
            const bool r = k % 5 != 2;
            if (!r && wahl.grund().find("noch einmal") == std::string::npos) {
                QCOMPARE(falschBei, -1);
                falschBei = k;
                falscherTyp = t;
            }
            wahl.gewertet(t, r ? Wertung::Richtig : Wertung::Falsch);
        }
        QVERIFY(wieder > 5);   // the check above did run

        Typliste eins{0, 7};
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(wahl.typ(eins, 1, quelle), 7);
            wahl.gewertet(7, Wertung::Falsch);
        }
    }

    // The reason names the last outcomes, or days away; each choice takes
    // exactly one draw.
    void grundUndZuege()
    {
        Lernstand stand;
        const std::int64_t heute = 1'800'000'000;
        for (bool r : {true, false, false, true, false})
            stand.antwort(7, r, heute - 3600, false);
        stand.antwort(5, true, heute - 4 * 86400, false);
        std::int64_t uhr = heute;
        Skriptzufall z{0, 0, 0};
        Uebungswahl wahl(stand, z, [&] { return uhr; });
        Typliste liste{0, 7};
        QCOMPARE(wahl.typ(liste, 1, z), 7);
        QCOMPARE(QString::fromStdString(wahl.grund()), QString::fromUtf8("Übung: Senkrechte — zuletzt 2 von 5 richtig"));
        Typliste fuenf{0, 5};
        QCOMPARE(wahl.typ(fuenf, 1, z), 5);
        QCOMPARE(QString::fromStdString(wahl.grund()), QString::fromUtf8("Übung: Zwei Punkte — seit 4 Tagen nicht geübt"));
        Typliste neu{0, 9};
        QCOMPARE(wahl.typ(neu, 1, z), 9);
        QCOMPARE(QString::fromStdString(wahl.grund()),
                 QString::fromUtf8("Übung: x- und y-Werte ohne Graph — noch nicht geübt"));
        QCOMPARE(z.grenzen().size(), std::size_t(3));
        QVERIFY(!z.fehler());
    }

    // Stages: started, sure (4 of the last 5), mastered (also right twice in
    // a timed test); and the same state whether live or read from the history.
    void stufenUndHistorie()
    {
        Lernstand live;
        Testlauf test, uebung;
        test.beginn = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
        uebung.beginn = test.beginn.addSecs(3600);
        uebung.ueben = true;
        auto dazu = [&](Testlauf& t, int typ, Wertung w) {
            Uebung u;
            u.typ = typ;
            u.wertung = w;
            u.sekunden = double(t.uebungen.size() * 10);
            t.uebungen.push_back(u);
            if (w != Wertung::Uebersprungen)
                live.antwort(typ, w == Wertung::Richtig, t.beginn.toSecsSinceEpoch() + std::int64_t(u.sekunden),
                             !t.ueben);
        };
        dazu(test, 1, Wertung::Richtig);
        dazu(test, 1, Wertung::Richtig);
        dazu(test, 3, Wertung::Richtig);
        dazu(test, 3, Wertung::Uebersprungen);
        for (int k = 0; k < 5; ++k) {
            dazu(uebung, 1, k == 2 ? Wertung::Falsch : Wertung::Richtig);
            dazu(uebung, 3, Wertung::Richtig);
            dazu(uebung, 7, k % 2 ? Wertung::Falsch : Wertung::Richtig);
        }
        QCOMPARE(live.stufe(1), Stufe::Gemeistert);
        QCOMPARE(live.stufe(3), Stufe::Sicher);   // right once in a test only
        QCOMPARE(live.stufe(7), Stufe::Angefangen);
        QCOMPARE(live.stufe(5), Stufe::Neu);
        QCOMPARE(stufentext(live.stufe(3)), std::string("sicher"));

        Lernstand gelesen;
        gelesen.ausTests({test, uebung});
        for (int t = 1; t <= 10; ++t) {
            QCOMPARE(gelesen.koennen(t), live.koennen(t));
            QCOMPARE(gelesen.stufe(t), live.stufe(t));
            QCOMPARE(gelesen.geuebt(t), live.geuebt(t));
        }
        QVERIFY(gelesen.erwartung(1) > gelesen.erwartung(7));
    }
};

QTEST_MAIN(TestUeben)
#include "test_ueben.moc"
