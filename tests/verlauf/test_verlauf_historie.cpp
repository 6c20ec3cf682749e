// The history file: a round trip, two windows writing at once, and every way
// the file can fail (folder not writable, file locked, garbage, a foreign
// database, a newer version) with nothing of the running test lost. The CSV
// export read back.

#include "aufgabe.h"
#include "aufzeichnung.h"
#include "csv.h"
#include "historie.h"
#include "tksys.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Builds an exercise whose fields are either fixed or derived from nummer, so vergleiche can see
// whether every column survives storage. For example, nummer 3 gives typ 4, a first move of 0 and
// 15.25 seconds; typ wraps, so nummer 10 gives typ 1.
Uebung beispiel(int nummer, Wertung w, const std::string& antwort = "y=2x")
{
    Uebung u;
    u.nummer = nummer;
    u.typ = 1 + nummer % 10;
    u.xteilung = 2;
    u.yteilung = 5;
    u.zuege = {nummer % 3, 4, 0, 9};
    u.frage = "Gegeben ist die Gerade mit y = -½x; Für welches x …";
    u.antwort = antwort;
    u.ergebnis = "-5/2";
    u.wertung = w;
    u.sekunden = 12.25 + nummer;
    u.punkte = {170, 146, 230, 86};
    u.bildbreite = 401;
    u.bildhoehe = 353;
    u.blattbreite = 409;
    u.blatthoehe = 257;
    return u;
}

// Builds a run with a fixed UTC start, a test length of 600 s and a duration of 123.5 s. Its
// exercises are numbered from 1, odd ones right and even ones wrong, so testMit(3) has 2 right of
// 3 (what rundreise reads back) and testMit(0) gives an empty run for anteile.
Testlauf testMit(int anzahl)
{
    Testlauf t;
    t.beginn = QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30, 400), Qt::UTC);
    t.testdauer = 600;
    t.dauer = 123.5;
    for (int i = 1; i <= anzahl; ++i)
        t.uebungen.push_back(beispiel(i, i % 2 ? Wertung::Richtig : Wertung::Falsch));
    return t;
}

// QCOMPARE inside this helper returns only from the helper on the first mismatch: the test is
// marked failed, but the caller's loop still runs.
void vergleiche(const Uebung& a, const Uebung& b)
{
    QCOMPARE(a.nummer, b.nummer);
    QCOMPARE(a.typ, b.typ);
    QCOMPARE(a.xteilung, b.xteilung);
    QCOMPARE(a.yteilung, b.yteilung);
    QCOMPARE(a.zuege, b.zuege);
    QCOMPARE(a.frage, b.frage);
    QCOMPARE(a.antwort, b.antwort);
    QCOMPARE(a.ergebnis, b.ergebnis);
    QCOMPARE(int(a.wertung), int(b.wertung));
    QCOMPARE(a.sekunden, b.sekunden);
    QCOMPARE(a.punkte, b.punkte);
    QCOMPARE(a.bildbreite, b.bildbreite);
    QCOMPARE(a.blatthoehe, b.blatthoehe);
    // Holds when both seeds are empty or both hold the same value.
    QVERIFY(a.saat == b.saat);
}

// A run through Aufzeichnung as the main window drives it.
struct Sitzung {
    // Members are built in declaration order, and ks is constructed from bild, so bild must stay
    // declared first; its size matches the 401×353 picture of beispiel.
    TCanvas bild{401, 353};
    Tksys ks{bild};
    Aufzeichnung aufz;
    // Records every meldung signal, so each test can count how often the student was told
    // something; most expect exactly one message however many writes failed.
    QSignalSpy meldungen{&aufz, &Aufzeichnung::meldung};
    // Number of the last graded exercise in the current run; tests that start a new run set it
    // back to 0 by hand.
    int nummer = 0;

    // With no history given, none is installed and Aufzeichnung keeps its own. nachholen runs
    // before the first run begins, and fremdeDatei and neuereVersion count a message right after
    // construction, so the file has been looked at by the time this returns.
    explicit Sitzung(std::unique_ptr<Historie> h = nullptr)
    {
        if (h)
            aufz.setzeHistorie(std::move(h));
        aufz.nachholen();
        aufz.neuerTest(300);
    }
    // Waits for the writing thread after each exercise, so what it did is
    // known when this returns.
    void uebung(Wertung w, const std::string& antwort = "y=x",
                std::optional<std::uint64_t> saat = std::nullopt)
    {
        Aufgabe a;
        // The text carries nummer + 1, the same number gewertet receives through the pre-increment
        // below.
        a.frage = "Aufgabe " + std::to_string(nummer + 1);
        a.ergebnis = "y = x";
        // The type cycles 1..3 with the count (the third exercise gets type 3), and 409×257
        // matches the sheet size used by beispiel.
        aufz.erzeugt(1 + nummer % 3, {nummer % 3, 3}, a, ks, 409, 257, saat);
        aufz.gewertet(++nummer, w, antwort, ks);
        aufz.nachholen();
    }
    // Exercises Aufzeichnung holds in memory for the latest run, or 0 when there is none; failure
    // tests use it to show nothing was lost while the file could not be written.
    std::size_t imSpeicher() const { return aufz.zuletzt() ? aufz.zuletzt()->uebungen.size() : 0; }
};

// Counts the rows over a connection of its own. It returns -1 when the file cannot be opened, the
// table does not exist or the query fails, so fremdeDatei would notice a missing table. The table
// name is pasted into the SQL, which is fine only for the fixed names the tests pass.
int zeilen(const QString& pfad, const QString& tabelle)
{
    const QString name = QStringLiteral("zaehlen");
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT count(*) FROM ") + tabelle) && q.next())
            n = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(name);
    return n;
}

// Runs the statements in order on a separate connection to prepare a file by hand. QVERIFY2
// returns from this helper on the first failing statement, so later ones are not run, and the
// statement's text is the failure message.
void ausfuehren(const QString& pfad, const QStringList& befehle)
{
    const QString name = QStringLiteral("befehle");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString& b : befehle)
            QVERIFY2(q.exec(b), qPrintable(b));
    }
    QSqlDatabase::removeDatabase(name);
}

// The summaries agree with the exercises they stand for.
void uebersichtPruefen(Historie& h)
{
    // Summaries come without exercises and complete runs with them; the index-wise pairing below
    // assumes both calls list runs in the same order.
    const std::vector<Testlauf> kurz = h.uebersicht();
    const std::vector<Testlauf> lang = h.alle();
    QCOMPARE(kurz.size(), lang.size());
    for (std::size_t i = 0; i < kurz.size(); ++i) {
        QVERIFY(kurz[i].uebersicht && kurz[i].uebungen.empty());
        QCOMPARE(kurz[i].id, lang[i].id);
        // The counts of a summary must match those computed from its loaded exercises.
        QCOMPARE(kurz[i].anzahl(), lang[i].anzahl());
        QCOMPARE(kurz[i].richtig(), lang[i].richtig());
        const std::vector<Typstand> a = kurz[i].typstaende(), b = lang[i].typstaende();
        QCOMPARE(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k) {
            QCOMPARE(a[k].typ, b[k].typ);
            QCOMPARE(a[k].richtig, b[k].richtig);
            QCOMPARE(a[k].anzahl, b[k].anzahl);
        }
    }
}

// Splits CSV text into rows of fields, undoing the quoting.
QList<QStringList> csvLesen(const QString& text)
{
    // A small state machine reading the export's dialect: semicolons separate fields, double
    // quotes enclose a field, a doubled quote inside quotes is one literal quote, and a newline
    // inside quotes stays in the field. For example, "a;b ""c""" followed by a quoted newline and
    // d reads back as one field.
    QList<QStringList> zeilen;
    QStringList zeile;
    QString feld;
    bool inAnf = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inAnf) {
            // Looks one character ahead; a quote that is the last character of the text simply
            // closes the field.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                feld += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                inAnf = false;
            } else {
                feld += c;
            }
        } else if (c == QLatin1Char('"')) {
            inAnf = true;
        } else if (c == QLatin1Char(';')) {
            zeile << feld;
            feld.clear();
        } else if (c == QLatin1Char('\r')) {
        } else if (c == QLatin1Char('\n')) {
            // A newline ends the field and the row. Text after the last newline is never added, so
            // a row counts only if the export ends it with a newline.
            zeile << feld;
            feld.clear();
            zeilen << zeile;
            zeile.clear();
        } else {
            feld += c;
        }
    }
    return zeilen;
}

} // namespace

// QTest runs the private slots in declaration order and calls init before each, so every test
// starts with an empty temporary folder and no history file. A _data slot supplies rows to the
// test of the same name.
class TestHistorie : public QObject {
    Q_OBJECT
private slots:
    void init();
    void rundreise();
    void zweiFenster();
    void vieleTests();
    void ordnerNichtBeschreibbar();
    void schreibgeschuetzterOrdner();
    void gesperrt();
    void fremdeDatei_data();
    void fremdeDatei();
    void zweimalInEinerSekunde();
    void nurLesbarGeoeffnet();
    void migrationAusVersion1();
    void schrittFuerSchritt();
    void codetest_data();
    void codetest();
    void neuereVersion();
    void journal_data();
    void journal();
    void csvZurueckgelesen();
    void csvZahlen_data();
    void csvZahlen();
    void anteile();

private:
    // Held by pointer so init can replace it. Destroying the previous QTemporaryDir removes that
    // folder with everything a test left in it.
    std::unique_ptr<QTemporaryDir> ordner;
    // Path of the history file inside the current temporary folder; the file itself does not exist
    // until a test creates it.
    QString pfad;
};

void TestHistorie::init()
{
    ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(ordner->isValid());
    pfad = ordner->filePath(QStringLiteral("verlauf.sqlite"));
}

void TestHistorie::rundreise()
{
    // A run of three exercises, two of them right.
    Testlauf t = testMit(3);
    // Quotes and SQL in a student's answer go in as plain text.
    t.uebungen[1].antwort = "x'); DROP TABLE test; --\"";
    {
        Historie h(pfad);
        QVERIFY(h.oeffne());
        for (std::size_t i = 0; i < t.uebungen.size(); ++i)
            QVERIFY(h.schreibe(t, i));
        // The first write assigns the run's id back into t.
        QVERIFY(t.id != 0);
        t.dauer = 299.88;
        // Updates the duration of the run already written; the read-back below expects the new
        // 299.88 and not the 123.5 set by testMit.
        QVERIFY(h.dauerSchreiben(t));
    }
    // alle is called without oeffne here, so reading must open the file itself.
    Historie h(pfad);
    const std::vector<Testlauf> alle = h.alle();
    QCOMPARE(alle.size(), std::size_t(1));
    const Testlauf& z = alle[0];
    QCOMPARE(z.id, t.id);
    QCOMPARE(z.beginn, t.beginn);
    QCOMPARE(z.dauer, 299.88);
    QCOMPARE(z.testdauer, 600);
    QCOMPARE(z.uebungen.size(), std::size_t(3));
    for (std::size_t i = 0; i < 3; ++i)
        vergleiche(z.uebungen[i], t.uebungen[i]);

    // Checks the file with a raw connection: the WAL journal, the schema version in user_version,
    // and the right and total counts kept on the test row itself.
    const QString name = QStringLiteral("pruefen");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
        QCOMPARE(q.value(0).toInt(), Historie::version);
        QVERIFY(q.exec(QStringLiteral("SELECT richtig, anzahl FROM test")) && q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toInt(), 3);
    }
    QSqlDatabase::removeDatabase(name);
}

void TestHistorie::zweiFenster()
{
    // Two sessions each own a Historie on the same file and write in alternation, like two windows
    // of the program.
    Sitzung eins(std::make_unique<Historie>(pfad));
    Sitzung zwei(std::make_unique<Historie>(pfad));
    for (int i = 0; i < 5; ++i) {
        eins.uebung(Wertung::Richtig);
        zwei.uebung(Wertung::Falsch);
    }
    eins.aufz.testEnde();
    zwei.aufz.testEnde();
    // Neither side may report a failure, so the alternating writes never fail on the other's lock.
    QCOMPARE(eins.meldungen.count(), 0);
    QCOMPARE(zwei.meldungen.count(), 0);
    Historie h(pfad);
    const std::vector<Testlauf> alle = h.alle();
    QCOMPARE(alle.size(), std::size_t(2));
    QCOMPARE(alle[0].uebungen.size() + alle[1].uebungen.size(), std::size_t(10));
    // Only the first session grades right, so five right of ten.
    QCOMPARE(alle[0].richtig() + alle[1].richtig(), 5);
    uebersichtPruefen(h);
}

// Tests the history holds leave memory; each is still listed and opens
// with all its exercises, and the last one stays for the review.
void TestHistorie::vieleTests()
{
    // The constructor's own run never gets an exercise, yet four runs are listed below, so a run
    // without exercises is not listed.
    Sitzung s(std::make_unique<Historie>(pfad));
    for (int t = 0; t < 4; ++t) {
        s.aufz.neuerTest(300);
        s.nummer = 0;
        for (int i = 0; i <= t; ++i)
            s.uebung(i % 2 ? Wertung::Falsch : Wertung::Richtig, "antwort " + std::to_string(t));
        QTest::qWait(2);   // tests apart in time
    }
    s.aufz.testEnde();
    QVERIFY(s.aufz.nachholen());
    // The last run, four exercises, is still held in memory.
    QCOMPARE(s.aufz.zuletzt()->uebungen.size(), std::size_t(4));
    const std::vector<Testlauf> alle = s.aufz.alleTests();
    QCOMPARE(alle.size(), std::size_t(4));
    for (int t = 0; t < 4; ++t) {
        QCOMPARE(alle[t].anzahl(), t + 1);
        // vollstaendig loads a listed run's exercises from the file; the last answer shows the
        // exercises belong to the right run.
        const Testlauf voll = s.aufz.vollstaendig(alle[t]);
        QCOMPARE(voll.uebungen.size(), std::size_t(t + 1));
        QCOMPARE(voll.uebungen.back().antwort, "antwort " + std::to_string(t));
        QCOMPARE(voll.richtig(), alle[t].richtig());
    }
    Historie h(pfad);
    uebersichtPruefen(h);
}

// The data folder cannot be made (a file stands where it should be): the
// test goes on in memory, the student is told once, and everything goes in
// as soon as the folder can be made.
void TestHistorie::ordnerNichtBeschreibbar()
{
    // A plain file named daten stands where the data folder would have to be, so the folder cannot
    // be created.
    const QString sperre = ordner->filePath(QStringLiteral("daten"));
    QFile f(sperre);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString ziel = sperre + QStringLiteral("/verlauf.sqlite");

    Sitzung s(std::make_unique<Historie>(ziel));
    s.uebung(Wertung::Richtig);
    s.uebung(Wertung::Falsch);
    // Both exercises stay in memory, and two failed writes still give a single message.
    QCOMPARE(s.imSpeicher(), std::size_t(2));
    QCOMPARE(s.meldungen.count(), 1);
    QVERIFY(s.meldungen.at(0).at(0).toString().contains(QStringLiteral("nicht gespeichert")));

    // Once the blocking file is gone, the next exercise also writes the two that waited, and no
    // second message follows.
    QVERIFY(QFile::remove(sperre));
    s.uebung(Wertung::Richtig);
    QCOMPARE(s.meldungen.count(), 1);
    // A temporary Historie reads the file on its own: three exercises, the first and third right.
    const std::vector<Testlauf> alle = Historie(ziel).alle();
    QCOMPARE(alle.size(), std::size_t(1));
    QCOMPARE(alle[0].uebungen.size(), std::size_t(3));
    QCOMPARE(alle[0].richtig(), 2);
}

// A folder the user may not write in (only meaningful without root rights,
// which write anywhere).
void TestHistorie::schreibgeschuetzterOrdner()
{
    const QString daten = ordner->filePath(QStringLiteral("nurlesen"));
    QVERIFY(QDir().mkpath(daten));
    // Owner may read and enter but not write.
    QVERIFY(QFile::setPermissions(daten, QFile::ReadOwner | QFile::ExeOwner));
    // When write access still succeeds, the test runs as root. Write permission is restored before
    // skipping so the temporary folder can still be removed.
    if (access(qPrintable(daten), W_OK) == 0) {
        QFile::setPermissions(daten, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("root writes into read-only folders; ordnerNichtBeschreibbar covers the case");
    }
    const QString ziel = daten + QStringLiteral("/verlauf.sqlite");
    Sitzung s(std::make_unique<Historie>(ziel));
    s.uebung(Wertung::Richtig);
    // The exercise is kept in memory despite the failed write, and the student is told once.
    QCOMPARE(s.imSpeicher(), std::size_t(1));
    QCOMPARE(s.meldungen.count(), 1);
    QVERIFY(QFile::setPermissions(daten, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    s.uebung(Wertung::Falsch);
    // After write permission returns, the next exercise also writes the first one that waited.
    QCOMPARE(Historie(ziel).alle().at(0).uebungen.size(), std::size_t(2));
}

// Another program holds the write lock beyond the short wait.
void TestHistorie::gesperrt()
{
    // oeffne creates the history first, so the other connection below has a file to lock.
    QVERIFY(Historie(pfad).oeffne());
    const QString name = QStringLiteral("sperre");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Holds the write lock until the COMMIT below; the Historie waiting for it cannot get
        // through.
        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        // The second argument shortens the wait for the lock, so the failing writes come back
        // quickly instead of stalling the test.
        Sitzung s(std::make_unique<Historie>(pfad, 50));
        s.uebung(Wertung::Richtig);
        s.uebung(Wertung::Richtig);
        QCOMPARE(s.imSpeicher(), std::size_t(2));
        QCOMPARE(s.meldungen.count(), 1);

        // Releasing the lock lets the next exercise write all three, in order: the third row is
        // the answer given last.
        QVERIFY(q.exec(QStringLiteral("COMMIT")));
        s.uebung(Wertung::Falsch);
        QCOMPARE(s.meldungen.count(), 1);
        QVERIFY(s.aufz.nachholen());
        const std::vector<Testlauf> alle = Historie(pfad).alle();
        QCOMPARE(alle.size(), std::size_t(1));
        QCOMPARE(alle[0].uebungen.size(), std::size_t(3));
        QCOMPARE(alle[0].uebungen[2].antwort, std::string("y=x"));
    }
    QSqlDatabase::removeDatabase(name);
}

void TestHistorie::fremdeDatei_data()
{
    // A row either prepares the file with SQL commands or writes raw bytes; the wal column
    // optionally places a journal file beside it.
    QTest::addColumn<QStringList>("befehle");   // SQL that makes the file, else:
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QByteArray>("wal");         // a log left beside it
    // Sets the application id Historie uses to recognise its own files.
    const QString kennung = QStringLiteral("PRAGMA application_id = %1").arg(Historie::kennung);
    const QByteArray muell = QByteArray("Das ist keine Datenbank, nur Text.\n").repeated(200);
    QTest::newRow("Müll") << QStringList() << muell << QByteArray();
    QTest::newRow("Müll mit Log") << QStringList() << muell << QByteArray("kein Log\n").repeated(100);
    QTest::newRow("andere SQLite-Datenbank")
        << QStringList{QStringLiteral("CREATE TABLE kunden (name TEXT)"),
                       QStringLiteral("INSERT INTO kunden VALUES ('Meier')")}
        << QByteArray() << QByteArray();
    // Carries the right id but no tables, claiming schema version 1.
    QTest::newRow("Kennung ohne Tabellen")
        << QStringList{kennung, QStringLiteral("PRAGMA user_version = 1")} << QByteArray() << QByteArray();
    // Right id and current version, but the tables lack every column besides id.
    QTest::newRow("Kennung, Tabellen ohne Spalten")
        << QStringList{kennung, QStringLiteral("PRAGMA user_version = %1").arg(Historie::version),
                       QStringLiteral("CREATE TABLE test (id INTEGER PRIMARY KEY)"),
                       QStringLiteral("CREATE TABLE uebung (id INTEGER PRIMARY KEY)")}
        << QByteArray() << QByteArray();
}

// A file that is not a usable history is moved aside with everything in it
// (its log too), never overwritten, and the student is told where it went.
void TestHistorie::fremdeDatei()
{
    QFETCH(QStringList, befehle);
    QFETCH(QByteArray, inhalt);
    QFETCH(QByteArray, wal);
    if (!befehle.isEmpty()) {
        ausfuehren(pfad, befehle);
    } else {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    if (!wal.isEmpty()) {
        QFile f(pfad + QStringLiteral("-wal"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(wal);
    }
    // The bytes are read before Historie sees the file, so the moved copy can be compared against
    // them byte for byte.
    QFile alt(pfad);
    QVERIFY(alt.open(QIODevice::ReadOnly));
    const QByteArray vorher = alt.readAll();
    alt.close();

    Sitzung s(std::make_unique<Historie>(pfad));
    QCOMPARE(s.meldungen.count(), 1);
    const QString text = s.meldungen.at(0).at(0).toString();
    QVERIFY2(text.contains(QStringLiteral("verschoben")), qPrintable(text));
    // The moved file is looked for by name: the original name, then .alt- and something ending in
    // a digit; exactly one may exist.
    const QStringList beiseite = QDir(ordner->path()).entryList({QStringLiteral("verlauf.sqlite.alt-*[0-9]")});
    QCOMPARE(beiseite.size(), 1);
    const QString neu = ordner->filePath(beiseite[0]);
    // The message must name the new place with native separators, as the student would type it.
    QVERIFY2(text.contains(QDir::toNativeSeparators(neu)), qPrintable(text));
    QFile weg(neu);
    QVERIFY(weg.open(QIODevice::ReadOnly));
    QCOMPARE(weg.readAll(), vorher);
    if (!wal.isEmpty()) {
        QFile log(neu + QStringLiteral("-wal"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), wal);
    }

    // Afterwards a fresh history is usable: one exercise row, no second message.
    s.uebung(Wertung::Richtig);
    QCOMPARE(s.meldungen.count(), 1);
    QCOMPARE(zeilen(pfad, QStringLiteral("uebung")), 1);
}

// Whatever second the move falls in, its name is taken already: the file
// goes aside under another, and the note says so truly.
void TestHistorie::zweimalInEinerSekunde()
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    // Occupies the names for this second and the next two in the name format, so the move finds
    // its name taken even when a second boundary passes before it happens.
    for (int sek = 0; sek < 3; ++sek) {
        QFile belegt(pfad + QStringLiteral(".alt-")
                     + jetzt.addSecs(sek).toString(QStringLiteral("yyyyMMdd-HHmmss")));
        QVERIFY(belegt.open(QIODevice::WriteOnly));
        // Each occupied name holds content that must not be overwritten.
        belegt.write("ein früher beiseitegelegter Verlauf");
    }
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("Müll").repeated(500));
    f.close();

    Sitzung s(std::make_unique<Historie>(pfad));
    QCOMPARE(s.meldungen.count(), 1);
    const QString text = s.meldungen.at(0).at(0).toString();
    QVERIFY2(text.contains(QStringLiteral("ein neuer Verlauf wurde begonnen")), qPrintable(text));
    // Four files: the three occupied names plus the garbage file moved under some other name.
    QCOMPARE(QDir(ordner->path()).entryList({QStringLiteral("verlauf.sqlite.alt-*")}).size(), 4);
    s.uebung(Wertung::Richtig);
    QCOMPARE(zeilen(pfad, QStringLiteral("uebung")), 1);
}

// SQLite opens a file it may not write read-only (the logs of a crashed run
// beside a read-only file); once it may be written again, the next try
// writes everything that waited. The driver's read-only option stands in
// for the permissions, which root would not feel.
void TestHistorie::nurLesbarGeoeffnet()
{
    {
        // Writes one exercise before the file is opened read-only.
        Historie h(pfad);
        Testlauf t = testMit(1);
        QVERIFY(h.schreibe(t, 0));
    }
    auto h = std::make_unique<Historie>(pfad, 50);
    // A connect option of the Qt SQLite driver; the connection can read the file but every write
    // fails.
    h->zusatzoptionen = QStringLiteral("QSQLITE_OPEN_READONLY");
    // A raw pointer kept so the option can be changed after Aufzeichnung owns the history; it
    // stays valid while s lives.
    Historie* schreibend = h.get();
    Sitzung s(std::move(h));
    s.uebung(Wertung::Richtig);
    s.uebung(Wertung::Falsch);
    QCOMPARE(s.meldungen.count(), 1);
    QVERIFY(s.meldungen.at(0).at(0).toString().contains(QStringLiteral("nicht gespeichert")));
    // The file still holds only the exercise written before.
    QCOMPARE(zeilen(pfad, QStringLiteral("uebung")), 1);

    schreibend->zusatzoptionen.clear();   // the thread waits: nachholen() has returned
    QVERIFY(s.aufz.nachholen());           // what the 30-s retry runs
    // One earlier row plus the two that waited.
    QCOMPARE(zeilen(pfad, QStringLiteral("uebung")), 3);
    s.uebung(Wertung::Richtig);
    // The next exercise is written straight away, and the only message is still the first one.
    QCOMPARE(zeilen(pfad, QStringLiteral("uebung")), 4);
    QCOMPARE(s.meldungen.count(), 1);
}

// The version-1 file kept beside the tests (written by the code of that
// version) comes up to the newest version with nothing lost.
void TestHistorie::migrationAusVersion1()
{
    // QFINDTESTDATA returns an empty string when the file is not found, which the next check turns
    // into a clear failure.
    const QString v1 = QFINDTESTDATA("verlauf-v1.sqlite");
    QVERIFY(!v1.isEmpty());
    QVERIFY(QFile::copy(v1, pfad));
    // The copy is made writable for the owner so the upgrade can change it.
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    {
        Historie h(pfad);
        QVERIFY(h.oeffne());
        const std::vector<Testlauf> alle = h.alle();
        QCOMPARE(alle.size(), std::size_t(2));
        // The expected values are those stored in the version-1 file.
        QCOMPARE(alle[0].beginn, QDateTime(QDate(2025, 11, 3), QTime(8, 15, 0, 250), Qt::UTC));
        QCOMPARE(alle[1].dauer, 288.5);
        QCOMPARE(alle[0].richtig(), 1);
        QCOMPARE(alle[1].uebungen.size(), std::size_t(3));
        const Uebung& u = alle[1].uebungen[1];
        QCOMPARE(u.typ, 8);
        QCOMPARE(u.antwort, std::string("-3"));
        QCOMPARE(u.frage, std::string("Aufgabe 2 für Jörg"));
        QCOMPARE(u.zuege, (std::vector<int>{7, 2, 4, 7}));
        QCOMPARE(alle[0].uebungen[1].punkte, (std::vector<int>{170, 146, 230, 86}));
        QCOMPARE(int(alle[0].uebungen[2].wertung), int(Wertung::Uebersprungen));
        uebersichtPruefen(h);
        // Appends a fourth exercise to a migrated run, showing that writing goes on in the
        // upgraded schema.
        Testlauf t = alle[1];
        t.uebungen.push_back(beispiel(4, Wertung::Richtig));
        QVERIFY(h.schreibe(t, 3));
        uebersichtPruefen(h);
    }
    const QString name = QStringLiteral("migriert");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
        QCOMPARE(q.value(0).toInt(), Historie::version);
        // For the migrated run, the columns that version 1 did not have read NULL, while the
        // counts kept on the test row follow the added exercise: 2 right of 4.
        QVERIFY(q.exec(QStringLiteral("SELECT code, schueler, klasse, ueben, richtig, anzahl FROM test WHERE id = 2"))
                && q.next());
        for (int i = 0; i < 4; ++i)
            QVERIFY(q.value(i).isNull());
        QCOMPARE(q.value(4).toInt(), 2);
        QCOMPARE(q.value(5).toInt(), 4);
        // Six exercises from the old file plus the one added, none with a seed.
        QVERIFY(q.exec(QStringLiteral("SELECT count(*), count(saat) FROM uebung")) && q.next());
        QCOMPARE(q.value(0).toInt(), 7);
        QCOMPARE(q.value(1).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(name);
}

// Each step commits on its own: when a later one fails, the earlier ones
// stay and nothing of the tests is touched.
void TestHistorie::schrittFuerSchritt()
{
    QVERIFY(QFile::copy(QFINDTESTDATA("verlauf-v1.sqlite"), pfad));
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    // In the way of the last step.
    ausfuehren(pfad, {QStringLiteral("CREATE INDEX test_beginn ON test(dauer)")});
    Historie h(pfad);
    // Opening fails because that step fails.
    QVERIFY(!h.oeffne());
    const QString name = QStringLiteral("halb");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
        // The steps before the failing one are committed: the schema reached version 2.
        QCOMPARE(q.value(0).toInt(), 2);
        // Succeeding at all shows that the saat column of an earlier step exists.
        QVERIFY(q.exec(QStringLiteral("SELECT count(saat) FROM uebung")));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'uebung_test'")) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase(name);
    // The exercises of the old file are all still there.
    QCOMPARE(zeilen(pfad, QStringLiteral("uebung")), 6);
}

void TestHistorie::codetest_data()
{
    QTest::addColumn<bool>("version1");
    QTest::newRow("neue Datei") << false;
    QTest::newRow("Datei der Version 1") << true;
}

// A code test keeps its code, name, class and every exercise's seed (all 64
// bits); a test without a code beside it keeps NULLs, as before.
void TestHistorie::codetest()
{
    QFETCH(bool, version1);
    if (version1) {
        QVERIFY(QFile::copy(QFINDTESTDATA("verlauf-v1.sqlite"), pfad));
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Values with the top bit set do not fit a signed 64-bit integer unchanged, so they show
    // whether a seed is stored and read back bit for bit.
    const std::uint64_t saaten[] = {0xFFFFFFFFFFFFFFFFull, 0x8000000000000001ull, 42};
    {
        Sitzung s(std::make_unique<Historie>(pfad));
        // Starts a 600-s run carrying a code, a student name and a class; each of its exercises
        // gets one of the seeds.
        s.aufz.neuerTest(600, false, "7KQ4-M2XD-R5TB", "Jörg Müller", "8b");
        for (std::uint64_t saat : saaten)
            s.uebung(Wertung::Richtig, "y=x", saat);
        // Keeps the two runs apart in time.
        QTest::qWait(2);
        // A second run with no code, whose only exercise gets no seed.
        s.aufz.neuerTest(300);
        s.nummer = 0;
        s.uebung(Wertung::Falsch);
        s.aufz.testEnde();
        QVERIFY(s.aufz.nachholen());
        const std::vector<Testlauf> hier = s.aufz.alleTests();
        // While the session lives, the list still shows the coded run second to last and the
        // uncoded one last.
        QCOMPARE(hier[hier.size() - 2].code, std::string("7KQ4-M2XD-R5TB"));
        QVERIFY(hier.back().code.empty());
    }
    Historie h(pfad);
    const std::vector<Testlauf> alle = h.alle();
    // The version-1 file brings its two runs, giving four instead of two.
    QCOMPARE(alle.size(), std::size_t(version1 ? 4 : 2));
    const Testlauf& mit = alle[alle.size() - 2];
    const Testlauf& ohne = alle.back();
    QCOMPARE(mit.code, std::string("7KQ4-M2XD-R5TB"));
    QCOMPARE(mit.schueler, std::string("Jörg Müller"));
    QCOMPARE(mit.klasse, std::string("8b"));
    QCOMPARE(mit.testdauer, 600);
    QCOMPARE(mit.uebungen.size(), std::size_t(3));
    for (std::size_t i = 0; i < 3; ++i)
        QVERIFY(mit.uebungen[i].saat == saaten[i]);
    QVERIFY(ohne.code.empty() && ohne.schueler.empty() && ohne.klasse.empty());
    QVERIFY(!ohne.uebungen.at(0).saat);
    const std::vector<Testlauf> kurz = h.uebersicht();
    // Summaries keep the class, and uebungenLaden fills a summary with its exercises, seeds
    // included.
    QCOMPARE(kurz[kurz.size() - 2].klasse, std::string("8b"));
    Testlauf geladen = kurz[kurz.size() - 2];
    QVERIFY(h.uebungenLaden(geladen));
    QVERIFY(geladen.uebungen.at(1).saat == saaten[1]);

    const QString name = QStringLiteral("codetest");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // count(column) counts non-NULL values, so a 1 in each of the first three fields means
        // only the coded run carries code, student and class.
        QVERIFY(q.exec(QStringLiteral("SELECT count(code), count(schueler), count(klasse), count(*) FROM test"))
                && q.next());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(q.value(i).toInt(), 1);
        QVERIFY(q.exec(QStringLiteral("SELECT count(saat) FROM uebung")) && q.next());
        // Only the coded run's three exercises have a seed.
        QCOMPARE(q.value(0).toInt(), 3);
    }
    QSqlDatabase::removeDatabase(name);
}

// A file from a newer version is read and never written: not the running
// test, not even the schema.
void TestHistorie::neuereVersion()
{
    {
        Historie h(pfad);
        Testlauf t = testMit(2);
        QVERIFY(h.schreibe(t, 0));
        QVERIFY(h.schreibe(t, 1));
    }
    // Marks the file as written by a schema one version newer than this code knows.
    ausfuehren(pfad, {QStringLiteral("PRAGMA user_version = %1").arg(Historie::version + 1)});
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    // The bytes are kept to prove later that the file was never changed.
    const QByteArray vorher = datei.readAll();
    datei.close();

    Sitzung s(std::make_unique<Historie>(pfad));
    QCOMPARE(s.meldungen.count(), 1);
    QVERIFY(s.meldungen.at(0).at(0).toString().contains(QStringLiteral("neueren Linearo-Version")));
    s.uebung(Wertung::Richtig);
    s.uebung(Wertung::Falsch);
    s.aufz.testEnde();
    // Writing this run's exercises adds no message, and both stay in memory.
    QCOMPARE(s.meldungen.count(), 1);
    QCOMPARE(s.imSpeicher(), std::size_t(2));
    // The old tests are still read, this run's come from memory.
    const std::vector<Testlauf> alle = s.aufz.alleTests();
    QVERIFY(s.aufz.historie()->nurLesen());
    // Two runs: the one read from the file and this run from memory, two exercises each.
    QCOMPARE(alle.size(), std::size_t(2));
    QCOMPARE(alle[0].anzahl(), 2);
    QCOMPARE(alle[1].anzahl(), 2);
    QCOMPARE(s.aufz.vollstaendig(alle[0]).uebungen.size(), std::size_t(2));

    QVERIFY(datei.open(QIODevice::ReadOnly));
    // The file is byte for byte as before and still holds its two exercises.
    QCOMPARE(datei.readAll(), vorher);
    QCOMPARE(zeilen(pfad, QStringLiteral("uebung")), 2);
}

void TestHistorie::journal_data()
{
    // art is the file-system type the fake query reports, -1 meaning the type could not be found
    // out. The rows expect WAL for the local and unknown cases and the delete journal for network
    // and FUSE file systems.
    QTest::addColumn<qint64>("art");   // statfs' f_type, -1: unknown
    QTest::addColumn<QString>("modus");
    QTest::newRow("ext4") << qint64(0xEF53) << QStringLiteral("wal");
    QTest::newRow("tmpfs") << qint64(0x01021994) << QStringLiteral("wal");
    QTest::newRow("btrfs") << qint64(0x9123683E) << QStringLiteral("wal");
    QTest::newRow("unbekannt") << qint64(-1) << QStringLiteral("wal");
    QTest::newRow("NFS") << qint64(0x6969) << QStringLiteral("delete");
    QTest::newRow("CIFS") << qint64(0xFF534D42) << QStringLiteral("delete");
    QTest::newRow("SMB2") << qint64(0xFE534D42) << QStringLiteral("delete");
    QTest::newRow("SMB") << qint64(0x517B) << QStringLiteral("delete");
    QTest::newRow("FUSE") << qint64(0x65735546) << QStringLiteral("delete");
}

// The journal follows the file system under the folder; a history written
// in one mode is read and written on in the other.
void TestHistorie::journal()
{
    QFETCH(qint64, art);
    QFETCH(QString, modus);
    // Builds a dateisystem callback that ignores the path and reports the given type, or nothing
    // for a negative one.
    auto frage = [](qint64 a) {
        return [a](const QString&) {
            return a < 0 ? std::nullopt : std::optional<unsigned long>(static_cast<unsigned long>(a));
        };
    };
    Testlauf t = testMit(2);
    {
        Historie h(pfad);
        // Set before the first write, since the journal is chosen when the file is opened.
        h.dateisystem = frage(art);
        QVERIFY(h.schreibe(t, 0));
        QCOMPARE(h.journal(), modus);
        QVERIFY(h.schreibe(t, 1));
    }
    const QString name = QStringLiteral("journal");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // An independent connection sees the journal mode as it stands in the file.
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
        QCOMPARE(q.value(0).toString(), modus);
    }
    QSqlDatabase::removeDatabase(name);

    Historie anders(pfad);
    // Pretends the opposite kind of file system: the NFS row's type when the file was written with
    // WAL, the ext4 row's otherwise.
    anders.dateisystem = frage(modus == QLatin1String("wal") ? 0x6969 : 0xEF53);
    std::vector<Testlauf> alle = anders.alle();
    // The mode switches with the file system, and the exercises written before are still read.
    QCOMPARE(anders.journal(), modus == QLatin1String("wal") ? QStringLiteral("delete") : QStringLiteral("wal"));
    QCOMPARE(alle.size(), std::size_t(1));
    QCOMPARE(alle[0].uebungen.size(), std::size_t(2));
    t.uebungen.push_back(beispiel(3, Wertung::Richtig));
    // Writing on in the other mode adds the third exercise.
    QVERIFY(anders.schreibe(t, 2));
    QCOMPARE(anders.alle()[0].uebungen.size(), std::size_t(3));
}

void TestHistorie::csvZurueckgelesen()
{
    Testlauf t = testMit(4);
    // The answers cover a leading equals sign, a leading minus, a separator with quotes and a
    // newline, and an empty skipped answer.
    t.uebungen[0].antwort = "=HYPERLINK(\"http://x\")";
    t.uebungen[1].antwort = "-5/2";
    t.uebungen[2].antwort = "a;b \"c\"\nd";
    t.uebungen[3].wertung = Wertung::Uebersprungen;
    t.uebungen[3].antwort = "";
    t.code = "7KQ4-M2XD-R5TB";
    const QByteArray roh = csvText({t});
    // The export starts with the UTF-8 byte order mark; its three bytes are cut off before
    // parsing.
    QVERIFY(roh.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> z = csvLesen(QString::fromUtf8(roh.mid(3)));
    // One header row plus four exercise rows.
    QCOMPARE(z.size(), 5);
    QCOMPARE(z[0], (QStringList{QStringLiteral("Testbeginn"), QString::fromUtf8("Testlänge (Minuten)"),
                                QStringLiteral("Nr."), QStringLiteral("Aufgabentyp"), QStringLiteral("x-Teilung"),
                                QStringLiteral("y-Teilung"), QStringLiteral("Aufgabe"), QStringLiteral("Antwort"),
                                QString::fromUtf8("Richtig wäre"), QStringLiteral("Bewertung"),
                                QStringLiteral("Sekunden"), QStringLiteral("Testcode")}));
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(z[i].size(), 12);
        QCOMPARE(z[i][11], QStringLiteral("7KQ4-M2XD-R5TB"));
    }
    // a test without a code leaves the cell empty
    const QList<QStringList> ohne = csvLesen(QString::fromUtf8(csvText({testMit(1)}).mid(3)));
    QCOMPARE(ohne[1].size(), 12);
    QCOMPARE(ohne[1][11], QString());
    // The start is written in local time with seconds.
    QCOMPARE(z[1][0], t.beginn.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    // 600 seconds of test length become 10 minutes.
    QCOMPARE(z[1][1], QStringLiteral("10"));
    QCOMPARE(z[1][2], QStringLiteral("1"));
    // Exercise 1 has typ 1 + 1 % 10 = 2.
    QCOMPARE(z[1][3], QString::fromStdString(typname(2)));
    QCOMPARE(z[1][6], QString::fromStdString(t.uebungen[0].frage));
    // A leading equals sign gets an apostrophe in front, so a spreadsheet shows the text instead
    // of a formula.
    QCOMPARE(z[1][7], QStringLiteral("'=HYPERLINK(\"http://x\")"));
    QCOMPARE(z[2][7], QStringLiteral("'-5/2"));
    QCOMPARE(z[2][8], QStringLiteral("-5/2"));   // the program's own text stays as it is
    QCOMPARE(z[3][7], QStringLiteral("a;b \"c\"\nd"));
    QCOMPARE(z[1][9], QStringLiteral("stimmt!"));
    QCOMPARE(z[2][9], QStringLiteral("falsch!"));
    QCOMPARE(z[4][9], QString::fromUtf8("übersprungen"));
    // 12.25 + 1 = 13.25 seconds shown with one decimal and a comma.
    QCOMPARE(z[1][10], QStringLiteral("13,3"));
    QCOMPARE(z[4][7], QString());

    const QString datei = ordner->filePath(QStringLiteral("export.csv"));
    // Writing to a file gives exactly the bytes of csvText.
    QVERIFY(csvSchreiben(datei, {t}));
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), roh);
    // Writing fails when the folder does not exist.
    QVERIFY(!csvSchreiben(ordner->filePath(QStringLiteral("fehlt/export.csv")), {t}));
}

void TestHistorie::csvZahlen_data()
{
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("zelle");
    // Plain numbers as the answer reader takes them: no guard.
    QTest::newRow("-3") << "-3" << "-3";
    QTest::newRow("+2") << "+2" << "+2";
    QTest::newRow("Komma") << "-2,5" << "-2,5";
    QTest::newRow("Punkt") << "-0.75" << "-0.75";
    QTest::newRow("ohne Null") << "-,5" << "-,5";
    QTest::newRow("Exponent") << "-1e3" << "-1e3";
    QTest::newRow("Zahl ohne Zeichen") << "12" << "12";
    QTest::newRow("Gleichung") << "y=-3x" << "y=-3x";
    // Anything else that starts like a formula.
    QTest::newRow("Bruch") << "-5/2" << "'-5/2";
    QTest::newRow("Rechnung") << "-3+4" << "'-3+4";
    QTest::newRow("zwei Kommas") << "-3,5,1" << "'-3,5,1";
    QTest::newRow("nur Minus") << "-" << "'-";
    QTest::newRow("nur Plus") << "+" << "'+";
    QTest::newRow("Formel") << "=1+2" << "'=1+2";
    QTest::newRow("Minus mit Formel") << "-1+SUMME(A1:A9)" << "'-1+SUMME(A1:A9)";
    QTest::newRow("At") << "@SUMME(A1)" << "'@SUMME(A1)";
    QTest::newRow("Tab") << "\t3" << "'\t3";
    QTest::newRow("CR") << "\r3" << "'\r3";
    QTest::newRow("Text") << "-x" << "'-x";
}

void TestHistorie::csvZahlen()
{
    QFETCH(QString, antwort);
    QFETCH(QString, zelle);
    Testlauf t = testMit(1);
    t.uebungen[0].antwort = antwort.toStdString();
    // Three bytes skip the byte order mark; the answer cell is the eighth field of the only data
    // row.
    const QList<QStringList> z = csvLesen(QString::fromUtf8(csvText({t}).mid(3)));
    QCOMPARE(z.size(), 2);
    QCOMPARE(z[1][7], zelle);
}

void TestHistorie::anteile()
{
    // Run a has four type-8 exercises (right, wrong, skipped, right) and one wrong type 3; run b,
    // three days later, one right type 8.
    Testlauf a = testMit(0), b = testMit(0);
    b.beginn = a.beginn.addDays(3);
    for (Wertung w : {Wertung::Richtig, Wertung::Falsch, Wertung::Uebersprungen, Wertung::Richtig}) {
        Uebung u = beispiel(1, w);
        u.typ = 8;
        a.uebungen.push_back(u);
    }
    Uebung u = beispiel(1, Wertung::Falsch);
    u.typ = 3;
    a.uebungen.push_back(u);
    u.typ = 8;
    u.wertung = Wertung::Richtig;
    b.uebungen.push_back(u);
    const std::vector<Reihe> r = anteileJeTyp({a, b});
    // Two series, type 3 before type 8.
    QCOMPARE(r.size(), std::size_t(2));
    QCOMPARE(r[0].typ, 3);
    QCOMPARE(r[0].punkte.size(), std::size_t(1));
    // Type 3 appears only in run a, with nothing right.
    QCOMPARE(r[0].punkte[0].richtig, 0);
    QCOMPARE(r[1].typ, 8);
    QCOMPARE(r[1].punkte.size(), std::size_t(2));
    // A skipped exercise counts in anzahl, not in richtig: 2 right of 4.
    QCOMPARE(r[1].punkte[0].richtig, 2);
    QCOMPARE(r[1].punkte[0].anzahl, 4);
    // One point per run, the second at run b's start with its one right exercise.
    QCOMPARE(r[1].punkte[1].zeit, b.beginn);
    QCOMPARE(r[1].punkte[1].richtig, 1);
}

QTEST_MAIN(TestHistorie)
#include "test_verlauf_historie.moc"
