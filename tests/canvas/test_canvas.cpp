#include "canvas.h"
#include "pixel.h"
#include "timage.h"

#include <QFont>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

namespace {

int zaehle(const TCanvas& c, TColor farbe)
{
    return zaehle(c, farbe, 0, 0, c.Width(), c.Height());
}

// A picture with something in it, so that restoring can be told apart from
// painting white.
void muster(TCanvas& c)
{
    c.Pen.Color = clSilver;
    for (int x = 0; x < c.Width(); x += 7) {
        c.MoveTo(x, 0);
        c.LineTo(x, c.Height());
    }
    c.Pen.Color = clRed;
    c.MoveTo(0, 3);
    c.LineTo(c.Width(), c.Height() - 5);
    c.Pen.Color = clBlack;
    c.TextOut(4, 4, "12");
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { schriftenEinrichten(); }

    void linieOhneEndpunkt_data()
    {
        QTest::addColumn<QPoint>("von");
        QTest::addColumn<QPoint>("bis");
        QTest::newRow("waagerecht") << QPoint(2, 3) << QPoint(8, 3);
        QTest::newRow("waagerecht rueckwaerts") << QPoint(8, 3) << QPoint(2, 3);
        QTest::newRow("senkrecht") << QPoint(4, 1) << QPoint(4, 9);
        QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(6, 6);
        QTest::newRow("diagonal hoch") << QPoint(1, 9) << QPoint(7, 3);
    }
    void linieOhneEndpunkt()
    {
        QFETCH(QPoint, von);
        QFETCH(QPoint, bis);
        TCanvas c(12, 12);
        c.MoveTo(von.x(), von.y());
        c.LineTo(bis.x(), bis.y());
        const int laenge = std::max(std::abs(bis.x() - von.x()), std::abs(bis.y() - von.y()));
        QCOMPARE(zaehle(c, clBlack), laenge);
        QCOMPARE(c.Pixel(von.x(), von.y()), clBlack);
        QCOMPARE(c.Pixel(bis.x(), bis.y()), clWhite);
        QCOMPARE(c.PenPos(), bis);
    }

    void linieZwischenpunkte()
    {
        // a shallow line: one pixel per column, the row rounded to the nearest
        TCanvas c(20, 10);
        c.MoveTo(0, 0);
        c.LineTo(10, 4);
        for (int x = 0; x < 10; ++x)
            QCOMPARE(c.Pixel(x, int(std::lround(x * 0.4 + 1e-9))), clBlack);
        QCOMPARE(zaehle(c, clBlack), 10);
    }

    void linieWeitDraussen()
    {
        // Only the middle of the line lies in the picture; it must sit where
        // the whole line would put it, and far ends must cost nothing.
        TCanvas c(401, 353);
        c.MoveTo(0, 1176);
        c.LineTo(401, -829);
        QCOMPARE(c.Pixel(200, 176), clBlack);   // 1176 - 1000 = 176
        QCOMPARE(zaehle(c, clBlack), 353);       // a steep line: one pixel in each row
        c.MoveTo(-2000000000, 5);
        c.LineTo(2000000000, 5);
        QCOMPARE(zaehle(c, clBlack, 0, 5, 401, 6), 401);
    }

    void rechteckKasten()
    {
        TCanvas c(12, 12);
        c.Brush.Color = clRed;
        c.Rectangle(2, 3, 7, 9);   // covers x 2..6, y 3..8
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool drin = x >= 2 && x <= 6 && y >= 3 && y <= 8;
                const bool rand = drin && (x == 2 || x == 6 || y == 3 || y == 8);
                const TColor soll = !drin ? clWhite : rand ? clBlack : clRed;
                QVERIFY2(c.Pixel(x, y) == soll, qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
            }
    }

    void rechteckUmPinselUndStift()
    {
        TCanvas c(12, 12);
        c.Brush.Color = clSilver;
        c.Rectangle(0, 0, 12, 12);
        // clear pen: the whole box x1..x2-1 is brush
        c.Pen.Style = psClear;
        c.Brush.Color = clLime;
        c.Rectangle(1, 1, 5, 4);
        QCOMPARE(zaehle(c, clLime), 4 * 3);
        QCOMPARE(zaehle(c, clLime, 1, 1, 5, 4), 12);
        // clear brush: outline only, the inside keeps what was there
        c.Pen.Style = psSolid;
        c.Pen.Color = clBlue;
        c.Brush.Style = bsClear;
        c.Rectangle(6, 6, 11, 11);
        QCOMPARE(zaehle(c, clBlue), 16);
        QCOMPARE(zaehle(c, clSilver, 7, 7, 10, 10), 9);
        // the clear pen draws no line either
        c.Pen.Style = psClear;
        c.MoveTo(0, 11);
        c.LineTo(11, 11);
        QCOMPARE(zaehle(c, clBlue), 16);
        QCOMPARE(c.PenPos(), QPoint(11, 11));
    }

    void ellipseKasten()
    {
        // the 5 x 5 dot of a marked point: a ring of 12 around a 3 x 3 fill
        TCanvas c(10, 10);
        c.Brush.Color = clRed;
        c.Ellipse(2, 2, 7, 7);
        QCOMPARE(zaehle(c, clRed), 9);
        QCOMPARE(zaehle(c, clRed, 3, 3, 6, 6), 9);
        QCOMPARE(zaehle(c, clBlack), 12);
        QCOMPARE(zaehle(c, clBlack, 2, 2, 7, 7), 12);
        for (const QPoint ecke : {QPoint(2, 2), QPoint(6, 2), QPoint(2, 6), QPoint(6, 6)})
            QCOMPARE(c.Pixel(ecke.x(), ecke.y()), clWhite);
        for (const QPoint mitte : {QPoint(4, 2), QPoint(2, 4), QPoint(6, 4), QPoint(4, 6)})
            QCOMPARE(c.Pixel(mitte.x(), mitte.y()), clBlack);

        // a larger box is also filled only inside x1..x2-1, y1..y2-1
        TCanvas d(40, 30);
        d.Brush.Color = clLime;
        d.Ellipse(5, 4, 35, 24);
        QCOMPARE(zaehle(d, clBlack, 35, 0, 40, 30) + zaehle(d, clLime, 35, 0, 40, 30), 0);
        QCOMPARE(zaehle(d, clBlack, 0, 24, 40, 30) + zaehle(d, clLime, 0, 24, 40, 30), 0);
        QCOMPARE(d.Pixel(5, 13), clBlack);
        QCOMPARE(d.Pixel(34, 13), clBlack);
        QCOMPARE(d.Pixel(20, 4), clBlack);
        QCOMPARE(d.Pixel(20, 23), clBlack);
        QCOMPARE(d.Pixel(20, 14), clLime);
    }

    void nichtXorStelltWiederHer()
    {
        TCanvas c(60, 40);
        muster(c);
        const QImage vorher = c.bild().copy();

        c.Pen.Mode = pmNotXor;
        c.Pen.Color = clBlue;
        c.Brush.Style = bsClear;
        auto figuren = [&] {
            c.Ellipse(20, 10, 25, 15);
            c.MoveTo(0, 39);
            c.LineTo(60, 0);
            c.MoveTo(30, 0);
            c.LineTo(30, 40);
        };
        figuren();
        QVERIFY(c.bild() != vorher);
        // not-xor shows the pen colour on white and its complement on black
        QCOMPARE(c.Pixel(22, 10), clBlue);
        figuren();
        QCOMPARE(c.bild(), vorher);

        // a filled figure in not-xor mode is undone the same way
        c.Brush.Style = bsSolid;
        c.Brush.Color = clRed;
        c.Rectangle(3, 3, 30, 20);
        QVERIFY(c.bild() != vorher);
        c.Rectangle(3, 3, 30, 20);
        QCOMPARE(c.bild(), vorher);
    }

    void nichtXorAufSchwarz()
    {
        TCanvas c(4, 4);
        c.Brush.Color = clBlack;
        c.Rectangle(0, 0, 4, 4);
        c.Pen.Mode = pmNotXor;
        c.Pen.Color = clBlue;
        c.MoveTo(0, 1);
        c.LineTo(4, 1);
        QCOMPARE(c.Pixel(1, 1), qRgb(255, 255, 0));
        c.Pen.Mode = pmCopy;
        c.MoveTo(0, 2);
        c.LineTo(4, 2);
        QCOMPARE(c.Pixel(1, 2), clBlue);
    }

    void farben_data()
    {
        QTest::addColumn<TColor>("farbe");
        QTest::addColumn<QColor>("soll");
        QTest::newRow("clWhite") << clWhite << QColor(255, 255, 255);
        QTest::newRow("clSilver") << clSilver << QColor(192, 192, 192);
        QTest::newRow("clBlack") << clBlack << QColor(0, 0, 0);
        QTest::newRow("clRed") << clRed << QColor(255, 0, 0);
        QTest::newRow("clLime") << clLime << QColor(0, 255, 0);
        QTest::newRow("clBlue") << clBlue << QColor(0, 0, 255);
    }
    void farben()
    {
        QFETCH(TColor, farbe);
        QFETCH(QColor, soll);
        TCanvas c(3, 3);
        c.Brush.Color = clSilver == farbe ? clBlack : clSilver;
        c.Rectangle(0, 0, 3, 3);
        c.Pen.Color = farbe;
        c.MoveTo(0, 1);
        c.LineTo(3, 1);
        QCOMPARE(QColor(c.bild().pixel(1, 1)), soll);
    }

    void textDeckendImPinsel_data()
    {
        QTest::addColumn<TColor>("pinsel");
        QTest::newRow("weiss") << clWhite;
        QTest::newRow("rot") << clRed;
    }
    void textDeckendImPinsel()
    {
        QFETCH(TColor, pinsel);
        TCanvas c(80, 40);
        c.Font.Name = "Arial";
        c.Brush.Color = clSilver;
        c.Rectangle(-1, -1, 81, 41);
        c.Brush.Color = pinsel;
        c.TextOut(10, 12, "Ab7");
        const int w = c.TextWidth("Ab7"), h = c.TextHeight("Ab7");
        QVERIFY(w > 10 && h > 5);
        // the box is exactly the text's width and height, at its top-left corner
        QCOMPARE(zaehle(c, clSilver, 10, 12, 10 + w, 12 + h), 0);
        QCOMPARE(zaehle(c, clSilver), 80 * 40 - w * h);
        QVERIFY(zaehle(c, pinsel, 10, 12, 10 + w, 12 + h) > w * h / 2);
        QVERIFY(zaehle(c, clBlack, 10, 12, 10 + w, 12 + h) > 10);
        // the pen position moves to the end of the text
        QCOMPARE(c.PenPos(), QPoint(10 + w, 12));
        // no antialiasing: nothing but box and glyph colours
        QCOMPARE(zaehle(c, pinsel, 10, 12, 10 + w, 12 + h) + zaehle(c, clBlack, 10, 12, 10 + w, 12 + h), w * h);
    }

    void textOhnePinsel()
    {
        TCanvas c(80, 40);
        c.Font.Name = "Arial";
        c.Brush.Color = clSilver;
        c.Rectangle(-1, -1, 81, 41);
        c.Brush.Style = bsClear;
        c.TextOut(10, 12, "Ab7");
        const int w = c.TextWidth("Ab7"), h = c.TextHeight("Ab7");
        QCOMPARE(zaehle(c, clSilver, 10, 12, 10 + w, 12 + h) + zaehle(c, clBlack, 10, 12, 10 + w, 12 + h), w * h);
        QVERIFY(zaehle(c, clBlack) > 10);
    }

    void textMasse()
    {
        TCanvas c(10, 10);
        c.Font.Name = "Arial";
        QCOMPARE(c.TextWidth(""), 0);
        // widths add up, so pieces written one after the other line up
        QCOMPARE(c.TextWidth("AV"), c.TextWidth("A") + c.TextWidth("V"));
        QCOMPARE(c.TextWidth("To"), c.TextWidth("T") + c.TextWidth("o"));
        QCOMPARE(c.TextWidth("-300"), c.TextWidth("-") + 3 * c.TextWidth("0"));
        QVERIFY(c.TextWidth("W") > c.TextWidth("i"));
        QCOMPARE(c.TextWidth("Lösungsweg · €"), c.TextWidth("Lösungsweg") + c.TextWidth(" · €"));
        // the height does not depend on the text
        QCOMPARE(c.TextHeight("x"), c.TextHeight("Ág"));
        QCOMPARE(c.TextHeight(""), c.TextHeight("x"));
        // and is that of an 11 pixel font
        QFont elf(QStringLiteral("Liberation Sans"));
        elf.setPixelSize(11);
        QCOMPARE(c.TextHeight("x"), QFontMetrics(elf).height());
        c.Font.Size = 16;
        QVERIFY(c.TextHeight("x") > QFontMetrics(elf).height());
    }

    void achtPunktSindElfPixel()
    {
        QCOMPARE(TCanvas::pixelGroesse(8), 11);
        QCOMPARE(TCanvas::pixelGroesse(12), 16);
        // An 11 px Liberation Sans "H" stands 8 rows tall; 10 or 12 px would
        // give 7 or 9.
        TCanvas c(30, 30);
        c.Font.Name = "Arial";
        c.TextOut(5, 5, "H");
        int oben = 30, unten = -1;
        for (int y = 0; y < 30; ++y)
            if (zaehle(c, clBlack, 0, y, 30, y + 1) > 0) {
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
        QCOMPARE(unten - oben + 1, 8);
        // the default font "MS Sans Serif" is measured like Arial
        TCanvas d(30, 30);
        QCOMPARE(d.TextWidth("Hallo 123"), c.TextWidth("Hallo 123"));
    }

    void zeichnenMeldetAenderung()
    {
        TCanvas c(10, 10);
        int n = 0;
        c.OnChange = [&n] { ++n; };
        c.MoveTo(0, 0);
        QCOMPARE(n, 0);
        c.LineTo(5, 5);
        c.Rectangle(1, 1, 4, 4);
        c.Ellipse(1, 1, 6, 6);
        c.TextOut(0, 0, "a");
        QCOMPARE(n, 4);
    }

    void pixelAusserhalbIstWeiss()
    {
        TCanvas c(5, 5);
        c.Brush.Color = clBlack;
        c.Rectangle(-10, -10, 20, 20);
        QCOMPARE(zaehle(c, clBlack), 25);
        QCOMPARE(c.Pixel(-1, 0), clWhite);
        QCOMPARE(c.Pixel(5, 4), clWhite);
    }

    void bildMeldetMausklick()
    {
        TImage bild(40, 30);
        QCOMPARE(bild.size(), QSize(40, 30));
        QCOMPARE(bild.Canvas.Width(), 40);
        QCOMPARE(bild.Canvas.Height(), 30);
        QSignalSpy spy(&bild, &TImage::mouseDown);
        QTest::mousePress(&bild, Qt::RightButton, Qt::ShiftModifier, QPoint(13, 21));
        QCOMPARE(spy.count(), 1);
        const auto args = spy.takeFirst();
        QCOMPARE(args.at(0).value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(args.at(2).toInt(), 13);
        QCOMPARE(args.at(3).toInt(), 21);
    }
};

QTEST_MAIN(TestCanvas)
#include "test_canvas.moc"
