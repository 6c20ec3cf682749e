// The picture drawn anew at a larger size: the same lines on the same pixels
// of the logical grid, texts where they stand, and not-xor taking back
// exactly what it drew.

#include "picking.h"
#include "tksys.h"

#include <QTest>

#include <memory>

namespace {

// Bounding box of the pixels that are not white.
QRect farbig(const QImage& b)
{
    QRect r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((b.pixel(x, y) | 0xFF000000u) != clWhite)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

class TestKsysAbbild : public QObject {
    Q_OBJECT

    std::unique_ptr<TCanvas> bild;
    std::unique_ptr<Tksys> ks;
    bool zeichenfrage = true;
    std::string zeichnung;

    // Grid, a lime line and a marked point, as a drawing exercise starts.
    void bereite()
    {
        bild = std::make_unique<TCanvas>(401, 353);
        bild->Font.Name = "Arial";
        ks = std::make_unique<Tksys>(*bild);
        ks->show();
        bild->Pen.Color = clLime;
        ks->gerade(0.5, 1);
        bild->Pen.Color = clBlack;
        ks->Onepoint(2, 2);
        zeichenfrage = true;
        zeichnung.clear();
        ks->punktzahl = 0;
    }
    QSize mal(double k) const { return QSize(qRound(bild->Width() * k), qRound(bild->Height() * k)); }
    void klickGitter(int i, int j) { rasterKlick(*ks, zeichenfrage, zeichnung, ks->xnull + 30 * i, ks->ynull - 30 * j); }

private slots:
    void initTestCase() { schriftenEinrichten(); }

    // Each pixel of a grid line or an axis is a k x k square at k times its
    // place; the pixels beside the lines stay as they are in the bitmap.
    void gitterlinien_data()
    {
        QTest::addColumn<int>("k");
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    void gitterlinien()
    {
        QFETCH(int, k);
        bereite();
        const QImage a = bild->abbild(mal(k));
        QCOMPARE(a.size(), QSize(401 * k, 353 * k));
        int geprueft = 0;
        auto pruefe = [&](int x, int y) {
            const TColor soll = bild->Pixel(x, y);
            if (soll != clSilver && soll != clBlack)
                return;
            // only where the row or column is one line, away from texts and points
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx)
                    QCOMPARE(a.pixel(k * x + dx, k * y + dy) | 0xFF000000u, soll);
            ++geprueft;
        };
        for (int i = -6; i <= 6; ++i) {
            const int x = ks->xnull + 30 * i;
            for (int y = 0; y < 353; y += 7)
                if (bild->Pixel(x - 1, y) == clWhite && bild->Pixel(x + 1, y) == clWhite) {
                    pruefe(x, y);
                    QCOMPARE(a.pixel(k * x - 1, k * y) | 0xFF000000u, clWhite);
                    QCOMPARE(a.pixel(k * x + k, k * y) | 0xFF000000u, clWhite);
                }
        }
        for (int j = -5; j <= 5; ++j) {
            const int y = ks->ynull + 30 * j;
            for (int x = 0; x < 401; x += 7)
                if (bild->Pixel(x, y - 1) == clWhite && bild->Pixel(x, y + 1) == clWhite)
                    pruefe(x, y);
        }
        QVERIFY(geprueft > 200);
    }

    // A text stands k times as far from the corner and is k times as large.
    void text_data()
    {
        QTest::addColumn<double>("k");
        QTest::newRow("1,5") << 1.5;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
    }
    void text()
    {
        QFETCH(double, k);
        TCanvas c(120, 60);
        c.Font.Name = "arial";
        c.TextOut(37, 21, "-12");
        const QRect klein = farbig(c.bild());
        const QRect gross = farbig(c.abbild(QSize(qRound(120 * k), qRound(60 * k))));
        QVERIFY(!klein.isEmpty());
        const double toleranz = 1.5 * k;
        QVERIFY2(std::abs(gross.left() - klein.left() * k) <= toleranz, qPrintable(QString::number(gross.left())));
        QVERIFY(std::abs(gross.top() - klein.top() * k) <= toleranz);
        QVERIFY(std::abs(gross.right() + 1 - (klein.right() + 1) * k) <= toleranz);
        QVERIFY(std::abs(gross.bottom() + 1 - (klein.bottom() + 1) * k) <= toleranz);
    }

    // Picking draws rings and a line in not-xor; taking them back leaves the
    // large picture exactly as before, whether it was brought up to date
    // after every click or only at the end.
    void nichtXorNimmtZurueck_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<bool>("zwischendurch");
        QTest::newRow("2 zwischendurch") << 2.0 << true;
        QTest::newRow("2 am Ende") << 2.0 << false;
        QTest::newRow("1,5 zwischendurch") << 1.5 << true;
        QTest::newRow("3 am Ende") << 3.0 << false;
    }
    void nichtXorNimmtZurueck()
    {
        QFETCH(double, k);
        QFETCH(bool, zwischendurch);
        bereite();
        const QImage vorher = bild->abbild(mal(k)).copy();
        klickGitter(-2, 3);
        if (zwischendurch)
            bild->abbild(mal(k));
        klickGitter(3, -1);
        QCOMPARE(ks->punktzahl, 2);
        QVERIFY(bild->abbild(mal(k)) != vorher);
        klickGitter(3, -1);   // takes back line and both rings
        QCOMPARE(ks->punktzahl, 0);
        QVERIFY(bild->abbild(mal(k)) == vorher);
    }

    // Drawn anew at another size and back, the picture is what it was when
    // brought up to date piece by piece; a whole clearing forgets the rest.
    void neuGezeichnetGleich()
    {
        bereite();
        bild->abbild(mal(2));
        klickGitter(1, 1);
        bild->abbild(mal(2));
        klickGitter(-3, 2);
        const QImage stueckweise = bild->abbild(mal(2)).copy();
        bild->abbild(mal(3));
        QVERIFY(bild->abbild(mal(2)) == stueckweise);

        ks->show();   // clears the picture whole
        TCanvas frisch(401, 353);
        frisch.Font.Name = "Arial";
        Tksys ks2(frisch);
        ks2.show();
        QVERIFY(bild->abbild(mal(2)) == frisch.abbild(mal(2)));
    }

    // A student clicking on and on cannot make the kept operations grow
    // without end; the picture is then the enlarged bitmap until cleared.
    void vieleKlicks()
    {
        bereite();
        for (int n = 0; n < 30000; ++n)
            klickGitter(1, 1);
        const QImage a = bild->abbild(mal(2));
        QCOMPARE(a.size(), mal(2));
        QCOMPARE(a.pixel(2 * ks->xnull, 2 * (ks->ynull - 45)) | 0xFF000000u, bild->Pixel(ks->xnull, ks->ynull - 45));
        ks->show();
        TCanvas frisch(401, 353);
        frisch.Font.Name = "Arial";
        Tksys(frisch).show();
        QVERIFY(bild->abbild(mal(2)) == frisch.abbild(mal(2)));
    }
};

QTEST_MAIN(TestKsysAbbild)
#include "test_ksys_abbild.moc"
