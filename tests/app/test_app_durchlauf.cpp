// Whole runs through the main window with the real generators and
// evaluators: scripted exercises answered by typing and by clicking grid
// points on the picture, the worked solution opened from the window, and a
// flood of bad input that must never lose the running test.

#include "bedienung.h"

#include "canvas.h"
#include "programm.h"
#include "terms.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tksys.h"
#include "tlabel.h"
#include "tokbottomdlg.h"
#include "zufall.h"

#include <QAction>
#include <QCheckBox>
#include <QtTest>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The verdict and hint texts the window shows; every check compares the label's text to these
// exactly, character for character.
const QString stimmt = QStringLiteral("stimmt!");
const QString falsch = QStringLiteral("falsch!");
const QString keineGerade = QStringLiteral("Du hast keine Gerade gezeichnet.");
const QString nichts = QStringLiteral("Du hast nichts eingegeben.");
const QString hinweise = QStringLiteral("Schau mal auf die Eingabehinweise.");
const QString keineZahl = QStringLiteral("Das ist keine Zahl");

// Passes the length explicitly, so a null byte inside the string is kept in the QString rather
// than ending it there.
QString qs(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A click near the grid point i divisions right of and j above the origin,
// a little off it as a hand is (within the three pixels that count), with
// the left and the right button in turn.
void klicke(TForm1& f, const QList<QPoint>& gitterpunkte, int k = 0)
{
    // Each offset stays within three pixels on either axis, and k % 5 cycles through them, so
    // successive clicks land at different spots around their grid points.
    static const QPoint wackeln[] = {{0, 0}, {2, -3}, {-3, 1}, {1, 3}, {-2, -2}};
    for (const QPoint& g : gitterpunkte) {
        // The origin sits at pixel (200, 176), with 30 pixels per division and y growing upward.
        // Example: grid point (1, 3) with k = 1 gives (230, 86) + (2, -3) = (232, 83), clicked
        // with the right button because k is odd.
        const QPoint p = QPoint(200 + 30 * g.x(), 176 - 30 * g.y()) + wackeln[k % 5];
        QTest::mouseClick(f.Image1, k % 2 ? Qt::RightButton : Qt::LeftButton, {}, p);
        // k keeps counting across the list, and a caller can pass the number of clicks already
        // made so the wobble and button pattern carries on from there.
        ++k;
    }
}

// The correct line in lime along its whole visible course.
void pruefeGruen(const TForm1& f)
{
    // The shown branches read the stored answer as a vertical line x = c when b is 0, and
    // otherwise as y = a·x + c.
    double a = 0, b = 0, c = 0;
    QVERIFY(gleichungLesen(f.ergebnis, a, b, c));
    const TCanvas& bild = f.Image1->Canvas;
    int geprueft = 0;
    if (b == 0) {
        const int x = f.ks->xpi(c);
        // A vertical line must be lime at exactly its pixel column, sampled every fourth row of
        // the 353-row picture, which gives 89 samples.
        for (int y = 0; y < 353; y += 4, ++geprueft)
            QCOMPARE(bild.Pixel(x, y), clLime);
    } else {
        for (int x = 0; x < 401; x += 4) {
            // The expected row is computed from the real value at each sampled column and
            // converted back to pixels, so rounding can put the drawn line one row off.
            const int y = f.ks->ypi(a * f.ks->xreal(x) + c);
            // Rows 0 and 352 are skipped so that y - 1 and y + 1 both stay inside the picture.
            if (y < 1 || y > 351)
                continue;
            // A pixel of tolerance above and below absorbs that rounding.
            const bool gruen = bild.Pixel(x, y - 1) == clLime || bild.Pixel(x, y) == clLime
                               || bild.Pixel(x, y + 1) == clLime;
            QVERIFY2(gruen, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            ++geprueft;
        }
    }
    // More than 20 samples are required, so a line that leaves the picture almost at once cannot
    // pass by checking only a handful of points.
    QVERIFY(geprueft > 20);
}

// The sheet opened with "&Lösung": modal, showing a worked solution, closed with "ok".
void pruefeLoesungsblatt(Lauf& l)
{
    TForm1& f = l.f;
    bool gesehen = false;
    int dunkel = 0;
    // The checks run in the callback handed to imModalen, set up before the click that opens the
    // sheet; the callback ends by pressing Button1, which closes it.
    imModalen([&](QWidget* w) {
        auto* blatt = qobject_cast<TFm_loesung*>(w);
        QVERIFY(blatt);
        gesehen = blatt == l.programm.Fm_loesung;
        // the first line of text, 20 pixels below the top of the sheet's picture
        const QImage bild = blatt->grab().toImage();
        // Counts pixels darker than gray 100 in a band of 18 rows across the sheet's picture; an
        // empty or unpainted sheet stays far below the 100 required further down.
        for (int y = 8 + 18; y < 8 + 36; ++y)
            for (int x = 8 + 10; x < 8 + 400; ++x)
                dunkel += qGray(bild.pixel(x, y)) < 100;
        QTest::mouseClick(blatt->Button1, Qt::LeftButton);
    });
    QTest::mouseClick(f.bt_loesung, Qt::LeftButton);
    QVERIFY(gesehen);
    QVERIFY2(dunkel > 100, qPrintable(QString::number(dunkel)));
    // After Button1 the sheet must be hidden and focus back on bt_next, so Enter moves on to the
    // next exercise.
    QVERIFY(l.programm.Fm_loesung->isHidden());
    QCOMPARE(f.focusWidget(), f.bt_next);
}

// Starts with a space because it is appended straight after a sentence ending in a full stop.
const char* markiere = " Markiere zwei Punkte des Koordinatenrasters, durch die die Gerade verläuft!";

// Random texts as a careless or hostile hand gives them.
QString zufallstext(std::mt19937& g)
{
    // Besides digits and signs, the pieces include numbers beyond the range of a double (1e400),
    // numbers close to it (1e300, 1e-300) and a division by zero.
    static const char* teile[] = {"y", "x", "=", "-", "+", "/", ",", ".", "e", "E", " ", "1",
                                  "0", "9", "5", "X", "Y", "1e400", "1e300", "1e-300", "00", "/0"};
    // Draws from the raw generator output, so a given seed always yields the same sequence of
    // texts.
    auto zahl = [&](int n) { return int(g() % unsigned(n)); };
    QString t;
    switch (zahl(7)) {
    case 0:
        // Between one and twelve pieces glued together, such as "y/01e400E".
        for (int i = zahl(12) + 1; i > 0; --i)
            t += QString::fromLatin1(teile[zahl(int(std::size(teile)))]);
        return t;
    case 1: {
        QByteArray roh;   // any bytes: control characters and broken UTF-8
        for (int i = zahl(30) + 1; i > 0; --i)
            roh += char(zahl(256));
        return QString::fromUtf8(roh);
    }
    // Example: b = 3 picks any code unit from 0xD800 to 0xDFFF, a surrogate with no partner; the
    // first range also reaches the control characters and the null character.
    case 2: {   // UTF-16 code units of Latin, Greek, Cyrillic and symbols, lone surrogates among them
        static const char16_t von[] = {0x0000, 0x0370, 0x2000, 0xD800, 0xFFF0};
        static const char16_t bis[] = {0x024F, 0x04FF, 0x22FF, 0xDFFF, 0xFFFF};
        for (int i = zahl(20) + 1; i > 0; --i) {
            const int b = zahl(5);
            t += QChar(char16_t(von[b] + zahl(bis[b] - von[b] + 1)));
        }
        return t;
    }
    case 3:
        // Ten thousand characters, taking only the first character of each piece, so "1e400"
        // contributes just '1'.
        for (int i = 0; i < 10000; ++i)
            t += QString::fromLatin1(teile[zahl(int(std::size(teile)))]).at(0);
        return t;
    case 4:
        // A readable equation with a slope from -5 to 5 and an intercept from 0 to 5, so some of
        // these rounds reach a verdict.
        return QStringLiteral("y=%1x%2%3").arg(zahl(11) - 5).arg(zahl(2) ? "+" : "-").arg(zahl(6));
    case 5:
        return QStringLiteral("x = %1").arg(zahl(11) - 5);
    default:
        // An integer from -10 to 10, sometimes with a German decimal ",5".
        return QString::number(zahl(21) - 10) + (zahl(2) ? QStringLiteral(",5") : QString());
    }
}

// Fed one per round, in this order, before any random text: empty and blank input, very long
// input, overflowing and underflowing numbers, control characters, broken UTF-8, non-ASCII digits
// and signs, NaN and infinity, and malformed equations.
QStringList besondereTexte()
{
    return {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("\t"),
        QString(10000, QLatin1Char('9')),
        QString(10000, QLatin1Char('x')),
        QStringLiteral("y=") + QString(9996, QLatin1Char('1')) + QStringLiteral("x+1"),
        QStringLiteral("1e400"),
        QStringLiteral("-1e400"),
        QStringLiteral("1e300/1e-300"),
        QStringLiteral("1e-300/1e300"),
        QStringLiteral("1e-400"),
        QStringLiteral("y=1e400x+1"),
        QStringLiteral("y=1e300/1e-300x"),
        QStringLiteral("x=1e400"),
        QStringLiteral("x = 1e300/1e-300"),
        QString::fromUtf8("\x01\x02\x1b[31m\x7f"),
        QString(QChar(0)) + QStringLiteral("5"),
        QStringLiteral("y=2x") + QString(QChar(0)),
        QString::fromUtf8("\xff\xfe\xc3\x28\xa0\xa1"),
        QString(QChar(0xD800)) + QStringLiteral("1"),
        QString::fromUtf8("y=·x"),
        QString::fromUtf8("５"),
        QStringLiteral("NaN"),
        QStringLiteral("inf"),
        QStringLiteral("y=infx+nan"),
        QStringLiteral("0x10"),
        QStringLiteral("1/2/3"),
        QStringLiteral("y=2x+3/0"),
        QStringLiteral("-"),
        QStringLiteral("/"),
        QStringLiteral(".e1"),
        QStringLiteral("y=x="),
        QString::fromUtf8("∞"),
    };
}

} // namespace

class TestAppDurchlauf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { schriftenEinrichten(); }

    // Once the time is up, or a new test has begun, the old picture takes no
    // more points: a click changes no pixel and draws no line.
    void klickNachEnde_data()
    {
        QTest::addColumn<bool>("neuerTest");
        QTest::newRow("Zeit um") << false;
        QTest::newRow("Neuer Test") << true;
    }
    void klickNachEnde()
    {
        QFETCH(bool, neuerTest);
        // Only exercise type 3 is enabled, and the script below fixes the exercise itself.
        Lauf l({3});
        TForm1& f = l.f;
        l.naechste({0, 1, 7, 0, 6, 1});   // y = 2x+1
        // One grid point is already picked, so a drawing is under way when the test ends.
        klicke(f, {{0, 1}});              // one point picked before the end
        const std::string zeichnung = f.zeichnung;
        if (neuerTest) {
            f.neuerTest();
        } else {
            // Ticks the timer 180 times by hand, then confirms through the disabled OK button that
            // the time has actually run out.
            for (int i = 0; i < 180; ++i)
                f.Timer1Timer();
            QVERIFY(!f.Bt_ok->isEnabled());
        }
        QVERIFY(!f.zeichnungOffen());
        // Neither a pixel of the picture nor the recorded drawing may change from here on.
        const QImage vorher = f.Image1->Canvas.bild();
        klicke(f, {{1, 3}, {0, 1}, {2, 2}, {-3, -3}});
        QCOMPARE(f.Image1->Canvas.bild(), vorher);
        QCOMPARE(f.zeichnung, zeichnung);
    }

    // Every correct answer the generators can give fits beside the verdict
    // in the window as it first opens, before it is maximized.
    void richtigeAntwortPasst()
    {
        // All ten types enabled, with a fixed seed, so the same 1500 exercises come up on every
        // run.
        Lauf l({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        TForm1& f = l.f;
        Uhrzufall z(4711);
        f.setzeZufall(z);
        f.ablauf.testdauer = 360000;   // no tick ends the test midway
        f.neuerTest();
        int breitest = 0;
        for (int i = 0; i < 1500; ++i) {
            weiter(f);
            // Drawing exercises show a green line instead of the correct answer's text, so they
            // have nothing to measure.
            if (f.zeichenfrage)
                continue;
            // The answer is always wrong on purpose, so that lb_correct shows the correct answer
            // next to the verdict.
            antworte(f, f.zahlfrage ? QStringLiteral("123456") : QStringLiteral("y=123456x"));
            QCOMPARE(f.lb_bewertung->text(), falsch);
            // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the width
            // measured from the left edge.
            breitest = std::max(breitest, f.lb_correct->geometry().right() + 1);
        }
        QVERIFY2(breitest <= TForm1::flaecheBreite, QByteArray::number(breitest));
        // Without this lower bound, a layout that never showed the label at all would still pass.
        QVERIFY(breitest > 600);
    }

    // Drawing exercises answered by clicking grid points on the picture.
    void zeichnen_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QList<int>>("skript");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QList<QPoint>>("klicks");
        QTest::addColumn<QString>("urteil");
        // Only used when the first verdict is the hint about no line: these points, clicked after
        // the hint, must complete the correct line.
        QTest::addColumn<QList<QPoint>>("danach");   // after a hint: finishes the right line

        // y = 2x+1: rise 2, run 1, intercept 1, worded by its equation
        const QList<int> schraeg = {0, 1, 7, 0, 6, 1};
        // The question text is the sentence giving the line followed by the shared instruction to
        // pick two points.
        const QString frageSchraeg = QString::fromUtf8("Gegeben ist die Gerade mit y = 2x+1.") + QString::fromUtf8(markiere);
        // x = 2
        const QList<int> senkrecht = {0, 0, 7};
        const QString frageSenkrecht = QString::fromUtf8("Gegeben ist die Gerade mit x = 2.") + QString::fromUtf8(markiere);

        // Example: (0, 1) and (1, 3) satisfy y = 2x+1, since 2·0+1 = 1 and 2·1+1 = 3.
        QTest::newRow("OK ohne Punkt") << 3 << schraeg << frageSchraeg << QList<QPoint>{} << keineGerade
                                       << QList<QPoint>{{0, 1}, {1, 3}};
        QTest::newRow("OK mit einem Punkt") << 3 << schraeg << frageSchraeg << QList<QPoint>{{1, 3}} << keineGerade
                                            << QList<QPoint>{{-2, -3}};
        // Clicking (2, 2) a second time takes it back, so only one point is left when OK is
        // pressed.
        QTest::newRow("Gerade wieder entfernt") << 3 << schraeg << frageSchraeg
                                                << QList<QPoint>{{0, 1}, {2, 2}, {2, 2}} << keineGerade
                                                << QList<QPoint>{{-1, -1}, {2, 5}};
        QTest::newRow("Punkt wieder entfernt") << 3 << schraeg << frageSchraeg << QList<QPoint>{{3, 3}, {3, 3}}
                                               << keineGerade << QList<QPoint>{{1, 3}, {0, 1}};
        // (2, 5) and (-1, -1) lie on y = 2x+1 (2·2+1 = 5, 2·(-1)+1 = -1), picked in reverse order.
        QTest::newRow("richtig von rechts nach links") << 3 << schraeg << frageSchraeg
                                                       << QList<QPoint>{{2, 5}, {-1, -1}} << stimmt << QList<QPoint>{};
        // Rise 1 over run 1 gives slope 1 instead of 2.
        QTest::newRow("falsch") << 3 << schraeg << frageSchraeg << QList<QPoint>{{0, 1}, {1, 2}} << falsch
                                << QList<QPoint>{};
        QTest::newRow("senkrecht richtig") << 3 << senkrecht << frageSenkrecht << QList<QPoint>{{2, 3}, {2, -4}}
                                           << stimmt << QList<QPoint>{};
        // Two points with the same x form a vertical line where a sloped one was asked for.
        QTest::newRow("senkrecht statt schraeg") << 3 << schraeg << frageSchraeg << QList<QPoint>{{1, 0}, {1, 4}}
                                                 << falsch << QList<QPoint>{};
        QTest::newRow("schraeg statt senkrecht") << 3 << senkrecht << frageSenkrecht << QList<QPoint>{{0, 0}, {1, 1}}
                                                 << falsch << QList<QPoint>{};
        // x division 5, y division 2: rise 2 divisions (4), run 3 divisions (15),
        // intercept -1 division (-2), worded by slope and intercept
        QTest::newRow("verschieden geteilt") << 4 << QList<int>{0, 1, 2, 1, 7, 2, 4, 0}
                                             << QString::fromUtf8("Gesucht wird eine Gerade mit der Steigung 4/15, die die "
                                                                  "y-Achse bei -2 schneidet.") + QString::fromUtf8(markiere)
                                             << QList<QPoint>{{3, 1}, {0, -1}} << stimmt << QList<QPoint>{};
        // In real units the points are (0, -2) and (10, 2), a slope of 4/10 rather than 4/15.
        QTest::newRow("verschieden geteilt, falsch") << 4 << QList<int>{0, 1, 2, 1, 7, 2, 4, 0}
                                                     << QString::fromUtf8("Gesucht wird eine Gerade mit der Steigung 4/15, "
                                                                          "die die y-Achse bei -2 schneidet.") + QString::fromUtf8(markiere)
                                                     << QList<QPoint>{{0, -1}, {2, 1}} << falsch << QList<QPoint>{};
    }
    void zeichnen()
    {
        QFETCH(int, typ);
        QFETCH(QList<int>, skript);
        QFETCH(QString, frage);
        QFETCH(QList<QPoint>, klicks);
        QFETCH(QString, urteil);
        QFETCH(QList<QPoint>, danach);
        Lauf l({typ});
        TForm1& f = l.f;
        l.naechste(skript);
        // A failed QVERIFY or QCOMPARE inside a helper only returns from the helper, so the test
        // has to stop here on its own.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(memo(f), frage);
        QVERIFY(f.zeichenfrage);
        const QImage leer = f.Image1->Canvas.bild();

        klicke(f, klicks);
        // Return in the answer field grades a drawing exercise just as the OK button does.
        QTest::keyClick(f.ed_antwort, Qt::Key_Return);
        QVERIFY(f.lb_bewertung->isVisible());
        QCOMPARE(f.lb_bewertung->text(), urteil);

        if (urteil == keineGerade) {
            QCOMPARE(f.lb_bewertung->farbe(), clRed);
            QVERIFY(f.lb_correct->isHidden());
            QVERIFY(f.Bt_ok->isEnabled());
            QCOMPARE(f.standardKnopf(), f.Bt_ok);
            QVERIFY(!f.beantwortet);
            QVERIFY(f.zeichenfrage);
            QCOMPARE(l.stand(), QStringLiteral("0 von 0"));
            // Only when no point is left does the picture have to match the empty one exactly.
            if (f.ks->punktzahl == 0)   // what was picked and taken back left no trace
                QCOMPARE(f.Image1->Canvas.bild(), leer);
            // picking goes on, and OK grades the finished line
            klicke(f, danach, int(klicks.size()));
            QVERIFY(f.Image1->Canvas.bild() != leer);
            QTest::mouseClick(f.Bt_ok, Qt::LeftButton);
            QCOMPARE(f.lb_bewertung->text(), stimmt);
            // From here on the row is treated as answered correctly, and the checks below apply to
            // it.
            urteil = stimmt;
        }

        const bool richtig = urteil == stimmt;
        QCOMPARE(f.lb_bewertung->farbe(), richtig ? clLime : clRed);
        // The score counts only graded exercises, so the earlier hint did not add one.
        QCOMPARE(l.stand(), richtig ? QStringLiteral("1 von 1") : QStringLiteral("0 von 1"));
        QCOMPARE(f.lb_correct->isVisible(), !richtig);
        if (!richtig) {
            QCOMPARE(f.lb_correct->text(), QString::fromUtf8("siehe grüne Gerade"));
            pruefeGruen(f);
        }
        QVERIFY(f.bt_loesung->isHidden());
        QVERIFY(!f.Bt_ok->isEnabled());
        QCOMPARE(f.standardKnopf(), f.bt_next);

        // picking is over: no click changes a pixel, OK cannot grade again
        const QImage bewertet = f.Image1->Canvas.bild();
        // Neither fresh points nor the ones used before may change a pixel once the exercise is
        // graded.
        klicke(f, QList<QPoint>{{0, 0}, {1, 1}, {-2, 3}} + klicks + danach);
        QCOMPARE(f.Image1->Canvas.bild(), bewertet);
        QTest::mouseClick(f.Bt_ok, Qt::LeftButton);
        QCOMPARE(l.stand(), richtig ? QStringLiteral("1 von 1") : QStringLiteral("0 von 1"));
        // One graded exercise moves the counter from 1 to 2, and the second OK press after grading
        // did not move it again.
        QCOMPARE(f.ablauf.fragenzahl, 2);
    }

    // Typed equations and numbers: an unreadable answer gets a hint and
    // nothing else, a wrong one the correct answer (and the worked solution
    // where the exercise has one), and the same exercise once more is right
    // in another notation.
    void getippt_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QList<int>>("skript");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("unlesbar");
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<QString>("falsch");
        QTest::addColumn<QString>("richtig");

        const QString ablesen = QStringLiteral("Wie lautet die Gleichung der dargestellten Geraden in Normalform? ");
        const QString gP = QStringLiteral("Gegeben ist die Gerade g mit ");
        const QString par = QStringLiteral(" Wie lautet die Gleichung der Parallelen zu g durch P in Normalform?");
        const QString senk = QStringLiteral(" Wie lautet die Gleichung der Senkrechten zu g durch P in Normalform?");
        const QString kerze = QStringLiteral("Eine Kerze ist 108 mm lang und brennt 0,4 mm pro min herunter. "
                                             "Wie lange brennt die Kerze insgesamt? (in min)");
        const QString kerzeGemessen = QString::fromUtf8(
            "Die Länge einer brennenden Kerze wurde gemessen. Nach 30 min 96 mm. Nach 80 min 76 mm. "
            "Gib die Länge y der Kerze in Abhängigkeit von der Brennzeit x an!");

        // A constant written first is not read and only earns a hint, while upper-case letters,
        // spaces and a decimal comma are accepted in the right answer.
        QTest::newRow("1 ablesen") << 1 << QList<int>{0, 1, 8, 1, 7} << ablesen << "y = 3/2x+2"
                                   << "y=2+3/2x" << hinweise << "y=2/3x+2" << "Y = 1,5 X + 2";
        // y division 10, x division 2
        QTest::newRow("2 ablesen") << 2 << QList<int>{0, 3, 1, 1, 3, 1, 8} << ablesen << "y = -5x+30"
                                   << "y=-5*x+30" << hinweise << "y=-5x-30" << "y=-20/4x+30,0";
        QTest::newRow("5 zwei Punkte") << 5 << QList<int>{0, 1, 9, 0, 2, 0, 22}
                                       << "Wie lautet die Gleichung der Geraden, die durch P(0|-3) und Q(2|5) "
                                          "verläuft, in Normalform?"
                                       << "y = 4x-3" << "   " << nichts << "y=4x+3" << "y = 8/2x - 3";
        QTest::newRow("6 Parallele") << 6 << QList<int>{0, 1, 3, 2, 6, 22, 101, 107}
                                     << gP + "y = -2/3x+1 und der Punkt P(6|3)." + par << "y = -2/3x+7"
                                     << "-2/3x+7" << hinweise << "y=2/3x+7" << "y=-4/6x+7";
        QTest::newRow("7 Senkrechte") << 7 << QList<int>{0, 1, 7, 2, 4, 23, 104}
                                      << gP + "y = 2/3x-1 und der Punkt P(6|-5)." + senk << "y = -3/2x+4"
                                      << "y=1e300/1e-300x" << hinweise << "y=3/2x+4" << "y = -1.5x + 4";
        QTest::newRow("7 Senkrechte zu waagerecht") << 7 << QList<int>{0, 2, 5, 2, 9, 150, 30}
                                                    << gP + "y = +4 und der Punkt P(50|-70)." + senk << "x = 50"
                                                    << "x=" << hinweise << "y=50" << "X = 50,0";
        QTest::newRow("8 mit Graph") << 8 << QList<int>{0, 5, 7, 2, 0, 18, 0}
                                     << QString::fromUtf8("Gegeben ist die Gerade mit y = 2/3x+4. Für welches x "
                                                          "schneidet der Graph die x-Achse?")
                                     << "-6" << "abc" << keineZahl << "6" << "-12/2";
        QTest::newRow("9 ohne Graph") << 9 << QList<int>{0, 4, 1, 8, 22, 2}
                                      << QString::fromUtf8("Gegeben ist die Gerade mit y = -1/2x+3. Welcher y-Wert "
                                                           "ergibt sich für x = 4?")
                                      << "1" << "1e400" << keineZahl << "-1" << " 1 , 0 ";
        // An empty question skips the comparison of the question text; the row shows "3/3" taken
        // as equal to 1.
        QTest::newRow("9 Bruch") << 9 << QList<int>{0, 4, 1, 8, 22, 2} << QString() << "1"
                                 << "1e300/1e-300" << keineZahl << "1 1/2" << "3/3";
        QTest::newRow("10 Kerze") << 10 << QList<int>{0, 0, 1, 1, 3, 2, 7, 4} << kerze << "270"
                                  << "3/0" << keineZahl << "271" << "270";
        QTest::newRow("10 Kerze, Gleichung mit Punkt") << 10 << QList<int>{0, 0, 17, 1, 3, 7, 2, 4}
                                                       << kerzeGemessen << "y=-0,4x+108" << "y=108-0,4x" << hinweise
                                                       << "y=0,4x+108" << "y=-0.4x+108";
        QTest::newRow("10 Kerze, Gleichung mit Komma") << 10 << QList<int>{0, 0, 17, 1, 3, 7, 2, 4}
                                                       << kerzeGemessen << "y=-0,4x+108" << "" << nichts
                                                       << "y=-0,4x-108" << "y = -0,4x + 108";
    }
    void getippt()
    {
        QFETCH(int, typ);
        QFETCH(QList<int>, skript);
        QFETCH(QString, frage);
        QFETCH(QString, ergebnis);
        QFETCH(QString, unlesbar);
        QFETCH(QString, hinweis);
        QFETCH(QString, falsch);
        QFETCH(QString, richtig);
        Lauf l({typ});
        TForm1& f = l.f;
        l.naechste(skript);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(qs(f.ergebnis), ergebnis);
        if (!frage.isEmpty())
            QCOMPARE(memo(f), frage);
        QVERIFY(!f.zeichenfrage);
        // A numeric exercise is recognised by an answer without an equals sign.
        QCOMPARE(f.zahlfrage, !ergebnis.contains(QLatin1Char('=')));

        // unreadable: the hint and nothing else
        f.bt_next->setFocus();
        // Set directly rather than typed, so the text reaches the field unchanged whatever its
        // characters.
        f.ed_antwort->setText(unlesbar);
        QTest::mouseClick(f.Bt_ok, Qt::LeftButton);
        QVERIFY(f.lb_bewertung->isVisible());
        QCOMPARE(f.lb_bewertung->text(), hinweis);
        QCOMPARE(f.lb_bewertung->farbe(), clRed);
        QCOMPARE(f.focusWidget(), f.ed_antwort);
        QVERIFY(f.lb_correct->isHidden());
        QVERIFY(f.bt_loesung->isHidden());
        QVERIFY(f.Bt_ok->isEnabled());
        QCOMPARE(f.standardKnopf(), f.Bt_ok);
        QVERIFY(!f.beantwortet);
        QCOMPARE(l.stand(), QStringLiteral("0 von 0"));
        // After a hint the question is still shown unchanged.
        QCOMPARE(memo(f), qs(f.frage));

        // wrong
        antworte(f, falsch);
        // The global verdict text, since the fetched parameter of the same name shadows it here.
        QCOMPARE(f.lb_bewertung->text(), ::falsch);
        QCOMPARE(f.lb_bewertung->farbe(), clRed);
        QVERIFY(f.lb_correct->isVisible());
        QCOMPARE(f.lb_correct->text(), QString::fromUtf8("Richtig wäre: ") + ergebnis);
        QCOMPARE(l.stand(), QStringLiteral("0 von 1"));
        QVERIFY(!f.Bt_ok->isEnabled());
        const bool mitLoesung = typ >= 5;   // reading an equation has no worked solution
        QCOMPARE(f.bt_loesung->isVisible(), mitLoesung);
        if (mitLoesung)
            pruefeLoesungsblatt(l);
        // A failure inside pruefeLoesungsblatt only ended that helper, so this test has to stop
        // here too.
        if (QTest::currentTestFailed())
            return;

        // the same exercise again, right in another notation
        l.naechste(skript);
        QVERIFY(f.bt_loesung->isHidden());
        antworte(f, richtig);
        QCOMPARE(f.lb_bewertung->text(), stimmt);
        QCOMPARE(f.lb_bewertung->farbe(), clLime);
        QVERIFY(f.lb_correct->isHidden());
        QVERIFY(f.bt_loesung->isHidden());
        QCOMPARE(l.stand(), QStringLiteral("1 von 2"));
        QCOMPARE(f.standardKnopf(), f.bt_next);
    }

    // Whatever is typed or clicked, each OK ends in a hint or a verdict; a
    // hint leaves the exercise open and the score as it was.
    void schlechteEingaben()
    {
        // An equation type, a drawing type and two numeric types, so all three modes come up.
        Lauf l({1, 3, 8, 10});
        TForm1& f = l.f;
        Uhrzufall aufgaben(4711);
        f.setzeZufall(aufgaben);
        // Triggered before the first exercise is fetched, so the rounds run in a test started
        // here.
        f.N15Minuten1->trigger();
        std::mt19937 g(20261216);
        const QStringList besondere = besondereTexte();
        const QStringList hinweistexte = {keineGerade, nichts, hinweise, keineZahl};

        int richtig = 0, gezaehlt = 0, hinweiseInFolge = 0;
        int modi[3] = {0, 0, 0};
        int urteile = 0, hinweiseGesamt = 0;
        weiter(f);
        for (int runde = 0; runde < 600; ++runde) {
            const QString text = runde < besondere.size() ? besondere[runde] : zufallstext(g);
            // 2 for drawing, 1 for a number and 0 for an equation; the mode must not change after
            // a hint.
            const int modus = f.zeichenfrage ? 2 : f.zahlfrage ? 1 : 0;
            ++modi[modus];
            const QString frage = memo(f);
            const QString stand = l.stand();
            const int fragenzahl = f.ablauf.fragenzahl;

            // Half of the drawing rounds click first, up to three times.
            if (modus == 2 && g() % 2) {   // clicks anywhere, or near grid points
                for (int i = int(g() % 4); i > 0; --i) {
                    // Either anywhere in the 401 × 353 picture or within three pixels of a grid
                    // node; for example, 13 columns step from x = 20 to 380, with column 6 at the
                    // origin, x = 200.
                    const QPoint p = g() % 2 ? QPoint(int(g() % 401), int(g() % 353))
                                             : QPoint(20 + 30 * int(g() % 13) + int(g() % 7) - 3,
                                                      26 + 30 * int(g() % 11) + int(g() % 7) - 3);
                    QTest::mouseClick(f.Image1, g() % 2 ? Qt::LeftButton : Qt::RightButton, {}, p);
                }
            }
            // Exactly two picked points mean a line is drawn: a verdict requires one, and a hint
            // must never appear while one exists.
            const bool linie = modus == 2 && f.ks->punktzahl == 2;

            // Only short, printable ASCII is typed key by key; anything else is set directly,
            // because keyClicks cannot send other characters and long texts would take too long.
            const bool druckbar = text.size() < 40
                && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
            if (druckbar) {
                f.ed_antwort->clear();
                QTest::keyClicks(f.ed_antwort, text);
            } else {
                f.ed_antwort->setText(text);
            }
            QTest::keyClick(f.ed_antwort, Qt::Key_Return);

            const QString urteil = f.lb_bewertung->text();
            const QString ort = QStringLiteral("Runde %1, Modus %2, Eingabe \"%3\"").arg(runde).arg(modus).arg(text.left(60));
            QVERIFY2(f.lb_bewertung->isVisible(), qPrintable(ort));
            // A verdict counts the exercise, closes it and moves on.
            if (urteil == stimmt || urteil == ::falsch) {
                ++urteile;
                hinweiseInFolge = 0;
                if (modus == 2)
                    QVERIFY2(linie, qPrintable(ort));
                richtig += urteil == stimmt;
                ++gezaehlt;
                QCOMPARE(l.stand(), QStringLiteral("%1 von %2").arg(richtig).arg(gezaehlt));
                QVERIFY(f.beantwortet);
                QVERIFY(!f.Bt_ok->isEnabled());
                QCOMPARE(f.ablauf.fragenzahl, fragenzahl + 1);
                weiter(f);
                continue;
            }
            ++hinweiseGesamt;
            // Anything other than a verdict must be one of the four known hints, and it must leave
            // everything as it was.
            QVERIFY2(hinweistexte.contains(urteil), qPrintable(ort + QStringLiteral(": ") + urteil));
            QVERIFY2(!linie, qPrintable(ort));
            QCOMPARE(f.lb_bewertung->farbe(), clRed);
            QVERIFY2(f.Bt_ok->isEnabled(), qPrintable(ort));
            QCOMPARE(f.standardKnopf(), f.Bt_ok);
            QVERIFY(!f.beantwortet);
            QCOMPARE(l.stand(), stand);
            QCOMPARE(f.ablauf.fragenzahl, fragenzahl);
            QCOMPARE(memo(f), frage);
            QCOMPARE(f.zeichenfrage ? 2 : f.zahlfrage ? 1 : 0, modus);
            if (modus < 2)
                QCOMPARE(f.focusWidget(), f.ed_antwort);
            // stuck on hints: the student moves on, which counts the exercise
            if (++hinweiseInFolge == 5) {
                hinweiseInFolge = 0;
                weiter(f);
                ++gezaehlt;
                QCOMPARE(l.stand(), QStringLiteral("%1 von %2").arg(richtig).arg(gezaehlt));
            }
        }
        // Each mode must have come up more than 30 times, along with enough verdicts and hints, or
        // the 600 rounds tested less than they appear to.
        for (int m : modi)
            QVERIFY(m > 30);
        QVERIFY(urteile > 30);
        QVERIFY(hinweiseGesamt > 100);
    }
};

// The application exercises write their decimals as the desktop's locale
// does; run as on a German one.
int main(int argc, char* argv[])
{
    // Set before QApplication is built, so the application reads its locale from a German desktop
    // and writes decimals with a comma.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication app(argc, argv);
    // Asks Qt to assume 96 DPI rather than the screen's resolution, so font sizes and the pixel
    // widths measured above do not vary with the machine.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestAppDurchlauf test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_app_durchlauf.moc"
