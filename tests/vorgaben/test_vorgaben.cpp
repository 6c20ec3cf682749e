// A lab's settings file, key by key, with and without locks: what is read,
// and what a missing, wrong or partial value leaves alone.

#include "vorgaben.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Typen = QList<int>;
// Lets the tables below carry a list of type numbers as a QTest data column under the name Typen.
Q_DECLARE_METATYPE(Typen)

class TestVorgaben : public QObject {
    Q_OBJECT
private slots:
    void lesen_data();
    void lesen();
    void ohneDatei();
    void abschalten_data();
    void abschalten();
    void code_data();
    void code();
};

namespace {

// Writes the given bytes to a settings file in a fresh temporary directory and reads them back.
// qFatal ends the whole run if the write fails, because a helper that returns a Vorgaben cannot
// use QVERIFY.
Vorgaben ausDatei(const QByteArray& inhalt)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("linearo.conf"));
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(pfad));
    f.write(inhalt);
    f.close();
    // The settings are read while the directory still exists; QTemporaryDir deletes it only in its
    // destructor, after this value is built.
    return vorgabenLesen(pfad);
}

}

// Each row gives a file's bytes and what vorgabenLesen must make of them. An empty list, 0 minutes
// or an empty folder stand for a value that is not set at all, not for a set empty value.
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
    // Locks accept true, ja and 1 alike. The types written as 3, 1, 8 must come back in ascending
    // order, since lesen compares element by element.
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
    // A lock with no value still counts as a lock; typen and minuten stay unset, so the lock holds
    // whatever the program itself has.
    QTest::newRow("Sperre ohne Wert sperrt, was das Programm hat")
        << QByteArray("[Aufgabentypen]\ngesperrt=true\n[Test]\ngesperrt=true\n")
        << Typen{} << true << 0 << true << QString() << false << QString();
    // nein, false and any other word leave the lock off, while the values beside them are still
    // read.
    QTest::newRow("nur ein klares Ja sperrt")
        << QByteArray("[Aufgabentypen]\nangekreuzt=2\ngesperrt=nein\n[Test]\nminuten=5\ngesperrt=false\n"
                      "[Abgabe]\nordner=/a\ngesperrt=vielleicht\n")
        << Typen{2} << false << 5 << false << QStringLiteral("/a") << false << QString();
    // 4,4,2 yields {2, 4}: duplicates are dropped and the list is sorted.
    QTest::newRow("doppelte Typen einmal")
        << QByteArray("[Aufgabentypen]\nangekreuzt=4,4,2\n") << Typen{2, 4} << false << 0 << false
        << QString() << false << QString();
    // A single type outside 1 to 10 discards the whole list, yet the lock in the same section
    // stays on.
    QTest::newRow("falscher Typ: Liste verworfen")
        << QByteArray("[Aufgabentypen]\nangekreuzt=1, 11\ngesperrt=true\n") << Typen{} << true << 0
        << false << QString() << false << QString();
    QTest::newRow("Typ kein Zahlwort")
        << QByteArray("[Aufgabentypen]\nangekreuzt=eins\n") << Typen{} << false << 0 << false
        << QString() << false << QString();
    QTest::newRow("leere Typenliste")
        << QByteArray("[Aufgabentypen]\nangekreuzt=\n") << Typen{} << false << 0 << false
        << QString() << false << QString();
    // An unknown duration is dropped but its lock is kept, so minutenGesperrt is true while
    // minuten reads 0.
    QTest::newRow("Dauer, die es nicht gibt")
        << QByteArray("[Test]\nminuten=7\ngesperrt=true\n") << Typen{} << false << 0 << true
        << QString() << false << QString();
    QTest::newRow("Dauer als Text")
        << QByteArray("[Test]\nminuten=zehn\n") << Typen{} << false << 0 << false << QString() << false
        << QString();
    // Unquoted, QSettings reads a value with commas as a list.
    QTest::newRow("Komma in Grund und Ordner")
        << QByteArray("grund=Klassenarbeit 7b: nur Typ 1, 10 Minuten.\n[Abgabe]\nordner=/srv/7b, 8a\n")
        << Typen{} << false << 0 << false << QStringLiteral("/srv/7b, 8a") << false
        << QStringLiteral("Klassenarbeit 7b: nur Typ 1, 10 Minuten.");
    // In quotes the comma stays part of the value, the quotes are removed and the umlauts arrive
    // as UTF-8.
    QTest::newRow("Grund in Anführungszeichen")
        << QByteArray("grund=\"Prüfung, bitte nichts ändern\"\n") << Typen{} << false << 0 << false << QString()
        << false << QString::fromUtf8("Prüfung, bitte nichts ändern");
    // A folder of blanks counts as no folder, yet its lock still holds.
    QTest::newRow("leerer Ordner")
        << QByteArray("[Abgabe]\nordner=  \ngesperrt=true\n") << Typen{} << false << 0 << false
        << QString() << true << QString();
}

// Writes the file like ausDatei but checks the write with QVERIFY, so a failed write fails only
// this row.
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
    // An expected empty list means the value must be absent; a present but empty list would fail
    // here.
    QCOMPARE(v.typen.has_value(), !typen.isEmpty());
    if (v.typen)
        QCOMPARE(Typen(v.typen->begin(), v.typen->end()), typen);
    QCOMPARE(v.typenGesperrt, typenGesperrt);
    QCOMPARE(v.minuten.value_or(0), minuten);
    QCOMPARE(v.minutenGesperrt, minutenGesperrt);
    QCOMPARE(v.abgabeordner.value_or(QString()), ordner);
    QCOMPARE(v.abgabeordnerGesperrt, ordnerGesperrt);
    // gesperrt() must be the OR of the three locks, including locks that have no value, as in the
    // row with the blank folder.
    QCOMPARE(v.gesperrt(), typenGesperrt || minutenGesperrt || ordnerGesperrt);
    // With no reason in the file, only the word Schule in the default text is checked, not its
    // full wording.
    if (grund.isEmpty())
        QVERIFY2(v.grund.contains(QStringLiteral("Schule")), qPrintable(v.grund));
    else
        QCOMPARE(v.grund, grund);
}

// A missing file gives no values and no locks rather than an error.
void TestVorgaben::ohneDatei()
{
    QTemporaryDir dir;
    const Vorgaben v = vorgabenLesen(dir.filePath(QStringLiteral("fehlt.conf")));
    // systemVorgabenDatei must follow XDG_CONFIG_DIRS at test time, so the expected path is built
    // from the same variable.
    QVERIFY(!v.typen && !v.minuten && !v.abgabeordner && !v.gesperrt());
    // The system scope on Linux: the first of XDG_CONFIG_DIRS, /etc/xdg by default.
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_DIRS"))
        QCOMPARE(systemVorgabenDatei(), QStringLiteral("/etc/xdg/linearo/linearo.conf"));
    else
        QCOMPARE(systemVorgabenDatei(), qEnvironmentVariable("XDG_CONFIG_DIRS").section(QLatin1Char(':'), 0, 0)
                                            + QStringLiteral("/linearo/linearo.conf"));
}

// The two switches for an exam room: only a plain yes switches off.
void TestVorgaben::abschalten_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<bool>("uebenAus");
    QTest::addColumn<bool>("codetestsAus");
    QTest::newRow("nichts") << QByteArray("[Test]\nminuten=5\n") << false << false;
    QTest::newRow("beides") << QByteArray("[Ueben]\nabgeschaltet=ja\n[Testcode]\nabgeschaltet=true\n") << true
                            << true;
    QTest::newRow("nur Üben") << QByteArray("[Ueben]\nabgeschaltet=1\n[Testcode]\nabgeschaltet=nein\n") << true
                              << false;
    // Blanks around the value and a capital letter still count as a yes.
    QTest::newRow("nur Codes") << QByteArray("[Testcode]\nabgeschaltet= Yes \n") << false << true;
    // aus and an empty value both leave the part switched on.
    QTest::newRow("kein klares Ja") << QByteArray("[Ueben]\nabgeschaltet=aus\n[Testcode]\nabgeschaltet=\n")
                                    << false << false;
    // "gesperrt" locks a value; it does not switch a whole part off.
    QTest::newRow("gesperrt ist nicht abgeschaltet")
        << QByteArray("[Ueben]\ngesperrt=ja\n[Testcode]\ngesperrt=ja\n") << false << false;
}

// Only the two switches are compared; the last check holds for every row, locks included.
void TestVorgaben::abschalten()
{
    QFETCH(QByteArray, datei);
    QFETCH(bool, uebenAus);
    QFETCH(bool, codetestsAus);
    const Vorgaben v = ausDatei(datei);
    QCOMPARE(v.uebenAus, uebenAus);
    QCOMPARE(v.codetestsAus, codetestsAus);
    // switching off is no lock of a value
    QVERIFY(!v.gesperrt());
}

// A table of the lab's settings against a code's types and length: the
// code runs, or it is refused with the reason and the lab's own last.
void TestVorgaben::code_data()
{
    // Each row pairs a settings file with a code's types and duration; an empty meldung means the
    // code is accepted, otherwise it lists pieces the refusal must contain.
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<Typen>("codetypen");
    QTest::addColumn<int>("minuten");
    QTest::addColumn<QStringList>("meldung");   // empty: accepted; else parts of the reason

    const QByteArray typen138 = "grund=Klassenarbeit 7b\n[Aufgabentypen]\nangekreuzt=1, 3, 8\ngesperrt=ja\n";
    const QByteArray zehnMinuten = "grund=Klassenarbeit 7b\n[Test]\nminuten=10\ngesperrt=ja\n";
    const QString typNein = QString::fromUtf8("Aufgabentypen, die an diesem Rechner nicht freigegeben sind.");
    const QString lab = QStringLiteral("Klassenarbeit 7b");

    // With no settings, any types and any duration are accepted.
    QTest::newRow("ohne Vorgaben") << QByteArray() << Typen{2, 9} << 15 << QStringList();
    // A code whose types all lie within the locked types 1, 3, 8 passes; its 15 minutes pass
    // because the duration is not locked.
    QTest::newRow("Typen gesperrt, Code darin") << typen138 << Typen{1, 8} << 15 << QStringList();
    QTest::newRow("Typen gesperrt, Code genau sie") << typen138 << Typen{1, 3, 8} << 5 << QStringList();
    QTest::newRow("Typen gesperrt, ein Typ mehr") << typen138 << Typen{1, 3, 8, 9} << 10
                                                  << QStringList{typNein, lab};
    QTest::newRow("Typen gesperrt, ganz andere") << typen138 << Typen{10} << 10 << QStringList{typNein, lab};
    // Types that are only preset, not locked, place no limit on a code.
    QTest::newRow("Typen nur vorgegeben") << QByteArray("[Aufgabentypen]\nangekreuzt=1\n") << Typen{2, 10} << 10
                                          << QStringList();
    QTest::newRow("Dauer gesperrt, gleiche") << zehnMinuten << Typen{4} << 10 << QStringList();
    QTest::newRow("Dauer gesperrt, länger")
        << zehnMinuten << Typen{4} << 15
        << QStringList{QString::fromUtf8("für einen Test von 15 Minuten, an diesem Rechner dauert ein Test immer 10 Minuten."),
                       lab};
    // A locked duration must be met exactly: 5 against 10 is refused just like 15 against 10.
    QTest::newRow("Dauer gesperrt, kürzer") << zehnMinuten << Typen{4} << 5
                                            << QStringList{QStringLiteral("von 5 Minuten"), lab};
    QTest::newRow("Dauer nur vorgegeben") << QByteArray("[Test]\nminuten=10\n") << Typen{4} << 5 << QStringList();
    // When both locks are broken, one message names both reasons, followed by the lab's own
    // reason.
    QTest::newRow("beides daneben")
        << QByteArray(typen138 + "[Test]\nminuten=5\ngesperrt=ja\n") << Typen{2} << 15
        << QStringList{typNein, QStringLiteral("immer 5 Minuten"), lab};
    // Codes switched off are refused even with nothing locked, and the file's reason is appended.
    QTest::newRow("Codes abgeschaltet")
        << QByteArray("grund=Prüfungsraum\n[Testcode]\nabgeschaltet=ja\n") << Typen{1} << 10
        << QStringList{QString::fromUtf8("Tests mit Testcode sind an diesem Rechner abgeschaltet."),
                       QString::fromUtf8("Prüfungsraum")};
    QTest::newRow("Codes abgeschaltet, Code in den Sperren")
        << QByteArray(typen138 + "[Testcode]\nabgeschaltet=ja\n") << Typen{1} << 10
        << QStringList{QStringLiteral("abgeschaltet"), lab};
    // Switching practice off has no effect on codes.
    QTest::newRow("Üben abgeschaltet, Codes nicht") << QByteArray("[Ueben]\nabgeschaltet=ja\n") << Typen{1} << 10
                                                    << QStringList();
    // With no reason in the file, the school's default sentence closes the message.
    QTest::newRow("Grund der Schule, wenn keiner steht")
        << QByteArray("[Test]\nminuten=5\ngesperrt=ja\n") << Typen{1} << 10
        << QStringList{QString::fromUtf8("Die Schule hat dies für alle auf diesem Rechner festgelegt.")};
}

// Converts the row's type list into the array codeAbgelehnt takes, indexed by type number; index 0
// stays unused, and a number above 10 would index past the array.
void TestVorgaben::code()
{
    QFETCH(QByteArray, datei);
    QFETCH(Typen, codetypen);
    QFETCH(int, minuten);
    QFETCH(QStringList, meldung);
    std::array<bool, 11> typen{};
    for (int t : codetypen)
        typen[std::size_t(t)] = true;
    const Vorgaben v = ausDatei(datei);
    const std::optional<QString> grund = codeAbgelehnt(v, typen, minuten);
    // A reason is returned exactly when the row expects a refusal.
    QCOMPARE(grund.has_value(), !meldung.isEmpty());
    if (!grund)
        return;
    // Each expected piece must appear somewhere in the reason; their order is not checked.
    for (const QString& teil : meldung)
        QVERIFY2(grund->contains(teil), qPrintable(*grund));
    // The refusal always ends with v.grund, which holds the file's reason or, when the file has
    // none, the default sentence.
    QVERIFY2(grund->endsWith(v.grund), qPrintable(*grund));
}

// Runs with a core application only, since these tests read files and draw no windows.
QTEST_GUILESS_MAIN(TestVorgaben)
#include "test_vorgaben.moc"
