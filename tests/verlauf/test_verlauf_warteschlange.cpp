// The spool of what the history could not take at closing: taken in at the
// next start exactly once and before anything else, whether it lies beside
// the history or in the temporary folder, whether the close-time write went
// through after all or not; a damaged spool is set aside with a note, and a
// file in the temporary folder that belongs to another history or another
// user is left alone.

#include "aufgabe.h"
#include "aufzeichnung.h"
#include "historie.h"
#include "tksys.h"
#include "warteschlange.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

Uebung beispiel(int nummer)
{
    Uebung u;
    u.nummer = nummer;
    u.typ = 1 + nummer % 10;
    u.xteilung = 2;
    u.yteilung = 5;
    u.zuege = {nummer % 3, 4, 0, 9};
    u.frage = "Gegeben ist die Gerade mit y = -½x; „Für welches x …“";
    u.antwort = "y=2x";
    u.ergebnis = "-5/2";
    u.wertung = nummer % 2 ? Wertung::Richtig : Wertung::Falsch;
    u.sekunden = 12.25 + nummer;
    u.punkte = {170, 146, 230, 86};
    u.bildbreite = 401;
    u.bildhoehe = 353;
    u.blattbreite = 409;
    u.blatthoehe = 257;
    u.saat = 0xFEDCBA9876543210ULL + std::uint64_t(nummer);
    return u;
}

Testlauf testMit(int von, int bis)
{
    Testlauf t;
    t.beginn = QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30, 400), Qt::UTC);
    t.testdauer = 600;
    t.dauer = 123.5;
    t.code = "K7Q2-X";
    t.schueler = "Jana";
    for (int i = von; i <= bis; ++i)
        t.uebungen.push_back(beispiel(i));
    return t;
}

void schreibeDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestWarteschlange : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nachtrag_data();
    void nachtrag();
    void vorAllemAnderen();
    void fremdeDateiImErsatzordner();

private:
    std::unique_ptr<QTemporaryDir> ordner;
    QString pfad;
    QString ersatzordner;
    QByteArray altesTmp;
};

void TestWarteschlange::init()
{
    ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(ordner->isValid());
    pfad = ordner->filePath(QStringLiteral("verlauf.sqlite"));
    // The temporary folder of this test alone.
    ersatzordner = ordner->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(ersatzordner));
    altesTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(ersatzordner));
    QCOMPARE(QFileInfo(Warteschlange::ersatzpfad()).absolutePath(), QFileInfo(ersatzordner).absoluteFilePath());
}

void TestWarteschlange::cleanup()
{
    if (altesTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", altesTmp);
}

// ort: where the spool lies; imVerlauf: exercises 1..n of the test already
// in the history (the close-time write went through after all); defekt: the
// file is not a sound spool.
void TestWarteschlange::nachtrag_data()
{
    QTest::addColumn<bool>("ersatz");
    QTest::addColumn<int>("imVerlauf");
    QTest::addColumn<bool>("defekt");
    QTest::addColumn<int>("danach");

    QTest::newRow("nur in der Warteschlange") << false << 0 << false << 4;
    QTest::newRow("Warteschlange und Verlauf halten sie") << false << 4 << false << 4;
    QTest::newRow("teils schon im Verlauf") << false << 2 << false << 4;
    QTest::newRow("im Ersatzordner") << true << 1 << false << 4;
    QTest::newRow("beschädigt") << false << 0 << true << 0;
    QTest::newRow("beschädigt im Ersatzordner") << true << 0 << true << 0;
}

void TestWarteschlange::nachtrag()
{
    QFETCH(bool, ersatz);
    QFETCH(int, imVerlauf);
    QFETCH(bool, defekt);
    QFETCH(int, danach);

    const Testlauf wartend = testMit(1, 4);
    if (imVerlauf > 0) {
        Historie h(pfad);
        Testlauf t = testMit(1, imVerlauf);
        for (std::size_t i = 0; i < t.uebungen.size(); ++i)
            QVERIFY(h.schreibe(t, i));
    }
    Warteschlange w(pfad);
    const QString datei = ersatz ? Warteschlange::ersatzpfad() : w.nebenpfad();
    const QByteArray inhalt = defekt ? warteschlange::alsJson({wartend}, pfad).left(200)
                                     : warteschlange::alsJson({wartend}, pfad);
    schreibeDatei(datei, inhalt);

    for (int start = 0; start < 2; ++start) {
        Aufzeichnung aufz;
        QSignalSpy meldungen(&aufz, &Aufzeichnung::meldung);
        aufz.setzeHistorie(std::make_unique<Historie>(pfad));
        QVERIFY(aufz.nachholen());
        QCoreApplication::sendPostedEvents(&aufz, QEvent::MetaCall);
        // told of the damage once, at the first start only
        QCOMPARE(meldungen.count(), defekt && start == 0 ? 1 : 0);
        if (defekt && start == 0) {
            const QString text = meldungen.at(0).at(0).toString();
            QVERIFY2(text.contains(QString::fromUtf8("beschädigt")), qPrintable(text));
            QVERIFY2(text.contains(QDir::toNativeSeparators(datei)), qPrintable(text));
        }
    }

    const std::vector<Testlauf> alle = Historie(pfad).alle();
    QCOMPARE(alle.size(), std::size_t(danach > 0 || imVerlauf > 0 ? 1 : 0));
    if (!alle.empty()) {
        const Testlauf& t = alle[0];
        QCOMPARE(int(t.uebungen.size()), danach);
        QCOMPARE(t.anzahl(), danach);
        QCOMPARE(Historie(pfad).uebersicht().at(0).gezaehlt, danach);   // the score row agrees
        QCOMPARE(t.code, wartend.code);
        QCOMPARE(t.dauer, wartend.dauer);
        for (int i = 0; i < danach; ++i) {
            const Uebung& a = t.uebungen[std::size_t(i)];
            const Uebung& b = wartend.uebungen[std::size_t(i)];
            QCOMPARE(a.nummer, b.nummer);
            QCOMPARE(a.frage, b.frage);
            QCOMPARE(a.zuege, b.zuege);
            QCOMPARE(a.punkte, b.punkte);
            QCOMPARE(int(a.wertung), int(b.wertung));
            QVERIFY(a.saat == b.saat);
        }
    }
    // taken in: gone; damaged: set aside whole under another name, never deleted
    QVERIFY(!QFileInfo::exists(datei));
    const QStringList beiseite = QFileInfo(datei).dir().entryList({QFileInfo(datei).fileName() + QStringLiteral(".defekt-*")});
    QCOMPARE(beiseite.size(), defekt ? 1 : 0);
    if (defekt)
        QCOMPARE(lies(QFileInfo(datei).dir().filePath(beiseite.at(0))), inhalt);
}

// What waited goes in before this run's first exercise, and two closings
// whose spools meet keep both.
void TestWarteschlange::vorAllemAnderen()
{
    Warteschlange w(pfad);
    Testlauf eins = testMit(1, 2);
    QVERIFY(w.ablegen({eins}));
    Testlauf zwei = testMit(1, 3);
    zwei.beginn = eins.beginn.addSecs(600);
    Testlauf einsMehr = testMit(3, 3);
    QVERIFY(w.ablegen({einsMehr, zwei}));   // a later closing: added, in order of the starts

    // locked at the start: nothing is lost, and the order holds once it is free
    const QString name = QStringLiteral("sperre");
    {
        QVERIFY(Historie(pfad).oeffne());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        TCanvas bild{401, 353};
        Tksys ks{bild};
        Aufzeichnung aufz;
        aufz.setzeHistorie(std::make_unique<Historie>(pfad, 50));
        QVERIFY(!aufz.nachholen());
        aufz.neuerTest(300);
        Aufgabe a;
        a.frage = "jetzt";
        aufz.erzeugt(2, {1, 3}, a, ks, 409, 257);
        aufz.gewertet(1, Wertung::Richtig, "y=x", ks);
        QVERIFY(!aufz.nachholen());
        QVERIFY(QFileInfo::exists(w.nebenpfad()));
        QVERIFY(q.exec(QStringLiteral("COMMIT")));
        QVERIFY(aufz.nachholen());
        QVERIFY(!QFileInfo::exists(w.nebenpfad()));
    }
    QSqlDatabase::removeDatabase(name);

    const std::vector<Testlauf> alle = Historie(pfad).alle();
    QCOMPARE(alle.size(), std::size_t(3));
    QCOMPARE(alle[0].beginn, eins.beginn);
    QCOMPARE(alle[0].uebungen.size(), std::size_t(3));
    QCOMPARE(alle[1].beginn, zwei.beginn);
    QCOMPARE(alle[1].uebungen.size(), std::size_t(3));
    QCOMPARE(alle[2].uebungen.at(0).frage, std::string("jetzt"));
    // written in that order
    QVERIFY(alle[0].id < alle[1].id && alle[1].id < alle[2].id);
}

// The name in the temporary folder is known to every user: what another
// history left there is kept for it, and what is not the user's own regular
// file (here a link) is never read.
void TestWarteschlange::fremdeDateiImErsatzordner()
{
    const QString anderer = ordner->filePath(QStringLiteral("anderer.sqlite"));
    const QByteArray fremd = warteschlange::alsJson({testMit(1, 2)}, anderer);
    schreibeDatei(Warteschlange::ersatzpfad(), fremd);
    {
        Aufzeichnung aufz;
        aufz.setzeHistorie(std::make_unique<Historie>(pfad));
        QVERIFY(aufz.nachholen());
    }
    QCOMPARE(lies(Warteschlange::ersatzpfad()), fremd);
    QVERIFY(Historie(pfad).alle().empty());

    const QString ziel = ordner->filePath(QStringLiteral("ziel"));
    schreibeDatei(ziel, warteschlange::alsJson({testMit(1, 2)}, pfad));
    QVERIFY(QFile::remove(Warteschlange::ersatzpfad()));
    QVERIFY(QFile::link(ziel, Warteschlange::ersatzpfad()));
    {
        Aufzeichnung aufz;
        aufz.setzeHistorie(std::make_unique<Historie>(pfad));
        QVERIFY(aufz.nachholen());
    }
    QVERIFY(Historie(pfad).alle().empty());
    QVERIFY(QFileInfo(Warteschlange::ersatzpfad()).isSymLink());
}

QTEST_GUILESS_MAIN(TestWarteschlange)
#include "test_verlauf_warteschlange.moc"
