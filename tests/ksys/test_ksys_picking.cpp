/*
 * Checks picking on the coordinate system. rasterKlick snaps a click to a grid point and rings it;
 * after a second point it draws the line through both and writes that line's equation into
 * zeichnung. geradentext and gleichungLesen turn an equation into text and back, and
 * bildbeschreibung puts the picture into words. Every slot starts from bereite, run by init, which
 * draws a grid, a lime line and a red point and saves the result in leerbild, so undoing a pick
 * can be checked pixel by pixel. bild, ks, zeichenfrage and zeichnung are the state rasterKlick
 * reads and changes between clicks.
 */
#include "bildtext.h"
#include "picking.h"
#include "terms.h"

#include <QTest>

#include <memory>

class TestPicking : public QObject {
    Q_OBJECT

    std::unique_ptr<TCanvas> bild;
    std::unique_ptr<Tksys> ks;
    // While this is false, clicks change nothing.
    bool zeichenfrage = true;
    // Filled by rasterKlick once two points are picked, and emptied when they are taken back.
    std::string zeichnung;
    // The picture right after bereite, the state that every undo must restore.
    QImage leerbild;

    // The picture of a drawing exercise: grid, a line and a marked point, so
    // that an exact restore is more than painting white.
    void bereite(int xteilung = 1, int yteilung = 1)
    {
        bild = std::make_unique<TCanvas>(401, 353);
        bild->Font.Name = "Arial";
        // ks draws on *bild, so both are rebuilt together.
        ks = std::make_unique<Tksys>(*bild);
        // scale comes before show, so the grid labels and the line follow the row's divisions.
        ks->scale(xteilung, yteilung);
        ks->show();
        bild->Pen.Color = clLime;
        ks->gerade(0.5, 1);
        bild->Pen.Color = clBlack;
        // The point is placed two divisions out on each axis, so it lands on pixel (260, 116)
        // whatever the divisions.
        ks->Onepoint(2 * xteilung, 2 * yteilung);
        zeichenfrage = true;
        zeichnung.clear();
        // Reset after drawing, so picking starts with no point chosen.
        ks->punktzahl = 0;
        // A deep copy, so later drawing into the canvas cannot change the saved picture.
        leerbild = bild->bild().copy();
    }

    // zeichnung is handed over by reference because rasterKlick writes the equation into it.
    void klick(int x, int y) { rasterKlick(*ks, zeichenfrage, zeichnung, x, y); }

    // a click right on the grid point (i|j), counted in divisions
    void klickGitter(int i, int j) { klick(ks->xnull + 30 * i, ks->ynull - 30 * j); }

    // The brush and pen settings a pick must leave. The pen colour is left out because a pick
    // leaves it blue.
    void ruhezustand()
    {
        QCOMPARE(bild->Brush.Style, bsSolid);
        QCOMPARE(bild->Brush.Color, clWhite);
        QCOMPARE(bild->Pen.Mode, pmCopy);
        QCOMPARE(bild->Pen.Style, psSolid);
    }

private slots:
    void initTestCase() { schriftenEinrichten(); }
    // Qt runs init before every slot and every data row, so each case starts on a fresh picture.
    void init() { bereite(); }

    // A click snaps to a grid point when it lies at most 3 pixels off in each direction; 4 pixels
    // in any direction is too far. Grid point (1|1) is pixel (230, 146).
    void einrasten_data()
    {
        QTest::addColumn<QPoint>("klick");
        QTest::addColumn<bool>("gilt");
        QTest::addColumn<QPoint>("punkt");
        QTest::newRow("nah bei (1|1)") << QPoint(233, 147) << true << QPoint(230, 146);
        QTest::newRow("genau") << QPoint(230, 146) << true << QPoint(230, 146);
        QTest::newRow("3 links oben") << QPoint(227, 143) << true << QPoint(230, 146);
        QTest::newRow("3 rechts unten") << QPoint(233, 149) << true << QPoint(230, 146);
        QTest::newRow("4 rechts") << QPoint(234, 146) << false << QPoint();
        QTest::newRow("4 unten") << QPoint(230, 150) << false << QPoint();
        QTest::newRow("4 links") << QPoint(226, 146) << false << QPoint();
        QTest::newRow("4 oben") << QPoint(230, 142) << false << QPoint();
        QTest::newRow("mitten dazwischen") << QPoint(215, 161) << false << QPoint();
        // The origin counts as a grid point like any other: 2 pixels left and 2 below still snaps
        // to (200, 176).
        QTest::newRow("Ursprung") << QPoint(198, 178) << true << QPoint(200, 176);
        // Pixel (0, 0) is 20 and 26 pixels away from the nearest grid point, (20, 26), so nothing
        // happens.
        QTest::newRow("Rand links oben") << QPoint(0, 0) << false << QPoint();
        QTest::newRow("Gitterpunkt am Rand") << QPoint(21, 27) << true << QPoint(20, 26);
    }
    void einrasten()
    {
        QFETCH(QPoint, klick);
        QFETCH(bool, gilt);
        QFETCH(QPoint, punkt);
        this->klick(klick.x(), klick.y());
        if (!gilt) {
            QCOMPARE(ks->punktzahl, 0);
            // A miss leaves the picture untouched, pixel for pixel.
            QCOMPARE(bild->bild(), leerbild);
            return;
        }
        QCOMPARE(ks->punktzahl, 1);
        QCOMPARE(ks->p1, (TPunkt{punkt.x(), punkt.y()}));
        // a blue ring around the point (blue where it crosses white), its
        // middle untouched
        QCOMPARE(bild->Pixel(punkt.x() - 1, punkt.y() - 2), clBlue);
        QCOMPARE(bild->Pixel(punkt.x() - 2, punkt.y() + 1), clBlue);
        QCOMPARE(bild->Pixel(punkt.x() + 1, punkt.y() + 1), leerbild.pixel(punkt.x() + 1, punkt.y() + 1));
        QCOMPARE(bild->Pen.Color, clBlue);
        // A single point gives no equation yet.
        QVERIFY(zeichnung.empty());
        ruhezustand();
    }

    void ohneZeichenfrageNichts()
    {
        // With the flag off, clicks change nothing, not even an equation text that is already
        // there.
        zeichenfrage = false;
        zeichnung = "y = 2x";   // left alone, whatever it holds
        klickGitter(1, 1);
        klickGitter(2, 3);
        QCOMPARE(ks->punktzahl, 0);
        QCOMPARE(bild->bild(), leerbild);
        QCOMPARE(zeichnung, std::string("y = 2x"));
        // after grading, with a drawn line on the picture, clicks do nothing
        zeichenfrage = true;
        zeichnung.clear();
        klickGitter(1, 1);
        klickGitter(2, 3);
        const QImage gezeichnet = bild->bild().copy();
        zeichenfrage = false;
        // Emptied by hand, to show that the following clicks do not write it again.
        zeichnung.clear();
        klickGitter(1, 1);
        klickGitter(4, 4);
        // Even the click on the picked point (1|1), which would otherwise take everything back, is
        // ignored, so both points stay.
        QCOMPARE(ks->punktzahl, 2);
        QCOMPARE(bild->bild(), gezeichnet);
        QVERIFY(zeichnung.empty());
    }

    void zweimalDerselbePunkt()
    {
        klick(233, 147);
        QVERIFY(bild->bild() != leerbild);
        klick(229, 145);   // the same grid point, another pixel
        // A second click on the same grid point takes the ring back and restores the picture
        // exactly.
        QCOMPARE(ks->punktzahl, 0);
        QCOMPARE(bild->bild(), leerbild);
        ruhezustand();
    }

    void zustaende_data()
    {
        QTest::addColumn<int>("wegMit");   // 1: remove by p1, 2: by p2
        QTest::newRow("über p1") << 1;
        QTest::newRow("über p2") << 2;
    }
    void zustaende()
    {
        QFETCH(int, wegMit);
        // (-2|-1) is pixel (200 - 60, 176 + 30) = (140, 206), and (3|2) is pixel (290, 116).
        klickGitter(-2, -1);
        QCOMPARE(ks->punktzahl, 1);
        klickGitter(3, 2);
        QCOMPARE(ks->punktzahl, 2);
        QCOMPARE(ks->p1, (TPunkt{140, 206}));
        QCOMPARE(ks->p2, (TPunkt{290, 116}));
        // Slope (2 - -1) / (3 - -2) = 3/5 and intercept -1 + 3/5 * 2 = 1/5.
        QCOMPARE(zeichnung, std::string("y = 3/5x+1/5"));
        // the line runs through both points and across the picture in blue
        QCOMPARE(bild->Pixel(215, 161), clBlue);   // (0.5|0.5) on the line
        int geaendert = 0;
        for (int y = 0; y < 353; ++y)
            for (int x = 0; x < 401; ++x)
                geaendert += bild->Pixel(x, y) != (leerbild.pixel(x, y) | 0xFF000000u);
        // A slope below 1 colours at least one pixel per column, so 401 changed pixels means the
        // line spans the whole width.
        QVERIFY(geaendert >= 401);
        ruhezustand();

        // a third point changes nothing
        const QImage mitLinie = bild->bild().copy();
        // Further clicks on other grid points, even the origin, are ignored while two points are
        // picked.
        klickGitter(-5, 4);
        klickGitter(0, 0);
        QCOMPARE(ks->punktzahl, 2);
        QCOMPARE(bild->bild(), mitLinie);
        QCOMPARE(zeichnung, std::string("y = 3/5x+1/5"));

        // a click on either picked point takes everything away
        if (wegMit == 1)
            klickGitter(-2, -1);
        else
            klickGitter(3, 2);
        QCOMPARE(ks->punktzahl, 0);
        QVERIFY(zeichnung.empty());
        // The line and both rings vanish together, and the picture is back to leerbild.
        QCOMPARE(bild->bild(), leerbild);
        ruhezustand();

        // and picking starts anew
        klickGitter(1, 1);
        QCOMPARE(ks->punktzahl, 1);
        QCOMPARE(ks->p1, (TPunkt{230, 146}));
    }

    // The stored equation reads back as exactly the line that was drawn.
    void gleichung_data()
    {
        QTest::addColumn<int>("xteilung");
        QTest::addColumn<int>("yteilung");
        QTest::addColumn<QPoint>("erster");   // in divisions
        QTest::addColumn<QPoint>("zweiter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        // Sloped lines read back with b = 1, a as the slope and c as the intercept; vertical lines
        // read back with a = 1, b = 0 and c as their x value.
        QTest::newRow("senkrecht") << 1 << 1 << QPoint(1, 1) << QPoint(1, -3) << "x = 1" << 1.0 << 0.0 << 1.0;
        // (-2|1) with division 5 is x = -10; the line is named by its coordinate, not by
        // divisions.
        QTest::newRow("senkrecht /5") << 5 << 2 << QPoint(-2, 1) << QPoint(-2, 4) << "x = -10" << 1.0 << 0.0 << -10.0;
        // A horizontal line keeps a plus sign before its value, except at 0.
        QTest::newRow("waagerecht") << 1 << 1 << QPoint(-2, 3) << QPoint(4, 3) << "y = +3" << 0.0 << 1.0 << 3.0;
        QTest::newRow("waagerecht auf der Achse") << 1 << 1 << QPoint(-2, 0) << QPoint(4, 0) << "y = 0" << 0.0 << 1.0 << 0.0;
        // Picked right to left, the fraction keeps the differences in the order they were taken,
        // -1/-1, unreduced, and still reads back as slope 1.
        QTest::newRow("rueckwaerts") << 1 << 1 << QPoint(2, 3) << QPoint(0, 1) << "y = -1/-1x+1" << 1.0 << 1.0 << 1.0;
        QTest::newRow("vorwaerts") << 1 << 1 << QPoint(0, 1) << QPoint(2, 3) << "y = x+1" << 1.0 << 1.0 << 1.0;
        QTest::newRow("Bruch") << 1 << 1 << QPoint(1, 1) << QPoint(3, 2) << "y = 1/2x+1/2" << 0.5 << 1.0 << 0.5;
        QTest::newRow("Bruch rueckwaerts") << 1 << 1 << QPoint(3, 2) << QPoint(1, 1) << "y = -1/-2x+1/2" << 0.5 << 1.0 << 0.5;
        // (1|-1) and (3|0) give slope 1/2 and intercept -1 - 1/2 = -3/2.
        QTest::newRow("Bruch negativ") << 1 << 1 << QPoint(1, -1) << QPoint(3, 0) << "y = 1/2x-3/2" << 0.5 << 1.0 << -1.5;
        QTest::newRow("fallend Bruch") << 1 << 1 << QPoint(1, 2) << QPoint(3, 1) << "y = -1/2x+5/2" << -0.5 << 1.0 << 2.5;
        QTest::newRow("Drittel") << 1 << 1 << QPoint(-2, 0) << QPoint(1, 1) << "y = 1/3x+2/3" << 1.0 / 3 << 1.0 << 2.0 / 3;
        // With divisions 5 and 2 the points are (5|2) and (10|0): slope -2/5, intercept 2 + 2 = 4.
        QTest::newRow("Teilung 5 und 2") << 5 << 2 << QPoint(1, 1) << QPoint(2, 0) << "y = -2/5x+4" << -0.4 << 1.0 << 4.0;
        // The points are (-2|20) and (4|-30): slope -50/6 = -25/3, intercept 20 - 50/3 = 10/3.
        QTest::newRow("Teilung 2 und 10") << 2 << 10 << QPoint(-1, 2) << QPoint(2, -3) << "y = -25/3x+10/3"
                                         << -25.0 / 3 << 1.0 << 10.0 / 3;
    }
    void gleichung()
    {
        QFETCH(int, xteilung);
        QFETCH(int, yteilung);
        QFETCH(QPoint, erster);
        QFETCH(QPoint, zweiter);
        QFETCH(QString, text);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        // Each row rebuilds the picture with its own divisions, replacing the one init made.
        bereite(xteilung, yteilung);
        klickGitter(erster.x(), erster.y());
        klickGitter(zweiter.x(), zweiter.y());
        QCOMPARE(ks->punktzahl, 2);
        QCOMPARE(QString::fromStdString(zeichnung), text);
        double ia = 0, ib = 0, ic = 0;
        QVERIFY(gleichungLesen(zeichnung, ia, ib, ic));
        QCOMPARE(ia, a);
        QCOMPARE(ib, b);
        QCOMPARE(ic, c);
        // the drawn line passes through both picked grid points
        for (const TPunkt p : {ks->p1, ks->p2})
            QVERIFY(bild->Pixel(p.x, p.y) != leerbild.pixel(p.x, p.y));
    }

    void einsRechtsEinsHoch()
    {
        // (231, 145) snaps to (230, 146), one division right and one up, which with divisions 5
        // and 2 is (5|2).
        bereite(5, 2);
        klick(231, 145);
        QCOMPARE(ks->xreal(ks->p1.x), 5.0);
        QCOMPARE(ks->yreal(ks->p1.y), 2.0);
    }

    // Every pair of grid points in view gives a text that reads back as the
    // line through them.
    void jedeLinieLiestSichZurueck()
    {
        // Every ordered pair is tried, so both picking directions, such as the unreduced -1/-1
        // form, must read back correctly.
        for (const auto& [u, v] : {std::pair{1, 1}, std::pair{5, 2}, std::pair{2, 20}, std::pair{50, 10}})
            for (int i1 = -6; i1 <= 6; ++i1)
                for (int j1 = -5; j1 <= 5; ++j1)
                    for (int i2 = -6; i2 <= 6; ++i2)
                        for (int j2 = -5; j2 <= 5; ++j2) {
                            if (i1 == i2 && j1 == j2)
                                continue;
                            const int x1 = i1 * u, y1 = j1 * v, x2 = i2 * u, y2 = j2 * v;
                            const std::string t = geradentext(x1, y1, x2, y2);
                            double a = 0, b = 0, c = 0;
                            QVERIFY2(gleichungLesen(t, a, b, c), t.c_str());
                            // A vertical pair must read back as x = x1.
                            if (x1 == x2) {
                                QVERIFY2(b == 0 && a == 1 && c == x1, t.c_str());
                                continue;
                            }
                            // slope and intercept as exact fractions, rounded once
                            const double m = double(y2 - y1) / (x2 - x1);
                            // n = y1 - m * x1 is written over one common denominator, so it too is
                            // rounded only by that single division.
                            const double n = double(y1 * (x2 - x1) - (y2 - y1) * x1) / (x2 - x1);
                            QVERIFY2(b == 1 && a == m && c == n, t.c_str());
                        }
    }

    // The picture in words follows the picking: one ring, the line, taken
    // back; a fresh picture forgets what was picked on the old one.
    void beschreibung()
    {
        // The description of the freshly prepared picture, which the later descriptions extend.
        const std::string grund = bildbeschreibung(*ks, true);
        QVERIFY(grund.find("Grüne Gerade y = 1/2x+1.") != std::string::npos);
        QVERIFY(grund.find("Schwarze") == std::string::npos);   // the point is red whatever the pen
        QVERIFY(grund.find("Roter Punkt (2|2).") != std::string::npos);
        klickGitter(1, 1);
        // One pick adds a sentence naming the marked point in coordinates.
        QCOMPARE(bildbeschreibung(*ks, true), grund + " Markierter Punkt (1|1).");
        klickGitter(-2, 3);
        // Points (1|1) and (-2|3) give slope 2 / -3 = -2/3 and intercept 1 + 2/3 = 5/3.
        QCOMPARE(bildbeschreibung(*ks, true),
                 grund + " Markierte Punkte (1|1) und (-2|3), deine blaue Gerade y = -2/3x+5/3.");
        // the not-xor line is no drawn line of the picture
        QVERIFY(bildbeschreibung(*ks, true).find("Blaue Gerade") == std::string::npos);
        klickGitter(-2, 3);
        // Taking the pick back returns the description to the base text.
        QCOMPARE(bildbeschreibung(*ks, true), grund);
        klickGitter(0, 0);
        klickGitter(0, 2);
        QVERIFY(bildbeschreibung(*ks, true).find("deine blaue Gerade x = 0.") != std::string::npos);
        // After show, punktzahl stays 2, but the description forgets both the picks and the old
        // line and names only the axes.
        ks->show();
        QCOMPARE(ks->punktzahl, 2);
        QCOMPARE(bildbeschreibung(*ks, true),
                 std::string("Koordinatensystem: x-Achse von -6 bis 6, Einteilung 1; y-Achse von -5 bis 5, Einteilung 1."));
    }
};

// Runs every private slot, with init before each one.
QTEST_MAIN(TestPicking)
#include "test_ksys_picking.moc"
