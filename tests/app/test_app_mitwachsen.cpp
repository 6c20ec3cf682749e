// "Ansicht" -> "Mitwachsen": the area under the menu bar grows with the
// window as one block, the picture drawn at the size it is shown at, picking
// and grading in the same logical grid at every factor.

#include "testfenster.h"

#include "bedienung.h"
#include "tauswertung.h"
#include "wiedergabe.h"

#include "mitwachsen.h"
#include "timage.h"
#include "tlabel.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

QList<QWidget*> komponenten(const TForm1& f)
{
    return {f.Image1, f.Memo1, f.im_zeit, f.bt_loesung, f.lb_richtig, f.Label1,
            f.ed_antwort, f.Bt_ok, f.bt_next, f.lb_bewertung, f.lb_correct};
}

// The window sized so that the area under the menu bar is its smallest size times k.
void groesse(TForm1& f, double k)
{
    f.setWindowState(Qt::WindowNoState);
    const QSize flaeche(qRound(TForm1::flaecheBreite * k), qRound(TForm1::flaecheHoehe * k));
    f.resize(f.size() - f.flaeche->size() + flaeche);
    QTRY_COMPARE(f.flaeche->size(), flaeche);
}

// A verdict with the longest correct answer the window has room for.
void langesUrteil(TForm1& f)
{
    Urteil u;
    u.ausgang = Ausgang::Falsch;
    u.bewertung = "falsch!";
    u.farbe = clRed;
    u.korrekt = "Richtig wäre: y = -25/2x+125";
    u.loesungAnbieten = true;
    f.bt_nextClick();
    f.urteilAnwenden(u, Antwortart::Text);
}

} // namespace

class TestAppMitwachsen : public QObject {
    Q_OBJECT

    QTemporaryDir ordner;

private slots:
    void initTestCase()
    {
        schriftenEinrichten();
        // the choice is saved here, not in the user's own settings
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ordner.path());
    }

    void massstab_data()
    {
        QTest::addColumn<QSize>("flaeche");
        QTest::addColumn<double>("faktor");
        QTest::addColumn<QPoint>("versatz");
        QTest::newRow("kleinste") << QSize(760, 417) << 1.0 << QPoint(0, 0);
        QTest::newRow("doppelt") << QSize(1520, 834) << 2.0 << QPoint(0, 0);
        QTest::newRow("breiter") << QSize(1000, 417) << 1.0 << QPoint(120, 0);
        QTest::newRow("hoeher") << QSize(1520, 1000) << 2.0 << QPoint(0, 83);
        QTest::newRow("Full HD") << QSize(1920, 1050) << 1050.0 / 417 << QPoint(3, 0);
        QTest::newRow("kleiner") << QSize(600, 300) << 1.0 << QPoint(0, 0);
    }
    void massstab()
    {
        QFETCH(QSize, flaeche);
        QFETCH(double, faktor);
        QFETCH(QPoint, versatz);
        const Massstab m = massstabFuer(flaeche, QSize(760, 417));
        QCOMPARE(m.faktor, faktor);
        QCOMPARE(m.versatz, versatz);
    }

    // Components that touch at factor 1 touch at every factor.
    void kantenBleiben()
    {
        for (double k : {1.3, 1.5, 2.0, 2.7}) {
            Massstab m;
            m.faktor = k;
            const QRect oben = skaliert(QRect(520, 304, 97, 25), m), unten = skaliert(QRect(520, 329, 97, 25), m);
            QCOMPARE(oben.bottom() + 1, unten.top());
            QCOMPARE(skaliert(QRect(8, 0, 401, 353), m).right() + 1, qRound(409 * k));
        }
    }

    // Every component inside the area, where the fixed layout has it times
    // the factor, no two overlapping that do not at factor 1; its font grows
    // by the same factor.
    void fenster_data()
    {
        QTest::addColumn<double>("k");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1,5") << 1.5;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
    }
    void fenster()
    {
        QFETCH(double, k);
        Aufbau fest;
        langesUrteil(fest.f);
        groesse(fest.f, 1);

        Aufbau a;
        TForm1& f = a.f;
        langesUrteil(f);
        f.Mitwachsen1->setChecked(true);
        groesse(f, k);
        QCOMPARE(f.mitwachsen->massstab().faktor, k);

        const QList<QWidget*> alt = komponenten(fest.f), neu = komponenten(f);
        const QRect flaeche = f.flaeche->rect();
        for (int i = 0; i < neu.size(); ++i) {
            QWidget* w = neu[i];
            QVERIFY(w->isVisible());
            QVERIFY2(flaeche.contains(w->geometry()), qPrintable(w->objectName() + QString::number(i)));
            const QRect soll(qRound(alt[i]->x() * k), qRound(alt[i]->y() * k), 0, 0);
            QVERIFY(std::abs(w->x() - soll.x()) <= 1 && std::abs(w->y() - soll.y()) <= 1);
            QVERIFY(std::abs(w->width() - alt[i]->width() * k) <= 1.5 * k + 1);
            QVERIFY(std::abs(w->height() - alt[i]->height() * k) <= 1.5 * k + 1);
            QCOMPARE(w->font().pixelSize(), qRound(alt[i]->font().pixelSize() * k));
            for (int j = 0; j < i; ++j)
                QCOMPARE(neu[j]->geometry().intersects(w->geometry()), alt[j]->geometry().intersects(alt[i]->geometry()));
        }
        QCOMPARE(f.Image1->size(), QSize(qRound(401 * k), qRound(353 * k)));
        // the verdict's texts are not cut
        for (QLabel* l : {static_cast<QLabel*>(f.lb_bewertung), static_cast<QLabel*>(f.lb_correct)})
            QVERIFY(l->width() >= l->sizeHint().width());
        const QImage bild = f.grab().toImage();
        QVERIFY(bild.size() == f.size());
    }

    // At factor 1 the window is exactly the fixed one, pixel for pixel, and
    // switched off it is the fixed one at any size.
    void faktorEinsGleich()
    {
        Aufbau fest;
        groesse(fest.f, 1);
        langesUrteil(fest.f);
        Aufbau a;
        TForm1& f = a.f;
        groesse(f, 1);
        langesUrteil(f);
        const QImage soll = fest.f.flaeche->grab().toImage();
        f.Mitwachsen1->setChecked(true);
        QVERIFY(f.flaeche->grab().toImage() == soll);
        groesse(f, 2);
        QVERIFY(f.flaeche->grab().toImage() != soll.scaled(f.flaeche->size()));
        groesse(f, 1);
        QVERIFY(f.flaeche->grab().toImage() == soll);
        groesse(f, 2);
        f.Mitwachsen1->setChecked(false);
        QCOMPARE(f.Image1->geometry(), QRect(8, 0, 401, 353));
        QCOMPARE(f.bt_next->geometry(), QRect(232, 376, 89, 33));
        QCOMPARE(f.bt_next->font().pixelSize(), 16);
        QVERIFY(f.flaeche->grab().toImage().copy(QRect(QPoint(0, 0), soll.size())) == soll);
    }

    // A click maps back into the logical grid; the target around a grid point
    // grows with the factor.
    void picken_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<int>("daneben");   // pixels of the screen right of the grid point
        QTest::addColumn<bool>("gewaehlt");
        QTest::newRow("1 genau") << 1.0 << 0 << true;
        QTest::newRow("1 um 3") << 1.0 << 3 << true;
        QTest::newRow("1 um 4") << 1.0 << 4 << false;
        QTest::newRow("2 genau") << 2.0 << 0 << true;
        QTest::newRow("2 um 6") << 2.0 << 6 << true;
        QTest::newRow("2 um 7") << 2.0 << 7 << false;
        QTest::newRow("3 um 10") << 3.0 << 10 << true;
        QTest::newRow("3 um 11") << 3.0 << 11 << false;
        QTest::newRow("1,5 genau") << 1.5 << 0 << true;
    }
    void picken()
    {
        QFETCH(double, k);
        QFETCH(int, daneben);
        QFETCH(bool, gewaehlt);
        Aufbau a;
        TForm1& f = a.f;
        a.nurTypen({3});
        f.Mitwachsen1->setChecked(true);
        groesse(f, k);
        f.bt_nextClick();
        QVERIFY(f.zeichnungOffen());
        // the grid point (1|1) is pixel (230, 146) of the picture
        const QPoint schirm(int(std::floor(230 * k + k / 2)) + daneben, int(std::floor(146 * k + k / 2)));
        QTest::mouseClick(f.Image1, Qt::LeftButton, Qt::NoModifier, schirm);
        QCOMPARE(f.ks->punktzahl, gewaehlt ? 1 : 0);
        if (gewaehlt)
            QCOMPARE(f.ks->p1, (TPunkt{230, 146}));
    }

    // A line drawn at a larger factor is graded as at factor 1.
    void zeichnungBewertet_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<QPoint>("zweiter");   // the second point, in divisions
        QTest::addColumn<QString>("urteil");
        for (double k : {1.0, 2.0, 2.5}) {
            const QByteArray n = QByteArray::number(k);
            QTest::newRow(n + " richtig") << k << QPoint(1, 3) << QStringLiteral("stimmt!");
            QTest::newRow(n + " falsch") << k << QPoint(2, 3) << QStringLiteral("falsch!");
        }
    }
    void zeichnungBewertet()
    {
        QFETCH(double, k);
        QFETCH(QPoint, zweiter);
        QFETCH(QString, urteil);
        Aufbau a;
        TForm1& f = a.f;
        a.nurTypen({3});
        f.Mitwachsen1->setChecked(true);
        groesse(f, k);
        f.bt_nextClick();   // answer y = 2x+1
        auto klick = [&](int i, int j) {
            const QPoint p(f.ks->xnull + 30 * i, f.ks->ynull - 30 * j);
            QTest::mouseClick(f.Image1, Qt::LeftButton, Qt::NoModifier,
                              QPoint(int(std::floor(p.x() * k + k / 2)), int(std::floor(p.y() * k + k / 2))));
        };
        klick(0, 1);
        klick(zweiter.x(), zweiter.y());
        QCOMPARE(f.ks->punktzahl, 2);
        f.Bt_okClick();
        QCOMPARE(f.lb_bewertung->text(), urteil);
        QCOMPARE(f.lb_richtig->text(), urteil == QLatin1String("stimmt!") ? QStringLiteral("1 von 1")
                                                                          : QStringLiteral("0 von 1"));
    }

    // The picture shows its canvas drawn at its own size, not an enlarged bitmap.
    void bildScharf()
    {
        Aufbau a;
        TForm1& f = a.f;
        f.Mitwachsen1->setChecked(true);
        groesse(f, 2);
        const QImage gezeigt = f.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage soll = f.Image1->Canvas.abbild(QSize(802, 706)).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(gezeigt.size(), soll.size());
        QVERIFY(gezeigt == soll);
        // an axis number has more than the two shades of the enlarged bitmap
        QVERIFY(soll != f.Image1->Canvas.bild().scaled(802, 706).convertToFormat(QImage::Format_RGB32));
    }

    // A row of the review shows at twice the size the same picture as the
    // window showed live, and at factor 1 the same pixels.
    void auswertungWieLive()
    {
        Lauf l({1});
        TForm1& f = l.f;
        l.naechste({0, 1, 8, 1, 7});
        const QImage live = f.Image1->Canvas.bild().copy();
        const QImage liveGross = f.Image1->Canvas.abbild(QSize(802, 706)).copy();
        antworte(f, QStringLiteral("y=2/3x+2"));
        f.AuswertungClick();
        TAuswertung& a = *f.Auswertung;
        QCOMPARE(a.test().uebungen.size(), std::size_t(1));
        QVERIFY(a.im_bild->pixmap().toImage().convertToFormat(QImage::Format_RGB32) == live);
        Wiedergabe w = wiedergeben(a.test().uebungen[0]);
        const QPixmap gross = scharf(w.bild, 2);
        QCOMPARE(gross.devicePixelRatio(), 2.0);
        QImage grossBild = gross.toImage().convertToFormat(QImage::Format_RGB32);
        grossBild.setDevicePixelRatio(1);
        QVERIFY(grossBild == liveGross);
    }

    // The choice is saved and read at the next start; never chosen, it is on.
    void gemerkt()
    {
        QSettings(QSettings::UserScope, QStringLiteral("linearo"), QStringLiteral("linearo")).clear();
        {
            Aufbau a(false);
            ansichtLaden(a.f);
            QVERIFY(a.f.Mitwachsen1->isChecked());
            QVERIFY(a.f.mitwachsen->an());
            a.f.Mitwachsen1->trigger();
            QVERIFY(!a.f.mitwachsen->an());
        }
        Aufbau b(false);
        QVERIFY(!b.f.Mitwachsen1->isChecked());
        ansichtLaden(b.f);
        QVERIFY(!b.f.Mitwachsen1->isChecked());
        QVERIFY(!b.f.mitwachsen->an());
        b.f.Mitwachsen1->trigger();
        Aufbau c(false);
        ansichtLaden(c.f);
        QVERIFY(c.f.mitwachsen->an());
    }
};

QTEST_MAIN(TestAppMitwachsen)
#include "test_app_mitwachsen.moc"
