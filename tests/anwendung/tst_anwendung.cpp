// Values, texts and answers of the application exercises, without drawing.

#include "anwendung.h"
#include "terms.h"
#include "zufall.h"

#include <QtTest>

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Copies a Qt list into the std::vector that Skriptzufall takes and that z.grenzen() is compared
// against.
std::vector<int> liste(const QList<int>& l) { return {l.begin(), l.end()}; }

// Hands out a fixed beginning, then either uniform values or every value in
// turn (0, 1, 2, ... modulo the bound), and gives up on a draw loop that
// never ends.
class Vorgabezufall final : public Zufallsquelle {
public:
    // anfang is handed out first, in order; saat seeds the engine; with reihum set, draws after
    // anfang count up from start. For example, start 3 gives 3, 4, 5, … modulo each bound.
    Vorgabezufall(std::vector<int> anfang, unsigned saat, bool reihum = false, int start = 0)
        : anfang(std::move(anfang)), engine(saat), reihum(reihum), zaehler(start) {}

    // Every call counts, scripted or not, so a generator that keeps redrawing throws after 10000
    // draws instead of hanging. The tests catch that and turn it into QFAIL. Values from anfang
    // are returned without checking them against n. A bound of zero or less yields 0.
    int Random(int n) override
    {
        if (++zuege > 10000)
            throw std::runtime_error("endless draw loop");
        if (i < anfang.size())
            return anfang[i++];
        if (n <= 0)
            return 0;
        // The counter is shared across all bounds, so two draws with bounds 10 and 7 from counter
        // 9 give 9 and then 10 % 7 = 3.
        if (reihum)
            return zaehler++ % n;
        // Inclusive range 0 … n-1, as the exclusive bound n requires.
        return std::uniform_int_distribution<int>(0, n - 1)(engine);
    }
    // Public so that ziehschleifenEnden can read how many draws one exercise used.
    int zuege = 0;

private:
    std::vector<int> anfang;
    std::size_t i = 0;
    std::mt19937 engine;
    bool reihum;
    int zaehler;
};

// The facts every exercise must satisfy, whatever was drawn.
void pruefeAufgabe(const Anwendungskontext& k)
{
    // Helpers run QVERIFY here, and a failure only returns from this function. Callers must check
    // QTest::currentTestFailed() themselves.
    const Szenario& s = szenario(k.szenarioNr);
    QVERIFY2(!varianteAusgeschlossen(k.szenarioNr, k.variante),
             qPrintable(QString("scenario %1 variant %2").arg(k.szenarioNr).arg(k.variante)));
    // The variant packs the statement form and the question as variante = form * 6 + art. For
    // example, 17 is form 2, art 5, and 13 is form 2, art 1.
    QCOMPARE(k.form, k.variante / 6);
    QCOMPARE(k.art, k.variante % 6);
    QVERIFY(!k.frage.empty());

    // m and n in the scenario's units, from the grid values
    const double t = std::fabs(k.gittersteigung) * 10;
    // The grid slope must be a whole number of tenths from 0.1 to 1.0. For example, the candle's
    // -0.2 gives t = 2.
    QVERIFY(std::fabs(t - std::nearbyint(t)) < 1e-9 && t > 0.5 && t < 10.5);
    QCOMPARE(k.m > 0 ? 1 : -1, s.richtung);
    // The grid slope is rescaled by the axis divisions. For the candle, -0.2 · 20 / 10 = -0.4.
    QVERIFY(std::fabs(k.m - k.gittersteigung * s.yteilung / s.xteilung) < 1e-12);
    // For the candle, 5.4 · 20 = 108.
    QVERIFY(std::fabs(k.n - k.gitterabschnitt * s.yteilung) < 1e-9);
    QVERIFY(k.n > 0);

    // measurements: on the visible graph, ordered, and exact
    const int xs[3] = {k.x1, k.x2, k.x3};
    for (int x : xs) {
        // Each x lies on a division, from the first to the tenth.
        QVERIFY(x % s.xteilung == 0);
        QVERIFY(x >= s.xteilung && x <= 10 * s.xteilung);
    }
    QVERIFY(k.x1 < k.x2);
    QVERIFY(k.x3 != k.x1 && k.x3 != k.x2);
    // Only the two measurements must fit the picture's 11 y divisions; y3 is not bounded here.
    for (int y : {k.y1, k.y2})
        QVERIFY(y >= 0 && y <= 11 * s.yteilung);
    // Each point lies on y = m·x + n within rounding of the doubles.
    QVERIFY(std::fabs(k.m * k.x1 + k.n - k.y1) < 1e-6);
    QVERIFY(std::fabs(k.m * k.x2 + k.n - k.y2) < 1e-6);
    QVERIFY(std::fabs(k.m * k.x3 + k.n - k.y3) < 1e-6);

    // the answer reads back and fits m and n
    QCOMPARE(k.zahlfrage, k.art != 5);
    double a = 0, b = 0, c = 0, v = 0;
    if (k.art == 5) {
        // As formeltextFormat also checks, reading the equation back gives a = m, b = 1 and c = n.
        // The numeric checks below do not apply, hence the early return.
        QVERIFY(gleichungLesen(k.ergebnis, a, b, c));
        QVERIFY(ungefaehrGleich(a, k.m));
        QCOMPARE(b, 1.0);
        QVERIFY(ungefaehrGleich(c, k.n));
        return;
    }
    // The message shows the answer text when it does not parse as a number.
    QVERIFY2(zahlwert(k.ergebnis, v), k.ergebnis.c_str());
    switch (k.art) {
    // Art 0 asks for the start value n, art 2 for y at x3, art 3 for x3 itself, and art 4 for the
    // rate |m|.
    case 0: QVERIFY(ungefaehrGleich(v, k.n)); break;
    case 1:
        // the exact zero for grading, the whole minutes as the answer
        QVERIFY(std::fabs(k.genauerWert - (-k.n / k.m)) < 1e-9);
        QVERIFY(std::fabs(v - k.genauerWert) <= 0.5);
        QCOMPARE(v, std::trunc(v));
        break;
    case 2: QVERIFY(ungefaehrGleich(v, k.m * k.x3 + k.n)); break;
    case 3: QCOMPARE(v, double(k.x3)); break;
    case 4: QVERIFY(ungefaehrGleich(v, std::fabs(k.m))); break;
    }
}

}   // namespace

// Each slot pair *_data / name runs once per data row.
class TestAnwendung : public QObject {
    Q_OBJECT

private slots:
    void zahltextFormat_data();
    void zahltextFormat();
    void formeltextFormat_data();
    void formeltextFormat();
    void ausgeschlosseneVarianten();
    void beispielKerze_data();
    void beispielKerze();
    void neuZiehen_data();
    void neuZiehen();
    void texte_data();
    void texte();
    void jedeVarianteJederWert();
    void zufallTrifftNurErlaubtes();
    void ziehschleifenEnden();
};

// The rows show the number format: at most four significant digits, trailing zeros dropped, and
// exponent notation once rounding reaches five integer digits. For example, 9999.5 becomes 1E4,
// while 1000.4 stays 1000.
void TestAnwendung::zahltextFormat_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<char>("trenner");
    QTest::addColumn<QString>("text");

    QTest::newRow("0.4 comma") << 0.4 << ',' << "0,4";
    QTest::newRow("0.4 point") << 0.4 << '.' << "0.4";
    QTest::newRow("-1.6") << -1.6 << ',' << "-1,6";
    QTest::newRow("-1.6 point") << -1.6 << '.' << "-1.6";
    QTest::newRow("0.02") << 0.02 << ',' << "0,02";
    QTest::newRow("9000") << 9000.0 << ',' << "9000";
    QTest::newRow("108") << 108.0 << ',' << "108";
    QTest::newRow("tiny float error") << 0.1 * 3 << ',' << "0,3";
    // (1 - 12 · (-0.3)) · 20 is 92 only up to floating error, and the text must still read 92.
    QTest::newRow("n with float error") << (1 - 12 * (-3 * 0.1)) * 20 << ',' << "92";
    QTest::newRow("four digits 1/3") << 1.0 / 3 << ',' << "0,3333";
    QTest::newRow("rounded 2/3") << 2.0 / 3 << '.' << "0.6667";
    QTest::newRow("153.33") << 460.0 / 3 << ',' << "153,3";
    QTest::newRow("1000.4") << 1000.4 << ',' << "1000";
    QTest::newRow("trailing zero") << 2.50 << ',' << "2,5";
    QTest::newRow("zero") << 0.0 << ',' << "0";
    QTest::newRow("0.0001") << 0.0001 << ',' << "0,0001";
    QTest::newRow("exponent large") << 12345.0 << ',' << "1,235E4";
    QTest::newRow("exponent rounding up") << 9999.5 << ',' << "1E4";
    QTest::newRow("exponent small") << -0.00001234 << '.' << "-1.234E-5";
}

// Besides the exact text, the text must parse back to within a relative 5e-4 of x, which covers
// four-digit rounding. For example, 1/3 → 0,3333 is off by 1e-4 relative. For x = 0 the tolerance
// is zero, so "0" must read back as exactly 0.
void TestAnwendung::zahltextFormat()
{
    QFETCH(double, x);
    QFETCH(char, trenner);
    QFETCH(QString, text);
    const std::string t = zahltext(x, trenner);
    QCOMPARE(QString::fromStdString(t), text);

    double v = 0;
    QVERIFY(zahlwert(t, v));
    QVERIFY(std::fabs(v - x) <= std::fabs(x) * 5e-4);
}

void TestAnwendung::formeltextFormat_data()
{
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    QTest::addColumn<char>("trenner");
    QTest::addColumn<QString>("text");

    QTest::newRow("falling") << -0.4 << 108.0 << ',' << "y=-0,4x+108";
    QTest::newRow("falling point") << -0.4 << 108.0 << '.' << "y=-0.4x+108";
    QTest::newRow("small slope") << 0.02 << 30.0 << ',' << "y=0,02x+30";
    QTest::newRow("slope 1") << 1.0 << 40.0 << ',' << "y=x+40";
    QTest::newRow("slope -1") << -1.0 << 160.0 << ',' << "y=-x+160";
    QTest::newRow("whole slope") << -20.0 << 3400.0 << '.' << "y=-20x+3400";
}

// A slope of ±1 is written without the digit ("y=x+40", "y=-x+160"). Either way, the text reads
// back to a = m, b = 1, c = n.
void TestAnwendung::formeltextFormat()
{
    QFETCH(double, m);
    QFETCH(double, n);
    QFETCH(char, trenner);
    QFETCH(QString, text);
    const std::string t = formeltext(m, n, trenner);
    QCOMPARE(QString::fromStdString(t), text);

    double a = 0, b = 0, c = 0;
    QVERIFY(gleichungLesen(t, a, b, c));
    QCOMPARE(a, m);
    QCOMPARE(b, 1.0);
    QCOMPARE(c, n);
}

// Variants are 3 forms × 6 questions = 18. Falling scenarios exclude 0, 4 and 11. Rising ones also
// exclude 1, 7 and 13, the art 1 question in each form.
void TestAnwendung::ausgeschlosseneVarianten()
{
    for (int s = 0; s < szenarienzahl; ++s) {
        const bool fallend = szenario(s).richtung < 0;
        QList<int> aus;
        for (int k = 0; k < 18; ++k)
            if (varianteAusgeschlossen(s, k))
                aus << k;
        if (fallend)
            QCOMPARE(aus, (QList<int>{0, 4, 11}));
        else
            QCOMPARE(aus, (QList<int>{0, 1, 4, 7, 11, 13}));
    }
    // Scenarios 0 and 5 are the falling ones; fallendeNullstellen relies on this.
    QCOMPARE(szenario(0).richtung, -1);
    QCOMPARE(szenario(5).richtung, -1);
}

// The candle with m = -0.4 and n = 108, as stated in words and by measurements.
void TestAnwendung::beispielKerze_data()
{
    // The script is scenario, variant, slope draw, intercept draw, then three x draws. An x draw d
    // gives x = (d + 1) · xteilung, so 2, 7, 4 give 30, 80, 50.
    QTest::addColumn<QList<int>>("skript");
    QTest::addColumn<char>("trenner");
    QTest::addColumn<QString>("frage");
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<bool>("zahlfrage");

    QTest::newRow("words, zero") << QList<int>{0, 1, 1, 3, 2, 7, 4} << ','
        << "Eine Kerze ist 108 mm lang und brennt 0,4 mm pro min herunter. "
           "Wie lange brennt die Kerze insgesamt? (in min)"
        << "270" << true;
    QTest::newRow("measurements, equation") << QList<int>{0, 17, 1, 3, 7, 2, 4} << ','
        << "Die Länge einer brennenden Kerze wurde gemessen. Nach 30 min 96 mm. Nach 80 min 76 mm. "
           "Gib die Länge y der Kerze in Abhängigkeit von der Brennzeit x an!"
        << "y=-0,4x+108" << false;
    QTest::newRow("words, point") << QList<int>{0, 1, 1, 3, 2, 7, 4} << '.'
        << "Eine Kerze ist 108 mm lang und brennt 0.4 mm pro min herunter. "
           "Wie lange brennt die Kerze insgesamt? (in min)"
        << "270" << true;
    QTest::newRow("equation, point") << QList<int>{0, 17, 1, 3, 7, 2, 4} << '.'
        << "Die Länge einer brennenden Kerze wurde gemessen. Nach 30 min 96 mm. Nach 80 min 76 mm. "
           "Gib die Länge y der Kerze in Abhängigkeit von der Brennzeit x an!"
        << "y=-0.4x+108" << false;
}

void TestAnwendung::beispielKerze()
{
    QFETCH(QList<int>, skript);
    QFETCH(char, trenner);
    QFETCH(QString, frage);
    QFETCH(QString, ergebnis);
    QFETCH(bool, zahlfrage);

    // The generator's exact sequence of draws and their bounds is tested, not only the result.
    Skriptzufall z(liste(skript));
    Anwendungskontext k(z, trenner);
    k.erzeuge();
    QVERIFY2(!z.fehler(), z.fehlerText().c_str());
    // No value is left over and no bound is exceeded, so no draw was repeated.
    QCOMPARE(z.rest(), std::size_t(0));
    // The bounds are 7 scenarios, 18 variants, 10 slopes, 7 intercepts (a falling scenario) and 10
    // for each x.
    QCOMPARE(z.grenzen(), (std::vector<int>{7, 18, 10, 7, 10, 10, 10}));

    QCOMPARE(k.gittersteigung, -0.2);
    QVERIFY(std::fabs(k.gitterabschnitt - 5.4) < 1e-12);
    QVERIFY(std::fabs(k.m + 0.4) < 1e-12);
    QVERIFY(std::fabs(k.n - 108) < 1e-9);
    QCOMPARE(k.x1, 30);
    QCOMPARE(k.y1, 96);
    QCOMPARE(k.x2, 80);
    QCOMPARE(k.y2, 76);
    QCOMPARE(k.x3, 50);
    // y3 = -0.4 · 50 + 108 = 88.
    QCOMPARE(k.y3, 88);
    QCOMPARE(QString::fromStdString(k.frage), frage);
    QCOMPARE(QString::fromStdString(k.ergebnis), ergebnis);
    QCOMPARE(k.zahlfrage, zahlfrage);
}

// Every redraw loop, hit on purpose: the script shows exactly which draws are
// repeated and which values survive.
void TestAnwendung::neuZiehen_data()
{
    QTest::addColumn<QList<int>>("skript");
    QTest::addColumn<QList<int>>("grenzen");
    QTest::addColumn<int>("variante");
    // The bounds list has one entry per draw actually made. A repeated bound therefore marks a
    // redraw.
    QTest::addColumn<QList<int>>("werte");   // x1, y1, x2, y2, x3, y3

    // falling: variants 0, 4 and 11 are drawn again, 7 stays
    QTest::newRow("falling variants") << QList<int>{0, 0, 4, 11, 7, 1, 3, 2, 7, 4}
        << QList<int>{7, 18, 18, 18, 18, 10, 7, 10, 10, 10} << 7
        << QList<int>{30, 96, 80, 76, 50, 88};
    // rising: the zero questions 1, 7 and 13 are drawn again as well
    QTest::newRow("rising variants") << QList<int>{1, 1, 7, 13, 0, 4, 8, 4, 1, 1, 9, 0}
        << QList<int>{7, 18, 18, 18, 18, 18, 18, 10, 5, 10, 10, 10} << 8
        << QList<int>{20, 60, 100, 140, 10, 50};
    // candle t = 10, r = 6 (m = -2, n = 360): y above 220 up to x = 60
    QTest::newRow("y1 above the picture") << QList<int>{0, 2, 9, 6, 0, 5, 6, 7, 8}
        << QList<int>{7, 18, 10, 7, 10, 10, 10, 10, 10} << 2
        << QList<int>{70, 220, 80, 200, 90, 180};
    // filled basin t = 10, c = 5 (m = 2, n = 100): y above 220 beyond x = 60
    QTest::newRow("y2 above the picture, x2 = x1") << QList<int>{1, 2, 9, 4, 5, 5, 9, 0, 0, 2}
        << QList<int>{7, 18, 10, 5, 10, 10, 10, 10, 10, 10} << 2
        << QList<int>{10, 120, 60, 220, 30, 160};
    // Here x3 draws 0 and 5 hit x1 = 10 and x2 = 60 in turn before 3 gives 40 (y = 180).
    QTest::newRow("x3 equal to x1 and x2") << QList<int>{1, 2, 9, 4, 5, 0, 0, 5, 3}
        << QList<int>{7, 18, 10, 5, 10, 10, 10, 10, 10} << 2
        << QList<int>{10, 120, 60, 220, 40, 180};
}

// The scripted values and the bounds seen are compared one by one, and the finished exercise must
// still satisfy every general rule.
void TestAnwendung::neuZiehen()
{
    QFETCH(QList<int>, skript);
    QFETCH(QList<int>, grenzen);
    QFETCH(int, variante);
    QFETCH(QList<int>, werte);

    Skriptzufall z(liste(skript));
    Anwendungskontext k(z, ',');
    k.erzeuge();
    QVERIFY2(!z.fehler(), z.fehlerText().c_str());
    QCOMPARE(z.rest(), std::size_t(0));
    QCOMPARE(z.grenzen(), liste(grenzen));
    QCOMPARE(k.variante, variante);
    QCOMPARE((QList<int>{k.x1, k.y1, k.x2, k.y2, k.x3, k.y3}), werte);
    pruefeAufgabe(k);
}

// One set of values per scenario; each row picks a variant so that every
// statement form and every question of every scenario is read once.
void TestAnwendung::texte_data()
{
    QTest::addColumn<QList<int>>("skript");
    QTest::addColumn<QString>("frage");
    QTest::addColumn<QString>("ergebnis");

    // candle: t = 2, r = 3; x 30, 80, 50
    const QList<int> s0{1, 3, 2, 7, 4};
    // Each lambda prefixes the scenario number and variant k to the scenario's shared draws. The
    // variants used are 2 (words, y3), 6 (equation, start), 7 (equation, zero), 9 (equation, x3),
    // 16 (measurements, rate) and 17 (measurements, equation).
    auto z0 = [&](int k) { return QList<int>{0, k} + s0; };
    QTest::newRow("0 words, y3") << z0(2)
        << "Eine Kerze ist 108 mm lang und brennt 0,4 mm pro min herunter. Wie groß ist (war) die Kerze nach 50 min? (in mm)" << "88";
    QTest::newRow("0 equation, start") << z0(6)
        << "Die Länge y einer brennenden Kerze ist in Abhängigkeit von der Zeit x gegeben durch: y=-0,4x+108. Wie groß ist die Kerze am Anfang? (in mm)" << "108";
    QTest::newRow("0 equation, zero") << z0(7)
        << "Die Länge y einer brennenden Kerze ist in Abhängigkeit von der Zeit x gegeben durch: y=-0,4x+108. Wie lange brennt die Kerze insgesamt? (in min)" << "270";
    QTest::newRow("0 equation, x3") << z0(9)
        << "Die Länge y einer brennenden Kerze ist in Abhängigkeit von der Zeit x gegeben durch: y=-0,4x+108. Wie lange hat die Kerze schon gebrannt, wenn sie noch 88 mm groß ist? (in min)" << "50";
    QTest::newRow("0 measurements, rate") << z0(16)
        << "Die Länge einer brennenden Kerze wurde gemessen. Nach 30 min 96 mm. Nach 80 min 76 mm. Wie viele mm brennt die Kerze pro Minute herunter?" << "0,4";
    QTest::newRow("0 measurements, equation") << z0(17)
        << "Die Länge einer brennenden Kerze wurde gemessen. Nach 30 min 96 mm. Nach 80 min 76 mm. Gib die Länge y der Kerze in Abhängigkeit von der Brennzeit x an!" << "y=-0,4x+108";

    // filled basin: t = 3, c = 2 (m = 0.6, n = 40); x 10, 60, 100
    const QList<int> s1{2, 1, 0, 5, 9};
    auto z1 = [&](int k) { return QList<int>{1, k} + s1; };
    QTest::newRow("1 words, y3") << z1(2)
        << "Der Wasserstand in einem Becken war am Anfang 40 dm, der Zulauf beträgt 0,6 dm pro Minute. Wie voll ist (war) das Becken nach 100 min? (in dm)" << "100";
    QTest::newRow("1 equation, start") << z1(6)
        << "Der Wasserstand in einem Becken ist gegeben durch y=0,6x+40. Wie voll war das Becken am Anfang? (in dm)" << "40";
    QTest::newRow("1 equation, x3") << z1(9)
        << "Der Wasserstand in einem Becken ist gegeben durch y=0,6x+40. Wie lange wurde schon Wasser eingelassen, wenn der Wasserstand 100 dm beträgt? (in min)" << "100";
    QTest::newRow("1 measurements, rate") << z1(16)
        << "Der Wasserstand in einem Becken, das gefüllt wird, wurde gemessen. Nach 10 min 46 dm. Nach 60 min 76 dm. Um wie viel dm erhöht sich der Wasserstand pro Minute?" << "0,6";
    QTest::newRow("1 measurements, equation") << z1(17)
        << "Der Wasserstand in einem Becken, das gefüllt wird, wurde gemessen. Nach 10 min 46 dm. Nach 60 min 76 dm. Gib den Wasserstand y in Abhängigkeit von der Einlaufzeit x an!" << "y=0,6x+40";

    // electricity: t = 6, c = 3 (m = 0.12, n = 30); x 100, 200, 400
    const QList<int> s2{5, 2, 1, 3, 7};
    auto z2 = [&](int k) { return QList<int>{2, k} + s2; };
    // The trailing space after the question mark is part of the expected text.
    QTest::newRow("2 words, y3") << z2(2)
        << "Ein Stromtarif setzt sich zusammen aus der Grundgebühr von 30 € und einem Arbeitspreis von 0,12 € pro kWh. Wie viel € muss man für 400 kWh zahlen? " << "78";
    QTest::newRow("2 equation, start") << z2(6)
        << "Die Kosten für Strom sind gegeben durch y=0,12x+30. Wie hoch ist die Grundgebühr? (in €)" << "30";
    QTest::newRow("2 equation, x3") << z2(9)
        << "Die Kosten für Strom sind gegeben durch y=0,12x+30. Wie viel Strom wurde verbraucht, wenn die Rechnung über 78 € lautet? (in kWh)" << "400";
    QTest::newRow("2 measurements, rate") << z2(16)
        << "Folgende Stromrechnungen wurden erstellt. Für 100 kWh 42 €. Für 200 kWh 54 €. Wie hoch ist der Arbeitspreis für eine kWh? (in €)" << "0,12";
    QTest::newRow("2 measurements, equation") << z2(17)
        << "Folgende Stromrechnungen wurden erstellt. Für 100 kWh 42 €. Für 200 kWh 54 €. Gib den Rechnungsbetrag y in Abhängigkeit von der gelieferten Energie x an!" << "y=0,12x+30";

    // spring: t = 1, c = 5 (m = 0.04, n = 100); x 500 then 100 (exchanged), 250
    const QList<int> s3{0, 4, 9, 1, 4};
    auto z3 = [&](int k) { return QList<int>{3, k} + s3; };
    QTest::newRow("3 words, y3") << z3(2)
        << "Eine 100 mm lange Feder dehnt sich bei Belastung um 0,04 mm pro kg. Wie lang ist die Feder bei 250 kg Belastung? (in mm)" << "110";
    QTest::newRow("3 equation, start") << z3(6)
        << "Die Länge y einer Feder ist in Abhängigkeit von der Belastung x gegeben durch y=0,04x+100. Wie lang ist die Feder unbelastet? (in mm)" << "100";
    QTest::newRow("3 equation, x3 in mm") << z3(9)
        << "Die Länge y einer Feder ist in Abhängigkeit von der Belastung x gegeben durch y=0,04x+100. Wie stark wurde die Feder belastet, wenn sie 110 mm misst? (in kg)" << "250";
    QTest::newRow("3 measurements, rate") << z3(16)
        << "Die Länge einer Feder unter Belastung wurde gemessen. 104 mm bei 100 kg. 120 mm bei 500 kg. Um wie viel mm verlängert sich die Feder bei einer zusätzlichen Belastung von 1 kg?" << "0,04";
    QTest::newRow("3 measurements, equation") << z3(17)
        << "Die Länge einer Feder unter Belastung wurde gemessen. 104 mm bei 100 kg. 120 mm bei 500 kg. Gib die Länge y in Abhängigkeit von der Belastung x an!" << "y=0,04x+100";

    // cable drum: t = 3, c = 1 (m = 0.3, n = 10); x 50, 90, 20
    const QList<int> s4{2, 0, 4, 8, 1};
    auto z4 = [&](int k) { return QList<int>{4, k} + s4; };
    QTest::newRow("4 words, y3") << z4(2)
        << "Eine Kabeltrommel wiegt ohne Kabel 10 kg und ein Meter Kabel wiegt 0,3 kg. Wie schwer ist die Trommel mit 20 m Kabel? (in kg)" << "16";
    QTest::newRow("4 equation, start") << z4(6)
        << "Das Gewicht y einer Kabeltrommel ist in Abhängigkeit von dem aufgewickelten Kabel gegeben durch y=0,3x+10. Wie schwer ist die Trommel ohne Kabel? (in kg)" << "10";
    QTest::newRow("4 equation, x3") << z4(9)
        << "Das Gewicht y einer Kabeltrommel ist in Abhängigkeit von dem aufgewickelten Kabel gegeben durch y=0,3x+10. Wie viel Kabel ist auf der Trommel, wenn sie 16 kg wiegt? (in m)" << "20";
    QTest::newRow("4 measurements, rate") << z4(16)
        << "Eine Kabeltrommel wiegt mit 50 m Kabel 25 kg und mit 90 m Kabel 37 kg. Wie schwer ist ein Meter Kabel? (in kg)" << "0,3";
    QTest::newRow("4 measurements, equation") << z4(17)
        << "Eine Kabeltrommel wiegt mit 50 m Kabel 25 kg und mit 90 m Kabel 37 kg. Gib das Gewicht y in Abhängigkeit von der Länge x des aufgewickelten Kabels an!" << "y=0,3x+10";

    // pumped basin: t = 4, r = 2 (m = -20, n = 3400); x 10, 100, 60
    const QList<int> s5{3, 2, 0, 9, 5};
    auto z5 = [&](int k) { return QList<int>{5, k} + s5; };
    QTest::newRow("5 words, y3") << z5(2)
        << "In einem Wasserbecken sind 3400 l Wasser. Eine Pumpe mit einer Leistung von 20 l pro min soll es abpumpen. Wie viel Wasser ist (war) nach 60 min noch im Becken? (in l)" << "2200";
    QTest::newRow("5 equation, start") << z5(6)
        << "Das Volumen y des Wassers in einem Becken kann beim Abpumpen in Abhängigkeit von der Zeit x beschrieben werden durch: y=-20x+3400. Wie viel Wasser war am Anfang im Becken? (in l)" << "3400";
    QTest::newRow("5 equation, zero") << z5(7)
        << "Das Volumen y des Wassers in einem Becken kann beim Abpumpen in Abhängigkeit von der Zeit x beschrieben werden durch: y=-20x+3400. Wie lange dauert das Abpumpen? (in min)" << "170";
    QTest::newRow("5 equation, x3") << z5(9)
        << "Das Volumen y des Wassers in einem Becken kann beim Abpumpen in Abhängigkeit von der Zeit x beschrieben werden durch: y=-20x+3400. Wie lange wurde schon gepumpt, wenn noch 2200 l im Becken sind? (in min)" << "60";
    // The rate answer is |m|: the pump's m = -20 gives "20", not "-20".
    QTest::newRow("5 measurements, rate") << z5(16)
        << "Beim Abpumpen von Wasser aus einem Becken wurde gemessen. Nach 10 min 3200 l. Nach 100 min 1400 l. Wie viele Liter Wasser fördert die Pumpe pro Minute?" << "20";
    QTest::newRow("5 measurements, equation") << z5(17)
        << "Beim Abpumpen von Wasser aus einem Becken wurde gemessen. Nach 10 min 3200 l. Nach 100 min 1400 l. Gib das Wasservolumen y in Abhängigkeit von der Pumpzeit x an!" << "y=-20x+3400";

    // thermometer: t = 8, c = 4 (m = 1.6, n = 80); x 30 then 10 (exchanged), 70
    const QList<int> s6{7, 3, 2, 0, 6};
    auto z6 = [&](int k) { return QList<int>{6, k} + s6; };
    QTest::newRow("6 words, y3") << z6(2)
        << "Die Anzeigesäule eines Thermometers ist bei 0°C 80 mm hoch. Pro Grad steigt die Säule um 1,6 mm. Wie hoch ist die Anzeige bei 70°C? (in mm)" << "192";
    QTest::newRow("6 equation, start") << z6(6)
        << "Die Höhe y der Anzeige eines Thermometers ist in Abhängigkeit von der Temperatur x gegeben durch y=1,6x+80. Wie hoch ist die Anzeige bei 0°C? (in mm)" << "80";
    QTest::newRow("6 equation, x3") << z6(9)
        << "Die Höhe y der Anzeige eines Thermometers ist in Abhängigkeit von der Temperatur x gegeben durch y=1,6x+80. Welche Temperatur wird angezeigt, wenn die Anzeigesäule 192 mm misst? (in °C)" << "70";
    QTest::newRow("6 measurements, rate") << z6(16)
        << "Bei einem Thermometer wurde die Höhe der Anzeigesäule gemessen. Bei 10°C ergaben sich 96 mm und bei 30°C waren es 128 mm. Um wie viel mm steigt die Säule bei einer Temperaturerhöhung von 1°C?" << "1,6";
    QTest::newRow("6 measurements, equation") << z6(17)
        << "Bei einem Thermometer wurde die Höhe der Anzeigesäule gemessen. Bei 10°C ergaben sich 96 mm und bei 30°C waren es 128 mm. Gib die Höhe y der Anzeigesäule in Abhängigkeit von der Temperatur x an!" << "y=1,6x+80";

    // special values: m exactly 1 or -1, a zero that is not whole
    QTest::newRow("slope 1") << QList<int>{1, 5, 4, 1, 0, 1, 4}
        << "Der Wasserstand in einem Becken war am Anfang 40 dm, der Zulauf beträgt 1 dm pro Minute. Gib den Wasserstand y in Abhängigkeit von der Einlaufzeit x an!" << "y=x+40";
    QTest::newRow("slope -1") << QList<int>{0, 17, 4, 2, 3, 8, 4}
        << "Die Länge einer brennenden Kerze wurde gemessen. Nach 40 min 120 mm. Nach 90 min 70 mm. Gib die Länge y der Kerze in Abhängigkeit von der Brennzeit x an!" << "y=-x+160";
    QTest::newRow("cable slope 1") << QList<int>{4, 8, 9, 2, 0, 1, 3}
        << "Das Gewicht y einer Kabeltrommel ist in Abhängigkeit von dem aufgewickelten Kabel gegeben durch y=x+30. Wie schwer ist die Trommel mit 40 m Kabel? (in kg)" << "70";
    // The candle with t = 3, r = 1 has m = -0.6 and n = 92. Its zero 92 / 0.6 = 153.33 is answered
    // as 153.
    QTest::newRow("zero rounded") << QList<int>{0, 1, 2, 1, 0, 1, 2}
        << "Eine Kerze ist 92 mm lang und brennt 0,6 mm pro min herunter. Wie lange brennt die Kerze insgesamt? (in min)" << "153";
}

void TestAnwendung::texte()
{
    QFETCH(QList<int>, skript);
    QFETCH(QString, frage);
    QFETCH(QString, ergebnis);

    // The separator ',' is fixed, matching the comma in every expected text.
    Skriptzufall z(liste(skript));
    Anwendungskontext k(z, ',');
    k.erzeuge();
    QVERIFY2(!z.fehler(), z.fehlerText().c_str());
    QCOMPARE(z.rest(), std::size_t(0));
    QCOMPARE(QString::fromStdString(k.frage), frage);
    QCOMPARE(QString::fromStdString(k.ergebnis), ergebnis);
    pruefeAufgabe(k);
}

// Every scenario with every variant it may ask, many times over, with both
// separators; an excluded variant handed in first must be drawn again.
void TestAnwendung::jedeVarianteJederWert()
{
    // The seed goes up with every run, so each of the 2 · szenarienzahl · 18 · 150 exercises draws
    // its own values, and a failure can be repeated.
    unsigned saat = 1;
    for (char trenner : {',', '.'})
        for (int s = 0; s < szenarienzahl; ++s)
            for (int v = 0; v < 18; ++v) {
                for (int i = 0; i < 150; ++i) {
                    std::vector<int> anfang{s, v};
                    int erwartet = v;
                    // For an excluded variant the generator must draw again. Appending 17, which
                    // neither exclusion list contains, makes that redraw predictable.
                    if (varianteAusgeschlossen(s, v)) {
                        erwartet = 17;
                        anfang.push_back(17);
                    }
                    Vorgabezufall z(anfang, saat++);
                    Anwendungskontext k(z, trenner);
                    try {
                        k.erzeuge();
                    } catch (const std::exception& e) {
                        // Vorgabezufall throws when a draw loop does not end. QFAIL reports the
                        // message and leaves the slot.
                        QFAIL(e.what());
                    }
                    QCOMPARE(k.szenarioNr, s);
                    QCOMPARE(k.variante, erwartet);
                    pruefeAufgabe(k);
                    // pruefeAufgabe's failures only return from the helper. This check stops the
                    // loops and logs the offending question.
                    if (QTest::currentTestFailed()) {
                        qWarning("scenario %d variant %d: %s", s, v, k.frage.c_str());
                        return;
                    }
                }
            }
}

// Left to chance alone, every allowed pair comes up and nothing else does.
void TestAnwendung::zufallTrifftNurErlaubtes()
{
    // A fixed seed keeps the 20000 exercises the same on every run.
    Uhrzufall z(4711);
    QSet<int> gesehen;
    for (int i = 0; i < 20000; ++i) {
        Anwendungskontext k(z, ',');
        k.erzeuge();
        // Since variante < 18, the key is unique for each scenario and variant pair.
        gesehen.insert(k.szenarioNr * 18 + k.variante);
        pruefeAufgabe(k);
        if (QTest::currentTestFailed())
            return;
    }
    // 2 falling scenarios with 15 variants, 5 rising ones with 12
    QCOMPARE(gesehen.size(), 2 * 15 + 5 * 12);
}

// For every grid slope and intercept of every scenario, a source that offers
// each x in turn gets both measurements and the asked point within two rounds:
// two distinct measurements in range always exist.
void TestAnwendung::ziehschleifenEnden()
{
    for (int s = 0; s < szenarienzahl; ++s) {
        const bool fallend = szenario(s).richtung < 0;
        // The intercept bounds, 7 when falling and 5 when rising, are the ones beziehKerze and
        // neuZiehen see.
        for (int t = 0; t < 10; ++t)
            for (int r = 0; r < (fallend ? 7 : 5); ++r)
                for (int start = 0; start < 10; ++start) {
                    // Variant 17 asks for measurements and x3, so all three x loops run. t and r
                    // fix the line.
                    std::vector<int> anfang{s, 17, t, r};
                    // Cycling from each of the ten starting offsets covers every order in which
                    // the x values can come up.
                    Vorgabezufall z(anfang, 0, true, start);
                    Anwendungskontext k(z, ',');
                    try {
                        k.erzeuge();
                    } catch (const std::exception& e) {
                        QFAIL(e.what());
                    }
                    // Four draws are scripted (scenario, variant, slope, intercept), and at most
                    // 30 more may go to the x values. The message prints t + 1, the slope in
                    // tenths.
                    QVERIFY2(z.zuege <= 4 + 30,
                             qPrintable(QString("scenario %1 t %2 draw %3: %4 draws")
                                            .arg(s).arg(t + 1).arg(r).arg(z.zuege)));
                    pruefeAufgabe(k);
                    if (QTest::currentTestFailed())
                        return;
                }
    }
}

// A Qt Test entry point without a GUI application object.
QTEST_GUILESS_MAIN(TestAnwendung)
#include "tst_anwendung.moc"
