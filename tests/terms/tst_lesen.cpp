// Reading typed answers: numbers, fractions, equations, and the comparison.

#include "terms.h"

#include <QtTest>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <random>
#include <regex>
#include <string>

namespace {

// Keeps the byte count, so embedded null bytes in the Nullbyte rows reach the reader instead of
// ending the text.
std::string s(const QByteArray& b)
{
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QByteArray zeigen(const std::string& t)
{
    QByteArray b(t.data(), static_cast<qsizetype>(t.size()));
    // Cuts failure messages to 60 bytes plus an ellipsis.
    return b.size() > 60 ? b.left(60) + "…" : b;
}

// Exact comparison: the readers must round exactly like a correct decimal conversion.
bool gleich(double x, double erwartet)
{
    return x == erwartet;
}

// A decimal comma as a German system would have it, for the C++ locale.
struct Kommapunkt : std::numpunct<char> {
    // Comma as the decimal point and dot as the thousands separator in groups of three, so a
    // conversion that consulted the global C++ locale would read "2.5" and "1.000,5" differently.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

class TstLesen : public QObject {
    Q_OBJECT

private slots:
    // The rows fix the syntax: leading spaces but not tabs, at most one sign, digits with at most
    // one dot or comma that may not end the text, and an optional exponent that needs digits. A
    // mantissa without digits reads as 0, so "e5", ".e3" and "-e5" all give 0.
    void dezimalwert_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("lesbar");
        QTest::addColumn<double>("wert");
        // the syntax's own examples
        QTest::newRow("12") << QByteArray("12") << true << 12.0;
        QTest::newRow("-3") << QByteArray("-3") << true << -3.0;
        QTest::newRow("+4") << QByteArray("+4") << true << 4.0;
        QTest::newRow("2.5") << QByteArray("2.5") << true << 2.5;
        QTest::newRow("2,5") << QByteArray("2,5") << true << 2.5;
        QTest::newRow(".5") << QByteArray(".5") << true << 0.5;
        QTest::newRow("1e3") << QByteArray("1e3") << true << 1000.0;
        QTest::newRow("e5") << QByteArray("e5") << true << 0.0;
        QTest::newRow("leer") << QByteArray("") << false << 0.0;
        QTest::newRow("-") << QByteArray("-") << false << 0.0;
        QTest::newRow("5.") << QByteArray("5.") << false << 0.0;
        QTest::newRow("5,") << QByteArray("5,") << false << 0.0;
        QTest::newRow("1e") << QByteArray("1e") << false << 0.0;
        QTest::newRow("1.5.5") << QByteArray("1.5.5") << false << 0.0;
        QTest::newRow("1,5,5") << QByteArray("1,5,5") << false << 0.0;
        QTest::newRow("5 Blank") << QByteArray("5 ") << false << 0.0;
        QTest::newRow("1,000.5") << QByteArray("1,000.5") << false << 0.0;
        QTest::newRow("1.000,5") << QByteArray("1.000,5") << false << 0.0;
        // each step of the syntax
        QTest::newRow("Blanks vorn") << QByteArray("   7") << true << 7.0;
        QTest::newRow("Blanks und Vorzeichen") << QByteArray("  -7") << true << -7.0;
        QTest::newRow("nur Blanks") << QByteArray("   ") << false << 0.0;
        QTest::newRow("Blanks und Vorzeichen allein") << QByteArray("  +") << false << 0.0;
        QTest::newRow("Blank nach Vorzeichen") << QByteArray("- 7") << false << 0.0;
        QTest::newRow("zwei Vorzeichen") << QByteArray("--7") << false << 0.0;
        QTest::newRow("-,5") << QByteArray("-,5") << true << -0.5;
        QTest::newRow(",5") << QByteArray(",5") << true << 0.5;
        QTest::newRow("Punkt allein") << QByteArray(".") << false << 0.0;
        QTest::newRow("5.e3") << QByteArray("5.e3") << true << 5000.0;
        QTest::newRow(".e3") << QByteArray(".e3") << true << 0.0;
        QTest::newRow("-e5") << QByteArray("-e5") << true << 0.0;
        QTest::newRow("1E-2") << QByteArray("1E-2") << true << 0.01;
        QTest::newRow("2,5e+1") << QByteArray("2,5e+1") << true << 25.0;
        QTest::newRow("Exponent ohne Ziffer") << QByteArray("1e+") << false << 0.0;
        QTest::newRow("Exponent mit Punkt") << QByteArray("1e5.5") << false << 0.0;
        QTest::newRow("Exponent mit Komma") << QByteArray("1e5,5") << false << 0.0;
        QTest::newRow("zwei Exponenten") << QByteArray("1e2e3") << false << 0.0;
        QTest::newRow("Ziffern 0.1") << QByteArray("0.1") << true << 0.1;
        QTest::newRow("führende Nullen") << QByteArray("007") << true << 7.0;
        // what the standard converters take but the syntax does not
        QTest::newRow("inf") << QByteArray("inf") << false << 0.0;
        QTest::newRow("-infinity") << QByteArray("-infinity") << false << 0.0;
        QTest::newRow("nan") << QByteArray("nan") << false << 0.0;
        QTest::newRow("hex") << QByteArray("0x1p3") << false << 0.0;
        QTest::newRow("Tab vorn") << QByteArray("\t5") << false << 0.0;
        QTest::newRow("Zeilenende") << QByteArray("5\n") << false << 0.0;
        QTest::newRow("Unterstrich") << QByteArray("1_000") << false << 0.0;
        QTest::newRow("Halb-Zeichen") << QByteArray("\xc2\xbd") << false << 0.0;
        QTest::newRow("arabische Ziffer") << QByteArray("\xd9\xa1") << false << 0.0;
        QTest::newRow("ungültiges UTF-8") << QByteArray("5\xff") << false << 0.0;
        QTest::newRow("Nullbyte") << QByteArray("5\0" "1", 3) << false << 0.0;
        // the range of a double
        QTest::newRow("größte Zahl") << QByteArray("1.7976931348623157e308") << true
                                      << std::numeric_limits<double>::max();
        // This rounds past the largest double and is refused, as is any overflow; underflow is
        // accepted as 0, and 4.9e-324 gives the smallest denormal.
        QTest::newRow("knapp darüber") << QByteArray("1.7976931348623159e308") << false << 0.0;
        QTest::newRow("1e400") << QByteArray("1e400") << false << 0.0;
        QTest::newRow("-1e400") << QByteArray("-1e400") << false << 0.0;
        QTest::newRow("1e39") << QByteArray("1e39") << true << 1e39;
        QTest::newRow("riesiger Exponent") << QByteArray("1e99999999999999999999") << false << 0.0;
        QTest::newRow("kleinste Zahl") << QByteArray("4.9e-324") << true
                                        << std::numeric_limits<double>::denorm_min();
        QTest::newRow("1e-400 wird 0") << QByteArray("1e-400") << true << 0.0;
        QTest::newRow("-1e-400 wird 0") << QByteArray("-1e-400") << true << 0.0;
        QTest::newRow("2e-324 wird 0") << QByteArray("2e-324") << true << 0.0;
        QTest::newRow("winziger Exponent")
            << QByteArray("1e-99999999999999999999") << true << 0.0;
        QTest::newRow("0e99999") << QByteArray("0e99999") << true << 0.0;
        // Leading zeros in the exponent add no magnitude: the exponent here is 3.
        QTest::newRow("Exponent mit Nullen")
            << QByteArray("1e000000000000000000000003") << true << 1000.0;
    }
    void dezimalwert()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, lesbar);
        QFETCH(double, wert);
        // Preset so that a refused text can be shown to leave x untouched.
        double x = -12345;
        // The leading :: reaches the free function, which the slot of the same name hides.
        QCOMPARE(::dezimalwert(s(text), x), lesbar);
        if (lesbar)
            QVERIFY2(gleich(x, wert), qPrintable(QString::number(x, 'g', 17)));
        else
            QCOMPARE(x, -12345.0);
    }

    // A value is one decimal number or two joined by a single slash, each side following the
    // dezimalwert syntax. Blanks may lead either side but may not trail the numerator, so " 2/ 4"
    // is 0.5 and "2 /4" is refused. A missing part, a second slash, a denominator that reads as
    // zero (0,0, -0, 1e-400) or a quotient beyond the double range is refused.
    void zahlwert_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("lesbar");
        QTest::addColumn<double>("wert");
        QTest::newRow("2,5/5") << QByteArray("2,5/5") << true << 0.5;
        QTest::newRow("3/-4") << QByteArray("3/-4") << true << -0.75;
        QTest::newRow("-3/4") << QByteArray("-3/4") << true << -0.75;
        QTest::newRow("1/2/3") << QByteArray("1/2/3") << false << 0.0;
        QTest::newRow("3/0") << QByteArray("3/0") << false << 0.0;
        QTest::newRow("/2") << QByteArray("/2") << false << 0.0;
        QTest::newRow("ohne Bruch") << QByteArray("-2,5") << true << -2.5;
        QTest::newRow("1/3") << QByteArray("1/3") << true << 1.0 / 3.0;
        QTest::newRow("Komma in beiden") << QByteArray("1,5/0,5") << true << 3.0;
        QTest::newRow("Blanks vor beiden") << QByteArray(" 2/ 4") << true << 0.5;
        QTest::newRow("Blank vor Strich") << QByteArray("2 /4") << false << 0.0;
        QTest::newRow("leerer Nenner") << QByteArray("2/") << false << 0.0;
        QTest::newRow("Strich allein") << QByteArray("/") << false << 0.0;
        QTest::newRow("3/0,0") << QByteArray("3/0,0") << false << 0.0;
        QTest::newRow("3/-0") << QByteArray("3/-0") << false << 0.0;
        QTest::newRow("0/0") << QByteArray("0/0") << false << 0.0;
        QTest::newRow("0/5") << QByteArray("0/5") << true << 0.0;
        // The numerator "e5" reads as 0, so the quotient is 0.
        QTest::newRow("e5/2") << QByteArray("e5/2") << true << 0.0;
        // out of range
        QTest::newRow("1e300/1e-300") << QByteArray("1e300/1e-300") << false << 0.0;
        QTest::newRow("-1e300/1e-300") << QByteArray("-1e300/1e-300") << false << 0.0;
        QTest::newRow("1e400/1e400") << QByteArray("1e400/1e400") << false << 0.0;
        QTest::newRow("1e30/1e-30") << QByteArray("1e30/1e-30") << true << 1e60;
        QTest::newRow("1e-300/1e300 wird 0") << QByteArray("1e-300/1e300") << true << 0.0;
        QTest::newRow("Nenner unter 1e-324") << QByteArray("1/1e-400") << false << 0.0;
    }
    void zahlwert()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, lesbar);
        QFETCH(double, wert);
        double x = -12345;
        QCOMPARE(::zahlwert(s(text), x), lesbar);
        if (lesbar)
            QVERIFY2(gleich(x, wert), qPrintable(QString::number(x, 'g', 17)));
    }

    // For a y-line, a holds the slope, b is 1 and c is the intercept; for an x-line, a is 1, b is
    // 0 and c is the value. Spaces anywhere are dropped and x or y may be upper case; the slope,
    // which may be a fraction, must come before x and the intercept after it.
    void gleichungLesen_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("lesbar");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        auto ja = [](const char* t, double a, double b, double c) {
            QTest::newRow(t) << QByteArray(t) << true << a << b << c;
        };
        auto nein = [](const char* t) { QTest::newRow(t) << QByteArray(t) << false << 0.0 << 0.0 << 0.0; };
        ja("y=-5/2x+2", -2.5, 1, 2);
        ja("y=2,5x+2", 2.5, 1, 2);
        ja("y=-x", -1, 1, 0);
        ja("x = -5", 1, 0, -5);
        ja("Y = 3X - 4", 3, 1, -4);
        ja("y=x", 1, 1, 0);
        ja("y=4", 0, 1, 4);
        ja("y=+x-1/3", 1, 1, -1.0 / 3.0);
        ja("y = 1/2x+3", 0.5, 1, 3);
        ja("y = 1/-2x+3", -0.5, 1, 3);
        ja("y = +4", 0, 1, 4);
        // The number after x is read as the intercept: "y=x2" is slope 1, intercept 2.
        ja("y=x2", 1, 1, 2);
        // Spaces are dropped before reading, so "1 1/2" becomes 11/2 = 5.5.
        ja("y=1 1/2x", 5.5, 1, 0);
        nein("2x+3");
        nein("y=3+2x");
        nein("y=2*x+3");
        nein("y=");
        nein("x=");
        nein("y=2x+");
        nein("y=2xx");
        nein("y=x/2");
        nein("y=(1/2)x");
        nein("y=2/0x");
        nein("y=2x+3/0");
        nein("y=2x+3,");
        nein("2y=4x+2");
        nein("y-2x=1");
        // more of the same rules
        ja("y = -1/-1x+250", 1, 1, 250);
        ja("y=+x", 1, 1, 0);
        ja("y=-1/2x+1/2", -0.5, 1, 0.5);
        ja("y=2,5x-0,5", 2.5, 1, -0.5);
        ja("y=2.5x+1,5", 2.5, 1, 1.5);
        ja("y = 2 x + 3 ", 2, 1, 3);
        ja("  y=x", 1, 1, 0);
        ja("X=3", 1, 0, 3);
        ja("x=1/-2", 1, 0, -0.5);
        // The e belongs to the number, so the slope is 1e2 = 100.
        ja("y=1e2x", 100, 1, 0);
        ja("y=2E1x+1E1", 20, 1, 10);
        ja("y = 0", 0, 1, 0);
        ja("y=0x+3", 0, 1, 3);
        ja("x=1e-400", 1, 0, 0);
        nein("");
        nein("   ");
        nein("y");
        nein("x");
        nein("=");
        nein("y==2x");
        nein("y=-");
        nein("y=--x");
        nein("y=+-x");
        nein("y=x-");
        nein("y=x+x");
        nein("z=2x");
        nein("y:=2x");
        // Only spaces are dropped; a tab makes the text unreadable.
        nein("y=\t2x");
        nein("y=2x+1e400");
        nein("y=1e300/1e-300x");
        nein("x=1e400");
        nein("y=\xc2\xbdx");
        nein("y=2x\xff");
        nein("y=inf");
        nein("y=nanx");
        QTest::newRow("Nullbyte") << QByteArray("y=2x\0" "1", 6) << false << 0.0 << 0.0 << 0.0;
    }
    void gleichungLesen()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, lesbar);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        // A sentinel that no row expects, so an output the reader fails to set is caught.
        double ga = -12345, gb = -12345, gc = -12345;
        QCOMPARE(::gleichungLesen(s(text), ga, gb, gc), lesbar);
        if (!lesbar)
            return;
        QVERIFY2(gleich(ga, a), qPrintable(QString::number(ga, 'g', 17)));
        QVERIFY2(gleich(gb, b), qPrintable(QString::number(gb, 'g', 17)));
        QVERIFY2(gleich(gc, c), qPrintable(QString::number(gc, 'g', 17)));
    }

    // The texts the generators store as correct answers must read back as the
    // line they describe. All denominators of both signs with all slopes, each
    // with the extreme and near-zero intercepts and four more that rotate
    // through every intercept (7 is prime to 501, so for each denominator the
    // slopes meet every residue); every intercept with every denominator for the
    // slopes with a text of their own (0, 1, -1); every slope with every intercept
    // for twenty denominators; and every "x = " text.
    void gleichungstextRundreise()
    {
        long geprueft = 0;
        auto pruefe = [&](int z, int n, int c) {
            // A first argument of 1 asks for a y-line and 0 for an x-line. The slope must read
            // back as exactly the double z / n, and the intercept as c.
            const std::string t = ::gleichungstext(1, z, n, c);
            double a = 0, b = 0, k = 0;
            ++geprueft;
            if (::gleichungLesen(t, a, b, k) && b == 1 && a == double(z) / double(n)
                && k == double(c))
                return true;
            qWarning("z=%d n=%d c=%d text '%s'", z, n, c, t.c_str());
            return false;
        };
        for (int n = -250; n <= 250; ++n) {
            if (n == 0)
                continue;
            for (int z = -250; z <= 250; ++z) {
                // C++ % keeps the sign, so the first remainder lies in -500..500; adding 501 and
                // taking % 501 again gives 0..500. For z = n = -250: -5000 % 501 = -491, plus 501
                // is 10, so the four intercepts are -240, -115, 10 and 135.
                const int dreh = (z * 7 + n * 13) % 501 + 501;
                for (int c : {-250, -1, 0, 1, 250, (dreh % 501) - 250, ((dreh + 125) % 501) - 250,
                              ((dreh + 250) % 501) - 250, ((dreh + 375) % 501) - 250})
                    if (!pruefe(z, n, c))
                        QFAIL("Gleichungstext nicht zurückgelesen");
            }
            for (int z : {-1, 0, 1})
                for (int c = -250; c <= 250; ++c)
                    if (!pruefe(z * std::abs(n), n, c) || !pruefe(z, n, c))
                        QFAIL("Gleichungstext nicht zurückgelesen");
        }
        // Twenty denominators, the small ones and both extremes, each with all 501 * 501 pairs of
        // slope and intercept.
        for (int n : {1, -1, 2, -2, 3, -3, 4, -4, 5, 6, 7, 10, 12, -12, 49, 97, 125, -125, 250, -250})
            for (int z = -250; z <= 250; ++z)
                for (int c = -250; c <= 250; ++c)
                    if (!pruefe(z, n, c))
                        QFAIL("Gleichungstext nicht zurückgelesen");
        for (int c = -250; c <= 250; ++c) {
            double a = 0, b = -1, k = 0;
            // The slope arguments 3 and 2 must leave no trace: an x-line reads back as a = 1, b =
            // 0 and c.
            const std::string t = ::gleichungstext(0, 3, 2, c);
            QVERIFY2(::gleichungLesen(t, a, b, k), t.c_str());
            QVERIFY(a == 1 && b == 0 && k == c);
        }
        // Guards against loops that ran short: 500 * 501 * 9 + 500 * 3 * 501 * 2 + 20 * 501 * 501
        // comes to 8,777,520 checks.
        QVERIFY(geprueft > 8'000'000);
    }

    // ohneLeerzeichen removes only the ASCII space and keeps tabs and the two-byte no-break space;
    // istLeer holds for an empty text or one made of spaces, not for a tab.
    void ohneLeerzeichenUndIstLeer_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("ohne");
        QTest::addColumn<bool>("leer");
        QTest::newRow("leer") << QByteArray("") << QByteArray("") << true;
        QTest::newRow("drei Blanks") << QByteArray("   ") << QByteArray("") << true;
        QTest::newRow("Tab") << QByteArray("\t") << QByteArray("\t") << false;
        QTest::newRow("Gleichung") << QByteArray(" y = 2 x ") << QByteArray("y=2x") << false;
        QTest::newRow("Tab bleibt") << QByteArray("a \tb") << QByteArray("a\tb") << false;
        QTest::newRow("geschütztes Leerzeichen bleibt")
            << QByteArray("1\xc2\xa0" "2") << QByteArray("1\xc2\xa0" "2") << false;
    }
    void ohneLeerzeichenUndIstLeer()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, ohne);
        QFETCH(bool, leer);
        QCOMPARE(QByteArray::fromStdString(::ohneLeerzeichen(s(text))), ohne);
        QCOMPARE(::istLeer(s(text)), leer);
    }

    // The rows fit a relative limit of 1e-5 against the larger magnitude, strictly below it.
    // 100000 and 99999 differ by exactly 1e-5 of 100000 and fail, while 100001 and 100000 differ
    // by less than 1e-5 of 100001 and pass. 0 and 0.000001 fail because their difference is the
    // whole larger magnitude. NaN matches nothing, not even NaN.
    void ungefaehrGleich_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("0,0") << 0.0 << 0.0 << true;
        QTest::newRow("0,-0") << 0.0 << -0.0 << true;
        QTest::newRow("0,0.000001") << 0.0 << 0.000001 << false;
        QTest::newRow("1/3,0.333333") << 1.0 / 3.0 << 0.333333 << true;
        QTest::newRow("1/3,0.3333") << 1.0 / 3.0 << 0.3333 << false;
        QTest::newRow("2,2.00001") << 2.0 << 2.00001 << true;
        QTest::newRow("genau 1e-5 ist zu viel") << 100000.0 << 99999.0 << false;
        QTest::newRow("knapp darunter") << 100001.0 << 100000.0 << true;
        QTest::newRow("Vorzeichen") << -2.0 << 2.0 << false;
        QTest::newRow("negativ gleich") << -3.5 << -3.5 << true;
        QTest::newRow("riesig") << 1e300 << 1.000001e300 << true;
        QTest::newRow("NaN,0") << qQNaN() << 0.0 << false;
        QTest::newRow("NaN,1") << qQNaN() << 1.0 << false;
        QTest::newRow("NaN,NaN") << qQNaN() << qQNaN() << false;
    }
    void ungefaehrGleich()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(bool, gleich);
        QCOMPARE(::ungefaehrGleich(a, b), gleich);
        // Both orders are checked, so the result must not depend on which argument is larger.
        QCOMPARE(::ungefaehrGleich(b, a), gleich);
    }

    // The number syntax against an independent description of it: a regular
    // expression for acceptance, strtod in the C locale for the value and for
    // what overflows.
    void zahlsyntaxGegenRegel()
    {
        // Optional spaces, sign, digits, a dot with digits, and an exponent; since every part may
        // be empty, the conditions below add what the pattern cannot express.
        const std::regex muster(R"( *[+-]?[0-9]*(\.[0-9]*)?([eE][+-]?[0-9]+)?)");
        // Besides the number characters, the comma, x and slash are drawn so that refusals get
        // tested too; sizeof - 2 leaves out the terminating null.
        const char alphabet[] = " +-.,eE019x/";
        // Fixed seeds make every run test the same texts.
        std::mt19937 gen(20261216);
        std::uniform_int_distribution<int> laenge(0, 8);
        std::uniform_int_distribution<int> zeichen(0, sizeof(alphabet) - 2);
        int gelesen = 0;
        for (int lauf = 0; lauf < 200000; ++lauf) {
            std::string t;
            for (int k = laenge(gen); k > 0; --k)
                t += alphabet[zeichen(gen)];
            std::string p = t;
            // Only the first comma becomes a dot, so a second separator of either kind still fails
            // the pattern, as "1,5,5" must.
            if (const auto komma = p.find(','); komma != std::string::npos)
                p[komma] = '.';
            const std::size_t zahl = p.find_first_not_of(' ');
            // Counts the characters after the leading spaces and the sign; 0 means the text was
            // only blanks and at most a sign.
            const std::size_t rest = zahl == std::string::npos ? 0
                : p.size() - zahl - ((p[zahl] == '+' || p[zahl] == '-') ? 1 : 0);
            const bool syntax = std::regex_match(p, muster) && rest > 0 && p.back() != '.';
            // No digit before the exponent letter means an empty mantissa, which the reader takes
            // as 0 but strtod would not read. For "e5", the first digit is at 1 and the e at 0.
            // Without an exponent, the second find is npos, so any digit comes first.
            const bool ziffern = p.find_first_of("0123456789") < p.find_first_of("eE");
            const double soll = syntax && ziffern ? std::strtod(p.c_str(), nullptr) : 0.0;
            // On overflow, strtod returns an infinite value, so overflowing texts must be refused;
            // underflow gives 0 or a denormal, which must be accepted with exactly that value.
            const bool erwartet = syntax && std::isfinite(soll);
            double x = 0;
            const bool ergebnis = ::dezimalwert(t, x);
            if (ergebnis != erwartet)
                QFAIL(qPrintable(QString("'%1' gelesen: %2").arg(t.c_str()).arg(ergebnis)));
            if (!ergebnis)
                continue;
            ++gelesen;
            if (x != soll)
                QFAIL(qPrintable(QString("'%1' gibt %2").arg(t.c_str()).arg(x, 0, 'g', 17)));
        }
        // Ensures that the value comparison ran often enough to mean something.
        QVERIFY(gelesen > 1000);
    }

    // A German locale must not change what is read, neither in C++ nor in C.
    void liestUnabhaengigVomGebietsschema()
    {
        // Returns the previous global locale so that it can be restored.
        const std::locale vorher = std::locale::global(std::locale(std::locale::classic(), new Kommapunkt));
        // Copied at once, since the text setlocale returns may be overwritten by later calls.
        const std::string cVorher = std::setlocale(LC_ALL, nullptr);
        bool deutsch = false;
        // setlocale returns null for a name the system lacks, so the first available spelling is
        // used.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, name)) {
                deutsch = true;
                break;
            }
        double x1 = 0, x2 = 0, a = 0, b = 0, c = 0;
        const bool z1 = ::zahlwert("2.5", x1);
        const bool z2 = ::zahlwert("2,5", x2);
        const bool g = ::gleichungLesen("y=2,5x+1.5", a, b, c);
        double y = 0;
        // Under the installed grouping this would be a thousand and a half; it must still be
        // refused.
        const bool tausender = ::dezimalwert("1.000,5", y);
        // Both locales are restored before any check, because a failing QVERIFY returns from the
        // slot and would leave them changed for the tests that follow.
        std::setlocale(LC_ALL, cVorher.c_str());
        std::locale::global(vorher);
        if (!deutsch)
            qInfo("no German C locale installed; checked with a German C++ locale only");
        QVERIFY(z1 && z2);
        QCOMPARE(x1, 2.5);
        QCOMPARE(x2, 2.5);
        QVERIFY(g);
        QVERIFY(a == 2.5 && b == 1 && c == 1.5);
        QVERIFY(!tausender);
    }

    void langeUndKaputteEingaben_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("zahl");
        QTest::addColumn<bool>("gleichung");
        const QByteArray einsen(100000, '1');
        const QByteArray nullen(100000, '0');
        const QByteArray blanks(100000, ' ');
        // 100000 ones lies far beyond the double range and is refused; 100000 zeros is simply 0.
        QTest::newRow("100000 Einsen: zu groß") << einsen << false << false;
        QTest::newRow("100000 Nullen") << nullen << true << false;
        QTest::newRow("100000 Blanks") << blanks << false << false;
        QTest::newRow("winziger langer Bruch") << "0." + nullen + "1" << true << false;
        // The exponents cancel the long digit runs: a 1 followed by 100000 zeros times 1e-100000
        // is 1, and 0,(100000 zeros)1 times 1e100000 is 0.1, so both are accepted.
        QTest::newRow("lange 1 mit Exponent") << "1" + nullen + "e-100000" << true << false;
        QTest::newRow("langer Bruch mit Komma") << "0," + nullen + "1e100000" << true << false;
        QTest::newRow("Gleichung voller Blanks")
            << "y" + blanks + "=" + blanks + "2x" + blanks + "+1" << false << true;
        QTest::newRow("lange Steigung") << "y=" + einsen + "x" << false << false;
        // Leading zeros do not push the slope toward overflow; this slope is 1.
        QTest::newRow("lange Steigung mit Nullen") << "y=" + nullen + "1x" << false << true;
        QTest::newRow("100000 x") << "y=" + QByteArray(100000, 'x') << false << false;
        QTest::newRow("100000 Striche") << QByteArray(100000, '/') << false << false;
        QTest::newRow("100000 Kommas") << QByteArray(100000, ',') << false << false;
        QTest::newRow("Steuerzeichen") << QByteArray("y=\x01\x02\x1b[2x", 8) << false << false;
        QTest::newRow("nur Nullbytes") << QByteArray(50, '\0') << false << false;
        QTest::newRow("kaputtes UTF-8") << QByteArray("y=\xc3\x28x+\xe2\x82") << false << false;
        QTest::newRow("Ersatzzeichen") << QByteArray("\xef\xbf\xbd") << false << false;
    }
    void langeUndKaputteEingaben()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, zahl);
        QFETCH(bool, gleichung);
        const std::string t = s(text);
        double x = 0, a = 0, b = 0, c = 0;
        QCOMPARE(::zahlwert(t, x), zahl);
        if (zahl)
            QVERIFY(std::isfinite(x));
        QCOMPARE(::gleichungLesen(t, a, b, c), gleichung);
        if (gleichung)
            QVERIFY(std::isfinite(a) && std::isfinite(c) && (b == 0 || b == 1));
        // istLeer may hold only for a text of spaces.
        QVERIFY(!::istLeer(t) || t.find_first_not_of(' ') == std::string::npos);
    }

    // Random bytes and random answer-like texts: the readers may say yes or no,
    // but a yes always comes with finite values.
    void zufaelligeEingaben()
    {
        std::mt19937 gen(4711);
        const char alphabet[] = " +-.,eExXyY=/0123456789";
        std::uniform_int_distribution<int> laenge(0, 40);
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<int> zeichen(0, sizeof(alphabet) - 2);
        int gleichungen = 0;
        for (int lauf = 0; lauf < 60000; ++lauf) {
            // Even runs use raw bytes, null and invalid UTF-8 included; odd runs start with "y="
            // or "x=" and continue with answer characters.
            const bool roh = lauf % 2 == 0;
            std::string t = roh ? std::string() : std::string(lauf % 4 == 1 ? "y=" : "x=");
            for (int k = laenge(gen); k > 0; --k)
                t += roh ? static_cast<char>(byte(gen)) : alphabet[zeichen(gen)];
            double x = 0, a = 0, b = 0, c = 0;
            if (::zahlwert(t, x) && !std::isfinite(x))
                QFAIL(("zahlwert: " + zeigen(t)).constData());
            if (::dezimalwert(t, x) && !std::isfinite(x))
                QFAIL(("dezimalwert: " + zeigen(t)).constData());
            if (::gleichungLesen(t, a, b, c)) {
                ++gleichungen;
                if (!std::isfinite(a) || !std::isfinite(c) || (b != 0 && b != 1))
                    QFAIL(("gleichungLesen: " + zeigen(t)).constData());
            }
        }
        // Ensures that enough texts were read as equations for the finiteness check to have been
        // exercised.
        QVERIFY(gleichungen > 100);
    }
};

// Generates main without an application object; these readers need no event loop.
QTEST_APPLESS_MAIN(TstLesen)
#include "tst_lesen.moc"
