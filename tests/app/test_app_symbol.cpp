// Every window of a run carries Linearo's icon, at each size a desktop asks for.

#include "programm.h"
#include "tfm_loesung.h"
#include "tokbottomdlg.h"
#include "tokbottomdlg1.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

class TestAppSymbol : public QObject {
    Q_OBJECT
private slots:
    void fensterTragenSymbol();
    void zwischengroessen_data();
    void zwischengroessen();
};

void TestAppSymbol::fensterTragenSymbol()
{
    Programm p;
    const QList<QSize> groessen{ { 16, 16 }, { 22, 22 }, { 24, 24 }, { 32, 32 },
                                 { 48, 48 }, { 64, 64 }, { 128, 128 }, { 256, 256 } };
    const QList<QWidget*> fenster{ p.Form1, p.OKBottomDlg, p.Fm_loesung, p.OKBottomDlg1 };
    for (QWidget* w : fenster) {
        const QIcon symbol = w->windowIcon();
        QList<QSize> da = symbol.availableSizes();
        std::sort(da.begin(), da.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(da, groessen);

        // The drawing itself: the black y-axis and a red point on the blue line.
        const QImage bild = symbol.pixmap(256).toImage();
        QCOMPARE(bild.size(), QSize(256, 256));
        QCOMPARE(bild.pixelColor(112, 60), QColor(Qt::black));
        QCOMPARE(bild.pixelColor(48, 176), QColor(Qt::red));
    }
}

// Sizes the icon has no picture for come from the next larger one, never
// larger than asked; beyond the largest, the largest.
void TestAppSymbol::zwischengroessen_data()
{
    QTest::addColumn<int>("gewuenscht");
    QTest::addColumn<int>("geliefert");
    QTest::newRow("20") << 20 << 20;
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("300") << 300 << 256;
    QTest::newRow("8") << 8 << 8;
}

void TestAppSymbol::zwischengroessen()
{
    QFETCH(int, gewuenscht);
    QFETCH(int, geliefert);
    Programm p;
    const QIcon symbol = p.Form1->windowIcon();
    QCOMPARE(symbol.actualSize(QSize(gewuenscht, gewuenscht)), QSize(geliefert, geliefert));
    const QImage bild = symbol.pixmap(gewuenscht).toImage();
    QCOMPARE(bild.size(), QSize(geliefert, geliefert));
    // not empty: the middle of the picture is the grid's white or a drawn line
    QVERIFY(bild.pixelColor(geliefert / 2, geliefert / 2).alpha() > 0);

    // painted into a widget's picture, too
    QImage ziel(geliefert, geliefert, QImage::Format_ARGB32_Premultiplied);
    ziel.fill(Qt::transparent);
    QPainter maler(&ziel);
    symbol.paint(&maler, ziel.rect());
    maler.end();
    QCOMPARE(ziel, bild.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QTEST_MAIN(TestAppSymbol)
#include "test_app_symbol.moc"
