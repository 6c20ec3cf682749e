/*
 * Tests the solution sheet, which writes text lines and stacked fractions onto a canvas and keeps
 * its write position in xpos and ypos. Before every test, init builds a fresh 409 by 257 arial
 * canvas with a cleared sheet on it, so writing starts at (10, 20). Each test calls the sheet's
 * writers, checks the position they leave, and compares the canvas pixel for pixel with a picture
 * that erwartet paints on its own. A plain line advances ypos by 16 and a fraction line by 32.
 */
#include "loesungsblatt.h"

#include <QTest>

#include <array>
#include <memory>
#include <vector>

namespace {

struct Teil {
    int x, y;
    std::string text;
};

// The sheet as it must look: the given texts at the given corners on white,
// plus fraction bars (row, first column, width).
QImage erwartet(const TCanvas& muster, const std::vector<Teil>& teile,
                const std::vector<std::array<int, 3>>& striche = {})
{
    // Same size and font as the sheet's canvas, so glyphs match exactly; a new canvas is already
    // white.
    TCanvas c(muster.Width(), muster.Height());
    c.Font = muster.Font;
    for (const Teil& t : teile)
        c.TextOut(t.x, t.y, t.text);
    // LineTo leaves its end pixel unset, so a bar of width w covers von to von + w - 1, as
    // bruchlayout checks on the real sheet.
    for (const auto& [zeile, von, breite] : striche) {
        c.MoveTo(von, zeile);
        c.LineTo(von + breite, zeile);
    }
    return c.bild();
}

} // namespace

// A fresh canvas and sheet for each test keep pixels and write position from carrying over between
// tests.
class TestLoesungsblatt : public QObject {
    Q_OBJECT

    std::unique_ptr<TCanvas> bild;
    // Declared after bild, so it is destroyed before the canvas it was constructed on.
    std::unique_ptr<Loesungsblatt> blatt;

    // Every expected x is derived from measured widths rather than fixed pixel numbers.
    int breite(const std::string& t) const { return bild->TextWidth(t); }

private slots:
    void initTestCase() { schriftenEinrichten(); }

    void init()
    {
        bild = std::make_unique<TCanvas>(409, 257);
        bild->Font.Name = "arial";
        blatt = std::make_unique<Loesungsblatt>(*bild);
        blatt->loesche();
    }

    // Only loesche sets the margin and the empty state; a sheet that was never cleared has
    // neither.
    void anfangUndLoeschen()
    {
        TCanvas c(409, 257);
        Loesungsblatt neu(c);
        QCOMPARE(neu.xpos, 0);
        QCOMPARE(neu.ypos, 0);
        QVERIFY(!neu.leer());

        // whatever was drawn, the whole picture is white again
        bild->Brush.Color = clBlack;
        // Reaching past every edge blackens the whole canvas, so the comparison below proves that
        // clearing repaints all of it.
        bild->Rectangle(-5, -5, 500, 500);
        bild->Brush.Color = clWhite;
        blatt->schreibeZeile("etwas");
        blatt->loesche();
        QCOMPARE(blatt->xpos, 10);
        QCOMPARE(blatt->ypos, 20);
        TCanvas weiss(409, 257);
        QCOMPARE(bild->bild(), weiss.bild());
        // Clearing also leaves a black pen and a white solid brush for whatever is drawn next.
        QCOMPARE(bild->Pen.Color, clBlack);
        QCOMPARE(bild->Brush.Color, clWhite);
        QCOMPARE(bild->Brush.Style, bsSolid);
    }

    // The line-ending writers count as content even with empty text; empty text for schreibe or
    // schreibeBruch does not, and neither does zeichneBruch, which leaves the cursor where it is.
    void leer_data()
    {
        QTest::addColumn<QString>("was");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("leer");
        QTest::newRow("nichts") << "" << "" << true;
        QTest::newRow("schreibe leer") << "schreibe" << "" << true;
        QTest::newRow("schreibeBruch leer") << "schreibeBruch" << "" << true;
        QTest::newRow("schreibe a") << "schreibe" << "a" << false;
        QTest::newRow("schreibeBruch 1/2") << "schreibeBruch" << "1/2" << false;
        QTest::newRow("schreibeZeile leer") << "schreibeZeile" << "" << false;
        QTest::newRow("schreibeBruchzeile leer") << "schreibeBruchzeile" << "" << false;
        QTest::newRow("zeichneBruch") << "zeichneBruch" << "1/2" << true;
    }
    void leer()
    {
        QFETCH(QString, was);
        QFETCH(QString, text);
        QFETCH(bool, leer);
        const std::string t = text.toStdString();
        if (was == "schreibe")
            blatt->schreibe(t);
        else if (was == "schreibeBruch")
            blatt->schreibeBruch(t);
        else if (was == "schreibeZeile")
            blatt->schreibeZeile(t);
        else if (was == "schreibeBruchzeile")
            blatt->schreibeBruchzeile(t);
        else if (was == "zeichneBruch")
            blatt->zeichneBruch(100, 100, t);
        QCOMPARE(blatt->leer(), leer);
        blatt->loesche();
        QVERIFY(blatt->leer());
    }

    // Traced from (10, 20): schreibe moves only x, by the text width; schreibeZeile resets x to 10
    // and adds 16 to y, even for empty text; schreibeBruchzeile adds 32, so after clearing y goes
    // 20, 52, 68.
    void schreibpositionen()
    {
        blatt->schreibe("Es gilt: ");
        QCOMPARE(blatt->xpos, 10 + breite("Es gilt: "));
        QCOMPARE(blatt->ypos, 20);
        blatt->schreibeZeile("m = 4");
        QCOMPARE(blatt->xpos, 10);
        QCOMPARE(blatt->ypos, 36);
        blatt->schreibeZeile("");
        QCOMPARE(blatt->ypos, 52);

        blatt->loesche();
        blatt->schreibeBruchzeile("Steigung:");
        QCOMPARE(blatt->ypos, 52);
        blatt->schreibeZeile("");
        QCOMPARE(blatt->xpos, 10);
        QCOMPARE(blatt->ypos, 68);
    }

    void zeilenStehenUntereinander()
    {
        blatt->schreibe("Gegeben: ");
        blatt->schreibeZeile("P(0|-3) und Q(2|5)");
        blatt->schreibeBruchzeile("Lösungsweg · 5 €");
        blatt->schreibeZeile("m = -2/3");
        QCOMPARE(bild->bild(), erwartet(*bild, {{10, 20, "Gegeben: "},
                                                {10 + breite("Gegeben: "), 20, "P(0|-3) und Q(2|5)"},
                                                {10, 36, "Lösungsweg · 5 €"},
                                                {10, 68, "m = -2/3"}}));
    }

    void bruchOhneStrichWieSchreibe()
    {
        blatt->schreibeBruch("7");
        const QImage bruch = bild->bild().copy();
        const int x = blatt->xpos;
        blatt->loesche();
        blatt->schreibe("7");
        QCOMPARE(bild->bild(), bruch);
        QCOMPARE(x, blatt->xpos);
        QCOMPARE(x, 10 + breite("7"));
    }

    // numerator 8 above the line, denominator 8 below, bar at +7, both parts
    // centred on the wider one
    void bruchlayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("zaehler");
        QTest::addColumn<QString>("nenner");
        // Only the first slash splits: "1/2/3" is "1" over "2/3", and empty parts stay empty.
        QTest::newRow("12/5") << "12/5" << "12" << "5";
        QTest::newRow("1/12") << "1/12" << "1" << "12";
        QTest::newRow("/5") << "/5" << "" << "5";
        QTest::newRow("12/") << "12/" << "12" << "";
        QTest::newRow("1/2/3") << "1/2/3" << "1" << "2/3";
        QTest::newRow("Formel") << "y2 - y1/x2 - x1" << "y2 - y1" << "x2 - x1";
        QTest::newRow("5 - (-3)/2 - 0") << "5 - (-3)/2 - 0" << "5 - (-3)" << "2 - 0";
    }
    // With the cursor on y 20 the numerator lands at 12, the denominator at 28 and the bar on row
    // 27. Each part is shifted right by half its shortfall against the wider one, rounded down, so
    // widths 20 and 7 give an offset of 6. x then advances by the wider width.
    void bruchlayout()
    {
        QFETCH(QString, text);
        QFETCH(QString, zaehler);
        QFETCH(QString, nenner);
        const std::string z = zaehler.toStdString(), n = nenner.toStdString();
        const int wz = breite(z), wn = breite(n), w = std::max(wz, wn);

        blatt->schreibe("m = ");
        const int x = blatt->xpos;
        blatt->schreibeBruch(text.toStdString());
        QCOMPARE(blatt->xpos, x + w);
        QCOMPARE(blatt->bruchbreite(text.toStdString()), w);
        QCOMPARE(blatt->ypos, 20);
        blatt->schreibe(" = 1");
        QCOMPARE(bild->bild(), erwartet(*bild,
                                        {{10, 20, "m = "},
                                         {x + (w - wz) / 2, 12, z},
                                         {x + (w - wn) / 2, 28, n},
                                         {x + w, 20, " = 1"}},
                                        {{27, x, w}}));
        // the bar covers x .. x + w - 1 on row ypos + 7
        QCOMPARE(bild->Pixel(x, 27), clBlack);
        QCOMPARE(bild->Pixel(x + w - 1, 27), clBlack);
        if (z.empty()) {
            // an empty numerator leaves the space above the bar white
            for (int y = 12; y < 27; ++y)
                for (int px = x; px < x + w; ++px)
                    QCOMPARE(bild->Pixel(px, y), clWhite);
        }
    }

    // At the point (200, 100) the numerator goes to 92, the denominator to 108 and the bar to row
    // 107, while the cursor stays at (10, 20).
    void zeichneBruchLaesstPositionStehen()
    {
        blatt->zeichneBruch(200, 100, "3/4");
        QCOMPARE(blatt->xpos, 10);
        QCOMPARE(blatt->ypos, 20);
        const int w = breite("3");
        // No centring shift is expected, which holds only while "3" and "4" are equally wide in
        // this font.
        QCOMPARE(bild->bild(), erwartet(*bild, {{200, 92, "3"}, {200, 108, "4"}}, {{107, 200, w}}));
    }

    // The width of the wider part after splitting at the first slash, or of the whole text when
    // there is no slash.
    void bruchbreite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("breiterTeil");
        QTest::newRow("ohne Strich") << "abc" << "abc";
        QTest::newRow("leer") << "" << "";
        QTest::newRow("12/5") << "12/5" << "12";
        QTest::newRow("1/2/3") << "1/2/3" << "2/3";
        QTest::newRow("/5") << "/5" << "5";
        QTest::newRow("-7/") << "-7/" << "-7";
        QTest::newRow("/") << "/" << "";
    }
    void bruchbreite()
    {
        QFETCH(QString, text);
        QFETCH(QString, breiterTeil);
        QCOMPARE(blatt->bruchbreite(text.toStdString()), breite(breiterTeil.toStdString()));
    }

    // The slash is written inline with no stacking, yet the line still advances by 32.
    void bruchzeileSchreibtSchraegstrich()
    {
        blatt->schreibe("m = ");
        blatt->schreibeBruchzeile("-2/3");
        QCOMPARE(bild->bild(), erwartet(*bild, {{10, 20, "m = "}, {10 + breite("m = "), 20, "-2/3"}}));
        QCOMPARE(blatt->ypos, 52);
    }

    // The slope step for P(0|-3) and Q(2|5): every piece starts where the
    // one before ended, fractions stacked, the last text inline.
    void beispielzeile()
    {
        blatt->schreibeBruchzeile("Steigung:");
        blatt->schreibe("Es gilt: m = ");
        blatt->schreibeBruch("y2 - y1/x2 - x1");
        blatt->schreibe(" = ");
        blatt->schreibeBruch("5 - (-3)/2 - 0");
        blatt->schreibeBruchzeile(" = 4");
        // The fraction lines take y from 20 to 52 to 84; on row 52 the stacked parts sit at 44 and
        // 60, with their bars on row 59.
        QCOMPARE(blatt->ypos, 84);
        const int x1 = 10 + breite("Es gilt: m = ");
        const int w1 = std::max(breite("y2 - y1"), breite("x2 - x1"));
        const int x2 = x1 + w1 + breite(" = ");
        const int w2 = std::max(breite("5 - (-3)"), breite("2 - 0"));
        QCOMPARE(bild->bild(),
                 erwartet(*bild,
                          {{10, 20, "Steigung:"},
                           {10, 52, "Es gilt: m = "},
                           {x1 + (w1 - breite("y2 - y1")) / 2, 44, "y2 - y1"},
                           {x1 + (w1 - breite("x2 - x1")) / 2, 60, "x2 - x1"},
                           {x1 + w1, 52, " = "},
                           {x2 + (w2 - breite("5 - (-3)")) / 2, 44, "5 - (-3)"},
                           {x2 + (w2 - breite("2 - 0")) / 2, 60, "2 - 0"},
                           {x2 + w2, 52, " = 4"}},
                          {{59, x1, w1}, {59, x2, w2}}));
    }

    // Nothing wraps or stops at the edges: twenty fraction lines leave ypos at 20 + 20 * 32 = 660,
    // far below the 257-pixel canvas.
    void ueberDenRandAbgeschnitten()
    {
        for (int i = 0; i < 30; ++i)
            blatt->schreibe("sehr langer Text ");
        blatt->schreibeBruch("123456789/2");
        for (int i = 0; i < 20; ++i)
            blatt->schreibeBruchzeile("Zeile");
        QVERIFY(blatt->xpos == 10 && blatt->ypos == 20 + 20 * 32);
        QVERIFY(!blatt->leer());
    }
};

QTEST_MAIN(TestLoesungsblatt)
#include "test_solution.moc"
