/*
 * Checks the solution window: its fixed layout, that its sheet draws onto the picture's canvas,
 * and that showing it modally ends with Accepted through either Enter or the button while keeping
 * what was drawn.
 */
#include "tfm_loesung.h"
#include "timage.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestLoesungFenster : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { schriftenEinrichten(); }

    void aufbau()
    {
        TFm_loesung fm;
        QCOMPARE(fm.windowTitle(), QString::fromUtf8("Lösungsweg"));
        QCOMPARE(fm.Image1->geometry(), QRect(8, 8, 409, 257));
        QCOMPARE(fm.Image1->Canvas.Width(), 409);
        QCOMPARE(fm.Image1->Canvas.Height(), 257);
        // The button spans x 352 to 400, so x 360 hits it and x 351, just to its left, hits the
        // picture underneath.
        QCOMPARE(fm.Button1->geometry(), QRect(352, 224, 49, 33));
        QCOMPARE(fm.Button1->text(), QStringLiteral("ok"));
        QVERIFY(fm.Button1->isDefault());
        QCOMPARE(fm.Image1->Canvas.Font.Name, std::string("arial"));
        QCOMPARE(fm.font().pixelSize(), 11);
        // the client area holds picture and margin
        QVERIFY(fm.width() >= 8 + 409 && fm.height() >= 8 + 257);
        // the button lies over the picture's lower right corner
        QCOMPARE(fm.childAt(360, 230), fm.Button1);
        QCOMPARE(fm.childAt(351, 230), fm.Image1);
        // Constructing the window does not show it.
        QVERIFY(!fm.isVisible());
    }

    void blattSchreibtAufsBild()
    {
        TFm_loesung fm;
        fm.loesche();
        QVERIFY(fm.leer());
        fm.blatt.schreibeZeile("Gegeben: P(1|2)");
        QVERIFY(!fm.leer());
        bool schwarz = false;
        // Row 25 lies inside the first text line, which starts at y 20.
        for (int x = 10; x < 100 && !schwarz; ++x)
            schwarz = fm.Image1->Canvas.Pixel(x, 25) == clBlack;
        QVERIFY(schwarz);
        fm.loesche();
        QVERIFY(fm.leer());
        QCOMPARE(fm.Image1->Canvas.Pixel(20, 25), clWhite);
    }

    // Enter or the button closes the modal sheet; the content stays for the
    // next showing.
    void modalZeigenUndSchliessen_data()
    {
        QTest::addColumn<bool>("mitEnter");
        QTest::newRow("Enter") << true;
        QTest::newRow("Knopf") << false;
    }
    void modalZeigenUndSchliessen()
    {
        QFETCH(bool, mitEnter);
        TFm_loesung fm;
        fm.loesche();
        fm.blatt.schreibeBruchzeile("m = 1/2");
        const QImage inhalt = fm.Image1->Canvas.bild().copy();
        bool warSichtbar = false;
        // This fires once exec has started its event loop, so the dialog is already showing.
        QTimer::singleShot(50, &fm, [&] {
            warSichtbar = fm.isVisible();
            if (mitEnter)
                QTest::keyClick(&fm, Qt::Key_Return);
            else
                QTest::mouseClick(fm.Button1, Qt::LeftButton);
        });
        QTimer::singleShot(3000, &fm, [&] { fm.reject(); });   // a hang is a failure, not a freeze
        const int ergebnis = fm.exec();
        QVERIFY(warSichtbar);
        // Enter reaches the default button, so both ways must end in accept; the fallback reject
        // would give Rejected and fail here.
        QCOMPARE(ergebnis, int(QDialog::Accepted));
        QVERIFY(!fm.isVisible());
        QVERIFY(!fm.leer());
        // Closing must neither clear nor redraw the picture.
        QCOMPARE(fm.Image1->Canvas.bild(), inhalt);
    }
};

QTEST_MAIN(TestLoesungFenster)
#include "test_solution_fenster.moc"
