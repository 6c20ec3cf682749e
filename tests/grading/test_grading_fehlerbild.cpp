// Typical mistakes: each listed mistake on every kind of exercise it fits,
// and over many generated exercises no untrue line for right or random answers.

#include "aufgabentypen.h"
#include "fehlerbild.h"
#include "loesungsblatt.h"
#include "terms.h"
#include "tksys.h"
#include "zufall.h"

#include <QtTest>

#include <cmath>

namespace {

using F = Kennwerte::Familie;

// Hint texts the tables and the geometric checks compare with fehlerbild's output byte for byte.
const char* vorzeichen = "Die Steigung hat das falsche Vorzeichen.";
const char* vertauscht = "Steigung und y-Achsenabschnitt sind vertauscht.";
const char* abschnitt = "Der y-Achsenabschnitt hat das falsche Vorzeichen.";
const char* punkt = "Bei einem Punkt sind x und y vertauscht.";

// Sets only the family and the stored result. Every other Kennwerte field keeps its default.
Aufgabe aufgabe(F familie, const std::string& ergebnis)
{
    Aufgabe a;
    a.kenn.familie = familie;
    a.ergebnis = ergebnis;
    return a;
}

// Adds the given line g (slope gm and intercept gn, or vertical when gSenkrecht is set) and the
// point P(px|py).
Aufgabe mitG(F familie, const std::string& ergebnis, double gm, double gn, int px, int py, bool gSenkrecht = false)
{
    Aufgabe a = aufgabe(familie, ergebnis);
    a.kenn.gm = gm;
    a.kenn.gn = gn;
    a.kenn.px = px;
    a.kenn.py = py;
    a.kenn.gSenkrecht = gSenkrecht;
    return a;
}

// frageart chooses which value of the line y = m x + n is asked for, with (x|y) as the point of
// the question. The answer is always a number.
Aufgabe werte(int frageart, double m, double n, int x, int y, const std::string& ergebnis)
{
    Aufgabe a = mitG(F::Werte, ergebnis, m, n, x, y);
    a.kenn.frageart = frageart;
    a.zahlfrage = true;
    return a;
}

Aufgabe anwendung(int frageart, const std::string& einheit, const std::string& ergebnis, double m = 0.5,
                  double n = 40)
{
    Aufgabe a = mitG(F::Anwendung, ergebnis, m, n, 0, 0);
    a.kenn.frageart = frageart;
    a.kenn.einheit = einheit;
    // frageart 5 asks for an equation; every other kind expects a number. Defaults are slope 0.5
    // and intercept 40.
    a.zahlfrage = frageart != 5;
    return a;
}

Aufgabe zweipunkte(int x1, int y1, int x2, int y2, const std::string& ergebnis)
{
    Aufgabe a = aufgabe(F::Zweipunkte, ergebnis);
    a.kenn.px = x1;
    a.kenn.py = y1;
    a.kenn.qx = x2;
    a.kenn.qy = y2;
    return a;
}

// The slope of an equation answer, and whether it reads at all.
bool linie(const std::string& s, bool& senkrecht, double& m, double& n)
{
    double a = 0, b = 0, c = 0;
    if (!gleichungLesen(s, a, b, c))
        return false;
    senkrecht = b == 0;
    m = a;
    n = c;
    return true;
}

bool aufLinie(bool senkrecht, double m, double n, double x, double y)
{
    return senkrecht ? ungefaehrGleich(x, n) : ungefaehrGleich(m * x + n, y);
}

} // namespace

// Aufgabe must be registered as a metatype before QTest can use it as a table column.
Q_DECLARE_METATYPE(Aufgabe)

class Fehlerbild : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { schriftenEinrichten(); }

    void tabelle_data()
    {
        QTest::addColumn<Aufgabe>("aufgabe");
        QTest::addColumn<QString>("antwort");
        // An empty hint means fehlerbild must name no mistake for that answer.
        QTest::addColumn<QString>("hinweis");

        // reading and drawing a line: y = 2/3x + 1
        const Aufgabe ablesen = aufgabe(F::Ablesen, "y = 2/3x + 1");
        // Each mistake is applied to y = 2/3x + 1: a negated slope, slope and intercept swapped,
        // the reciprocal 3/2, and a negated intercept.
        QTest::newRow("ablesen vorzeichen") << ablesen << "y=-2/3x+1" << vorzeichen;
        QTest::newRow("ablesen vertauscht") << ablesen << "y=x+2/3" << vertauscht;
        QTest::newRow("ablesen kehrwert") << ablesen << "y=3/2x+1"
            << "Die Steigung ist Höhe durch Breite des Steigungsdreiecks, nicht Breite durch Höhe.";
        QTest::newRow("ablesen abschnitt") << ablesen << "y=2/3x-1" << abschnitt;
        // Horizontal given as vertical and the reverse, both with the same constant.
        QTest::newRow("ablesen x statt y") << aufgabe(F::Ablesen, "y = 3") << "x=3" << "x und y sind vertauscht.";
        QTest::newRow("ablesen y statt x") << aufgabe(F::Ablesen, "x = -2") << "y=-2" << "x und y sind vertauscht.";
        // Another wrong line, an equal line in other notation, and an unreadable answer all get no
        // hint.
        QTest::newRow("ablesen anderes") << ablesen << "y=2/3x+2" << "";
        QTest::newRow("ablesen richtig anders geschrieben") << ablesen << "y=4/6x+1" << "";
        QTest::newRow("ablesen unlesbar") << ablesen << "y=" << "";
        // the reciprocal of -1 is -1 itself: only the sign is left to name
        QTest::newRow("ablesen steigung -1") << aufgabe(F::Ablesen, "y = -x + 2") << "y=x+2" << vorzeichen;

        // two points P(0|1), Q(3|3): y = 2/3x + 1
        const Aufgabe zp = zweipunkte(0, 1, 3, 3, "y = 2/3x + 1");
        // 3/2x+1 passes through P(0|1) with the reciprocal slope.
        QTest::newRow("2punkte kehrwert durch P") << zp << "y=3/2x+1" << "Die Steigung ist (y2 - y1) : (x2 - x1), nicht umgekehrt.";
        // Δx/Δy through Q is also the line through P swapped, (1|0), and Q: two mistakes, no line
        QTest::newRow("2punkte zweideutig") << zp << "y=3/2x-1,5" << "";
        // -2/3x+5 passes through Q: -2/3·3+5 = 3.
        QTest::newRow("2punkte vorzeichen durch Q") << zp << "y=-2/3x+5" << vorzeichen;
        QTest::newRow("2punkte vertauscht") << zp << "y=x+2/3" << vertauscht;
        QTest::newRow("2punkte abschnitt") << zp << "y=2/3x-1" << abschnitt;
        const Aufgabe zp2 = zweipunkte(2, 5, 4, 9, "y = 2x + 1");
        // Check: -7·5+37 = 2 and -7·4+37 = 9, so P was taken as (5|2).
        QTest::newRow("2punkte P(5|2)") << zp2 << "y=-7x+37" << punkt;   // through (5|2) and (4|9)
        QTest::newRow("2punkte Q(9|4)") << zp2 << "y=-1/7x+37/7" << punkt;   // through (2|5) and (9|4)
        QTest::newRow("2punkte senkrecht") << zweipunkte(4, 1, 4, 7, "x = 4") << "y=4" << "x und y sind vertauscht.";

        // parallel to y = 2x + 1 through P(3|4): y = 2x - 2
        const Aufgabe par = mitG(F::Parallele, "y = 2x - 2", 2, 1, 3, 4);
        // Each answer passes through P(3|4) or a swapped form of it: -2·3+10 = 4, while 2x-5
        // passes (4|3) because 8-5 = 3.
        QTest::newRow("parallele vorzeichen") << par << "y=-2x+10" << vorzeichen;
        QTest::newRow("parallele P vertauscht") << par << "y=2x-5" << punkt;
        QTest::newRow("parallele vertauscht") << par << "y=-2x+2" << vertauscht;
        QTest::newRow("parallele abschnitt") << par << "y=2x+2" << abschnitt;
        QTest::newRow("parallele g abgeschrieben") << par << "y=2x+1" << "";
        // The parallel to x = 1 through P(3|4) is x = 3. The answer x = 4 uses P's y.
        QTest::newRow("parallele zu x = 1") << mitG(F::Parallele, "x = 3", 0, 1, 3, 4, true) << "x=4" << punkt;

        // perpendicular to y = 2x + 1 through P(4|3): y = -1/2x + 5
        const Aufgabe se = mitG(F::Senkrechte, "y = -1/2x + 5", 2, 1, 4, 3);
        // Each slope mistake still passes through P(4|3): 1/2·4+1, -2·4+11 and 2·4-5 all give 3.
        // -1/2x+5,5 passes the swapped point (3|4).
        QTest::newRow("senkrechte 1/m") << se << "y=1/2x+1" << "Die Senkrechte hat die Steigung -1/m, nicht 1/m: das Minus fehlt.";
        QTest::newRow("senkrechte -m") << se << "y=-2x+11" << "Die Senkrechte hat die Steigung -1/m, nicht -m: der Kehrwert fehlt.";
        QTest::newRow("senkrechte parallel") << se << "y=2x-5" << "Das ist die Parallele: die Senkrechte hat die Steigung -1/m.";
        QTest::newRow("senkrechte P vertauscht") << se << "y=-1/2x+5,5" << punkt;
        QTest::newRow("senkrechte vertauscht") << se << "y=5x-1/2" << vertauscht;
        QTest::newRow("senkrechte abschnitt") << se << "y=-1/2x-5" << abschnitt;
        // The perpendicular to y = 2 through (4|3) is x = 4, and x = 3 uses y. The perpendicular
        // to x = 1 through (4|3) is y = 3, and y = 4 uses x.
        QTest::newRow("senkrechte zu y = 2") << mitG(F::Senkrechte, "x = 4", 0, 2, 4, 3) << "x=3" << punkt;
        QTest::newRow("senkrechte zu x = 1") << mitG(F::Senkrechte, "y = 3", 0, 1, 4, 3, true) << "y=4" << punkt;

        // x and y values of y = 2x - 6
        QTest::newRow("werte nullstelle abschnitt") << werte(0, 2, -6, 3, 0, "3") << "-3" << abschnitt;
        QTest::newRow("werte nullstelle vertauscht") << werte(0, 2, -6, 3, 0, "3") << "1/3" << vertauscht;
        QTest::newRow("werte achsenabschnitt") << werte(1, 2, -6, 0, 0, "-6") << "6" << abschnitt;
        QTest::newRow("werte achsenabschnitt vertauscht") << werte(1, 2, -6, 0, 0, "-6") << "2" << vertauscht;
        // At x = 5, y = 4. 2·5+6 = 16, -2·5-6 = -16 and -6·5+2 = -28. The answer 2 is the y value
        // at x = 4 instead.
        QTest::newRow("werte y abschnitt") << werte(2, 2, -6, 5, 4, "4") << "16" << abschnitt;
        QTest::newRow("werte y vorzeichen") << werte(2, 2, -6, 5, 4, "4") << "-16" << vorzeichen;
        QTest::newRow("werte y vertauscht") << werte(2, 2, -6, 5, 4, "4") << "-28" << vertauscht;
        // For y = 4: 2x+6 = 4 gives -1, -2x-6 = 4 gives -5, and -6x+2 = 4 gives -1/3.
        QTest::newRow("werte x abschnitt") << werte(3, 2, -6, 5, 4, "5") << "-1" << abschnitt;
        QTest::newRow("werte x vorzeichen") << werte(3, 2, -6, 5, 4, "5") << "-5" << vorzeichen;
        QTest::newRow("werte x vertauscht") << werte(3, 2, -6, 5, 4, "5") << "-1/3" << vertauscht;
        QTest::newRow("werte x und y") << werte(3, 2, -6, 5, 4, "5") << "2" << "x und y sind vertauscht.";
        // y = 2x + 6 at x = 3: either sign mistake gives 0, so neither is named
        QTest::newRow("werte zweideutig") << werte(2, 2, 6, 3, 12, "12") << "0" << "";
        QTest::newRow("werte daneben") << werte(3, 2, -6, 5, 4, "5") << "6" << "";
        QTest::newRow("werte keine zahl") << werte(3, 2, -6, 5, 4, "5") << "fünf" << "";

        // applications
        QTest::newRow("anwendung mm") << anwendung(0, "mm", "40") << "4" << "Die Einheit ist nicht umgerechnet: gefragt ist mm, nicht cm.";
        QTest::newRow("anwendung min in s") << anwendung(3, "min", "7") << "420" << "Die Einheit ist nicht umgerechnet: gefragt ist min, nicht s.";
        QTest::newRow("anwendung min in h") << anwendung(3, "min", "90") << "1,5" << "Die Einheit ist nicht umgerechnet: gefragt ist min, nicht h.";
        QTest::newRow("anwendung euro") << anwendung(4, "€", "0,25") << "25" << "Die Einheit ist nicht umgerechnet: gefragt ist €, nicht Cent.";
        QTest::newRow("anwendung kg") << anwendung(2, "kg", "3,5") << "3500" << "Die Einheit ist nicht umgerechnet: gefragt ist kg, nicht g.";
        QTest::newRow("anwendung l") << anwendung(0, "l", "4") << "4000" << "Die Einheit ist nicht umgerechnet: gefragt ist l, nicht ml.";
        QTest::newRow("anwendung °C") << anwendung(3, "°C", "20") << "2" << "";
        Aufgabe rund = anwendung(1, "min", "27");
        // The exact value is 26,666..., which is stored rounded as 27. 26,7 is a rounding and gets
        // no hint. 1600 is the exact value times 60 and is taken as seconds.
        rund.genauerWert = 80.0 / 3;
        QTest::newRow("anwendung gerundet ist richtig") << rund << "26,7" << "";
        QTest::newRow("anwendung exakt in s") << rund << "1600" << "Die Einheit ist nicht umgerechnet: gefragt ist min, nicht s.";
        const Aufgabe gl = anwendung(5, "", "y=-0,5x+40", -0.5, 40);
        QTest::newRow("anwendung gleichung vorzeichen") << gl << "y=0,5x+40" << vorzeichen;
        QTest::newRow("anwendung gleichung vertauscht") << gl << "y=40x-0,5" << vertauscht;
        QTest::newRow("anwendung gleichung abschnitt") << gl << "y=-0,5x-40" << abschnitt;
    }

    void tabelle()
    {
        QFETCH(Aufgabe, aufgabe);
        QFETCH(QString, antwort);
        QFETCH(QString, hinweis);
        QCOMPARE(QString::fromStdString(fehlerbild(aufgabe, antwort.toStdString())), hinweis);
    }

    // Generated exercises of every type: the right answer never gets a line,
    // and a random wrong answer only one whose mistake really gives it.
    void zufallsantworten()
    {
        // The canvas, the coordinate system and the sheet are what Blattaufgaben needs in order to
        // generate exercises.
        TCanvas bild(401, 353);
        Tksys ks(bild);
        TCanvas blattbild(560, 400);
        Loesungsblatt blatt(blattbild);
        // A separate generator with a fixed seed draws the answers, so each exercise depends only
        // on its own seed, lauf·31+5.
        Pcgzufall antworten(7);
        int hinweise = 0;
        for (int lauf = 0; lauf < 3000; ++lauf) {
            // The types cycle through 1 to 10, so each type is generated 300 times.
            const int typ = lauf % 10 + 1;
            Pcgzufall z(std::uint64_t(lauf) * 31 + 5);
            Aufgabe a;
            Blattaufgaben(a, z, ks, blatt).erzeuge(typ);
            const Kennwerte& k = a.kenn;
            QVERIFY2(k.familie != F::Keine, qPrintable(QString::number(typ)));
            // Exercises built around a point must print that point in their question text.
            if (k.familie == F::Parallele || k.familie == F::Senkrechte || k.familie == F::Zweipunkte)
                QVERIFY(a.frage.find(punkttext(k.px, k.py)) != std::string::npos);

            QCOMPARE(fehlerbild(a, a.ergebnis), std::string());

            std::string antwort;
            if (a.zahlfrage) {
                antwort = std::to_string(antworten.Random(41) - 20);
            } else {
                const int z1 = antworten.Random(13) - 6, n1 = antworten.Random(4) + 1, c1 = antworten.Random(41) - 20;
                antwort = gleichungstext(antworten.Random(8) == 0 ? 0 : 1, z1, n1, c1);
            }
            const std::string h = fehlerbild(a, antwort);
            if (h.empty())
                continue;
            ++hinweise;
            // A number hint outside the Werte family must be about units.
            QVERIFY2(!a.zahlfrage || k.familie == F::Werte || h.find("Einheit") != std::string::npos, h.c_str());
            // Check the line's claim from the geometry, not from the mistake's formula.
            bool s = false, rs = false;
            double m = 0, n = 0, rm = 0, rn = 0;
            // Only equation answers where both the answer and the result read as lines are checked
            // geometrically.
            if (a.zahlfrage || !linie(antwort, s, m, n) || !linie(a.ergebnis, rs, rm, rn))
                continue;
            const bool durchP = aufLinie(s, m, n, k.px, k.py);
            const QByteArray was = QByteArray::fromStdString(h + " | " + a.ergebnis + " | " + antwort);
            // In families with points, a sign hint needs the negated slope on a line through P or
            // Q. For Ablesen and Anwendung it needs the negated slope with an equal intercept.
            if (h == vorzeichen && k.familie != F::Ablesen && k.familie != F::Anwendung)
                QVERIFY2(!s && ungefaehrGleich(m, -rm) && (durchP || aufLinie(s, m, n, k.qx, k.qy)), was);
            else if (h == vorzeichen)
                QVERIFY2(!s && ungefaehrGleich(m, -rm) && ungefaehrGleich(n, rn), was);
            else if (h == abschnitt)
                QVERIFY2(!s && ungefaehrGleich(m, rm) && ungefaehrGleich(n, -rn), was);
            else if (h == vertauscht)
                QVERIFY2(!s && ungefaehrGleich(m, rn) && ungefaehrGleich(n, rm), was);
            else if (h.find("das Minus fehlt") != std::string::npos)
                QVERIFY2(ungefaehrGleich(m * k.gm, 1) && durchP, was);
            else if (h.find("der Kehrwert fehlt") != std::string::npos)
                QVERIFY2(ungefaehrGleich(m, -k.gm) && durchP, was);
            else if (h.find("Parallele") != std::string::npos)
                QVERIFY2(ungefaehrGleich(m, k.gm) && durchP, was);
            else if (h.find("Höhe durch Breite") != std::string::npos)
                QVERIFY2(ungefaehrGleich(m * rm, 1) && ungefaehrGleich(n, rn), was);
            else if (h == punkt && k.familie != F::Zweipunkte)
                QVERIFY2(aufLinie(s, m, n, k.py, k.px) && (s == rs) && (s || ungefaehrGleich(m, rm)), was);
            else if (h == punkt)
                QVERIFY2(aufLinie(s, m, n, k.py, k.px) || aufLinie(s, m, n, k.qy, k.qx), was);
            else if (h == "x und y sind vertauscht.")
                QVERIFY2(s != rs && ungefaehrGleich(n, rn), was);
            // Whatever was named, the answer must not be the right line itself: same orientation,
            // same n, and, if slanted, the same slope.
            QVERIFY2(!(s == rs && ungefaehrGleich(n, rn) && (s || ungefaehrGleich(m, rm))), was);
        }
        // random answers do meet a mistake now and then; none at all would mean nothing was checked
        QVERIFY(hinweise > 0);
    }
};

QTEST_MAIN(Fehlerbild)
#include "test_grading_fehlerbild.moc"
