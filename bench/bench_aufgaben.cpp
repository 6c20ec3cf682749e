// The work of one student action on the real main window: "Start"/"weiter"
// per exercise type (generate, redraw the picture, write the sheet), "OK" per
// answer kind (grading and the label updates), and one clock tick. Every row
// is one action on a seeded source of chance, measured once; bench/tabelle.sh
// runs it under callgrind and takes the median over the seeds of a row group.
// Repaints are not part of it: they wait for the event loop.

#include "canvas.h"
#include "programm.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tksys.h"
#include "tokbottomdlg.h"
#include "zufall.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int saaten = 11;

struct Fenster {
    Uhrzufall zufall{1};
    Programm programm;
    TForm1& f = *programm.Form1;

    Fenster()
    {
        f.setzeZufall(zufall);
        programm.zeige();
    }

    void nurTyp(int typ)
    {
        for (int t = 1; t <= 10; ++t)
            programm.OKBottomDlg->typBox(t)->setChecked(t == typ);
        f.fragentypen();
    }

    // An exercise of the type from the seed, after a few earlier ones, so the
    // measured one meets the window as a running test leaves it; nachJeder
    // after each, as the window's paint would.
    void vorbereiten(int typ, int saat, const std::function<void()>& nachJeder = {})
    {
        nurTyp(typ);
        zufall = Uhrzufall(unsigned(saat));
        for (int k = 0; k < 3; ++k) {
            f.bt_nextClick();
            if (nachJeder)
                nachJeder();
        }
    }
};

std::unique_ptr<Fenster> fenster;

// One row per exercise type and seed, named "<name> <type>/<seed>".
void typZeilen(const char* name)
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<int>("saat");
    for (int typ = 1; typ <= 10; ++typ)
        for (int saat = 1; saat <= saaten; ++saat)
            QTest::addRow("%s %d/%d", name, typ, saat) << typ << saat;
}

// Clicks the picture at the grid point (x, y) of the coordinate system.
void klicke(TForm1& f, int x, int y)
{
    f.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, f.ks->xpi(x), f.ks->ypi(y));
}

} // namespace

class BenchAufgaben : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        schriftenEinrichten();
        fenster = std::make_unique<Fenster>();
    }
    void cleanupTestCase() { fenster.reset(); }

    void weiter_data() { typZeilen("Typ"); }
    void weiter()
    {
        QFETCH(int, typ);
        QFETCH(int, saat);
        fenster->vorbereiten(typ, saat);
        TForm1& f = fenster->f;
        QBENCHMARK_ONCE {
            f.bt_nextClick();
        }
        QVERIFY(!f.frage.empty());
    }

    // The exercise alone, as "weiter" makes it without the window's text
    // field, buttons and labels: the sheet cleared, the exercise generated,
    // the picture and the worked solution drawn.
    void aufgabe_data() { typZeilen("Aufgabe"); }
    void aufgabe()
    {
        QFETCH(int, typ);
        QFETCH(int, saat);
        fenster->vorbereiten(typ, saat);
        TForm1& f = fenster->f;
        f.ergebnis.clear();
        QBENCHMARK_ONCE {
            f.Fm_loesung->loesche();
            f.erzeugeFrage();
        }
        QVERIFY(!f.ergebnis.empty());
    }

    // The same at twice the size: the picture and the sheet are then also
    // drawn anew at that resolution, as their next paint asks.
    void aufgabeDoppelt_data() { typZeilen("Aufgabe x2"); }
    void aufgabeDoppelt() { aufgabeGross(2); }
    // A maximised full-HD window is not a whole factor: 1920 × 1080 less the
    // menu bar and the frame gives about 2.37.
    void aufgabeVollHd_data() { typZeilen("Aufgabe x2.37"); }
    void aufgabeVollHd() { aufgabeGross(2.37); }

    // A window grown from factor 2 to 3: the picture and the sheet of the
    // running exercise drawn anew at the new size, as the resize's paint asks.
    void groesser_data() { typZeilen("Groesser x3"); }
    void groesser() { wachsen(2, 3); }
    // A step of a window dragged larger, to a size between whole factors.
    void gezogen_data() { typZeilen("Gezogen x2.5"); }
    void gezogen() { wachsen(2.37, 2.5); }

private:
    void wachsen(double von, double auf)
    {
        QFETCH(int, typ);
        QFETCH(int, saat);
        fenster->vorbereiten(typ, saat);
        TForm1& f = fenster->f;
        TCanvas& bild = f.Image1->Canvas;
        TCanvas& blatt = f.Fm_loesung->Image1->Canvas;
        const auto groesse = [](const TCanvas& c, double faktor) {
            return QSize(qRound(faktor * c.Width()), qRound(faktor * c.Height()));
        };
        bild.abbild(groesse(bild, von));
        blatt.abbild(groesse(blatt, von));
        const QSize bildGross = groesse(bild, auf), blattGross = groesse(blatt, auf);
        QBENCHMARK_ONCE {
            bild.abbild(bildGross);
            blatt.abbild(blattGross);
        }
        QCOMPARE(bild.abbild(bildGross).size(), bildGross);
    }

    void aufgabeGross(double faktor)
    {
        QFETCH(int, typ);
        QFETCH(int, saat);
        TForm1& f = fenster->f;
        TCanvas& bild = f.Image1->Canvas;
        TCanvas& blatt = f.Fm_loesung->Image1->Canvas;
        const QSize bildGross(qRound(faktor * bild.Width()), qRound(faktor * bild.Height()));
        const QSize blattGross(qRound(faktor * blatt.Width()), qRound(faktor * blatt.Height()));
        // the earlier exercises shown at the size too, as in a running test
        fenster->vorbereiten(typ, saat, [&] {
            bild.abbild(bildGross);
            blatt.abbild(blattGross);
        });
        f.ergebnis.clear();
        QBENCHMARK_ONCE {
            f.Fm_loesung->loesche();
            f.erzeugeFrage();
            bild.abbild(bildGross);
            blatt.abbild(blattGross);
        }
        QVERIFY(!f.ergebnis.empty());
    }

private slots:
    // Typed equations come from type 1, typed numbers from type 8, drawn
    // lines from type 3; each right and wrong.
    void ok_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("richtig");
        QTest::addColumn<int>("saat");
        for (int saat = 1; saat <= saaten; ++saat) {
            QTest::addRow("Gleichung richtig/%d", saat) << 1 << true << saat;
            QTest::addRow("Gleichung falsch/%d", saat) << 1 << false << saat;
            QTest::addRow("Zahl richtig/%d", saat) << 8 << true << saat;
            QTest::addRow("Zahl falsch/%d", saat) << 8 << false << saat;
            QTest::addRow("Zeichnung falsch/%d", saat) << 3 << false << saat;
        }
    }
    void ok()
    {
        QFETCH(int, typ);
        QFETCH(bool, richtig);
        QFETCH(int, saat);
        fenster->vorbereiten(typ, saat);
        TForm1& f = fenster->f;
        if (typ == 3) {
            // A line through (0|0) and (1|5): no exercise of the type asks for it.
            klicke(f, 0, 0);
            klicke(f, 1, 5);
            QVERIFY(!f.zeichnung.empty());
        } else {
            f.ed_antwort->setText(QString::fromStdString(richtig ? f.ergebnis : "y = 123x+4"));
            if (typ == 8 && !richtig)
                f.ed_antwort->setText(QStringLiteral("12345"));
        }
        const int vorher = f.ablauf.fragenzahl;
        QBENCHMARK_ONCE {
            f.Bt_okClick();
        }
        QCOMPARE(f.ablauf.fragenzahl, vorher + 1);
    }

    void takt_data()
    {
        QTest::addColumn<int>("stand");
        for (int stand : {0, 1, 90, 178})
            QTest::addRow("Takt/%d", stand) << stand;
    }
    void takt()
    {
        QFETCH(int, stand);
        TForm1& f = fenster->f;
        f.ablauf.takte = stand;
        QBENCHMARK_ONCE {
            f.Timer1Timer();
        }
        QCOMPARE(f.im_zeit->Tag, stand + 1);
    }
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAufgaben b;
    return QTest::qExec(&b, argc, argv);
}

#include "bench_aufgaben.moc"
