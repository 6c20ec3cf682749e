// "Lösungsweg" and "Auswertung" follow the main window's factor while
// "Mitwachsen" is on: their content grows as one, drawn at the size it is
// shown at, and they stay as they were at factor 1 or switched off.

#include "testfenster.h"

#include "bedienung.h"
#include "mitwachsen.h"
#include "tauswertung.h"
#include "timage.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

void groesse(TForm1& f, double k)
{
    f.setWindowState(Qt::WindowNoState);
    const QSize flaeche(qRound(TForm1::flaecheBreite * k), qRound(TForm1::flaecheHoehe * k));
    f.resize(f.size() - f.flaeche->size() + flaeche);
    QTRY_COMPARE(f.flaeche->size(), flaeche);
}

// A fraction whose bar runs through rows of the sheet where nothing else is
// drawn: row `bar` at factor 1, from column `von` on, `breite` columns long.
struct Bruch {
    int von = 100, bar = 157, breite = 0;
};

Bruch bruchSchreiben(TFm_loesung& l)
{
    l.loesche();
    l.blatt.schreibeZeile("Gegeben: P(1|2)");
    Bruch b;
    b.breite = l.blatt.bruchbreite("1234567/89");
    l.blatt.zeichneBruch(b.von, b.bar - 7, "1234567/89");
    return b;
}

bool dunkel(const QImage& bild, QPoint p)
{
    return qGray(bild.pixel(p)) < 100;
}

// Every child widget lies inside the window.
void nichtsAbgeschnitten(const QWidget& fenster)
{
    for (const QWidget* w : fenster.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisible())
            QVERIFY2(fenster.rect().contains(w->geometry()), qPrintable(w->metaObject()->className()));
}

} // namespace

class TestAppNebenfenster : public QObject {
    Q_OBJECT

    QTemporaryDir ordner;

private slots:
    void initTestCase()
    {
        schriftenEinrichten();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ordner.path());
    }

    void nebenfaktor_data()
    {
        QTest::addColumn<double>("f");
        QTest::addColumn<QSize>("basis");
        QTest::addColumn<QSize>("rahmen");
        QTest::addColumn<QSize>("verfuegbar");
        QTest::addColumn<double>("faktor");
        QTest::newRow("folgt") << 2.0 << QSize(427, 273) << QSize(8, 27) << QSize(1920, 1050) << 2.0;
        QTest::newRow("eins") << 1.0 << QSize(427, 273) << QSize(8, 27) << QSize(1920, 1050) << 1.0;
        QTest::newRow("Breite reicht nicht") << 2.5 << QSize(1260, 660) << QSize(0, 20) << QSize(1920, 1050)
                                             << 1920.0 / 1260;
        QTest::newRow("Hoehe reicht nicht") << 4.0 << QSize(427, 273) << QSize(8, 27) << QSize(1920, 1050)
                                            << (1050.0 - 27) / 273;
        QTest::newRow("Schirm kleiner") << 2.0 << QSize(1260, 660) << QSize(8, 27) << QSize(1024, 768) << 1.0;
        QTest::newRow("kein Schirm") << 2.5 << QSize(427, 273) << QSize() << QSize() << 2.5;
    }
    void nebenfaktor()
    {
        QFETCH(double, f);
        QFETCH(QSize, basis);
        QFETCH(QSize, rahmen);
        QFETCH(QSize, verfuegbar);
        QFETCH(double, faktor);
        QCOMPARE(::nebenfaktor(f, basis, rahmen, verfuegbar), faktor);
    }

    // The sheet's window at the main window's factor: the fraction bar lies
    // at that factor times its row and column, children inside the window,
    // the "ok" button still over the sheet's corner. At factor 1, and
    // switched off at any factor, it is the fixed window pixel for pixel.
    void loesungsweg_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<bool>("an");
        QTest::newRow("1") << 1.0 << true;
        QTest::newRow("1,5") << 1.5 << true;
        QTest::newRow("2") << 2.0 << true;
        QTest::newRow("3") << 3.0 << true;
        QTest::newRow("2 aus") << 2.0 << false;
    }
    void loesungsweg()
    {
        QFETCH(double, k);
        QFETCH(bool, an);
        Aufbau fest;
        TFm_loesung& festL = *fest.programm.Fm_loesung;
        bruchSchreiben(festL);
        festL.show();
        const QImage soll = festL.grab().toImage();
        festL.hide();

        Aufbau a;
        TForm1& f = a.f;
        f.Mitwachsen1->setChecked(true);
        groesse(f, k);
        f.Mitwachsen1->setChecked(an);
        TFm_loesung& l = *a.programm.Fm_loesung;
        const Bruch b = bruchSchreiben(l);
        l.show();
        const double z = an ? k : 1;
        QCOMPARE(l.size(), QSize(qRound(427 * z), qRound(273 * z)));
        QCOMPARE(l.Image1->size(), QSize(qRound(409 * z), qRound(257 * z)));
        QCOMPARE(l.Button1->font().pixelSize(), qRound(11 * z));
        nichtsAbgeschnitten(l);
        QCOMPARE(l.childAt(QPoint(qRound(360 * z), qRound(230 * z))), l.Button1);
        QCOMPARE(l.childAt(QPoint(qRound(340 * z), qRound(230 * z))), static_cast<QWidget*>(l.Image1));

        const QImage bild = l.grab().toImage();
        if (z == 1) {
            QVERIFY(bild == soll);
        } else {
            const QPoint ecke = l.Image1->pos();
            auto schirm = [&](int x, int y) {
                return ecke + QPoint(int(std::floor((x + 0.5) * z)), int(std::floor((y + 0.5) * z)));
            };
            for (int x : {b.von, b.von + b.breite / 2, b.von + b.breite - 1})
                QVERIFY2(dunkel(bild, schirm(x, b.bar)), qPrintable(QString::number(x)));
            // at the unscaled place the sheet is empty
            QVERIFY(!dunkel(bild, ecke + QPoint(b.von + b.breite / 2, b.bar)));
            QVERIFY(!dunkel(bild, schirm(b.von + b.breite + 2, b.bar)));
        }
        l.hide();
    }

    // Switched off after it had grown, the sheet's window is the fixed one again.
    void loesungswegZurueck()
    {
        Aufbau fest;
        TFm_loesung& festL = *fest.programm.Fm_loesung;
        bruchSchreiben(festL);
        festL.show();
        const QImage soll = festL.grab().toImage();
        festL.hide();

        Aufbau a;
        a.f.Mitwachsen1->setChecked(true);
        groesse(a.f, 2);
        TFm_loesung& l = *a.programm.Fm_loesung;
        bruchSchreiben(l);
        l.show();
        QCOMPARE(l.width(), 854);
        l.hide();
        a.f.Mitwachsen1->setChecked(false);
        l.show();
        QVERIFY(l.grab().toImage() == soll);
        l.hide();
    }

    // The review at the main window's factor: the picture's grid lines at
    // twice their columns, its fonts grown, nothing cut; at factor 1 the
    // picture is the canvas's own pixels.
    void auswertung_data()
    {
        QTest::addColumn<double>("k");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
    }
    void auswertung()
    {
        QFETCH(double, k);
        Lauf l({1});
        TForm1& f = l.f;
        f.Mitwachsen1->setChecked(true);
        groesse(f, k);
        l.naechste({0, 1, 8, 1, 7});
        const QImage live = f.Image1->Canvas.bild().copy();
        antworte(f, QStringLiteral("y=2/3x+2"));
        f.AuswertungClick();
        TAuswertung& a = *f.Auswertung;
        QCOMPARE(a.massstab(), k);
        QCOMPARE(a.size(), QSize(qRound(1260 * k), qRound(660 * k)));
        QVERIFY(a.screen()->availableGeometry().contains(a.frameGeometry()));
        const int schrift = QFontInfo(a.lb_kopf->font()).pixelSize(), klein = QFontInfo(QApplication::font()).pixelSize();
        QVERIFY2(std::abs(schrift - klein * k) <= k, qPrintable(QStringLiteral("%1 %2").arg(schrift).arg(klein)));
        nichtsAbgeschnitten(a);

        // shown whole, at its left edge
        const QSize soll(qRound(401 * k), qRound(353 * k));
        QTRY_COMPARE(a.im_bild->height(), soll.height());
        QVERIFY(a.im_bild->width() >= soll.width());
        QImage bild = a.im_bild->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(), soll));
        bild.setDevicePixelRatio(1);
        if (k == 1) {
            QVERIFY(bild == live.convertToFormat(QImage::Format_RGB32));
            return;
        }
        // Row 10 crosses the vertical grid lines and the axis, no label.
        int linien = 0;
        for (int x = 0; x < live.width(); ++x) {
            const QRgb farbe = live.pixel(x, 10);
            if (farbe == clWhite)
                continue;
            ++linien;
            const QPoint p(int(std::floor((x + 0.5) * k)), int(std::floor(10.5 * k)));
            QCOMPARE(bild.pixel(p), farbe);
        }
        QVERIFY(linien >= 10);
        // the picture is not the small one enlarged
        QVERIFY(bild != live.scaled(bild.size()).convertToFormat(QImage::Format_RGB32));
    }

    // The review never grows beyond the screen: the factor goes only as far as it fits.
    void auswertungImSchirm()
    {
        Lauf l({1});
        TForm1& f = l.f;
        f.Mitwachsen1->setChecked(true);
        groesse(f, 4);
        l.naechste({0, 1, 8, 1, 7});
        const QImage live = f.Image1->Canvas.bild().convertToFormat(QImage::Format_RGB32);
        antworte(f, QStringLiteral("y=2/3x+2"));
        f.AuswertungClick();
        TAuswertung& a = *f.Auswertung;
        QVERIFY(a.massstab() > 2.5 && a.massstab() < 4);
        QVERIFY(a.screen()->availableGeometry().contains(a.frameGeometry()));
        nichtsAbgeschnitten(a);
        // the main window shrinks: the open review follows, back to the canvas's own pixels
        groesse(f, 1);
        QCOMPARE(a.massstab(), 1.0);
        QCOMPARE(a.size(), QSize(1260, 660));
        QCOMPARE(a.lb_kopf->font(), QApplication::font());
        QVERIFY(a.im_bild->pixmap().toImage().convertToFormat(QImage::Format_RGB32) == live);
    }
};

// A screen as large as a projector's 4K, so the windows have room to grow.
int main(int argc, char* argv[])
{
    QTemporaryDir ort;
    const QString datei = ort.filePath(QStringLiteral("schirm.json"));
    QFile json(datei);
    if (!json.open(QIODevice::WriteOnly))
        return 1;
    json.write(R"({"screens": [{"name": "gross", "x": 0, "y": 0, "width": 3840, "height": 2160,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    json.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + datei).toLocal8Bit());
    QApplication app(argc, argv);
    TestAppNebenfenster t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "test_app_nebenfenster.moc"
