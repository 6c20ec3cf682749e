// The picture in words after every exercise type, with the real generators:
// each drawn line by its colour and an equation that reads back to the very
// line, each marked point by its coordinates; while the equation is asked
// for, grid points on the line stand in for it.

#include "aufgaben.h"
#include "anwendung.h"
#include "aufnahme.h"
#include "bildtext.h"
#include "terms.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

namespace {

struct Gerade {
    double a = 0, b = 0, c = 0;
};

// Returns false when the text does not read as an equation; the grid-point check further down
// relies on that to show that the hidden description gives no equation.
bool lies(const QString& text, Gerade& g)
{
    return gleichungLesen(text.toStdString(), g.a, g.b, g.c);
}

// The b coefficients are compared exactly because b alone separates a vertical line from any
// other; slope and intercept only need to agree through ungefaehrGleich, so a rendered fraction
// such as -2/3 still matches the generator's double once it is read back.
bool gleich(const Gerade& g, const Gerade& h)
{
    return g.b == h.b && ungefaehrGleich(g.a, h.a) && ungefaehrGleich(g.c, h.c);
}

// With b zero only x counts (the line is x = c); otherwise the point must satisfy y = a·x + c
// within an absolute 1e-9. For example, with a = 2 and c = 1, the point (1|3) gives |2 + 1 - 3| =
// 0.
bool liegtAuf(const Gerade& g, double x, double y)
{
    return g.b == 0 ? std::abs(x - g.c) < 1e-9 : std::abs(g.a * x + g.c - y) < 1e-9;
}

struct Linie {
    QString farbe;
    QString rest;   // the equation, or the grid points
};

// Each match is a colour word, then " Gerade ", then everything up to the next period. This works
// because decimals are written with a comma, as the zahlen rows show, so an equation holds no
// period.
QList<Linie> linien(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("(\\S+) Gerade ([^.]*)\\."));
    QList<Linie> l;
    for (auto it = re.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        l.append({m.captured(1), m.captured(2)});
    }
    return l;
}

// Collects every "(x|y)" pair of whole numbers in order of appearance; a pair with a non-integer
// coordinate would not match and is left out.
QList<QPoint> punkte(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("\\((-?\\d+)\\|(-?\\d+)\\)"));
    QList<QPoint> p;
    for (auto it = re.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        p.append({m.captured(1).toInt(), m.captured(2).toInt()});
    }
    return p;
}

// Keeps only the "(x|y)" text of points introduced as "Roter Punkt", joined by single spaces, and
// is empty when there are none. Comparing this string checks both the coordinates and their order.
QString roterPunkte(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("Roter Punkt (\\(-?\\d+\\|-?\\d+\\))"));
    QStringList l;
    for (auto it = re.globalMatch(t); it.hasNext();)
        l << it.next().captured(1);
    return l.join(' ');
}

// The explicit byte length keeps UTF-8 text such as "Grüne" intact when it is compared with
// QStringLiteral values.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

class TestBildtext : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { schriftenEinrichten(); }

    // The rows fix the rendering: whole numbers stay plain, 2/3 and 4/15 stay fractions, and 0,12
    // and -0,028 come out as decimals with a comma.
    void zahlen_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("ganz") << -3.0 << "-3";
        QTest::newRow("null") << 0.0 << "0";
        QTest::newRow("kleiner Bruch") << 2.0 / 3 << "2/3";
        QTest::newRow("Dezimal") << 0.12 << "0,12";
        QTest::newRow("großer Nenner") << 4.0 / 15 << "4/15";
        QTest::newRow("negativ") << -7.0 / 250 << "-0,028";
    }
    void zahlen()
    {
        QFETCH(double, wert);
        QFETCH(QString, text);
        QCOMPARE(q(zahlwort(wert)), text);
    }

    // The rows show that coefficients 1 and -1 shrink to "x" and "-x", that a zero slope leaves
    // only the constant, and that a vertical line uses n as its x value, ignoring m.
    void linie_data()
    {
        QTest::addColumn<bool>("senkrecht");
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("schräg") << false << 2.0 << 1.0 << "y = 2x+1";
        QTest::newRow("minus x") << false << -1.0 << -2.0 << "y = -x-2";
        QTest::newRow("x allein") << false << 1.0 << 0.0 << "y = x";
        QTest::newRow("waagerecht") << false << 0.0 << 3.0 << "y = 3";
        QTest::newRow("x-Achse") << false << 0.0 << 0.0 << "y = 0";
        QTest::newRow("Bruch") << false << -2.0 / 3 << 0.5 << "y = -2/3x+1/2";
        QTest::newRow("senkrecht") << true << 0.0 << -4.0 << "x = -4";
    }
    void linie()
    {
        QFETCH(bool, senkrecht);
        QFETCH(double, m);
        QFETCH(double, n);
        QFETCH(QString, text);
        QCOMPARE(q(linientext({senkrecht, m, n, clLime})), text);
        Gerade g;
        // Each expected text must also pass gleichungLesen, so the wording used in the picture can
        // be typed back as an answer.
        QVERIFY(lies(text, g));   // the answer field takes it back
    }

    // Types 1 to 9 each pick a generator in nachTyp; 10 falls to the default branch, qanwendung.
    void nachTyp_data()
    {
        QTest::addColumn<int>("typ");
        for (int t = 1; t <= 10; ++t)
            QTest::newRow(qPrintable(QStringLiteral("Typ %1").arg(t))) << t;
    }
    void nachTyp()
    {
        QFETCH(int, typ);
        for (int lauf = 0; lauf < 72; ++lauf) {
            Hauptbild bild;
            // Each run gets its own seed, 700 + lauf, so a failing run can be reproduced.
            Protokollzufall z(700 + lauf);
            Aufnahme blatt;
            Aufgabe a;
            Tksys& ks = bild.ks;
            // the divisions the window draws from, every pair in turn
            static constexpr int teilungen[] = {1, 2, 5, 10, 20, 50};
            // d changes every run and e every six runs, so runs 0 to 35 cover all 36 pairs and the
            // 72 runs cover each pair twice. For example, lauf 13 gives d = teilungen[1] = 2 and e
            // = teilungen[2] = 5.
            const int d = teilungen[lauf % 6], e = teilungen[lauf / 6 % 6];
            switch (typ) {
            case 1: qtermablesen(a, z, ks, 1, 1); break;
            case 2: qtermablesen(a, z, ks, d, e); break;
            case 3: qzeichnen(a, z, ks, 1, 1); break;
            case 4: qzeichnen(a, z, ks, d, e); break;
            case 5: q2punkte(a, z, ks, blatt); break;
            case 6: qparallele(a, z, ks, blatt); break;
            case 7: qsenkrechte(a, z, ks, blatt); break;
            case 8: qwerte(a, z, ks, blatt, false); break;
            case 9: qwerte(a, z, ks, blatt, true); break;
            default: qanwendung(a, z, ks, blatt); break;
            }
            // With true, the description names a line by its equation; with false, grid points
            // stand in for it, as the type 1 and 2 branch checks.
            const QString mit = q(bildbeschreibung(ks, true));
            const QString ohne = q(bildbeschreibung(ks, false));
            const QString frage = q(a.frage);
            const QString info = QStringLiteral("%1 | %2").arg(frage, mit);

            // the axes with the divisions the generator chose
            if (typ == 10) {
                QVERIFY2(mit.startsWith(QStringLiteral("Koordinatensystem im ersten Quadranten: x-Achse (x/")), qPrintable(info));
                QVERIFY2(mit.contains(QStringLiteral("x-Achse (x/")) && mit.contains(QStringLiteral("y-Achse (y/")), qPrintable(info));
                QVERIFY(mit.contains(QStringLiteral(" von 0 bis %1, Einteilung %2;").arg(12 * ks.xteilung).arg(ks.xteilung)));
            } else {
                // The other types span ±6 divisions on x and ±5 on y. For example, xteilung 5
                // gives "von -30 bis 30, Einteilung 5".
                const QString x = QStringLiteral("Koordinatensystem: x-Achse von %1 bis %2, Einteilung %3; ")
                                      .arg(-6 * ks.xteilung).arg(6 * ks.xteilung).arg(ks.xteilung);
                const QString y = QStringLiteral("y-Achse von %1 bis %2, Einteilung %3.")
                                      .arg(-5 * ks.yteilung).arg(5 * ks.yteilung).arg(ks.yteilung);
                QVERIFY2(mit.startsWith(x + y), qPrintable(info));
            }

            const QList<Linie> l = linien(mit);
            Gerade g;
            switch (typ) {
            case 1:
            case 2: {
                // Reading off a term shows exactly one green line, and its equation must equal the
                // stored answer.
                QCOMPARE(l.size(), 1);
                QCOMPARE(l[0].farbe, QStringLiteral("Grüne"));
                Gerade gesehen, richtig;
                QVERIFY2(lies(l[0].rest, gesehen), qPrintable(info));
                QVERIFY(lies(q(a.ergebnis), richtig));
                QVERIFY2(gleich(gesehen, richtig), qPrintable(info));
                // asked for: no equation, but grid points on the line
                const QList<Linie> lo = linien(ohne);
                QCOMPARE(lo.size(), 1);
                QVERIFY2(!lies(lo[0].rest, gesehen), qPrintable(ohne));
                const QList<QPoint> p = punkte(lo[0].rest);
                // A vertical line gets one grid point and any other line gets two. Each point must
                // lie on the correct line and inside the window of ±6 by ±5 divisions.
                QVERIFY2(p.size() == (richtig.b == 0 ? 1 : 2), qPrintable(ohne));
                for (const QPoint& pt : p) {
                    QVERIFY2(liegtAuf(richtig, pt.x(), pt.y()), qPrintable(ohne));
                    QVERIFY(std::abs(pt.x()) <= 6 * ks.xteilung && std::abs(pt.y()) <= 5 * ks.yteilung);
                }
                break;
            }
            case 3:
            case 4:
            case 9:
                // In the drawing types the picture holds neither a line nor a red point, so there
                // is nothing to hide and both descriptions must be identical.
                QVERIFY2(l.isEmpty() && roterPunkte(mit).isEmpty(), qPrintable(info));
                QCOMPARE(ohne, mit);
                break;
            case 5: {
                QVERIFY(l.isEmpty());
                // Both points from the question must appear as red points, in the same order.
                const QList<QPoint> p = punkte(frage);
                QCOMPARE(p.size(), 2);
                QCOMPARE(roterPunkte(mit), QStringLiteral("(%1|%2) (%3|%4)")
                                               .arg(p[0].x()).arg(p[0].y()).arg(p[1].x()).arg(p[1].y()));
                break;
            }
            case 6:
            case 7:
            case 8: {
                // Takes the given line's equation out of the question: after "Gerade mit" or
                // "Gerade g mit", lazily up to " und der" or ". ".
                static const QRegularExpression gegeben(QStringLiteral("Gerade (?:g )?mit ([^.]*?)(?: und der|\\. )"));
                const auto m = gegeben.match(frage);
                QVERIFY2(m.hasMatch(), qPrintable(frage));
                Gerade gegebene, gesehen;
                QVERIFY(lies(m.captured(1), gegebene));
                QCOMPARE(l.size(), 1);
                // Type 8 draws the given line in green, types 6 and 7 in red; types 6 and 7 also
                // mark the question's first point P in red.
                QCOMPARE(l[0].farbe, typ == 8 ? QStringLiteral("Grüne") : QStringLiteral("Rote"));
                QVERIFY2(lies(l[0].rest, gesehen) && gleich(gesehen, gegebene), qPrintable(info));
                if (typ != 8) {
                    const QList<QPoint> p = punkte(frage);
                    QCOMPARE(roterPunkte(mit), QStringLiteral("(%1|%2)").arg(p[0].x()).arg(p[0].y()));
                }
                break;
            }
            default:
                // measurements as two points, otherwise the graph in black
                if (l.isEmpty()) {
                    QCOMPARE(punkte(roterPunkte(mit)).size(), 2);
                } else {
                    QCOMPARE(l.size(), 1);
                    QCOMPARE(l[0].farbe, QStringLiteral("Schwarze"));
                    QVERIFY2(lies(l[0].rest, g), qPrintable(info));
                }
                break;
            }
            // No type's description may contain the word "Markiert".
            QVERIFY(!mit.contains(QStringLiteral("Markiert")));
        }
    }
};

QTEST_MAIN(TestBildtext)
#include "test_exercises_bildtext.moc"
