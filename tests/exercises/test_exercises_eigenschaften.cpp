// Properties over many random exercises: the stored answer reads back, it is
// mathematically right, the values stay in their ranges, the worked solution
// ends where it should and the branches come up about as often as they should.

#include "aufgaben.h"
#include "aufnahme.h"
#include "nachrechnen.h"
#include "terms.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// Runs per property; the frequency bands below are set for 4000 runs.
constexpr int anzahl = 4000;
// Runs that also look at the full-size picture.
constexpr int mitBild = 250;

struct Gerade {
    double a = 0, b = 0, c = 0;
};

// Aborts the whole test with qFatal instead of returning a flag, because every equation taken from
// a question or an answer must read back.
Gerade lies(const std::string& text)
{
    Gerade g;
    if (!gleichungLesen(text, g.a, g.b, g.c))
        qFatal("unreadable equation: %s", text.c_str());
    return g;
}

// The tolerance is relative to the sum of magnitudes, but never below an absolute 1e-9. For
// example, 200 and 200.0000001 differ by 1e-7, which is under the limit of 1e-9 · 400 = 4e-7.
bool nahe(double u, double v) { return std::abs(u - v) < 1e-9 * std::max(1.0, std::abs(u) + std::abs(v)); }

bool ganz(double v) { return nahe(v, std::nearbyint(v)); }

bool liegtAuf(const Gerade& g, double x, double y)
{
    return g.b == 0 ? nahe(x, g.c) : nahe(g.a * x + g.c, y);
}

// A slope that is a fraction with denominator 1 to 5 and numerator -5 to 5.
bool kleineSteigung(double a)
{
    for (int q = 1; q <= 5; ++q)
        if (ganz(a * q) && std::abs(a * q) <= 5.0 + 1e-9)
            return true;
    return false;
}

// Scans every pixel and forces the alpha byte to 0xFF before comparing, so a match does not depend
// on the stored alpha.
bool hatFarbe(const TCanvas& c, TColor farbe)
{
    const QImage& b = c.bild();
    for (int y = 0; y < b.height(); ++y) {
        const QRgb* zeile = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < b.width(); ++x)
            if ((zeile[x] | 0xFF000000u) == farbe)
                return true;
    }
    return false;
}

// The division expected for the largest absolute coordinate: up to 5 gives 1, up to 10 gives 2, up
// to 20 gives 5, up to 50 gives 10, up to 100 gives 20, and anything larger gives 50. For example,
// 37 gives 10.
int teilungFuer(int g)
{
    g = std::abs(g);
    return g <= 5 ? 1 : g <= 10 ? 2 : g <= 20 ? 5 : g <= 50 ? 10 : g <= 100 ? 20 : 50;
}

// Keeps the first member of each logged pair, in draw order; the second member is dropped.
std::vector<int> grenzenVon(const Protokollzufall& z)
{
    std::vector<int> g;
    for (auto [n, v] : z.protokoll)
        g.push_back(n);
    return g;
}

// true when expected draws, in order, with redraws of the bound at the
// marked position allowed (any number of repetitions of that bound).
bool grenzenPassen(const std::vector<int>& ist, const std::vector<int>& muster, int wiederholbar)
{
    // Every pattern entry must match in turn and nothing may follow. For example, ist
    // {10,11,5,10,20,40,40} against the pattern {10,11,5,10,20,40} passes with wiederholbar 5,
    // because the extra 40 is absorbed. With wiederholbar 4 the extra 40 is left over and i never
    // reaches ist.size().
    std::size_t i = 0;
    for (int k = 0; k < int(muster.size()); ++k) {
        if (i >= ist.size() || ist[i] != muster[k])
            return false;
        ++i;
        if (k == wiederholbar)
            while (i < ist.size() && ist[i] == muster[k])
                ++i;
    }
    return i == ist.size();
}

QString text(const std::string& s) { return QString::fromStdString(s); }

} // namespace

class Eigenschaften : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { schriftenEinrichten(); }

    // Read left to right as students do, every line of every worked solution
    // holds: a fraction after ":" needs its parentheses.
    void loesungswegeStimmen()
    {
        // Counts lines that contain a division " : ", so the check is not vacuous; more than 500
        // are required.
        int gerechnet = 0;
        for (int lauf = 0; lauf < anzahl; ++lauf) {
            Hauptbild bild(false);
            Protokollzufall z(9000 + lauf);
            Aufnahme blatt;
            Aufgabe a;
            // Cases 3 and 4 both call qwerte; since lauf runs through both parities there, both
            // values of its flag occur.
            switch (lauf % 5) {
            case 0: q2punkte(a, z, bild.ks, blatt); break;
            case 1: qparallele(a, z, bild.ks, blatt); break;
            case 2: qsenkrechte(a, z, bild.ks, blatt); break;
            default: qwerte(a, z, bild.ks, blatt, lauf % 2 == 0); break;
            }
            for (const QString& zeile : nachrechnen::zeilen(blatt.eintraege)) {
                const QString fehler = nachrechnen::pruefe(zeile);
                QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
                gerechnet += zeile.contains(QLatin1String(" : ")) ? 1 : 0;
            }
        }
        QVERIFY(gerechnet > 500);
    }

    void zweiPunkte()
    {
        const QRegularExpression muster(
            "^Wie lautet die Gleichung der Geraden, die durch P\\((-?\\d+)\\|(-?\\d+)\\) und "
            "Q\\((-?\\d+)\\|(-?\\d+)\\) verläuft, in Normalform\\?$");
        int senkrecht = 0, waagerecht = 0;
        for (int lauf = 0; lauf < anzahl; ++lauf) {
            const bool gross = lauf < mitBild;
            Hauptbild bild(gross);
            Protokollzufall z(1000 + lauf);
            Aufnahme blatt;
            Aufgabe a;
            q2punkte(a, z, bild.ks, blatt);

            const auto m = muster.match(text(a.frage));
            QVERIFY2(m.hasMatch(), a.frage.c_str());
            const int x1 = m.captured(1).toInt(), y1 = m.captured(2).toInt();
            const int x2 = m.captured(3).toInt(), y2 = m.captured(4).toInt();
            const Gerade g = lies(a.ergebnis);
            // The two given points must be distinct, otherwise they would not fix a line.
            QVERIFY(x1 != x2 || y1 != y2);
            QVERIFY2(liegtAuf(g, x1, y1) && liegtAuf(g, x2, y2), a.frage.c_str());
            QVERIFY(!a.zeichenfrage && !a.zahlfrage);

            QCOMPARE(blatt.eintraege.last(), zeile("Die Lösung ist daher: " + a.ergebnis));
            // A vertical line takes three entries and draws with bounds 10, 10, 20, 100, 100,
            // where the last bound may be drawn again any number of times.
            if (g.b == 0) {
                ++senkrecht;
                QVERIFY(x1 >= -95 && x1 <= 76);
                QVERIFY(y1 >= 0 && y1 <= 99 && y2 >= 0 && y2 <= 99);
                QCOMPARE(blatt.eintraege.size(), 3);
                QVERIFY(grenzenPassen(grenzenVon(z), {10, 10, 20, 100, 100}, 4));
            } else {
                QVERIFY(x1 >= 0 && x1 <= 95);
                QVERIFY(x2 >= -100 && x2 <= 95);
                QVERIFY(std::abs(y1) <= 105 && std::abs(y2) <= 105);
                QVERIFY(kleineSteigung(g.a));
                QVERIFY(ganz(g.c) && g.c >= -5 && g.c <= 4);
                QCOMPARE(blatt.eintraege.size(), g.a == 0 ? 3 : 11);
                QVERIFY(grenzenPassen(grenzenVon(z), {10, 11, 5, 10, 20, 40}, 5));
                if (g.a == 0)
                    ++waagerecht;
            }
            // both points marked, in a picture scaled to the larger coordinate
            const int teilung = teilungFuer(std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}));
            QCOMPARE(bild.ks.xteilung, teilung);
            if (gross) {
                // Q's dot is drawn last and may cover a close P
                const int X1 = bild.ks.xpi(x1), Y1 = bild.ks.ypi(y1);
                const int X2 = bild.ks.xpi(x2), Y2 = bild.ks.ypi(y2);
                QCOMPARE(bild.canvas.Pixel(X2, Y2), clRed);
                if (std::abs(X1 - X2) > 2 || std::abs(Y1 - Y2) > 2)
                    QCOMPARE(bild.canvas.Pixel(X1, Y1), clRed);
            }
        }
        // Vertical lines make up roughly a tenth of the 4000 runs; 300 to 500 are accepted.
        QVERIFY2(senkrecht > 300 && senkrecht < 500, QByteArray::number(senkrecht));
        // one in eleven of the others
        QVERIFY2(waagerecht > 220 && waagerecht < 440, QByteArray::number(waagerecht));
    }

    void parallele()
    {
        const QRegularExpression muster(
            "^Gegeben ist die Gerade g mit (.+) und der Punkt P\\((-?\\d+)\\|(-?\\d+)\\)\\. Wie lautet die "
            "Gleichung der Parallelen zu g durch P in Normalform\\?$");
        int senkrecht = 0, waagerecht = 0;
        for (int lauf = 0; lauf < anzahl; ++lauf) {
            const bool gross = lauf < mitBild;
            Hauptbild bild(gross);
            Protokollzufall z(2000 + lauf);
            Aufnahme blatt;
            Aufgabe a;
            qparallele(a, z, bild.ks, blatt);

            const auto m = muster.match(text(a.frage));
            QVERIFY2(m.hasMatch(), a.frage.c_str());
            const std::string gtext = m.captured(1).toStdString();
            const int px = m.captured(2).toInt(), py = m.captured(3).toInt();
            const Gerade g = lies(gtext);
            const Gerade p = lies(a.ergebnis);
            // The parallel keeps g's b and slope, and P must not lie on g, so the answer is a
            // different line.
            QCOMPARE(p.b, g.b);
            QVERIFY(nahe(p.a, g.a));
            QVERIFY2(liegtAuf(p, px, py), a.frage.c_str());
            QVERIFY2(!liegtAuf(g, px, py), a.frage.c_str());
            QVERIFY(!a.zeichenfrage && !a.zahlfrage);
            QCOMPARE(blatt.eintraege.first(), zeile("Die angegebene Gleichung war: " + gtext));

            // A vertical g takes four entries and ends with "Also:". Its first draw has bound 10,
            // and every further draw, at least three of them, has bound 201.
            if (g.b == 0) {
                ++senkrecht;
                QVERIFY(std::abs(g.c) <= 100 && std::abs(px) <= 100 && std::abs(py) <= 100);
                QCOMPARE(blatt.eintraege.size(), 4);
                QCOMPARE(blatt.eintraege.last(), zeile("Also: " + a.ergebnis));
                const std::vector<int> grenzen = grenzenVon(z);
                QVERIFY(grenzen.size() >= 4 && grenzen[0] == 10);
                QVERIFY(std::all_of(grenzen.begin() + 1, grenzen.end(), [](int g) { return g == 201; }));
            } else {
                QVERIFY(kleineSteigung(g.a));
                QVERIFY(ganz(g.c) && std::abs(g.c) <= 5);
                QVERIFY(ganz(p.c) && std::abs(p.c) <= 100);
                QVERIFY(std::abs(px) <= 100 && std::abs(py) <= 200);
                QCOMPARE(blatt.eintraege.size(), g.a == 0 ? 5 : 7);
                QCOMPARE(blatt.eintraege.last(), zeile("Die Lösung ist daher: " + a.ergebnis));
                QVERIFY(grenzenPassen(grenzenVon(z), {10, 11, 5, 11, 41, 201}, 5));
                if (g.a == 0)
                    ++waagerecht;
            }
            QCOMPARE(bild.ks.xteilung, teilungFuer(std::max(std::abs(px), std::abs(py))));
            if (gross)
                QCOMPARE(bild.canvas.Pixel(bild.ks.xpi(px), bild.ks.ypi(py)), clRed);
            // The canvas pen must still be red after the exercise has been generated.
            QCOMPARE(bild.canvas.Pen.Color, clRed);
        }
        QVERIFY2(senkrecht > 300 && senkrecht < 500, QByteArray::number(senkrecht));
        QVERIFY2(waagerecht > 220 && waagerecht < 440, QByteArray::number(waagerecht));
    }

    void senkrechte()
    {
        const QRegularExpression muster(
            "^Gegeben ist die Gerade g mit (.+) und der Punkt P\\((-?\\d+)\\|(-?\\d+)\\)\\. Wie lautet die "
            "Gleichung der Senkrechten zu g durch P in Normalform\\?$");
        int senkrecht = 0, waagerecht = 0, aufG = 0;
        for (int lauf = 0; lauf < anzahl; ++lauf) {
            const bool gross = lauf < mitBild;
            Hauptbild bild(gross);
            Protokollzufall z(3000 + lauf);
            Aufnahme blatt;
            Aufgabe a;
            qsenkrechte(a, z, bild.ks, blatt);

            const auto m = muster.match(text(a.frage));
            QVERIFY2(m.hasMatch(), a.frage.c_str());
            const std::string gtext = m.captured(1).toStdString();
            const int px = m.captured(2).toInt(), py = m.captured(3).toInt();
            const Gerade g = lies(gtext);
            const Gerade s = lies(a.ergebnis);
            QVERIFY2(liegtAuf(s, px, py), a.frage.c_str());
            QVERIFY(!a.zeichenfrage && !a.zahlfrage);
            QCOMPARE(blatt.eintraege.first(), zeile("Die angegebene Gleichung war: " + gtext));
            QCOMPARE(blatt.eintraege.last(), zeile("Die Lösung ist daher: " + a.ergebnis));
            // A negative fraction must carry its sign in front, never as "/-".
            QVERIFY(!text(a.ergebnis).contains("/-"));
            if (liegtAuf(g, px, py))
                ++aufG;

            // A vertical g yields the horizontal y = py, a horizontal g yields a vertical line,
            // and otherwise the slopes multiply to -1 (for example 2/3 and -3/2). These draw
            // sequences are exact, with no repeats allowed.
            if (g.b == 0) {
                ++senkrecht;
                QVERIFY(s.b == 1 && s.a == 0);
                QVERIFY(std::abs(g.c) <= 100 && std::abs(px) <= 100 && std::abs(py) <= 100);
                QCOMPARE(blatt.eintraege.size(), 5);
                QCOMPARE(grenzenVon(z), (std::vector<int>{10, 201, 201, 201}));
            } else if (g.a == 0) {
                ++waagerecht;
                QCOMPARE(s.b, 0.0);
                QVERIFY(std::abs(px) <= 100 && std::abs(py) <= 100);
                QCOMPARE(blatt.eintraege.size(), 5);
                QCOMPARE(grenzenVon(z), (std::vector<int>{10, 11, 5, 11, 201, 201}));
            } else {
                QCOMPARE(s.b, 1.0);
                QVERIFY2(nahe(s.a * g.a, -1), a.frage.c_str());
                QVERIFY(kleineSteigung(g.a) && kleineSteigung(s.a));
                QVERIFY(ganz(s.c) && std::abs(s.c) <= 100);
                QVERIFY(std::abs(px) <= 100 && std::abs(py) <= 200);
                QCOMPARE(blatt.eintraege.size(), 8);
                QCOMPARE(grenzenVon(z), (std::vector<int>{10, 11, 5, 11, 41, 201}));
            }
            QCOMPARE(bild.ks.xteilung, teilungFuer(std::max(std::abs(px), std::abs(py))));
            if (gross)
                QCOMPARE(bild.canvas.Pixel(bild.ks.xpi(px), bild.ks.ypi(py)), clRed);
        }
        QVERIFY2(senkrecht > 300 && senkrecht < 500, QByteArray::number(senkrecht));
        QVERIFY2(waagerecht > 220 && waagerecht < 440, QByteArray::number(waagerecht));
        // Only requires that this case turn up at least once in 4000 runs.
        QVERIFY(aufG > 0);   // P may lie on g
    }

    void werte()
    {
        const QRegularExpression muster("^Gegeben ist die Gerade mit (.+)\\. (.+)$");
        const QRegularExpression frageY("^Welcher y-Wert ergibt sich für x = (-?\\d+)\\?$");
        const QRegularExpression frageX("^Für welches x bekommt y den Wert (-?\\d+)\\?$");
        int varianten[4] = {};
        for (int lauf = 0; lauf < anzahl; ++lauf) {
            const bool gross = lauf < mitBild;
            Hauptbild bild(gross);
            Protokollzufall z(4000 + lauf);
            Aufnahme blatt;
            Aufgabe a;
            // Odd runs generate without the graph, so the pixel check at the end alternates
            // between expecting green and expecting none.
            const bool ohneGraph = lauf % 2 == 1;
            qwerte(a, z, bild.ks, blatt, ohneGraph);

            const auto m = muster.match(text(a.frage));
            QVERIFY2(m.hasMatch(), a.frage.c_str());
            const std::string gtext = m.captured(1).toStdString();
            const QString q = m.captured(2);
            const Gerade g = lies(gtext);
            QCOMPARE(g.b, 1.0);
            QVERIFY(g.a != 0 && kleineSteigung(g.a));
            double wert = 0;
            QVERIFY2(zahlwert(a.ergebnis, wert), a.ergebnis.c_str());
            QVERIFY(ganz(wert));
            // The answer must be written as a plain integer, exactly as std::to_string renders it.
            QCOMPARE(a.ergebnis, std::to_string(int(wert)));
            QVERIFY(a.zahlfrage);
            QVERIFY(!a.zeichenfrage);

            if (q == "Für welches x schneidet der Graph die x-Achse?") {
                ++varianten[0];
                QVERIFY(nahe(g.a * wert + g.c, 0));
                QVERIFY(std::abs(wert) <= 100 && std::abs(g.c) <= 100);
            } else if (q == "Bei welchem y schneidet der Graph die y-Achse?") {
                ++varianten[1];
                QCOMPARE(wert, g.c);
                QVERIFY(std::abs(wert) <= 5);
            } else if (const auto my = frageY.match(q); my.hasMatch()) {
                ++varianten[2];
                const int x = my.captured(1).toInt();
                QVERIFY(nahe(g.a * x + g.c, wert));
                QVERIFY(std::abs(x) <= 100 && std::abs(wert) <= 105 && std::abs(g.c) <= 5);
            } else if (const auto mx = frageX.match(q); mx.hasMatch()) {
                ++varianten[3];
                const int y = mx.captured(1).toInt();
                QVERIFY(nahe(g.a * wert + g.c, y));
                QVERIFY(std::abs(wert) <= 100 && std::abs(y) <= 105 && std::abs(g.c) <= 5);
            } else {
                QFAIL(a.frage.c_str());
            }

            // Every entry of the worked solution must be a schreibeZeile entry.
            for (const QString& e : blatt.eintraege)
                QVERIFY(e.startsWith("schreibeZeile|"));
            QCOMPARE(blatt.eintraege.first(), zeile("Die angegebene Gleichung war: " + gtext));
            // The last line ends with the answer, with or without a closing period.
            QVERIFY2(blatt.eintraege.last().endsWith(" " + text(a.ergebnis))
                         || blatt.eintraege.last().endsWith(" " + text(a.ergebnis) + "."),
                     qPrintable(blatt.eintraege.last()));
            // The first bound, 11, may be drawn repeatedly before the fixed rest: 5, 11, 41, 4.
            QVERIFY(grenzenPassen(grenzenVon(z), {11, 5, 11, 41, 4}, 0));
            if (gross)
                QCOMPARE(hatFarbe(bild.canvas, clLime), !ohneGraph);
        }
        // Each of the four question kinds should come up about 1000 times out of 4000.
        for (int v : varianten)
            QVERIFY2(v > 850 && v < 1150, QByteArray::number(v));
    }

    void termablesen()
    {
        const int teilungen[] = {1, 2, 5, 10, 20, 50};
        int senkrecht = 0;
        Uhrzufall wahl(77);
        for (int lauf = 0; lauf < anzahl; ++lauf) {
            const bool gleich = lauf % 2 == 0;
            // Even runs use division 1 on both axes. Odd runs draw e before d from a separate
            // generator with seed 77, so the exercise's own draws are unaffected.
            const int e = gleich ? 1 : teilungen[wahl.Random(6)];
            const int d = gleich ? 1 : teilungen[wahl.Random(6)];
            const bool gross = lauf < mitBild;
            Hauptbild bild(gross);
            Protokollzufall z(5000 + lauf);
            Aufgabe a;
            qtermablesen(a, z, bild.ks, d, e);

            const Gerade g = lies(a.ergebnis);
            QCOMPARE(bild.ks.xteilung, d);
            QCOMPARE(bild.ks.yteilung, e);
            if (g.b == 0) {
                ++senkrecht;
                // A vertical line sits on a whole grid line from -5 to 4 divisions, and its green
                // pixel is looked for in image row 0 at xpi(c).
                QVERIFY(ganz(g.c / d) && g.c / d >= -5 && g.c / d <= 4);
                if (gross)
                    QCOMPARE(bild.canvas.Pixel(bild.ks.xpi(g.c), 0), clLime);
            } else {
                QVERIFY(ganz(g.c / e) && g.c / e >= -5 && g.c / e <= 4);
                // the rise over some run of 1 to 5 divisions is a whole number of divisions
                bool aufRaster = false;
                for (int k = 1; k <= 5; ++k)
                    aufRaster = aufRaster || (ganz(g.a * k * d / e) && std::abs(g.a * k * d / e) <= 5 + 1e-9);
                QVERIFY2(aufRaster, a.ergebnis.c_str());
                // The line crosses the y-axis at column xnull. The row ypi(c) and the rows
                // directly above and below are accepted.
                const int zeile = bild.ks.ypi(g.c);
                const int spalte = bild.ks.xnull;
                if (gross)
                    QVERIFY(bild.canvas.Pixel(spalte, zeile) == clLime
                            || bild.canvas.Pixel(spalte, zeile - 1) == clLime
                            || bild.canvas.Pixel(spalte, zeile + 1) == clLime);
            }
        }
        QVERIFY2(senkrecht > 300 && senkrecht < 500, QByteArray::number(senkrecht));
    }

    void zeichnen()
    {
        const QString markiere = " Markiere zwei Punkte des Koordinatenrasters, durch die die Gerade verläuft!";
        const QRegularExpression steigung(
            "^Gesucht wird eine Gerade mit der Steigung (-?\\d+(/\\d+)?), die die y-Achse bei (-?\\d+) schneidet\\.$");
        const int teilungen[] = {1, 2, 5, 10, 20, 50};
        int gleichungen = 0, senkrecht = 0;
        Uhrzufall wahl(78);
        for (int lauf = 0; lauf < anzahl; ++lauf) {
            const int e = lauf % 2 ? teilungen[wahl.Random(6)] : 1;
            const int d = lauf % 2 ? teilungen[wahl.Random(6)] : 1;
            const bool gross = lauf < mitBild;
            Hauptbild bild(gross);
            Protokollzufall z(6000 + lauf);
            Aufgabe a;
            qzeichnen(a, z, bild.ks, d, e);

            const Gerade g = lies(a.ergebnis);
            QVERIFY(a.zeichenfrage);
            QVERIFY(text(a.frage).endsWith(markiere));
            // What remains is either "Gegeben ist die Gerade mit <answer>." or the wording by
            // slope and y-intercept, which is only used for non-vertical lines.
            const QString satz = text(a.frage).chopped(markiere.size());
            if (satz == text("Gegeben ist die Gerade mit " + a.ergebnis + ".")) {
                if (g.b == 0)
                    ++senkrecht;
                else
                    ++gleichungen;
            } else {
                const auto m = steigung.match(satz);
                QVERIFY2(m.hasMatch(), a.frage.c_str());
                QVERIFY(g.b == 1);
                double s = 0;
                QVERIFY(zahlwert(m.captured(1).toStdString(), s));
                QVERIFY(nahe(s, g.a));
                QCOMPARE(double(m.captured(3).toInt()), g.c);
            }
            // Nothing green may be drawn, since the student draws the line.
            if (gross)
                QVERIFY(!hatFarbe(bild.canvas, clLime));
        }
        QVERIFY2(senkrecht > 300 && senkrecht < 500, QByteArray::number(senkrecht));
        // half of the others are worded by their equation
        QVERIFY2(gleichungen > 1600 && gleichungen < 2000, QByteArray::number(gleichungen));
    }
};

QTEST_MAIN(Eigenschaften)
#include "test_exercises_eigenschaften.moc"
