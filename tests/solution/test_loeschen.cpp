// Clearing the sheet gives the same pixels whether or not it was already
// blank: a clearing that is left out must never show.

#include "loesungsblatt.h"
#include "pixel.h"

#include <QTest>

#include <functional>

class TestLoeschen : public QObject {
    Q_OBJECT

private slots:
    void loeschen_data()
    {
        QTest::addColumn<std::function<void(TCanvas&, Loesungsblatt&)>>("dazwischen");
        QTest::addColumn<TColor>("farbe");
        using F = std::function<void(TCanvas&, Loesungsblatt&)>;
        QTest::newRow("nichts") << F([](TCanvas&, Loesungsblatt&) {}) << clWhite;
        QTest::newRow("Text") << F([](TCanvas&, Loesungsblatt& b) { b.schreibeZeile("m = 3"); }) << clWhite;
        QTest::newRow("Strich") << F([](TCanvas& c, Loesungsblatt&) {
            c.MoveTo(0, 5);
            c.LineTo(50, 5);
        }) << clWhite;
        QTest::newRow("andere Pinselfarbe") << F([](TCanvas& c, Loesungsblatt&) { c.Brush.Color = clRed; }) << clRed;
        // Not-xor fills toggle: clearing twice with a black brush gives white.
        QTest::newRow("nicht-xor schwarz") << F([](TCanvas& c, Loesungsblatt& b) {
            c.Brush.Color = clBlack;
            c.Pen.Mode = pmNotXor;
            b.loesche();
        }) << clWhite;
        QTest::newRow("leerer Pinsel") << F([](TCanvas& c, Loesungsblatt& b) {
            b.schreibe("12");
            c.Brush.Style = bsClear;
        }) << clWhite;
    }
    void loeschen()
    {
        QFETCH(std::function<void(TCanvas&, Loesungsblatt&)>, dazwischen);
        QFETCH(TColor, farbe);
        TCanvas c(60, 40);
        Loesungsblatt blatt(c);
        blatt.loesche();
        dazwischen(c, blatt);
        blatt.loesche();
        if (c.Brush.Style == bsClear) {
            // A clear brush leaves what was written.
            QVERIFY(zaehle(c, clWhite, 0, 0, 60, 40) < 60 * 40);
            return;
        }
        QCOMPARE(zaehle(c, farbe, 0, 0, 60, 40), 60 * 40);
        QVERIFY(blatt.leer());
    }
};

QTEST_MAIN(TestLoeschen)
#include "test_loeschen.moc"
