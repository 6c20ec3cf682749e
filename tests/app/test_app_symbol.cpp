// Every window of a run carries Linearo's icon, at each size a desktop asks for.

#include "programm.h"
#include "tfm_loesung.h"
#include "tokbottomdlg.h"
#include "tokbottomdlg1.h"

#include <QImage>
#include <QtTest>

class TestAppSymbol : public QObject {
    Q_OBJECT
private slots:
    void fensterTragenSymbol();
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

QTEST_MAIN(TestAppSymbol)
#include "test_app_symbol.moc"
