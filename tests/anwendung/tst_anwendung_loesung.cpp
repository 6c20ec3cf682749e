// Graph and worked solution of the application exercises, and the whole
// exercise from generation to grading.

#include "anwendung.h"
#include "aufgaben.h"
#include "bewertung.h"
#include "exercises/aufnahme.h"
#include "exercises/nachrechnen.h"
#include "loesungsblatt.h"
#include "zufall.h"

#include <QtTest>

namespace {

// Copies a Qt list into the std::vector that Skriptzufall takes.
std::vector<int> liste(const QList<int>& l) { return {l.begin(), l.end()}; }

// These sentences occur in several expected sheets and must match the generator's text exactly.
const char* const steigungKopf = "Zunächst muss die Steigung bestimmt werden.";
const char* const normalform = "In der Normalform y = m · x + n ist noch n zu bestimmen.";
const char* const aufloesen = "Wir lösen nach n auf und setzen für x und y die Koordinaten eines Punktes ein,";
const char* const aufGerade = "da dieser auf der Geraden liegt.";
const char* const nachX = "Wir lösen y = m · x + n nach x auf und erhalten x = (y - n) : m";

// The slope steps of the measurements form for the candle (30|96), (80|76).
QStringList kerzenSteigung()
{
    return {bruchzeile(steigungKopf), schreibe("Es gilt: m = "), bruch("y2 - y1/x2 - x1"),
            schreibe(" = "), bruch("76 - 96/80 - 30"), bruchzeile(" = -0,4")};
}

QStringList kerzenN()
{
    // A negative m is bracketed in the product. 96 - (-0.4) · 30 = 96 + 12 = 108.
    return {zeile(normalform), zeile(aufloesen), zeile(aufGerade),
            zeile("Also n = y - m · x = 96 - (-0,4) · 30 = 108"),
            zeile("Die Geradengleichung ist daher: y=-0,4x+108")};
}

}   // namespace

class TestAnwendungLoesung : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test slot.
    void initTestCase() { schriftenEinrichten(); }
    void blattzeilen_data();
    void blattzeilen();
    void graph_data();
    void graph();
    void aufDemLoesungsblatt();
    void bewertetVonAnfangBisEnde_data();
    void bewertetVonAnfangBisEnde();
    void fallendeNullstellen_data();
    void fallendeNullstellen();
    void jedeZeileStimmt();
};

void TestAnwendungLoesung::blattzeilen_data()
{
    QTest::addColumn<QList<int>>("skript");
    QTest::addColumn<QStringList>("zeilen");

    // candle m = -0.4, n = 108; measurements (80|76), (30|96); x3 = 50
    auto kerze = [](int k) { return QList<int>{0, k, 1, 3, 7, 2, 4}; };

    QTest::newRow("measurements, y3") << kerze(14)
        << kerzenSteigung() + kerzenN()
               + QStringList{zeile("Für x = 50 ist y zu berechnen."), zeile("y = -0,4 · 50 + 108 = 88")};
    QTest::newRow("measurements, rate") << kerze(16)
        << kerzenSteigung() + QStringList{zeile("Der gesuchte Wert ist der Betrag der Steigung: 0,4")};
    QTest::newRow("measurements, equation") << kerze(17) << kerzenSteigung() + kerzenN();
    QTest::newRow("measurements, zero") << kerze(13)
        << kerzenSteigung() + kerzenN()
               + QStringList{zeile("Für y = 0 ist x zu berechnen."), zeile(nachX),
                             zeile("Also: x = ( 0 - 108 ) : (-0,4) = 270")};
    QTest::newRow("words, zero") << kerze(1)
        << QStringList{zeile("Es war gegeben: m = -0,4 und n = 108."),
                       zeile("Daher ist die Geradengleichung: y=-0,4x+108"),
                       zeile("Für y = 0 ist x zu berechnen."), zeile(nachX),
                       zeile("Also: x = ( 0 - 108 ) : (-0,4) = 270")};
    QTest::newRow("words, equation") << kerze(5)
        << QStringList{zeile("Es war gegeben: m = -0,4 und n = 108."),
                       zeile("Daher ist die Geradengleichung: y=-0,4x+108")};
    QTest::newRow("equation, start") << kerze(6)
        << QStringList{zeile("Die angegebene Gleichung war: y=-0,4x+108"),
                       zeile("Der gesuchte Wert ist die Konstante in der Gleichung. "),
                       zeile("Sie bestimmt den Wert für x = 0. Also: 108")};
    QTest::newRow("equation, x3") << kerze(9)
        << QStringList{zeile("Die angegebene Gleichung war: y=-0,4x+108"),
                       zeile("Für y = 88 ist x zu berechnen."), zeile(nachX),
                       zeile("Also: x = ( 88 - 108 ) : (-0,4) = 50")};
    QTest::newRow("equation, rate") << kerze(10)
        << QStringList{zeile("Die angegebene Gleichung war: y=-0,4x+108"),
                       zeile("Der gesuchte Wert ist der Betrag der Steigung: 0,4")};

    // basin m = 1, n = 40, x3 = 50: the product is x3 alone
    QTest::newRow("slope 1") << QList<int>{1, 8, 4, 1, 0, 1, 4}
        << QStringList{zeile("Die angegebene Gleichung war: y=x+40"),
                       zeile("Für x = 50 ist y zu berechnen."), zeile("y = 50 + 40 = 90")};
    // candle m = -1, n = 160: the factor stays
    QTest::newRow("slope -1") << QList<int>{0, 2, 4, 2, 3, 8, 4}
        << QStringList{zeile("Es war gegeben: m = -1 und n = 160."),
                       zeile("Daher ist die Geradengleichung: y=-x+160"),
                       zeile("Für x = 50 ist y zu berechnen."), zeile("y = -1 · 50 + 160 = 110")};
    // candle m = -0.6, n = 92: the zero 153.33 is rounded
    QTest::newRow("zero not whole") << QList<int>{0, 7, 2, 1, 0, 1, 2}
        << QStringList{zeile("Die angegebene Gleichung war: y=-0,6x+92"),
                       zeile("Für y = 0 ist x zu berechnen."), zeile(nachX),
                       zeile("Also: x = ( 0 - 92 ) : (-0,6) = 153,33 ≈ 153")};
    // spring m = 0.04, n = 100, measured (100|104), (500|120); rising slope
    QTest::newRow("spring measurements, y3") << QList<int>{3, 14, 0, 4, 9, 1, 4}
        << QStringList{bruchzeile(steigungKopf), schreibe("Es gilt: m = "), bruch("y2 - y1/x2 - x1"),
                       schreibe(" = "), bruch("120 - 104/500 - 100"), bruchzeile(" = 0,04"),
                       zeile(normalform), zeile(aufloesen), zeile(aufGerade),
                       zeile("Also n = y - m · x = 104 - 0,04 · 100 = 100"),
                       zeile("Die Geradengleichung ist daher: y=0,04x+100"),
                       zeile("Für x = 250 ist y zu berechnen."), zeile("y = 0,04 · 250 + 100 = 110")};
}

void TestAnwendungLoesung::blattzeilen()
{
    QFETCH(QList<int>, skript);
    QFETCH(QStringList, zeilen);

    Skriptzufall z(liste(skript));
    Aufnahme blatt;
    // No coordinate system is passed, so nothing is drawn. The Aufnahme records every sheet entry
    // in order.
    Anwendungskontext k(z, ',', nullptr, &blatt);
    k.erzeuge();
    QVERIFY2(!z.fehler(), z.fehlerText().c_str());
    QCOMPARE(z.rest(), std::size_t(0));
    QCOMPARE(blatt.eintraege, zeilen);
}

// The picture equals the first quadrant of the scenario with the line, or
// with the two measured points alone.
void TestAnwendungLoesung::graph_data()
{
    QTest::addColumn<QList<int>>("skript");
    QTest::addColumn<int>("xteilung");
    QTest::addColumn<int>("yteilung");
    QTest::addColumn<QString>("xachse");
    QTest::addColumn<QString>("yachse");
    QTest::addColumn<bool>("punkte");

    // The measured points are drawn exactly for variants 12 to 17 (form 2). The expected axis
    // labels, padding spaces included, must match what the generator passes.
    QTest::newRow("candle words") << QList<int>{0, 1, 1, 3, 7, 2, 4}
        << 10 << 20 << "x/min" << "y/mm" << false;
    QTest::newRow("candle equation") << QList<int>{0, 9, 1, 3, 7, 2, 4}
        << 10 << 20 << "x/min" << "y/mm" << false;
    QTest::newRow("candle measurements") << QList<int>{0, 17, 1, 3, 7, 2, 4}
        << 10 << 20 << "x/min" << "y/mm" << true;
    QTest::newRow("basin filled") << QList<int>{1, 14, 2, 1, 0, 5, 9}
        << 10 << 20 << "  x/min  " << "y/dm" << true;
    QTest::newRow("tariff") << QList<int>{2, 6, 5, 2, 1, 3, 7}
        << 50 << 10 << "    x/kWh    " << "y/€" << false;
    QTest::newRow("spring") << QList<int>{3, 16, 0, 4, 9, 1, 4}
        << 50 << 20 << "x/kg" << "y/mm" << true;
    QTest::newRow("cable drum") << QList<int>{4, 2, 2, 0, 4, 8, 1}
        << 10 << 10 << " x/m " << "y/kg" << false;
    QTest::newRow("pumped basin") << QList<int>{5, 12, 3, 2, 0, 9, 5}
        << 10 << 500 << "x/min" << " y/l " << true;
    QTest::newRow("thermometer") << QList<int>{6, 8, 7, 3, 2, 0, 6}
        << 10 << 20 << "x/°C" << "y/mm" << false;
}

void TestAnwendungLoesung::graph()
{
    QFETCH(QList<int>, skript);
    QFETCH(int, xteilung);
    QFETCH(int, yteilung);
    QFETCH(QString, xachse);
    QFETCH(QString, yachse);
    QFETCH(bool, punkte);

    Hauptbild bild;
    Skriptzufall z(liste(skript));
    // Only the coordinate system is passed; there is no sheet.
    Anwendungskontext k(z, ',', &bild.ks);
    k.erzeuge();
    QVERIFY(!z.fehler());
    QCOMPARE(z.rest(), std::size_t(0));
    QCOMPARE(k.form == 2, punkte);

    Hauptbild erwartet;
    erwartet.ks.quadrant1(xteilung, yteilung, xachse.toStdString(), yachse.toStdString());
    // Snapshot of the empty axes, taken before the line or the points are drawn.
    const QImage leer = erwartet.canvas.bild();
    if (punkte) {
        erwartet.ks.Onepoint(k.x1, k.y1);
        erwartet.ks.Onepoint(k.x2, k.y2);
    } else {
        erwartet.ks.gerade(k.m, k.n);
    }
    // This rules out the trivial pass where both pictures are merely empty axes.
    QVERIFY(erwartet.canvas.bild() != leer);
    // Pixel-for-pixel equality with an independent drawing of the expected content.
    QVERIFY(bild.canvas.bild() == erwartet.canvas.bild());
    QCOMPARE(bild.ks.xnull, 30);
    // The pixel position of the origin of the coordinate system.
    QCOMPARE(bild.ks.ynull, 353 - 20);

    // The measured points are red and the line is black, never both.
    const int xp = bild.ks.xpi(k.x1), yp = bild.ks.ypi(k.y1);
    // The pixel of the first measurement is red only when points were drawn. On a line picture it
    // is some other colour.
    QCOMPARE(bild.canvas.Pixel(xp, yp) == clRed, punkte);
}

// Through the real sheet and picture, as the program calls it: the longest
// worked solution ends 192 pixels below the start.
void TestAnwendungLoesung::aufDemLoesungsblatt()
{
    // The sheet and picture as the program uses them, instead of an Aufnahme.
    TCanvas blattbild(409, 257);
    Loesungsblatt blatt(blattbild);
    Hauptbild bild;

    struct Fall { QList<int> skript; int ypos; };
    // ypos counts 20 at the start, 32 for each of the two fraction lines, and 16 for each plain
    // line. Measurements with the zero question have 8 plain lines after the fractions: 64 + 128 =
    // 192.
    const Fall faelle[] = {
        {{0, 13, 1, 3, 7, 2, 4}, 20 + 2 * 32 + 8 * 16},   // measurements, zero
        {{0, 14, 1, 3, 7, 2, 4}, 20 + 2 * 32 + 7 * 16},   // measurements, y3
        {{0, 16, 1, 3, 7, 2, 4}, 20 + 2 * 32 + 1 * 16},   // measurements, rate
        {{0, 5, 1, 3, 7, 2, 4}, 20 + 2 * 16},             // words, equation
    };
    for (const Fall& f : faelle) {
        // The sheet is reused, so it is cleared before each case so that ypos starts again.
        blatt.loesche();
        Aufgabe a;
        a.zeichenfrage = true;   // left alone by the generator
        Skriptzufall z(liste(f.skript));
        qanwendung(a, z, bild.ks, blatt);
        QVERIFY(!z.fehler());
        QCOMPARE(z.rest(), std::size_t(0));
        QCOMPARE(blatt.xpos, 10);
        QCOMPARE(blatt.ypos, f.ypos);
        QVERIFY(!blatt.leer());
        QVERIFY(a.zeichenfrage);
        QVERIFY(!a.frage.empty());
    }
}

// The program's own call, with the user's decimal separator, graded by the
// evaluators with answers in either notation.
void TestAnwendungLoesung::bewertetVonAnfangBisEnde_data()
{
    // Each row lists answers the evaluators must accept and answers they must reject for the same
    // exercise.
    QTest::addColumn<QList<int>>("skript");
    QTest::addColumn<QStringList>("richtig");
    QTest::addColumn<QStringList>("falsch");

    QTest::newRow("zero") << QList<int>{0, 1, 1, 3, 7, 2, 4}
        << QStringList{"270", "270,0", "270.0", "540/2"} << QStringList{"269", "27"};
    QTest::newRow("rate comma or point") << QList<int>{0, 10, 1, 3, 7, 2, 4}
        << QStringList{"0,4", "0.4", "2/5", " 0 , 4"} << QStringList{"-0,4", "4"};
    // The exact zero is 460/3. The rows show that 153 and 153,3 are accepted, but 153,4 and 153,34
    // are not.
    QTest::newRow("rounded zero") << QList<int>{0, 7, 2, 1, 0, 1, 2}
        << QStringList{"153", "153,3", "153,33", "153.333", "460/3", "153,3333333"}
        << QStringList{"152", "154", "153,4", "153,2", "153,34", "153,32"};
    QTest::newRow("equation") << QList<int>{0, 17, 1, 3, 7, 2, 4}
        << QStringList{"y=-0,4x+108", "y = -0.4x + 108", "y=-2/5x+108"}
        << QStringList{"y=0,4x+108", "y=-0,4x-108"};
}

void TestAnwendungLoesung::bewertetVonAnfangBisEnde()
{
    QFETCH(QList<int>, skript);
    QFETCH(QStringList, richtig);
    QFETCH(QStringList, falsch);

    TCanvas blattbild(409, 257);
    Loesungsblatt blatt(blattbild);
    blatt.loesche();
    Hauptbild bild;
    Aufgabe a;
    Skriptzufall z(liste(skript));
    qanwendung(a, z, bild.ks, blatt);
    QVERIFY(!blatt.leer());

    // The evaluator is chosen by the answer kind. The last argument gives zahlbewertung the exact
    // value, so answers that match it, not only the whole minutes, can count.
    const auto bewerte = [&](const QString& antwort) {
        return a.zahlfrage ? zahlbewertung(antwort.toStdString(), a.ergebnis, blatt.leer(), a.genauerWert)
                           : textbewertung(antwort.toStdString(), a.ergebnis, blatt.leer());
    };
    for (const QString& r : richtig)
        QVERIFY2(bewerte(r).ausgang == Ausgang::Richtig, qPrintable(r + " / " + a.ergebnis.c_str()));
    for (const QString& f : falsch) {
        const Urteil u = bewerte(f);
        QVERIFY2(u.ausgang == Ausgang::Falsch, qPrintable(f));
        // A rejected answer must come with an offer of the solution, and the shown correct value
        // must end with the exercise's answer text.
        QVERIFY(u.loesungAnbieten);
        QVERIFY(QString::fromStdString(u.korrekt).endsWith(QString::fromStdString(a.ergebnis)));
    }
}

// "How long until empty" over every falling scenario, statement form and
// pair of draws: the exact zero counts in every notation and rounding, the
// sheet's last line is true and "Richtig wäre:" names its value, and both
// scenarios round alike.
void TestAnwendungLoesung::fallendeNullstellen_data()
{
    QTest::addColumn<int>("variante");
    // Variants 1, 7 and 13 are the zero question in each of the three statement forms.
    QTest::newRow("words") << 1;
    QTest::newRow("equation") << 7;
    QTest::newRow("measurements") << 13;
}

void TestAnwendungLoesung::fallendeNullstellen()
{
    QFETCH(int, variante);
    // Turns a point-decimal string into comma notation.
    const auto komma = [](QString t) { return t.replace('.', ','); };
    int nichtGanz = 0;
    for (int t = 1; t <= 10; ++t) {
        for (int r = 0; r <= 6; ++r) {
            QString letzteZeile[2];
            for (int s : {0, 5}) {
                // Measurements at 10 and 9 x divisions always lie in range.
                Skriptzufall z({s, variante, t - 1, r, 9, 8, 7});
                Aufnahme blatt;
                Anwendungskontext k(z, ',', nullptr, &blatt);
                k.erzeuge();
                QVERIFY2(!z.fehler(), z.fehlerText().c_str());
                QCOMPARE(k.art, 1);

                // Independent of the generator: -n / m from the drawn values.
                const double genau = 120.0 + 100.0 * r / t;
                // The zero is whole exactly when t divides 100 · r, as for t = 4, r = 2, which
                // gives 170.
                const bool ganz = (100 * r) % t == 0;
                QVERIFY(std::fabs(k.genauerWert - genau) < 1e-12);

                // "Richtig wäre:" names the value the sheet ends with: the
                // whole minutes, an exact half going to the even neighbour.
                const QStringList zeilen = nachrechnen::zeilen(blatt.eintraege);
                for (const QString& zeile : zeilen)
                    QVERIFY2(nachrechnen::pruefe(zeile).isEmpty(), qPrintable(nachrechnen::pruefe(zeile)));
                const QString letzte = zeilen.last();
                QVERIFY(letzte.startsWith("Also: x = ( 0 - "));
                QCOMPARE(letzte.contains(QString::fromUtf8(" ≈ ")), !ganz);
                const QString schluss = letzte.section(" = ", -1).section(QString::fromUtf8(" ≈ "), -1);
                // std::nearbyint in the default rounding mode sends halves to the even neighbour.
                // For t = 8, r = 1, 132.5 becomes 132.
                QCOMPARE(schluss, QString::number(std::nearbyint(genau), 'f', 0));
                QCOMPARE(QString::fromStdString(k.ergebnis), schluss);

                // (1200t + 1000r) / (10t) equals the exact zero. For t = 3, r = 1 that is 4600/30.
                QStringList richtig{QString::number(1200 * t + 1000 * r) + "/" + QString::number(10 * t),
                                    komma(QString::number(std::nearbyint(genau), 'f', 0))};
                for (int d = 1; d <= 4; ++d)
                    richtig << komma(QString::number(genau, 'f', d));
                QStringList falsch{QString::number(std::floor(genau) - 1), QString::number(std::ceil(genau) + 1)};
                if (!ganz) {
                    // a tenth off the rounding to tenths, unless that lands on whole minutes
                    const double zehntel = std::nearbyint(genau * 10) / 10;
                    // For 153.33 the rounded tenth is 153.3, so 153.4 is wrong. For a tenth of
                    // 153.9, the step up would land on 154.0, which is whole minutes, so 153.8 is
                    // used instead.
                    const double daneben = std::fmod(std::nearbyint((zehntel + 0.1) * 10), 10) == 0 ? zehntel - 0.1
                                                                                                     : zehntel + 0.1;
                    falsch << komma(QString::number(genau + 0.02, 'f', 2)) << komma(QString::number(daneben, 'f', 1));
                }
                for (const QString& a : richtig)
                    QVERIFY2(zahlbewertung(a.toStdString(), k.ergebnis, false, k.genauerWert).ausgang
                                 == Ausgang::Richtig,
                             qPrintable(a));
                for (const QString& a : falsch) {
                    const Urteil u = zahlbewertung(a.toStdString(), k.ergebnis, false, k.genauerWert);
                    QVERIFY2(u.ausgang == Ausgang::Falsch, qPrintable(a));
                    QCOMPARE(QString::fromStdString(u.korrekt), QString::fromUtf8("Richtig wäre: ") + schluss);
                }
                // Only the part after the last " = " is kept, for example "153,33 ≈ 153" or "170".
                letzteZeile[s == 0 ? 0 : 1] = letzte.section(" = ", -1);
                nichtGanz += ganz ? 0 : 1;
            }
            // The pumped basin has the candle's zero: the same whole minutes.
            QCOMPARE(letzteZeile[1], letzteZeile[0]);
        }
    }
    // This ensures the rounding branch ran in many of the 140 cases per variant.
    QVERIFY(nichtGanz > 40);
}

// Every line of every worked solution, read as a student reads it, holds.
void TestAnwendungLoesung::jedeZeileStimmt()
{
    int geprueft = 0;
    // Seeds 1 to 3000 give a fixed set of randomly generated exercises.
    for (unsigned saat = 1; saat <= 3000; ++saat) {
        Protokollzufall z(saat);
        Aufnahme blatt;
        Anwendungskontext k(z, ',', nullptr, &blatt);
        k.erzeuge();
        for (const QString& zeile : nachrechnen::zeilen(blatt.eintraege)) {
            const QString fehler = nachrechnen::pruefe(zeile);
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
            // Only lines with an " = " count as checked calculations. The final check ensures the
            // loop did not pass vacuously.
            geprueft += zeile.contains(" = ") ? 1 : 0;
        }
    }
    QVERIFY(geprueft > 3000);
}

// Unlike the other test's entry point, this one creates a full application object for the image
// and canvas work.
QTEST_MAIN(TestAnwendungLoesung)
#include "tst_anwendung_loesung.moc"
