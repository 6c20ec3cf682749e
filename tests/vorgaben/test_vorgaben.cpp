// A lab's settings file, key by key, with and without locks: what is read,
// and what a missing, wrong or partial value leaves alone.

#include "vorgaben.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Typen = QList<int>;
Q_DECLARE_METATYPE(Typen)

class TestVorgaben : public QObject {
    Q_OBJECT
private slots:
    void lesen_data();
    void lesen();
    void ohneDatei();
};

void TestVorgaben::lesen_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<Typen>("typen");          // empty: left alone
    QTest::addColumn<bool>("typenGesperrt");
    QTest::addColumn<int>("minuten");          // 0: left alone
    QTest::addColumn<bool>("minutenGesperrt");
    QTest::addColumn<QString>("ordner");       // empty: left alone
    QTest::addColumn<bool>("ordnerGesperrt");
    QTest::addColumn<QString>("grund");        // empty: the default reason

    QTest::newRow("leer") << QByteArray() << Typen{} << false << 0 << false << QString() << false
                          << QString();
    QTest::newRow("alles gesperrt")
        << QByteArray("grund=Vorgabe der Fachschaft Mathematik\n"
                      "[Aufgabentypen]\nangekreuzt=3, 1, 8\ngesperrt=true\n"
                      "[Test]\nminuten=10\ngesperrt=ja\n"
                      "[Abgabe]\nordner=/srv/abgabe/7b\ngesperrt=1\n")
        << Typen{1, 3, 8} << true << 10 << true << QStringLiteral("/srv/abgabe/7b") << true
        << QStringLiteral("Vorgabe der Fachschaft Mathematik");
    QTest::newRow("ohne Sperren")
        << QByteArray("[Aufgabentypen]\nangekreuzt=10\n[Test]\nminuten=15\n"
                      "[Abgabe]\nordner=/home/abgabe\n")
        << Typen{10} << false << 15 << false << QStringLiteral("/home/abgabe") << false << QString();
    QTest::newRow("Sperre ohne Wert sperrt, was das Programm hat")
        << QByteArray("[Aufgabentypen]\ngesperrt=true\n[Test]\ngesperrt=true\n")
        << Typen{} << true << 0 << true << QString() << false << QString();
    QTest::newRow("nur ein klares Ja sperrt")
        << QByteArray("[Aufgabentypen]\nangekreuzt=2\ngesperrt=nein\n[Test]\nminuten=5\ngesperrt=false\n"
                      "[Abgabe]\nordner=/a\ngesperrt=vielleicht\n")
        << Typen{2} << false << 5 << false << QStringLiteral("/a") << false << QString();
    QTest::newRow("doppelte Typen einmal")
        << QByteArray("[Aufgabentypen]\nangekreuzt=4,4,2\n") << Typen{2, 4} << false << 0 << false
        << QString() << false << QString();
    QTest::newRow("falscher Typ: Liste verworfen")
        << QByteArray("[Aufgabentypen]\nangekreuzt=1, 11\ngesperrt=true\n") << Typen{} << true << 0
        << false << QString() << false << QString();
    QTest::newRow("Typ kein Zahlwort")
        << QByteArray("[Aufgabentypen]\nangekreuzt=eins\n") << Typen{} << false << 0 << false
        << QString() << false << QString();
    QTest::newRow("leere Typenliste")
        << QByteArray("[Aufgabentypen]\nangekreuzt=\n") << Typen{} << false << 0 << false
        << QString() << false << QString();
    QTest::newRow("Dauer, die es nicht gibt")
        << QByteArray("[Test]\nminuten=7\ngesperrt=true\n") << Typen{} << false << 0 << true
        << QString() << false << QString();
    QTest::newRow("Dauer als Text")
        << QByteArray("[Test]\nminuten=zehn\n") << Typen{} << false << 0 << false << QString() << false
        << QString();
    QTest::newRow("leerer Ordner")
        << QByteArray("[Abgabe]\nordner=  \ngesperrt=true\n") << Typen{} << false << 0 << false
        << QString() << true << QString();
}

void TestVorgaben::lesen()
{
    QFETCH(QByteArray, datei);
    QFETCH(Typen, typen);
    QFETCH(bool, typenGesperrt);
    QFETCH(int, minuten);
    QFETCH(bool, minutenGesperrt);
    QFETCH(QString, ordner);
    QFETCH(bool, ordnerGesperrt);
    QFETCH(QString, grund);

    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("linearo.conf"));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(datei);
    f.close();

    const Vorgaben v = vorgabenLesen(pfad);
    QCOMPARE(v.typen.has_value(), !typen.isEmpty());
    if (v.typen)
        QCOMPARE(Typen(v.typen->begin(), v.typen->end()), typen);
    QCOMPARE(v.typenGesperrt, typenGesperrt);
    QCOMPARE(v.minuten.value_or(0), minuten);
    QCOMPARE(v.minutenGesperrt, minutenGesperrt);
    QCOMPARE(v.abgabeordner.value_or(QString()), ordner);
    QCOMPARE(v.abgabeordnerGesperrt, ordnerGesperrt);
    QCOMPARE(v.gesperrt(), typenGesperrt || minutenGesperrt || ordnerGesperrt);
    if (grund.isEmpty())
        QVERIFY2(v.grund.contains(QStringLiteral("Schule")), qPrintable(v.grund));
    else
        QCOMPARE(v.grund, grund);
}

void TestVorgaben::ohneDatei()
{
    QTemporaryDir dir;
    const Vorgaben v = vorgabenLesen(dir.filePath(QStringLiteral("fehlt.conf")));
    QVERIFY(!v.typen && !v.minuten && !v.abgabeordner && !v.gesperrt());
    // The system scope on Linux: the first of XDG_CONFIG_DIRS, /etc/xdg by default.
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_DIRS"))
        QCOMPARE(systemVorgabenDatei(), QStringLiteral("/etc/xdg/linearo/linearo.conf"));
    else
        QCOMPARE(systemVorgabenDatei(), qEnvironmentVariable("XDG_CONFIG_DIRS").section(QLatin1Char(':'), 0, 0)
                                            + QStringLiteral("/linearo/linearo.conf"));
}

QTEST_GUILESS_MAIN(TestVorgaben)
#include "test_vorgaben.moc"
