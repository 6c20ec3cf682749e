// The picture widget shows every drawing: after each batch of drawing, also
// one that comes after a repaint, the widget paints again.

#include "timage.h"

#include <QTest>

namespace {

class Zaehlbild : public TImage {
public:
    using TImage::TImage;
    int gemalt = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++gemalt;
        TImage::paintEvent(e);
    }
};

} // namespace

class TestTImage : public QObject {
    Q_OBJECT

private slots:
    void maltNachJedemZeichnen()
    {
        Zaehlbild b(40, 30);
        b.Canvas.Rectangle(0, 0, 10, 10);   // while hidden
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QTRY_VERIFY(b.gemalt > 0);
        for (int runde = 0; runde < 4; ++runde) {
            QCoreApplication::processEvents();
            const int vorher = b.gemalt;
            for (int k = 0; k < 20; ++k) {
                b.Canvas.MoveTo(0, k);
                b.Canvas.LineTo(40, k);
            }
            QTRY_VERIFY(b.gemalt > vorher);
        }
        b.hide();
        b.Canvas.TextOut(2, 2, "1");
        const int vorher = b.gemalt;
        b.show();
        QTRY_VERIFY(b.gemalt > vorher);
        const int danach = b.gemalt;
        b.Canvas.TextOut(2, 2, "2");
        QTRY_VERIFY(b.gemalt > danach);
    }
};

QTEST_MAIN(TestTImage)
#include "test_timage.moc"
