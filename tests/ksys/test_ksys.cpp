/*
 * Checks the coordinate-system object Tksys on a TCanvas of 401 x 353 pixels: where it puts the
 * origin, how it chooses divisions, how it maps coordinates to pixels and back, and what show,
 * quadrant1, gerade, yparallele and Onepoint leave on the picture. Each slot builds its own canvas
 * through neuesBild, so no slot depends on another. textSteht compares a text against a separate
 * reference drawing, and zustandIstRuhe checks the brush and pen settings the drawing calls are
 * expected to hand back. The expected values assume 30 pixels per division and the origin at width
 * div 2, height div 2.
 */
#include "tksys.h"
#include "pixel.h"

#include <QTest>

#include <string>

namespace {

// The pixels of a text as the canvas draws it alone, on white, at (x, y):
// the picture must show exactly these in the text's box.
bool textSteht(const TCanvas& c, int x, int y, const std::string& t)
{
    // The reference canvas has the same size and font, so a text clipped at the border is clipped
    // the same way in both pictures.
    TCanvas vergleich(c.Width(), c.Height());
    vergleich.Font = c.Font;
    vergleich.TextOut(x, y, t);
    // The compared box is the text's measured size at (x, y), cut to the canvas by the loop
    // bounds; pixels outside it are not looked at.
    const int w = c.TextWidth(t), h = c.TextHeight(t);
    for (int py = std::max(y, 0); py < std::min(y + h, c.Height()); ++py)
        for (int px = std::max(x, 0); px < std::min(x + w, c.Width()); ++px)
            if (c.Pixel(px, py) != vergleich.Pixel(px, py))
                return false;
    // A matching box alone would also hold for a text lying wholly off the canvas, so the
    // reference must contain at least one black pixel for the check to pass.
    return zaehle(vergleich, clBlack, 0, 0, c.Width(), c.Height()) > 0;
}

// The settings show, quadrant1, gerade and Onepoint are expected to leave behind: a white solid
// brush and a copying solid pen. The pen colour is not part of it and is checked separately where
// it matters.
void zustandIstRuhe(const TCanvas& c)
{
    QCOMPARE(c.Brush.Color, clWhite);
    QCOMPARE(c.Brush.Style, bsSolid);
    QCOMPARE(c.Pen.Mode, pmCopy);
    QCOMPARE(c.Pen.Style, psSolid);
}

} // namespace

class TestKsys : public QObject {
    Q_OBJECT

    TCanvas neuesBild(int w = 401, int h = 353)
    {
        // The font is fixed so that TextWidth and TextHeight, and with them the label positions
        // the tests compute, come out the same on every run.
        TCanvas c(w, h);
        c.Font.Name = "Arial";
        return c;
    }

private slots:
    // Runs once before all slots, so the fonts are set up before any text is drawn or measured.
    void initTestCase() { schriftenEinrichten(); }

    void erzeugen()
    {
        TCanvas c = neuesBild();
        Tksys ks(c);
        // The object keeps the canvas by address, so later drawing through ks lands on c.
        QCOMPARE(ks.img, &c);
        // The origin sits at width div 2 and height div 2: 401 div 2 = 200 and 353 div 2 = 176.
        QCOMPARE(ks.xnull, 200);
        QCOMPARE(ks.ynull, 176);
        QCOMPARE(ks.xabstand, 30);
        QCOMPARE(ks.yabstand, 30);
        QCOMPARE(ks.xteilung, 1);
        QCOMPARE(ks.yteilung, 1);
        // xmin and xmax are the coordinates of the left and right picture edges: -200 / 30 = -20/3
        // and (401 - 200) / 30 = 6.7.
        QCOMPARE(ks.xmin, -20.0 / 3);
        QCOMPARE(ks.xmax, 6.7);
        QCOMPARE(ks.punktzahl, 0);
        QCOMPARE(ks.p1, TPunkt{});
        QCOMPARE(ks.p2, TPunkt{});
        // creating draws nothing
        QCOMPARE(zaehle(c, clWhite, 0, 0, 401, 353), 401 * 353);

        TCanvas ungerade = neuesBild(101, 61);
        Tksys klein(ungerade);
        // With odd sizes the origin rounds down: 101 div 2 = 50, 61 div 2 = 30, and xmax = (101 -
        // 50) / 30 = 51/30.
        QCOMPARE(klein.xnull, 50);
        QCOMPARE(klein.ynull, 30);
        QCOMPARE(klein.xmax, 51.0 / 30);
    }

    void skalieren()
    {
        TCanvas c = neuesBild();
        Tksys ks(c);
        // quadrant1 moves the origin first, so the checks below also show that scale puts the
        // origin back in the middle.
        ks.quadrant1(5, 10, "x", "y");
        ks.scale(50, 20);
        QCOMPARE(ks.xnull, 200);
        QCOMPARE(ks.ynull, 176);
        QCOMPARE(ks.xteilung, 50);
        QCOMPARE(ks.yteilung, 20);
        // Scaling multiplies the edge coordinates by the division while the spacing stays 30
        // pixels, so the edges still map to pixels 0 and 401.
        QCOMPARE(ks.xmin, -20.0 / 3 * 50);
        QCOMPARE(ks.xmax, 6.7 * 50);
        QCOMPARE(ks.xpi(ks.xmin), 0);
        QCOMPARE(ks.xpi(ks.xmax), 401);
    }

    // The division follows the largest absolute value of the four numbers: up to 5 gives 1, up to
    // 10 gives 2, up to 20 gives 5, up to 50 gives 10, up to 100 gives 20, and anything larger
    // gives 50. Rows sit on both sides of each bound, for example 5 gives 1 but 6 gives 2.
    void bereich_data()
    {
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("y2");
        QTest::addColumn<int>("teilung");
        QTest::newRow("0") << 0 << 0 << 0 << 0 << 1;
        QTest::newRow("5") << 5 << 0 << 0 << 0 << 1;
        QTest::newRow("6") << 0 << 6 << 0 << 0 << 2;
        QTest::newRow("10") << 0 << 0 << 10 << 0 << 2;
        QTest::newRow("11") << 0 << 0 << 0 << 11 << 5;
        QTest::newRow("20") << 20 << 1 << 1 << 1 << 5;
        QTest::newRow("21") << 1 << 21 << 1 << 1 << 10;
        QTest::newRow("50") << 1 << 1 << 50 << 1 << 10;
        QTest::newRow("51") << 1 << 1 << 1 << 51 << 20;
        QTest::newRow("100") << 100 << 0 << 0 << 0 << 20;
        QTest::newRow("101") << 0 << 101 << 0 << 0 << 50;
        QTest::newRow("1000") << 0 << 0 << 1000 << 0 << 50;
        // Negative values count by their absolute value: -7 gives 2 like 7 would, and -101 gives
        // 50.
        QTest::newRow("-7") << -7 << 0 << 0 << 0 << 2;
        QTest::newRow("-5 und 6") << -5 << 0 << 0 << 6 << 2;
        QTest::newRow("-21 hinten") << 3 << -4 << 2 << -21 << 10;
        QTest::newRow("-101 vorn") << -101 << 100 << 0 << 0 << 50;
        // The most negative int has an absolute value that does not fit an int, yet the row
        // expects the largest step, 50.
        QTest::newRow("kleinste Zahl") << 0 << 0 << int(0x80000000u) << 0 << 50;
    }
    void bereich()
    {
        QFETCH(int, x1);
        QFETCH(int, y1);
        QFETCH(int, x2);
        QFETCH(int, y2);
        QFETCH(int, teilung);
        TCanvas c = neuesBild();
        Tksys ks(c);
        ks.quadrant1(3, 7, "x", "y");   // range puts the origin back in the middle
        ks.range(x1, y1, x2, y2);
        // Both axes receive the same division, taken from all four numbers together; the origin
        // stays in the middle and xmax scales along, 6.7 times the division.
        QCOMPARE(ks.xteilung, teilung);
        QCOMPARE(ks.yteilung, teilung);
        QCOMPARE(ks.xnull, 200);
        QCOMPARE(ks.ynull, 176);
        QCOMPARE(ks.xmax, 6.7 * teilung);
    }

    // Pixels from coordinates are rounded, a half to the even neighbour, after
    // multiplying by the spacing and dividing by the division; coordinates
    // from pixels are not rounded.
    void abbildung_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("xteilung");
        QTest::addColumn<int>("yteilung");
        QTest::addColumn<double>("wert");
        QTest::addColumn<double>("soll");
        QTest::newRow("xpi 0") << "xpi" << 1 << 1 << 0.0 << 200.0;
        QTest::newRow("xpi 1") << "xpi" << 1 << 1 << 1.0 << 230.0;
        QTest::newRow("xpi -6") << "xpi" << 1 << 1 << -6.0 << 20.0;
        QTest::newRow("ypi 1") << "ypi" << 1 << 1 << 1.0 << 146.0;
        QTest::newRow("ypi -5") << "ypi" << 1 << 1 << -5.0 << 326.0;
        // Worked example: 1 * 30 / 20 = 1.5 gives 201.5, rounded to the even 202; 3 gives 204.5
        // and then 204; -3 gives 195.5 and then 196.
        QTest::newRow("xpi 1 /20 (201,5)") << "xpi" << 20 << 1 << 1.0 << 202.0;
        QTest::newRow("xpi 3 /20 (204,5)") << "xpi" << 20 << 1 << 3.0 << 204.0;
        QTest::newRow("xpi -1 /20 (198,5)") << "xpi" << 20 << 1 << -1.0 << 198.0;
        QTest::newRow("xpi -3 /20 (195,5)") << "xpi" << 20 << 1 << -3.0 << 196.0;
        // ypi subtracts from the origin row because rows grow downward: 176 - 1.5 = 174.5, which
        // rounds to 174.
        QTest::newRow("ypi 1 /20 (174,5)") << "ypi" << 1 << 20 << 1.0 << 174.0;
        QTest::newRow("ypi 3 /20 (171,5)") << "ypi" << 1 << 20 << 3.0 << 172.0;
        QTest::newRow("ypi -1 /20 (177,5)") << "ypi" << 1 << 20 << -1.0 << 178.0;
        // Fractions of a unit reach the pixels: 0.4 * 30 = 12, giving 212.
        QTest::newRow("xpi 0,4 (212)") << "xpi" << 1 << 1 << 0.4 << 212.0;
        QTest::newRow("xpi 25 /50") << "xpi" << 50 << 20 << 25.0 << 215.0;
        // -100 with division 20 lies five divisions down: 176 + 150 = 326.
        QTest::newRow("ypi -100 /20") << "ypi" << 50 << 20 << -100.0 << 326.0;
        QTest::newRow("xreal 230") << "xreal" << 1 << 1 << 230.0 << 1.0;
        // xreal divides the pixel offset by 30 and multiplies by the division: (215 - 200) / 30 =
        // 0.5, left unrounded.
        QTest::newRow("xreal 215") << "xreal" << 1 << 1 << 215.0 << 0.5;
        QTest::newRow("xreal 0") << "xreal" << 1 << 1 << 0.0 << -20.0 / 3;
        QTest::newRow("yreal 146") << "yreal" << 1 << 1 << 146.0 << 1.0;
        // (176 - 100) / 30 = 76/30, which is not rounded to a grid value either.
        QTest::newRow("yreal 100") << "yreal" << 1 << 1 << 100.0 << 76.0 / 30;
        QTest::newRow("xreal 260 /5") << "xreal" << 5 << 2 << 260.0 << 10.0;
        QTest::newRow("yreal 146 /2") << "yreal" << 5 << 2 << 146.0 << 2.0;
        QTest::newRow("yreal 116 /20") << "yreal" << 50 << 20 << 116.0 << 40.0;
        // One pixel right of the origin with division 20 is 20/30 of a unit.
        QTest::newRow("xreal 201 /20") << "xreal" << 20 << 1 << 201.0 << 20.0 / 30;
    }
    void abbildung()
    {
        QFETCH(QString, op);
        QFETCH(int, xteilung);
        QFETCH(int, yteilung);
        QFETCH(double, wert);
        QFETCH(double, soll);
        TCanvas c = neuesBild();
        Tksys ks(c);
        // Each row sets its divisions before mapping, and every row starts from the centred origin
        // of a fresh object.
        ks.scale(xteilung, yteilung);
        double ist = 0;
        if (op == "xpi")
            ist = ks.xpi(wert);
        else if (op == "ypi")
            ist = ks.ypi(wert);
        else if (op == "xreal")
            ist = ks.xreal(int(wert));
        else
            ist = ks.yreal(int(wert));
        // QCOMPARE on doubles allows only a tiny relative difference, so the rounding rules above
        // must hold exactly.
        QCOMPARE(ist, soll);
    }

    void randpixel()
    {
        TCanvas c = neuesBild();
        Tksys ks(c);
        // For every division the edge coordinates must still map exactly onto pixels 0 and 401.
        for (int u : {1, 2, 5, 10, 20, 50}) {
            ks.scale(u, u);
            QCOMPARE(ks.xpi(ks.xmin), 0);
            QCOMPARE(ks.xpi(ks.xmax), 401);
            // grid lines give whole multiples of the division
            QCOMPARE(ks.xreal(20), -6.0 * u);
            // Row 26 lies 150 pixels above the origin, five grid steps, so yreal gives 5 times the
            // division.
            QCOMPARE(ks.yreal(26), 5.0 * u);
        }
    }

    // Nonsense input must not crash: a zero division, a line with a huge or NaN slope, and a
    // parallel far beyond the picture.
    void unsinnStuerztNicht()
    {
        TCanvas c = neuesBild();
        Tksys ks(c);
        // Division 0 makes the mappings divide by zero; these calls only have to return.
        ks.scale(0, 0);
        ks.xpi(1);
        ks.ypi(0);
        // A usable division is set back before drawing, so the pixel counts below are meaningful.
        ks.scale(1, 1);
        ks.show();
        c.Pen.Color = clRed;
        ks.gerade(1e300, -1e300);
        ks.gerade(std::numeric_limits<double>::quiet_NaN(), 0);
        ks.yparallele(1e200);
        // the steep line is pinned far outside and crosses every row once, the
        // undefined one lands on row 0, the far parallel is not seen
        QCOMPARE(zaehle(c, clRed, 0, 0, 401, 353), 353 + 401 - 1);   // one shared pixel
        // Row 0 alone holds 401 red pixels, which puts the pixel shared with the steep line in the
        // top row.
        QCOMPARE(zaehle(c, clRed, 0, 0, 401, 1), 401);
    }

    // Grid, axes and numbers for one division and for 50 / 20: the grid and
    // the axes lie on the same pixels, only the numbers differ.
    void zeigen_data()
    {
        QTest::addColumn<int>("xteilung");
        QTest::addColumn<int>("yteilung");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("50/20") << 50 << 20;
    }
    // The red diagonal drawn before show must vanish, so show clears the picture before drawing.
    void zeigen()
    {
        QFETCH(int, xteilung);
        QFETCH(int, yteilung);
        TCanvas c = neuesBild();
        Tksys ks(c);
        c.Pen.Color = clRed;
        c.MoveTo(0, 0);
        c.LineTo(401, 353);   // gone after show
        ks.scale(xteilung, yteilung);
        ks.show();

        // row 100 and column 95 lie between grid lines and away from numbers
        for (int x = 0; x < 401; ++x) {
            // Grid columns lie at 20 + 30k and grid rows at 26 + 30k, both counted from the
            // origin; on the axes the black wins over the silver grid.
            const TColor soll = x == 200 ? clBlack : (x - 20) % 30 == 0 ? clSilver : clWhite;
            QVERIFY2(c.Pixel(x, 100) == soll, qPrintable(QString::number(x)));
        }
        for (int y = 0; y < 353; ++y) {
            const TColor soll = y == 176 ? clBlack : (y - 26) % 30 == 0 ? clSilver : clWhite;
            QVERIFY2(c.Pixel(95, y) == soll, qPrintable(QString::number(y)));
        }
        // the axes run unbroken through the whole picture
        QCOMPARE(zaehle(c, clBlack, 200, 0, 201, 353), 353);
        QCOMPARE(zaehle(c, clBlack, 0, 176, 401, 177), 401);

        // every division but the origin carries its number, on a white box
        for (int i = -6; i <= 6; ++i) {
            if (i == 0)
                continue;
            // An x label shows i times the division, centred under its grid column, with its top h
            // / 3 below the x-axis.
            const std::string t = std::to_string(i * xteilung);
            const int w = c.TextWidth(t), h = c.TextHeight(t);
            QVERIFY2(textSteht(c, 200 + 30 * i - w / 2, 176 + h / 3, t), t.c_str());
        }
        for (int j = -5; j <= 5; ++j) {
            if (j == 0)
                continue;
            // Rows grow downward, so the label j rows below the origin shows -j times the
            // division; it ends h / 3 left of the y-axis and is centred on its grid row.
            const std::string t = std::to_string(-j * yteilung);
            const int w = c.TextWidth(t), h = c.TextHeight(t);
            QVERIFY2(textSteht(c, 200 - w - h / 3, 176 + 30 * j - h / 2, t), t.c_str());
        }
        // nothing at the origin: below the x-axis left of the y-axis, and
        // right below it, is white
        QCOMPARE(zaehle(c, clWhite, 186, 177, 200, 195), 14 * 18);
        QCOMPARE(zaehle(c, clWhite, 201, 177, 212, 195), 11 * 18);
        QCOMPARE(zaehle(c, clWhite, 186, 160, 200, 176), 14 * 16);

        // show leaves the pen black, whatever colour it had before.
        QCOMPARE(c.Pen.Color, clBlack);
        zustandIstRuhe(c);

        // showing again gives the same picture
        const QImage einmal = c.bild().copy();
        // A lime line drawn between the two shows must not survive, so the second picture equals
        // the first pixel for pixel.
        c.Pen.Color = clLime;
        ks.gerade(1, 0);
        ks.show();
        QCOMPARE(c.bild(), einmal);
    }

    // quadrant1 moves the origin one division from the left and 20 pixels above the bottom: (30,
    // 353 - 20) = (30, 333).
    void ersterQuadrant()
    {
        TCanvas c = neuesBild();
        Tksys ks(c);
        ks.quadrant1(5, 10, " x/min", "y/mm");
        QCOMPARE(ks.xnull, 30);
        QCOMPARE(ks.ynull, 333);
        QCOMPARE(ks.xteilung, 5);
        QCOMPARE(ks.yteilung, 10);
        QCOMPARE(ks.xabstand, 30);
        // xmin is one division left of the origin, -30 / 30 * 5 = -5; xmax is (401 - 30) / 30 * 5.
        QCOMPARE(ks.xmin, -5.0);
        QCOMPARE(ks.xmax, 371.0 / 30 * 5);
        QCOMPARE(ks.xpi(0), 30);
        QCOMPARE(ks.ypi(0), 333);
        QCOMPARE(c.Pen.Color, clBlack);
        zustandIstRuhe(c);

        // grid and axes moved with the origin
        QCOMPARE(c.Pixel(30, 100), clBlack);
        QCOMPARE(c.Pixel(100, 333), clBlack);
        QCOMPARE(c.Pixel(60, 100), clSilver);
        QCOMPARE(c.Pixel(100, 303), clSilver);
        // The first x label reads one division of 5, and the first y label one division of 10.
        QVERIFY(textSteht(c, 60 - c.TextWidth("5") / 2, 333 + c.TextHeight("5") / 3, "5"));
        QVERIFY(textSteht(c, 30 - c.TextWidth("10") - c.TextHeight("10") / 3,
                          303 - c.TextHeight("10") / 2, "10"));

        // the three white boxes hide the grid: top left, right end below the
        // x-axis from column 345, left of the y-axis below the x-axis
        QCOMPARE(zaehle(c, clSilver, 0, 0, 30, 20), 0);
        // The right box starts at 30 + 30 * (371 div 30) - 45 = 30 + 360 - 45 = 345, which is 45
        // pixels left of the last grid column, 390.
        QCOMPARE(zaehle(c, clSilver, 345, 334, 401, 353), 0);
        // Left of the y-axis and below the x-axis, all 30 x 19 pixels are white, with neither grid
        // nor text.
        QCOMPARE(zaehle(c, clWhite, 0, 334, 30, 353), 30 * 19);
        // but not more: the grid column 330 still reaches the bottom
        QCOMPARE(c.Pixel(330, 352), clSilver);
        QCOMPARE(c.Pixel(0, 20), clSilver);   // grid column 0 below the top box

        // the labels: y at the top-left corner, x centred on column 373
        QVERIFY(textSteht(c, 0, 0, "y/mm"));
        const int w = c.TextWidth(" x/min"), h = c.TextHeight(" x/min");
        // 373 lies halfway between the box edge and the right border: (345 + 401) / 2.
        QVERIFY(textSteht(c, 373 - w / 2, 333 + h / 3, " x/min"));
        // The black pixels in the right box must come only from the label, so their count equals
        // that of the same text drawn alone on a fresh canvas.
        QCOMPARE(zaehle(c, clBlack, 345, 334, 401, 353),
                 [&] {
                     TCanvas nur = neuesBild();
                     nur.TextOut(373 - w / 2, 333 + h / 3, " x/min");
                     return zaehle(nur, clBlack, 0, 0, 401, 353);
                 }());

        // a later show keeps the layout but has neither boxes nor labels
        ks.show();
        // The later show keeps quadrant1's origin and grid but drops its boxes and labels, so grid
        // pixels reappear in the top-left corner.
        QCOMPARE(ks.xnull, 30);
        QVERIFY(zaehle(c, clSilver, 0, 0, 30, 20) > 0);
        QVERIFY(!textSteht(c, 0, 0, "y/mm"));
    }

    void ersterQuadrantMitAnderemBild()
    {
        // the box edge follows the picture: 30 + 30 * (170 div 30) - 45 = 135
        TCanvas c = neuesBild(200, 120);
        Tksys ks(c);
        // With a height of 120 the origin row is 120 - 20 = 100.
        ks.quadrant1(1, 1, "x", "y");
        QCOMPARE(ks.ynull, 100);
        QCOMPARE(zaehle(c, clSilver, 135, 101, 200, 120), 0);
        QCOMPARE(c.Pixel(120, 119), clSilver);
        // The label centres on 167, the middle of 135 and 200 rounded down.
        QVERIFY(textSteht(c, 167 - c.TextWidth("x") / 2, 100 + c.TextHeight("x") / 3, "x"));
    }

    // m is the slope and n the intercept in coordinates. Each row names a pixel the line must hit
    // and the number of pixels it colours.
    void gerade_data()
    {
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("n");
        QTest::addColumn<int>("teilung");
        QTest::addColumn<QPoint>("auf");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("x-Achse") << 0.0 << 0.0 << 1 << QPoint(400, 176) << 401;
        // A slope steeper than 1 colours exactly one pixel per row, 353 in all; a flatter one
        // colours one pixel per column, 401 in all.
        QTest::newRow("steil") << 5.0 << 0.0 << 1 << QPoint(200, 176) << 353;
        // y = 0.5 * 2 + 1 = 2 at x = 2, which is pixel (200 + 60, 176 - 60) = (260, 116).
        QTest::newRow("halbe Steigung") << 0.5 << 1.0 << 1 << QPoint(260, 116) << 401;
        // With division 2 the line y = -2x + 4 meets the x-axis at x = 2, which lies 2 * 30 / 2 =
        // 30 pixels right of the origin.
        QTest::newRow("fallend /2") << -2.0 << 4.0 << 2 << QPoint(230, 176) << 353;
        // y = 7 lies above the top edge, 176 / 30 ≈ 5.9 units, so nothing is drawn.
        QTest::newRow("ausserhalb") << 0.0 << 7.0 << 1 << QPoint(-1, -1) << 0;
    }
    void gerade()
    {
        QFETCH(double, m);
        QFETCH(double, n);
        QFETCH(int, teilung);
        QFETCH(QPoint, auf);
        QFETCH(int, anzahl);
        TCanvas c = neuesBild();
        Tksys ks(c);
        ks.scale(teilung, teilung);
        c.Pen.Color = clLime;
        ks.gerade(m, n);
        // gerade draws with the caller's pen colour and leaves that colour unchanged.
        QCOMPARE(c.Pen.Color, clLime);
        QCOMPARE(zaehle(c, clLime, 0, 0, 401, 353), anzahl);
        if (anzahl > 0)
            QCOMPARE(c.Pixel(auf.x(), auf.y()), clLime);
        zustandIstRuhe(c);
    }

    // With division 2, x = -6 lies 90 pixels left of the origin: 200 - 90 = 110.
    void yParallele()
    {
        TCanvas c = neuesBild();
        Tksys ks(c);
        ks.scale(2, 2);
        c.Pen.Color = clRed;
        ks.yparallele(-6);
        QCOMPARE(zaehle(c, clRed, 110, 0, 111, 353), 353);
        QCOMPARE(zaehle(c, clRed, 0, 0, 401, 353), 353);
        ks.yparallele(0);
        QCOMPARE(zaehle(c, clRed, 200, 0, 201, 353), 353);
        // A parallel right of xmax draws nothing, so the count stays at the two earlier lines.
        ks.yparallele(ks.xmax + 1);
        QCOMPARE(zaehle(c, clRed, 0, 0, 401, 353), 2 * 353);
        QCOMPARE(c.Pen.Color, clRed);
    }

    // The dot is a 3 x 3 red square on the point's pixel with a one-pixel outline around it. The
    // outline leaves out the four corners of its 5 x 5 box, giving 12 pixels.
    void punkt()
    {
        TCanvas c = neuesBild();
        Tksys ks(c);
        ks.show();
        c.Brush.Style = bsClear;   // whatever the brush was, the dot is filled
        ks.Onepoint(0, 0);
        QCOMPARE(zaehle(c, clRed, 0, 0, 401, 353), 9);
        QCOMPARE(zaehle(c, clRed, 199, 175, 202, 178), 9);
        QCOMPARE(zaehle(c, clBlack, 198, 174, 203, 179), 12);
        for (const QPoint ecke : {QPoint(198, 174), QPoint(202, 174), QPoint(198, 178), QPoint(202, 178)})
            QCOMPARE(c.Pixel(ecke.x(), ecke.y()), clWhite);
        zustandIstRuhe(c);

        // outlined in the current pen colour, at the point's pixels
        ks.scale(2, 5);
        c.Pen.Color = clLime;
        ks.Onepoint(2, -10);   // pixel (230, 236)
        QCOMPARE(zaehle(c, clRed, 229, 235, 232, 238), 9);
        QCOMPARE(zaehle(c, clLime, 228, 234, 233, 239), 12);
        QCOMPARE(c.Pen.Color, clLime);
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include supplies the
// Q_OBJECT code for a class defined in this .cpp file.
QTEST_MAIN(TestKsys)
#include "test_ksys.moc"
