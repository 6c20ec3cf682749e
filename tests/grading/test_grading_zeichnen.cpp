// Drawing exercises end to end below the window: a generated exercise, two
// grid points picked with the mouse, the drawn line graded.

#include "aufgaben.h"
#include "bewertung.h"
#include "picking.h"
#include "terms.h"
#include "tksys.h"
#include "zufall.h"
#include "../exercises/aufnahme.h"

#include <QtTest>

#include <cmath>

namespace {

// A grid point, kept both as the pixel that gets clicked and as the coordinates ks.xreal and
// ks.yreal give for that pixel.
struct Rasterpunkt {
    int X, Y;      // pixels
    double x, y;   // coordinates
};

class Zeichnen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { schriftenEinrichten(); }

    void korrektUndFalschGezeichnet()
    {
        const int teilungen[] = {1, 2, 5, 10, 20, 50};
        // wahl carries over from run to run and picks the divisions and the clicked points. The
        // exercise itself draws from a Protokollzufall seeded with the run number.
        Uhrzufall wahl(99);
        int richtig = 0, falsch = 0;
        for (int lauf = 0; lauf < 1500; ++lauf) {
            const bool verschieden = lauf % 2 == 1;   // type 4, else type 3
            // Odd runs take random divisions, as exercise type 4 does, and even runs take 1 and 1.
            const int e = verschieden ? teilungen[wahl.Random(6)] : 1;
            const int d = verschieden ? teilungen[wahl.Random(6)] : 1;
            TCanvas bild(401, 353);
            Tksys ks(bild);
            Protokollzufall z(lauf);
            Aufgabe a;
            qzeichnen(a, z, ks, d, e);

            double ga = 0, gb = 0, gc = 0;
            QVERIFY(gleichungLesen(a.ergebnis, ga, gb, gc));
            // When gleichungLesen yields gb == 0, the line is treated as vertical, x = gc.
            // Otherwise it is read as y = ga * x + gc.
            auto aufDerGeraden = [&](const Rasterpunkt& p) {
                if (gb == 0)
                    return std::abs(p.x - gc) < 1e-9;
                // The tolerance grows with |y| but never drops below 1e-9, because large divisions
                // give coordinates such as 250.
                return std::abs(ga * p.x + gc - p.y) < 1e-9 * std::max(1.0, std::abs(p.y));
            };

            // the grid points inside the picture, split by the correct line
            std::vector<Rasterpunkt> drauf, alle;
            for (int i = -6; i <= 6; ++i)
                for (int j = -5; j <= 5; ++j) {
                    const int X = ks.xnull + i * ks.xabstand, Y = ks.ynull + j * ks.yabstand;
                    // If the origin stays at the centre (200, 176) with 30-pixel steps, X runs
                    // from 20 to 380 and Y from 26 to 326.
                    QVERIFY(X >= 0 && X < bild.Width() && Y >= 0 && Y < bild.Height());
                    const Rasterpunkt p{X, Y, ks.xreal(X), ks.yreal(Y)};
                    alle.push_back(p);
                    if (aufDerGeraden(p))
                        drauf.push_back(p);
                }
            // At least two grid points are needed to click the line.
            QVERIFY2(drauf.size() >= 2, a.ergebnis.c_str());

            // the correct line, its points picked in random order
            const int i1 = wahl.Random(int(drauf.size()));
            // i2 is drawn from size - 1 values and moved past i1, so it always differs from i1.
            // With size 3 and i1 = 1, a draw of 1 becomes 2.
            int i2 = wahl.Random(int(drauf.size()) - 1);
            if (i2 >= i1)
                ++i2;
            rasterKlick(ks, a.zeichenfrage, a.zeichnung, drauf[i1].X, drauf[i1].Y);
            rasterKlick(ks, a.zeichenfrage, a.zeichnung, drauf[i2].X, drauf[i2].Y);
            QCOMPARE(ks.punktzahl, 2);
            Urteil u = zeichenbewertung(a.zeichnung, a.ergebnis);
            QVERIFY2(u.ausgang == Ausgang::Richtig, (a.ergebnis + " / " + a.zeichnung).c_str());
            QCOMPARE(u.bewertung, std::string("stimmt!"));
            ++richtig;

            // removed again, then a line through two other grid points
            rasterKlick(ks, a.zeichenfrage, a.zeichnung, drauf[i1].X, drauf[i1].Y);
            QCOMPARE(ks.punktzahl, 0);
            QVERIFY(a.zeichnung.empty());
            QCOMPARE(zeichenbewertung(a.zeichnung, a.ergebnis).bewertung,
                     std::string("Du hast keine Gerade gezeichnet."));
            int k1, k2;
            // Two different points are drawn until at least one lies off the correct line, so the
            // line they define cannot be the correct one.
            do {
                k1 = wahl.Random(int(alle.size()));
                k2 = wahl.Random(int(alle.size()));
            } while (k1 == k2 || (aufDerGeraden(alle[k1]) && aufDerGeraden(alle[k2])));
            rasterKlick(ks, a.zeichenfrage, a.zeichnung, alle[k1].X, alle[k1].Y);
            rasterKlick(ks, a.zeichenfrage, a.zeichnung, alle[k2].X, alle[k2].Y);
            u = zeichenbewertung(a.zeichnung, a.ergebnis);
            QVERIFY2(u.ausgang == Ausgang::Falsch, (a.ergebnis + " / " + a.zeichnung).c_str());
            QCOMPARE(u.bewertung, std::string("falsch!"));
            QCOMPARE(u.korrekt, std::string("siehe grüne Gerade"));
            QVERIFY(!u.loesungAnbieten);
            ++falsch;

            // the correct line appears in lime through its grid points
            richtigeGeradeZeichnen(ks, a.ergebnis);
            // Each grid point on the correct line needs lime somewhere in its 3 x 3 neighbourhood,
            // which allows for one pixel of rounding.
            for (const Rasterpunkt& p : drauf) {
                bool limette = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        limette = limette || bild.Pixel(p.X + dx, p.Y + dy) == clLime;
                QVERIFY2(limette, a.ergebnis.c_str());
            }
        }
        // A failed check returns from the slot early, so full counts show that every run finished.
        QCOMPARE(richtig, 1500);
        QCOMPARE(falsch, 1500);
    }
};

} // namespace

QTEST_MAIN(Zeichnen)
#include "test_grading_zeichnen.moc"
