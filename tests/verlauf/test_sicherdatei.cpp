// Saving a file: written whole or reported as failed, an earlier file of the
// name byte for byte as it was, nothing half left behind; a new file never
// takes a name that is in use, not even in a race.

#include "csv.h"
#include "dateisystem.h"
#include "sicherdatei.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

QByteArray muster(qsizetype groesse, char zeichen)
{
    QByteArray b(groesse, zeichen);
    for (qsizetype i = 0; i < groesse; i += 97)
        b[i] = '\n';
    return b;
}

// Tests whose CSV is at least `groesse` bytes.
std::vector<Testlauf> verlaufMit(qsizetype groesse)
{
    Testlauf t;
    t.beginn = QDateTime(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC);
    t.testdauer = 300;
    t.code = "7KQ4-M2XD-R5TB";
    for (int n = 1; qsizetype(n) * 120 < groesse + 120; ++n) {
        Uebung u;
        u.nummer = n;
        u.typ = 1 + n % 10;
        u.frage = std::string(80, 'a');
        u.antwort = "y = 2x";
        u.ergebnis = "y = 2x + 1";
        t.uebungen.push_back(u);
    }
    return {t};
}

// Entries of the folder besides the expected ones: a temporary file left
// behind shows here.
QStringList eintraege(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TestSicherdatei : public QObject {
    Q_OBJECT
private slots:
    void geschrieben();
    void volleFestplatte_data();
    void volleFestplatte();
    void schreibgeschuetzt();
    void neuErsetztNichts();
    void neuImWettlauf();
    void abgebrochen();
};

void TestSicherdatei::geschrieben()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(dateiAnlegen(pfad, "alt"));
    const QByteArray neu = muster(200 * 1024, 'n');
    QString fehler;
    QVERIFY2(sicherSchreiben(pfad, neu, &fehler), qPrintable(fehler));
    QCOMPARE(dateiinhalt(pfad), neu);

    Sicherdatei d(dir.filePath(QStringLiteral("b.txt")), Sicherdatei::Art::Neu);
    QVERIFY(d.oeffnen());
    QVERIFY(d.schreiben("eins,") && d.schreiben("zwei"));
    QVERIFY(d.fertig());
    QCOMPARE(dateiinhalt(dir.filePath(QStringLiteral("b.txt"))), QByteArray("eins,zwei"));
    QCOMPARE(eintraege(dir.path()), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
}

// Below the write buffer (16 KiB), near it and far above: each save fails,
// says so, and the earlier file of its name is untouched.
void TestSicherdatei::volleFestplatte_data()
{
    QTest::addColumn<qsizetype>("groesse");
    QTest::newRow("3 KiB") << qsizetype(3 * 1024);
    QTest::newRow("15 KiB") << qsizetype(15 * 1024);
    QTest::newRow("200 KiB") << qsizetype(200 * 1024);
}

void TestSicherdatei::volleFestplatte()
{
    QFETCH(qsizetype, groesse);
    KleinesDateisystem fs(1024 * 1024);
    if (!fs.ok())
        QSKIP(qPrintable(fs.skipgrund()));
    const QString datei = fs.pfad(QStringLiteral("ergebnis.txt"));
    const QString export_ = fs.pfad(QStringLiteral("verlauf.csv"));
    const QByteArray frueher = muster(2000, 'g');
    QVERIFY(dateiAnlegen(datei, frueher));
    QVERIFY(dateiAnlegen(export_, frueher));
    QVERIFY(fs.fuellen());
    const QStringList vorher = eintraege(fs.pfad());

    QString fehler;
    QVERIFY(!sicherSchreiben(datei, muster(groesse, 'n'), &fehler));
    QVERIFY(!fehler.isEmpty());
    QCOMPARE(dateiinhalt(datei), frueher);

    const std::vector<Testlauf> verlauf = verlaufMit(groesse);
    QVERIFY(csvText(verlauf).size() >= groesse);
    QVERIFY(!csvSchreiben(export_, verlauf));
    QCOMPARE(dateiinhalt(export_), frueher);

    const QString neu = fs.pfad(QStringLiteral("neu.txt"));
    Sicherdatei d(neu, Sicherdatei::Art::Neu);
    const bool gut = d.oeffnen() && d.schreiben(muster(groesse, 'n')) && d.fertig();
    QVERIFY(!gut);
    QVERIFY(!d.vergeben());
    QVERIFY(!QFileInfo::exists(neu));
    // no temporary file, no placeholder left
    QCOMPARE(eintraege(fs.pfad()), vorher);
}

void TestSicherdatei::schreibgeschuetzt()
{
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    const QString ordner = dir.filePath(QStringLiteral("nur-lesen"));
    QVERIFY(QDir().mkpath(ordner));
    const QString datei = ordner + QStringLiteral("/verlauf.csv");
    QVERIFY(dateiAnlegen(datei, "frueher"));
    QVERIFY(QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
    {
        OhneVorrecht ohne;
        if (!ohne.wirksam())
            QSKIP(OhneVorrecht::skipgrund);
        QString fehler;
        QVERIFY(!sicherSchreiben(datei, "neu", &fehler));
        QVERIFY(!fehler.isEmpty());
        QVERIFY(!csvSchreiben(datei, verlaufMit(100)));
        Sicherdatei d(ordner + QStringLiteral("/neu.csv"), Sicherdatei::Art::Neu);
        QVERIFY(!d.oeffnen());
        QVERIFY(!d.vergeben());
    }
    QCOMPARE(dateiinhalt(datei), QByteArray("frueher"));
    QCOMPARE(eintraege(ordner), QStringList{QStringLiteral("verlauf.csv")});
    QFile::setPermissions(ordner, QFileDevice::Permissions(0x7700));
}

// A name in use, by a file or a link (even one that points nowhere), is
// never taken, and nothing is written through the link.
void TestSicherdatei::neuErsetztNichts()
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("da.txt"));
    QVERIFY(dateiAnlegen(datei, "fremd"));
    const QString ziel = dir.filePath(QStringLiteral("ziel.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    const QString leer = dir.filePath(QStringLiteral("leer.txt"));
    QVERIFY(QFile::link(ziel, link));
    for (const QString& pfad : {datei, link}) {
        Sicherdatei d(pfad, Sicherdatei::Art::Neu);
        QVERIFY(!d.oeffnen());
        QVERIFY(d.vergeben());
        QVERIFY(!d.schreiben("neu"));
        QVERIFY(!d.fertig());
    }
    QCOMPARE(dateiinhalt(datei), QByteArray("fremd"));
    QVERIFY(!QFileInfo::exists(ziel));
    // An empty file of the name is someone's too.
    QVERIFY(dateiAnlegen(leer, QByteArray()));
    {
        Sicherdatei d(leer, Sicherdatei::Art::Neu);
        QVERIFY(!d.oeffnen() && d.vergeben());
    }
    QVERIFY(QFileInfo::exists(leer));
}

// Many writers at once for one name: exactly one gets it, and the file holds
// that one's content whole.
void TestSicherdatei::neuImWettlauf()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("abgabe.linearo"));
    constexpr int anzahl = 8;
    std::atomic<int> gewonnen{0}, vergeben{0}, sieger{-1};
    std::vector<std::thread> faeden;
    for (int i = 0; i < anzahl; ++i)
        faeden.emplace_back([&, i] {
            Sicherdatei d(pfad, Sicherdatei::Art::Neu);
            if (!d.oeffnen()) {
                vergeben += d.vergeben();
                return;
            }
            if (d.schreiben(muster(40 * 1024, char('a' + i))) && d.fertig()) {
                ++gewonnen;
                sieger = i;
            }
        });
    for (std::thread& f : faeden)
        f.join();
    QCOMPARE(gewonnen.load(), 1);
    QCOMPARE(vergeben.load(), anzahl - 1);
    QCOMPARE(dateiinhalt(pfad), muster(40 * 1024, char('a' + sieger.load())));
    QCOMPARE(eintraege(dir.path()), QStringList{QStringLiteral("abgabe.linearo")});
}

void TestSicherdatei::abgebrochen()
{
    QTemporaryDir dir;
    const QString alt = dir.filePath(QStringLiteral("alt.txt"));
    QVERIFY(dateiAnlegen(alt, "frueher"));
    {
        Sicherdatei d(alt);
        QVERIFY(d.oeffnen() && d.schreiben("halb"));
        d.abbrechen();
        QVERIFY(!d.fertig());
    }
    {
        Sicherdatei d(dir.filePath(QStringLiteral("neu.txt")), Sicherdatei::Art::Neu);
        QVERIFY(d.oeffnen() && d.schreiben("halb"));
        // left without fertig(): the destructor drops it
    }
    QCOMPARE(dateiinhalt(alt), QByteArray("frueher"));
    QCOMPARE(eintraege(dir.path()), QStringList{QStringLiteral("alt.txt")});
    // An export stopped halfway keeps the earlier one.
    QVERIFY(!csvSchreiben(alt, verlaufMit(100), [](const Testlauf& t) { return t; },
                          [](std::size_t, std::size_t) { return false; }));
    QCOMPARE(dateiinhalt(alt), QByteArray("frueher"));
}

QTEST_MAIN(TestSicherdatei)
#include "test_sicherdatei.moc"
