// Whole-number helpers and the texts of fractions, points and equations.

#include "terms.h"

#include <QtTest>

#include <climits>
#include <string>

namespace {
// s and q convert by explicit length in both directions, so empty arrays round-trip without
// relying on a terminating null.
std::string s(const QByteArray& b)
{
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}
QByteArray q(const std::string& t)
{
    return QByteArray(t.data(), static_cast<qsizetype>(t.size()));
}
} // namespace

class TstTexte : public QObject {
    Q_OBJECT

private slots:
    void ggT_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("teiler");
        // The argument order does not matter, and 1 is returned whenever either argument is 1.
        QTest::newRow("12,18") << 12 << 18 << 6;
        QTest::newRow("18,12") << 18 << 12 << 6;
        QTest::newRow("teilerfremd") << 7 << 5 << 1;
        QTest::newRow("gleich") << 5 << 5 << 5;
        QTest::newRow("1,250") << 1 << 250 << 1;
        QTest::newRow("250,1") << 250 << 1 << 1;
        QTest::newRow("Fibonacci") << 233 << 144 << 1;
        QTest::newRow("250,100") << 250 << 100 << 50;
    }
    void ggT()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, teiler);
        QCOMPARE(::ggT(a, b), teiler);
    }

    void kuerze_data()
    {
        QTest::addColumn<int>("z");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("zNeu");
        QTest::addColumn<int>("nNeu");
        QTest::newRow("6/4") << 6 << 4 << 3 << 2;
        // kuerze divides both numbers by their common divisor and leaves each sign where it was.
        // For example, −4/−2 becomes −2/−1, not 2/1.
        QTest::newRow("-6/4") << -6 << 4 << -3 << 2;
        QTest::newRow("Minus bleibt im Nenner") << 6 << -4 << 3 << -2;
        QTest::newRow("beide negativ") << -4 << -2 << -2 << -1;
        QTest::newRow("Zähler 0") << 0 << 5 << 0 << 5;
        // A zero denominator is expected to come back unchanged.
        QTest::newRow("Nenner 0") << 6 << 0 << 6 << 0;
        QTest::newRow("7/7") << 7 << 7 << 1 << 1;
        QTest::newRow("-250/-250") << -250 << -250 << -1 << -1;
        QTest::newRow("schon gekürzt") << 2 << 3 << 2 << 3;
        // INT_MIN has no positive counterpart in int. The expected divisor 2 gives INT_MIN/2 over
        // 1.
        QTest::newRow("INT_MIN") << INT_MIN << 2 << INT_MIN / 2 << 1;
    }
    void kuerze()
    {
        QFETCH(int, z);
        QFETCH(int, n);
        QFETCH(int, zNeu);
        QFETCH(int, nNeu);
        ::kuerze(z, n);
        QCOMPARE(z, zNeu);
        QCOMPARE(n, nNeu);
    }

    void bruchtext_data()
    {
        QTest::addColumn<int>("z");
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("text");
        // The text is built from the reduced fraction: 6/4 gives "3/2", denominator 1 gives a
        // whole number, and a zero numerator gives "0" whatever the denominator's sign.
        QTest::newRow("6,4") << 6 << 4 << QByteArray("3/2");
        QTest::newRow("-6,4") << -6 << 4 << QByteArray("-3/2");
        QTest::newRow("4,2") << 4 << 2 << QByteArray("2");
        QTest::newRow("0,7") << 0 << 7 << QByteArray("0");
        // A negative denominator is kept inside the text instead of being moved to the numerator.
        QTest::newRow("6,-4") << 6 << -4 << QByteArray("3/-2");
        QTest::newRow("-4,-2") << -4 << -2 << QByteArray("-2/-1");
        QTest::newRow("5,-5") << 5 << -5 << QByteArray("1/-1");
        QTest::newRow("0,-3") << 0 << -3 << QByteArray("0");
        QTest::newRow("-7,1") << -7 << 1 << QByteArray("-7");
        QTest::newRow("12,1") << 12 << 1 << QByteArray("12");
    }
    void bruchtext()
    {
        QFETCH(int, z);
        QFETCH(int, n);
        QFETCH(QByteArray, text);
        QCOMPARE(q(::bruchtext(z, n)), text);
    }

    void gleichungstext_data()
    {
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("z");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("c");
        QTest::addColumn<QByteArray>("text");
        // The columns are b, z, n, c. A slope of 1 or −1 is written as "x" or "-x", a zero slope
        // leaves c with its sign ("y = +4"), and c = 0 is dropped unless nothing else remains.
        QTest::newRow("1,2,3") << 1 << 1 << 2 << 3 << QByteArray("y = 1/2x+3");
        QTest::newRow("-2,4,-1") << 1 << -2 << 4 << -1 << QByteArray("y = -1/2x-1");
        QTest::newRow("2,1,0") << 1 << 2 << 1 << 0 << QByteArray("y = 2x");
        QTest::newRow("-1,1,5") << 1 << -1 << 1 << 5 << QByteArray("y = -x+5");
        QTest::newRow("3,3,-2") << 1 << 3 << 3 << -2 << QByteArray("y = x-2");
        QTest::newRow("0,1,4") << 1 << 0 << 1 << 4 << QByteArray("y = +4");
        QTest::newRow("0,1,-4") << 1 << 0 << 1 << -4 << QByteArray("y = -4");
        QTest::newRow("0,1,0") << 1 << 0 << 1 << 0 << QByteArray("y = 0");
        // With b = 0 the result is the vertical line "x = c", and z and n are not used at all.
        QTest::newRow("b=0,c=-5") << 0 << 0 << 1 << -5 << QByteArray("x = -5");
        QTest::newRow("b=0,c=3") << 0 << 0 << 1 << 3 << QByteArray("x = 3");
        QTest::newRow("b=0,c=0") << 0 << 0 << 1 << 0 << QByteArray("x = 0");
        QTest::newRow("b=0 übergeht z und n") << 0 << 7 << 3 << 2 << QByteArray("x = 2");
        QTest::newRow("4/4") << 1 << 4 << 4 << 0 << QByteArray("y = x");
        QTest::newRow("-4/4") << 1 << -4 << 4 << 0 << QByteArray("y = -x");
        // Negative denominators are not normalized here either, so −1/−1 is not shortened to x.
        QTest::newRow("2/-1") << 1 << 2 << -1 << 0 << QByteArray("y = 2/-1x");
        QTest::newRow("-2/-2") << 1 << -2 << -2 << 1 << QByteArray("y = -1/-1x+1");
        QTest::newRow("-3/2") << 1 << -6 << 4 << 250 << QByteArray("y = -3/2x+250");
        QTest::newRow("0/5 mit c") << 1 << 0 << 5 << -250 << QByteArray("y = -250");
    }
    void gleichungstext()
    {
        QFETCH(int, b);
        QFETCH(int, z);
        QFETCH(int, n);
        QFETCH(int, c);
        QFETCH(QByteArray, text);
        QCOMPARE(q(::gleichungstext(b, z, n, c)), text);
    }

    void punkttext_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QByteArray>("text");
        // The format is "(x|y)" with no blanks.
        QTest::newRow("3,-2") << 3 << -2 << QByteArray("(3|-2)");
        QTest::newRow("0,0") << 0 << 0 << QByteArray("(0|0)");
        QTest::newRow("-15,120") << -15 << 120 << QByteArray("(-15|120)");
    }
    void punkttext()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QByteArray, text);
        QCOMPARE(q(::punkttext(x, y)), text);
    }

    void klammerUndVorzeichen_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("geklammert");
        QTest::addColumn<QByteArray>("summand");
        // klammer wraps only text that starts with '-', so "1/-2" stays bare. vorzeichenterm turns
        // a leading minus into " - " and otherwise puts " + " in front, even for empty text.
        QTest::newRow("3") << QByteArray("3") << QByteArray("3") << QByteArray(" + 3");
        QTest::newRow("-3") << QByteArray("-3") << QByteArray("(-3)") << QByteArray(" - 3");
        QTest::newRow("-1/2") << QByteArray("-1/2") << QByteArray("(-1/2)") << QByteArray(" - 1/2");
        QTest::newRow("0") << QByteArray("0") << QByteArray("0") << QByteArray(" + 0");
        QTest::newRow("1/-2") << QByteArray("1/-2") << QByteArray("1/-2") << QByteArray(" + 1/-2");
        QTest::newRow("-0,4") << QByteArray("-0,4") << QByteArray("(-0,4)") << QByteArray(" - 0,4");
        QTest::newRow("leer") << QByteArray("") << QByteArray("") << QByteArray(" + ");
    }
    void klammerUndVorzeichen()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, geklammert);
        QFETCH(QByteArray, summand);
        QCOMPARE(q(::klammer(s(text))), geklammert);
        QCOMPARE(q(::vorzeichenterm(s(text))), summand);
    }
};

QTEST_APPLESS_MAIN(TstTexte)
#include "tst_texte.moc"
