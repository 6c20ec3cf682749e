// The collect folder: every entry named like a hand-in is either read or
// listed as left out with its reason; links are not followed, and a FIFO
// never holds the reader.

#include "dateisystem.h"
#include "klasse.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

Testlauf test(const char* name)
{
    Testlauf t;
    t.code = "7KQ4-M2XD-R5TB";
    t.schueler = name;
    t.klasse = "8b";
    t.beginn = QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);
    t.testdauer = 300;
    Uebung u;
    u.nummer = 1;
    u.typ = 1;
    u.frage = "Aufgabe 1";
    u.ergebnis = u.antwort = "y = x";
    u.wertung = Wertung::Richtig;
    t.uebungen.push_back(u);
    return t;
}

} // namespace

class TestAbgabeOrdner : public QObject {
    Q_OBJECT
private slots:
    void eintraege();
    void ordnerFehlt();
};

void TestAbgabeOrdner::eintraege()
{
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    const auto pfad = [&dir](const char* n) { return dir.filePath(QString::fromUtf8(n)); };
    QVERIFY(dateiAnlegen(pfad("gut.linearo"), abgabeText(abgabeVon(test("Anna")))));
    QVERIFY(dateiAnlegen(pfad("GROSS.LINEARO"), abgabeText(abgabeVon(test("Ben")))));
    QVERIFY(dateiAnlegen(pfad("notizen.txt"), "kein Name einer Abgabe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pfad("fifo.linearo")).constData(), 0666), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(pfad("fifo.txt")).constData(), 0666), 0);
    QVERIFY(QDir().mkpath(pfad("ordner.linearo")));
    QVERIFY(QFile::link(pfad("gut.linearo"), pfad("verknuepft.linearo")));
    QVERIFY(QFile::link(pfad("fehlt"), pfad("ins-leere.linearo")));
    QVERIFY(dateiAnlegen(pfad("gesperrt.linearo"), abgabeText(abgabeVon(test("Cem")))));
    QVERIFY(QFile::setPermissions(pfad("gesperrt.linearo"), QFileDevice::Permissions()));

    std::vector<Abgelehnt> aus;
    QStringList dateien, kurz;
    Klassenauswertung k;
    {
        OhneVorrecht ohne;   // root could read the locked file
        if (!ohne.wirksam())
            QSKIP(OhneVorrecht::skipgrund);
        dateien = abgabedateien(dir.path(), aus);
        kurz = abgabedateien(dir.path());
        k = ordnerAuswerten(dir.path());
    }
    QCOMPARE(dateien, (QStringList{pfad("GROSS.LINEARO"), pfad("gut.linearo")}));
    const std::vector<std::pair<const char*, const char*>> erwartet{
        {"fifo.linearo", "Pipe (FIFO)"},
        {"gesperrt.linearo", "keine Leserechte"},
        {"ins-leere.linearo", "symbolische Verknüpfung; ihr wird nicht gefolgt"},
        {"ordner.linearo", "Ein Ordner"},
        {"verknuepft.linearo", "symbolische Verknüpfung; ihr wird nicht gefolgt"},
    };
    QCOMPARE(aus.size(), erwartet.size());
    for (std::size_t i = 0; i < aus.size(); ++i) {
        QCOMPARE(aus[i].datei, pfad(erwartet[i].first));
        QVERIFY2(aus[i].grund.contains(QString::fromUtf8(erwartet[i].second)), qPrintable(aus[i].grund));
    }
    // the short form lists the same files
    QCOMPARE(kurz, dateien);

    // Given the FIFO anyway (chosen by hand), the reader refuses at once
    // rather than wait for a writer.
    const Abgabelesung fifo = abgabeLesenDatei(pfad("fifo.linearo"));
    QVERIFY(!fifo.abgabe);
    QCOMPARE(fifo.grund, QString::fromUtf8("Keine Datei."));
    // the evaluation of the folder reads the two and names every entry left out
    QCOMPARE(k.zeilen.size(), std::size_t(2));
    QCOMPARE(k.abgelehnt.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i)
        QCOMPARE(k.abgelehnt[i].datei, pfad(erwartet[i].first));
}

void TestAbgabeOrdner::ordnerFehlt()
{
    QTemporaryDir dir;
    std::vector<Abgelehnt> aus;
    QVERIFY(abgabedateien(dir.filePath(QStringLiteral("fehlt")), aus).isEmpty());
    QCOMPARE(aus.size(), std::size_t(1));
    QVERIFY2(aus[0].grund.contains(QStringLiteral("Ordner")), qPrintable(aus[0].grund));
}

QTEST_MAIN(TestAbgabeOrdner)
#include "test_abgabe_ordner.moc"
