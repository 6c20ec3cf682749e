// The large picture is drawn by own code where it can; it must give exactly
// the pixels the scaled painter gives, at whole factors and between them.

#include "canvas.h"

#include <QTest>

#include <functional>
#include <vector>

namespace {

using Zeichnung = std::function<void(TCanvas&)>;

void linie(TCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Something on the picture first, so not-xor and the text boxes meet colours.
void grund(TCanvas& c)
{
    c.Brush.Color = clWhite;
    c.Rectangle(0, 0, c.Width(), c.Height());
    c.Pen.Color = clSilver;
    for (int x = 1; x < c.Width(); x += 6)
        linie(c, x, 0, x, c.Height());
    c.Pen.Color = clBlack;
    linie(c, 0, 20, c.Width(), 20);
}

void nichtXor(TCanvas& c)
{
    c.Pen.Mode = pmNotXor;
    c.Pen.Color = clBlue;
}

} // namespace

class TestAbbild : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { schriftenEinrichten(); }

    void wieDerMaler_data()
    {
        QTest::addColumn<QSize>("logisch");
        QTest::addColumn<QSize>("gross");
        QTest::addColumn<Zeichnung>("zeichnung");
        QTest::addColumn<bool>("text");
        const std::vector<std::pair<const char*, Zeichnung>> faelle = {
            {"waagerecht", [](TCanvas& c) { linie(c, 3, 7, 50, 7); }},
            {"waagerecht rueckwaerts", [](TCanvas& c) { linie(c, 50, 9, 3, 9); }},
            {"senkrecht", [](TCanvas& c) { linie(c, 8, 2, 8, 35); }},
            {"senkrecht rueckwaerts", [](TCanvas& c) { linie(c, 9, 35, 9, 2); }},
            {"ueber den Rand", [](TCanvas& c) { linie(c, -20, 5, 90, 5); linie(c, 30, 70, 30, -9); }},
            {"Rechteck", [](TCanvas& c) { c.Brush.Color = clRed; c.Rectangle(4, 5, 30, 25); }},
            {"Rechteck ohne Pinsel", [](TCanvas& c) { c.Brush.Style = bsClear; c.Rectangle(30, 25, 4, 5); }},
            {"Rechteck ohne Stift", [](TCanvas& c) { c.Pen.Style = psClear; c.Brush.Color = clLime; c.Rectangle(4, 5, 30, 25); }},
            {"Rechteck schmal", [](TCanvas& c) { c.Rectangle(4, 5, 6, 25); c.Rectangle(10, 5, 11, 25); }},
            {"Rechteck ueber den Rand", [](TCanvas& c) { c.Brush.Color = clBlue; c.Rectangle(-5, 30, 70, 50); }},
            {"not-xor Linien", [](TCanvas& c) { nichtXor(c); linie(c, 0, 20, 60, 20); linie(c, 13, 0, 13, 40); }},
            {"not-xor Rechteck", [](TCanvas& c) { nichtXor(c); c.Brush.Color = clRed; c.Rectangle(2, 3, 40, 30); }},
            {"not-xor zweimal", [](TCanvas& c) {
                 nichtXor(c);
                 for (int n = 0; n < 2; ++n) {
                     linie(c, 0, 20, 60, 20);
                     linie(c, 13, 40, 13, 0);
                     c.Brush.Style = bsClear;
                     c.Rectangle(5, 5, 25, 33);
                     c.Ellipse(20, 10, 27, 17);
                 }
             }},
            {"Text im Pinsel", [](TCanvas& c) { c.Font.Name = "Arial"; c.Brush.Color = clLime; c.TextOut(5, 10, "y = -2x+1"); }},
            {"Ringe", [](TCanvas& c) {
                 c.Ellipse(3, 3, 8, 8);
                 c.Brush.Color = clRed;
                 c.Ellipse(10, 4, 17, 11);
                 c.Ellipse(-2, 40, 5, 47);
                 c.Ellipse(20, 25, 32, 33);
                 nichtXor(c);
                 c.Ellipse(12, 6, 19, 13);
                 c.Brush.Style = bsClear;
                 c.Ellipse(40, 30, 47, 37);
                 c.Ellipse(40, 30, 47, 37);
                 c.Ellipse(55, 2, 62, 9);
             }},
            {"Ringe ueberall", [](TCanvas& c) {
                 // the same ring at every place inside a device pixel, and again
                 c.Brush.Color = clRed;
                 for (int i = 0; i < 56; ++i)
                     c.Ellipse(i, (i * 7) % 40, i + 5, (i * 7) % 40 + 5);
                 nichtXor(c);
                 c.Brush.Style = bsClear;
                 for (int i = 0; i < 56; i += 3)
                     c.Ellipse(i, (i * 5) % 38, i + 7, (i * 5) % 38 + 7);
             }},
            {"Text auf Weiss", [](TCanvas& c) {
                 c.Font.Name = "Arial";
                 c.TextOut(2, 24, "Wir lösen nach n auf: y = -2/3x+17");
                 c.Font.Color = clRed;
                 c.TextOut(3, 33, "gyjpq");
             }},
            {"Text am Rand", [](TCanvas& c) {
                 c.Font.Name = "Arial";
                 c.TextOut(-4, -5, "-140");
                 c.TextOut(50, 38, "120");
                 c.TextOut(-3000, 10, "7");
             }},
            {"Text ohne Pinsel", [](TCanvas& c) { c.Font.Name = "Arial"; c.Brush.Style = bsClear; c.TextOut(5, 14, "P(3|4)"); }},
            {"Text an vielen Stellen", [](TCanvas& c) {
                 // between device pixels each glyph stands elsewhere
                 const char* const texte[] = {"Also ist m = -3/4.", "y = 0,5x-17", "Größe: 12", "fifty ffi"};
                 c.Font.Name = "Arial";
                 for (int i = 0; i < 14; ++i) {
                     c.Brush.Style = i % 3 == 2 ? bsClear : bsSolid;
                     c.Brush.Color = i % 2 ? clWhite : clSilver;
                     c.Font.Color = i % 4 == 3 ? clBlue : clBlack;
                     c.TextOut(3 * i - 4, 4 * i - 5, texte[i % 4]);
                 }
             }},
            {"gemischt", [](TCanvas& c) {
                 // painter and own code take turns on the same pixels
                 c.Pen.Color = clLime;
                 linie(c, 0, 0, 59, 44);
                 nichtXor(c);
                 c.Ellipse(10, 10, 40, 30);
                 linie(c, 0, 15, 60, 15);
                 c.Pen.Mode = pmCopy;
                 c.TextOut(20, 12, "Ab");
                 linie(c, 25, 0, 25, 45);
             }},
        };
        // x1: a picture asked for at the bitmap's own size, as a window
        // hardly larger than the smallest asks
        for (int k : {1, 2, 3})
            for (const auto& [name, zeichnung] : faelle)
                QTest::addRow("%s x%d", name, k) << QSize(60, 45) << QSize(60 * k, 45 * k) << zeichnung
                                                 << QByteArray(name).startsWith("Text");
        // Sides of a prime number of pixels: no edge of a logical pixel falls
        // exactly between two device pixels, where the painter's rounding of
        // a rectangle and of a line may differ.
        for (double f : {1.5, 2.37, 3.4})
            for (const auto& [name, zeichnung] : faelle)
                QTest::addRow("%s x%g", name, f) << QSize(61, 47) << QSize(qRound(61 * f), qRound(47 * f))
                                                 << zeichnung << QByteArray(name).startsWith("Text");
        // the sheet in a maximised full-HD window, a little more across than
        // down; some glyphs there fall a hair's breadth left of a column
        for (const auto& [name, zeichnung] : faelle)
            QTest::addRow("%s Blatt", name) << QSize(409, 257) << QSize(969, 609) << zeichnung
                                            << QByteArray(name).startsWith("Text");
    }
    void wieDerMaler()
    {
        QFETCH(QSize, logisch);
        QFETCH(QSize, gross);
        QFETCH(Zeichnung, zeichnung);
        TCanvas selbst(logisch.width(), logisch.height()), maler(logisch.width(), logisch.height());
        maler.abbildAbkuerzen = false;
        for (TCanvas* c : {&selbst, &maler}) {
            grund(*c);
            // brought up to date once before, as a shown picture is
            c->abbild(gross);
            zeichnung(*c);
        }
        const QImage a = selbst.abbild(gross);
        const QImage b = maler.abbild(gross);
        QCOMPARE(a.size(), b.size());
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 statt %4")
                                         .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16)));
        // The texts are not all left to the painter.
        QFETCH(bool, text);
        if (text)
            QVERIFY(selbst.gelegteTexte() > 0);
        // and drawn whole at once
        TCanvas frisch(logisch.width(), logisch.height());
        grund(frisch);
        zeichnung(frisch);
        QVERIFY(frisch.abbild(gross) == b);
    }

    // A sheet cleared again as before is drawn anew only where it changed;
    // what the last exercise left must be gone all the same.
    void wiederGeloescht_data()
    {
        QTest::addColumn<TColor>("zweiteFarbe");
        QTest::newRow("gleiche Loeschung") << clWhite;
        QTest::newRow("andere Farbe") << clSilver;
    }
    void wiederGeloescht()
    {
        QFETCH(TColor, zweiteFarbe);
        TCanvas selbst(200, 80), maler(200, 80);
        maler.abbildAbkuerzen = false;
        for (TCanvas* c : {&selbst, &maler}) {
            auto loesche = [c](TColor farbe) {
                c->Brush.Style = bsSolid;
                c->Brush.Color = farbe;
                c->Pen.Mode = pmCopy;
                c->Rectangle(-1, -1, c->Width() + 1, c->Height() + 1);
            };
            c->Font.Name = "Arial";
            loesche(clWhite);
            c->abbild(QSize(400, 160));
            c->TextOut(10, 20, "Die gesuchte Parallele hat die gleiche Steigung m wie die gegebene Gerade.");
            c->TextOut(150, 70, "gyjpq");
            linie(*c, 0, 79, 199, 0);
            c->Ellipse(60, 50, 67, 57);
            c->abbild(QSize(400, 160));
            loesche(zweiteFarbe);
            c->TextOut(10, 40, "y = 2x+17");
            c->abbild(QSize(400, 160));
        }
        QVERIFY(selbst.abbild(QSize(400, 160)) == maler.abbild(QSize(400, 160)));
    }
};

QTEST_MAIN(TestAbbild)
#include "test_abbild.moc"
