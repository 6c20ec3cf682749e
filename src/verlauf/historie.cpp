#include "historie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <atomic>

#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// Never a null string: that would go in as NULL.
QString nichtNull(QString s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

QString qs(const std::string& s)
{
    return nichtNull(QString::fromUtf8(s.data(), qsizetype(s.size())));
}

std::string ss(const QVariant& v)
{
    return v.toString().toStdString();
}

// An empty text of a test without a code goes in as NULL, as before the columns existed.
QVariant oderNull(const std::string& s)
{
    return s.empty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(qs(s));
}

QString zahlenText(const std::vector<int>& z)
{
    QStringList l;
    l.reserve(qsizetype(z.size()));
    for (int v : z)
        l << QString::number(v);
    return nichtNull(l.join(QLatin1Char(' ')));
}

std::vector<int> zahlenLesen(const QString& s)
{
    std::vector<int> z;
    for (const QString& t : s.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        z.push_back(t.toInt());
    return z;
}

// SQLite's own codes for a file that is no database or a damaged one.
bool defekt(const QSqlError& e)
{
    const QString c = e.nativeErrorCode();
    return c == QLatin1String("26") || c == QLatin1String("11");
}

// Another connection holds the lock: waiting is all it takes. Any other
// failure (read-only, disk full, file gone) may need the file opened anew.
bool besetzt(const QSqlError& e)
{
    const QString c = e.nativeErrorCode();
    return c == QLatin1String("5") || c == QLatin1String("6");
}

const char* const schema[] = {
    "CREATE TABLE test ("
    " id INTEGER PRIMARY KEY,"
    " beginn TEXT NOT NULL,"        // ISO 8601, UTC
    " dauer REAL NOT NULL,"         // seconds
    " testdauer INTEGER NOT NULL,"  // chosen length, seconds
    " richtig INTEGER NOT NULL,"
    " anzahl INTEGER NOT NULL)",
    "CREATE TABLE uebung ("
    " id INTEGER PRIMARY KEY,"
    " test INTEGER NOT NULL REFERENCES test(id),"
    " nummer INTEGER NOT NULL,"
    " typ INTEGER NOT NULL,"
    " xteilung INTEGER NOT NULL,"
    " yteilung INTEGER NOT NULL,"
    " zuege TEXT NOT NULL,"
    " frage TEXT NOT NULL,"
    " antwort TEXT NOT NULL,"
    " ergebnis TEXT NOT NULL,"
    " wertung INTEGER NOT NULL,"
    " sekunden REAL NOT NULL,"
    " punkte TEXT NOT NULL,"
    " bildbreite INTEGER NOT NULL,"
    " bildhoehe INTEGER NOT NULL,"
    " blattbreite INTEGER NOT NULL,"
    " blatthoehe INTEGER NOT NULL)",
    "CREATE INDEX uebung_test ON uebung(test)",
};

// Step n brings a file of version n + 1 to version n + 2; each runs in a
// transaction of its own.
const std::vector<const char*> schritte[] = {
    // What the next capabilities record: a test's code, the student, the
    // practice flag, and the seed an exercise was drawn from.
    {"ALTER TABLE test ADD COLUMN code TEXT",
     "ALTER TABLE test ADD COLUMN schueler TEXT",
     "ALTER TABLE test ADD COLUMN klasse TEXT",
     "ALTER TABLE test ADD COLUMN ueben INTEGER",
     "ALTER TABLE uebung ADD COLUMN saat INTEGER"},
    // "Verlauf" reads one row per test: its counts per type ("typ richtig
    // anzahl ...") are kept beside the score, from the index at each write.
    {"DROP INDEX uebung_test",
     "CREATE INDEX uebung_test ON uebung(test, typ, wertung)",
     "CREATE INDEX test_beginn ON test(beginn)",
     "ALTER TABLE test ADD COLUMN typen TEXT",
     "UPDATE test SET typen = (SELECT group_concat(typ || ' ' || r || ' ' || n, ' ') FROM (SELECT typ,"
     " sum(wertung = 1) AS r, count(*) AS n FROM uebung WHERE test = test.id GROUP BY typ ORDER BY typ))"},
};
static_assert(std::size(schritte) == Historie::version - 1);

// The columns the file of a version must have for this code to use it.
QStringList spalten(const QString& tabelle, int ver)
{
    if (tabelle == QLatin1String("test")) {
        QStringList l{QStringLiteral("id"), QStringLiteral("beginn"), QStringLiteral("dauer"),
                      QStringLiteral("testdauer"), QStringLiteral("richtig"), QStringLiteral("anzahl")};
        if (ver >= 2)
            l << QStringLiteral("code") << QStringLiteral("schueler") << QStringLiteral("klasse")
              << QStringLiteral("ueben");
        if (ver >= 3)
            l << QStringLiteral("typen");
        return l;
    }
    QStringList l{QStringLiteral("id"), QStringLiteral("test"), QStringLiteral("nummer"),
                  QStringLiteral("typ"), QStringLiteral("xteilung"), QStringLiteral("yteilung"),
                  QStringLiteral("zuege"), QStringLiteral("frage"), QStringLiteral("antwort"),
                  QStringLiteral("ergebnis"), QStringLiteral("wertung"), QStringLiteral("sekunden"),
                  QStringLiteral("punkte"), QStringLiteral("bildbreite"), QStringLiteral("bildhoehe"),
                  QStringLiteral("blattbreite"), QStringLiteral("blatthoehe")};
    if (ver >= 2)
        l << QStringLiteral("saat");
    return l;
}

// Whether both tables are there with every column version ver has.
bool tabellenDa(QSqlQuery& q, int ver)
{
    for (const QString& tabelle : {QStringLiteral("test"), QStringLiteral("uebung")}) {
        if (!q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabelle)))
            return false;
        QStringList da;
        while (q.next())
            da << q.value(0).toString();
        for (const QString& s : spalten(tabelle, ver))
            if (!da.contains(s))
                return false;
    }
    q.finish();
    return true;
}

// %1 is the seed's column, or NULL in a file of version 1 read as it is.
const char* const spaltenUebung =
    "nummer, typ, xteilung, yteilung, zuege, frage, antwort, ergebnis,"
    " wertung, sekunden, punkte, bildbreite, bildhoehe, blattbreite, blatthoehe, %1";

// Reads the columns of spaltenUebung from `ab` on.
Uebung uebungAus(const QSqlQuery& q, int ab)
{
    Uebung u;
    u.nummer = q.value(ab).toInt();
    u.typ = q.value(ab + 1).toInt();
    u.xteilung = q.value(ab + 2).toInt();
    u.yteilung = q.value(ab + 3).toInt();
    u.zuege = zahlenLesen(q.value(ab + 4).toString());
    u.frage = ss(q.value(ab + 5));
    u.antwort = ss(q.value(ab + 6));
    u.ergebnis = ss(q.value(ab + 7));
    u.wertung = Wertung(std::clamp(q.value(ab + 8).toInt(), 0, 2));
    u.sekunden = q.value(ab + 9).toDouble();
    u.punkte = zahlenLesen(q.value(ab + 10).toString());
    u.bildbreite = q.value(ab + 11).toInt();
    u.bildhoehe = q.value(ab + 12).toInt();
    u.blattbreite = q.value(ab + 13).toInt();
    u.blatthoehe = q.value(ab + 14).toInt();
    // SQLite's integers are signed: the seed's 64 bits go in and out unchanged.
    if (const QVariant saat = q.value(ab + 15); !saat.isNull())
        u.saat = std::uint64_t(saat.toLongLong());
    u.gespeichert = true;
    return u;
}

} // namespace

struct Historie::Anweisungen {
    explicit Anweisungen(const QSqlDatabase& db)
        : beginne(db), neuerTest(db), uebung(db), stand(db), dauer(db), ende(db), zurueck(db), suche(db), da(db)
    {
        suche.prepare(QStringLiteral("SELECT id FROM test WHERE beginn = ? ORDER BY id LIMIT 1"));
        da.prepare(QStringLiteral("SELECT 1 FROM uebung WHERE test = ? AND nummer = ? LIMIT 1"));
        beginne.prepare(QStringLiteral("BEGIN IMMEDIATE"));
        neuerTest.prepare(QStringLiteral(
            "INSERT INTO test (beginn, dauer, testdauer, richtig, anzahl, ueben, code, schueler, klasse)"
            " VALUES (?, ?, ?, 0, 0, ?, ?, ?, ?)"));
        uebung.prepare(QStringLiteral(
            "INSERT INTO uebung (test, nummer, typ, xteilung, yteilung, zuege, frage, antwort,"
            " ergebnis, wertung, sekunden, punkte, bildbreite, bildhoehe, blattbreite, blatthoehe, saat)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        stand.prepare(QStringLiteral(
            "UPDATE test SET dauer = ?, richtig = richtig + ?, anzahl = anzahl + 1, typen ="
            " (SELECT group_concat(typ || ' ' || r || ' ' || n, ' ') FROM (SELECT typ,"
            " sum(wertung = 1) AS r, count(*) AS n FROM uebung WHERE test = ? GROUP BY typ ORDER BY typ))"
            " WHERE id = ?"));
        dauer.prepare(QStringLiteral("UPDATE test SET dauer = ? WHERE id = ?"));
        ende.prepare(QStringLiteral("COMMIT"));
        zurueck.prepare(QStringLiteral("ROLLBACK"));
    }
    QSqlQuery beginne, neuerTest, uebung, stand, dauer, ende, zurueck, suche, da;
};

Historie::Historie(QString pfad, int wartezeitMs) : dateipfad(std::move(pfad)), wartezeit(wartezeitMs)
{
    static std::atomic<int> zaehler{0};
    verbindung = QStringLiteral("linearo-verlauf-%1").arg(++zaehler);
}

Historie::~Historie()
{
    schliesse();
    if (sicherer.joinable()) {
        {
            std::lock_guard<std::mutex> l(sperre);
            ende = true;
        }
        wecker.notify_one();
        sicherer.join();
    }
}

void Historie::sichern()
{
    if (!sicherer.joinable())
        sicherer = std::thread([this] { sichernLauf(); });
    {
        std::lock_guard<std::mutex> l(sperre);
        zuSichern = true;
    }
    wecker.notify_one();
}

void Historie::sichernLauf()
{
    const QByteArray wal = QFile::encodeName(dateipfad + QStringLiteral("-wal"));
    std::unique_lock<std::mutex> l(sperre);
    for (;;) {
        wecker.wait(l, [this] { return zuSichern || ende; });
        if (!zuSichern)
            return;
        zuSichern = false;
        l.unlock();
        // fsync flushes the file's data whichever descriptor wrote it.
        const int fd = ::open(wal.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        l.lock();
    }
}

QString Historie::standardPfad()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("verlauf.sqlite"));
}

std::optional<unsigned long> Historie::dateisystemVon(const QString& ordner)
{
    struct statfs st;
    if (::statfs(QFile::encodeName(ordner).constData(), &st) != 0)
        return std::nullopt;
    return static_cast<unsigned long>(st.f_type);
}

bool Historie::netzwerk(unsigned long art)
{
    static const unsigned long arten[] = {
        0x6969,      // NFS
        0x517B,      // SMB
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB2
        0x65735546,  // FUSE (sshfs, and what a desktop mounts from a server)
        0x564C,      // NCP
        0x5346414F,  // AFS
        0x6B414653,  // kAFS
        0x73757245,  // Coda
        0x00C36400,  // Ceph
        0x01021997,  // 9P
        0x7461636F,  // OCFS2
        0x01161970,  // GFS2
    };
    return std::find(std::begin(arten), std::end(arten), art) != std::end(arten);
}

QString Historie::journalFuer(std::optional<unsigned long> art)
{
    return art && netzwerk(*art) ? QStringLiteral("DELETE") : QStringLiteral("WAL");
}

void Historie::schliesse()
{
    anw.reset();
    istOffen = false;
    journalmodus.clear();
    if (QSqlDatabase::contains(verbindung)) {
        QSqlDatabase::database(verbindung, false).close();
        QSqlDatabase::removeDatabase(verbindung);
    }
}

bool Historie::oeffne()
{
    if (istOffen)
        return true;
    // Qt's SQLite driver is a plugin of its own, which a lab image may lack.
    // Then nothing can ever be written: like a newer file, the history is
    // left alone for this session, and the reason is said once, plainly.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        istOffen = neuereVersion = true;
        if (melde)
            melde(QString::fromUtf8(
                "Linearo kann keine Tests speichern: Der SQLite-Treiber von Qt fehlt auf diesem "
                "Rechner (Debian-Paket „libqt6sql6-sqlite“). Du kannst üben, aber die Tests "
                "dieser Sitzung werden nicht gespeichert."));
        return true;
    }
    if (!nurLeser && !QDir().mkpath(QFileInfo(dateipfad).absolutePath()))
        return false;
    for (int versuch = 0; versuch < 2; ++versuch) {
        // SQLite would delete a log beside a file it cannot read; a file
        // that is plainly no database goes aside before SQLite sees it.
        if (kopfFremd()) {
            if (nurLeser || !beiseite(QString::fromUtf8("war beschädigt oder keine Datenbank")))
                return false;
            continue;
        }
        bool geoeffnet;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
            db.setDatabaseName(dateipfad);
            QString optionen = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(wartezeit);
            if (!zusatzoptionen.isEmpty())
                optionen += QLatin1Char(';') + zusatzoptionen;
            db.setConnectOptions(optionen);
            geoeffnet = db.open();
        }
        if (!geoeffnet) {
            schliesse();
            return false;
        }
        if (einrichten())
            return true;
        // Only a moved-aside file earns a second try, with a fresh one.
        if (istOffen || nurLeser || QFileInfo::exists(dateipfad))
            return false;
    }
    return false;
}

bool Historie::kopfFremd() const
{
    QFile f(dateipfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kopf = f.read(16);
    return !kopf.isEmpty() && kopf != QByteArray("SQLite format 3", 16);
}

// Checks the file and makes the tables of a new one. Returns false while it
// cannot be used; a file that is not ours has then been moved aside.
bool Historie::einrichten()
{
    const Befund b = pruefen();
    switch (b) {
    case Befund::Bereit:
        istOffen = true;
        return true;
    case Befund::Neuer:
        neuereVersion = true;
        istOffen = true;
        if (melde)
            melde(QString::fromUtf8(
                "Der Verlauf in „%1“ stammt von einer neueren Linearo-Version. Er wird nur "
                "gelesen und nicht verändert; die Tests dieser Sitzung werden nicht darin "
                "gespeichert.")
                      .arg(QDir::toNativeSeparators(dateipfad)));
        return true;
    case Befund::Gesperrt:
        schliesse();
        return false;
    case Befund::Defekt:
        schliesse();
        if (!nurLeser)
            beiseite(QString::fromUtf8("war beschädigt"));
        return false;
    case Befund::Fremd:
        schliesse();
        if (!nurLeser)
            beiseite(QString::fromUtf8("gehörte nicht zu Linearo"));
        return false;
    case Befund::Unbrauchbar:
        schliesse();
        if (!nurLeser)
            beiseite(QString::fromUtf8("hatte nicht die Tabellen eines Verlaufs"));
        return false;
    }
    return false;
}

// Every query handle is gone when this returns, so the caller may close.
Historie::Befund Historie::pruefen()
{
    QSqlDatabase db = QSqlDatabase::database(verbindung, false);
    QSqlQuery q(db);
    int app = 0, ver = 0, tabellen = 0;
    bool gelesen = q.exec(QStringLiteral("PRAGMA application_id")) && q.next();
    if (gelesen) {
        app = q.value(0).toInt();
        gelesen = q.exec(QStringLiteral("PRAGMA user_version")) && q.next();
    }
    if (gelesen) {
        ver = q.value(0).toInt();
        gelesen = q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next();
    }
    if (!gelesen) {
        warBesetzt = ::besetzt(q.lastError());
        return defekt(q.lastError()) ? Befund::Defekt : Befund::Gesperrt;
    }
    tabellen = q.value(0).toInt();
    // SQLite keeps up to 2 MiB of pages per connection, filled as the file
    // grows; writing at the end and reading one row per test need far less,
    // and so memory stays the same for a long history.
    q.exec(QStringLiteral("PRAGMA cache_size = -256"));
    q.finish();

    if (app != kennung && !(app == 0 && tabellen == 0))
        return Befund::Fremd;
    if (app == kennung && ver > version)
        return Befund::Neuer;
    // The id alone is not enough: a file may carry it without the tables.
    if (app == kennung && (ver < 1 || !tabellenDa(q, ver)))
        return defekt(q.lastError()) ? Befund::Defekt : Befund::Unbrauchbar;
    if (nurLeser) {
        if (app != kennung)
            return Befund::Gesperrt;
        journalmodus = ver >= 1 && q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next()
            ? q.value(0).toString() : QString();
        q.finish();
        anw = std::make_unique<Anweisungen>(db);
        return Befund::Bereit;
    }

    // WAL lets a second window read and write beside this one. The log
    // reaches the disk after each commit from the thread in sichern().
    const QString modus = journalFuer(dateisystem ? dateisystem(QFileInfo(dateipfad).absolutePath())
                                                  : std::nullopt);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = %1").arg(modus)) || !q.next())
        return Befund::Gesperrt;
    journalmodus = q.value(0).toString();
    if (!q.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
        return Befund::Gesperrt;
    // SQLite opens a file it may not write read-only without saying so (the
    // logs of a crashed run beside a read-only file): writing the header
    // tells, and the file then counts as not open, so a later try opens it
    // anew for writing.
    bool gut = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!gut)
        return Befund::Gesperrt;
    gut = q.exec(QStringLiteral("PRAGMA application_id = %1").arg(kennung));
    if (gut && app == 0) {
        for (const char* s : schema)
            gut = gut && q.exec(QString::fromUtf8(s));
        gut = gut && q.exec(QStringLiteral("PRAGMA user_version = 1"));
        ver = 1;
    }
    gut = gut && q.exec(QStringLiteral("COMMIT"));
    if (!gut) {
        q.exec(QStringLiteral("ROLLBACK"));
        return Befund::Gesperrt;
    }
    if (!migrieren(q, ver))
        return Befund::Gesperrt;
    q.finish();
    anw = std::make_unique<Anweisungen>(db);
    return Befund::Bereit;
}

// A step that fails leaves the file at the version before it, whole; the
// next opening goes on from there.
bool Historie::migrieren(QSqlQuery& q, int von)
{
    for (int v = von; v < version; ++v) {
        bool gut = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        // Another window may have taken this step meanwhile.
        gut = gut && q.exec(QStringLiteral("PRAGMA user_version")) && q.next();
        if (gut && q.value(0).toInt() > v) {
            q.exec(QStringLiteral("COMMIT"));
            continue;
        }
        for (const char* s : schritte[v - 1])
            gut = gut && q.exec(QString::fromUtf8(s));
        gut = gut && q.exec(QStringLiteral("PRAGMA user_version = %1").arg(v + 1))
            && q.exec(QStringLiteral("COMMIT"));
        if (!gut) {
            q.exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

bool Historie::beiseite(const QString& grund)
{
    // Two in one second (or a name left from before) must not meet.
    const QString stamm = dateipfad + QStringLiteral(".alt-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ziel = stamm;
    auto belegt = [](const QString& z) {
        return QFileInfo::exists(z) || QFileInfo::exists(z + QStringLiteral("-wal"))
            || QFileInfo::exists(z + QStringLiteral("-shm"));
    };
    for (int n = 2; belegt(ziel) && n < 1000; ++n)
        ziel = stamm + QStringLiteral("-%1").arg(n);
    if (belegt(ziel) || !QFile::rename(dateipfad, ziel)) {
        if (melde)
            melde(QString::fromUtf8("Die Verlaufsdatei „%1“ %2 und lässt sich nicht beiseitelegen. "
                                    "Die Tests dieser Sitzung werden nicht gespeichert.")
                      .arg(QDir::toNativeSeparators(dateipfad), grund));
        return false;
    }
    // The journal files belong to the old file; they go with it.
    for (const QString& endung : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (QFileInfo::exists(dateipfad + endung))
            QFile::rename(dateipfad + endung, ziel + endung);
    if (melde)
        melde(QString::fromUtf8("Die Verlaufsdatei %1. Sie wurde nach „%2“ verschoben; ein neuer "
                                "Verlauf wurde begonnen.")
                  .arg(grund, QDir::toNativeSeparators(ziel)));
    return true;
}

bool Historie::schreibe(Testlauf& t, std::size_t index)
{
    return index < t.uebungen.size() && schreibe(t, t.uebungen[index]);
}

bool Historie::schreibe(Testlauf& t, const Uebung& u, bool nurNeu)
{
    if (nurLeser || !oeffne() || neuereVersion)
        return false;
    Anweisungen& a = *anw;
    const qint64 alteId = t.id;
    bool gut = a.beginne.exec();
    QSqlError fehler = a.beginne.lastError();
    const QString beginn = t.beginn.toUTC().toString(Qt::ISODateWithMs);
    if (gut && nurNeu && t.id == 0) {
        a.suche.bindValue(0, beginn);
        gut = a.suche.exec();
        fehler = a.suche.lastError();
        if (gut && a.suche.next())
            t.id = a.suche.value(0).toLongLong();
        a.suche.finish();
    }
    if (gut && nurNeu && t.id != 0) {
        a.da.bindValue(0, t.id);
        a.da.bindValue(1, u.nummer);
        gut = a.da.exec();
        fehler = a.da.lastError();
        const bool schonDa = gut && a.da.next();
        a.da.finish();
        if (schonDa) {
            gut = a.ende.exec();
            if (!gut)
                a.zurueck.exec();
            return gut;
        }
    }
    if (gut && t.id == 0) {
        a.neuerTest.bindValue(0, beginn);
        a.neuerTest.bindValue(1, t.dauer);
        a.neuerTest.bindValue(2, t.testdauer);
        a.neuerTest.bindValue(3, t.ueben ? 1 : 0);
        a.neuerTest.bindValue(4, oderNull(t.code));
        a.neuerTest.bindValue(5, oderNull(t.schueler));
        a.neuerTest.bindValue(6, oderNull(t.klasse));
        gut = a.neuerTest.exec();
        fehler = a.neuerTest.lastError();
        if (gut)
            t.id = a.neuerTest.lastInsertId().toLongLong();
    }
    if (gut) {
        const QVariant werte[] = {t.id, u.nummer, u.typ, u.xteilung, u.yteilung, zahlenText(u.zuege),
                                  qs(u.frage), qs(u.antwort), qs(u.ergebnis), int(u.wertung),
                                  u.sekunden, zahlenText(u.punkte), u.bildbreite, u.bildhoehe,
                                  u.blattbreite, u.blatthoehe,
                                  u.saat ? QVariant(qint64(*u.saat)) : QVariant(QMetaType(QMetaType::LongLong))};
        for (int i = 0; i < int(std::size(werte)); ++i)
            a.uebung.bindValue(i, werte[i]);
        gut = a.uebung.exec();
        fehler = a.uebung.lastError();
    }
    if (gut) {
        a.stand.bindValue(0, t.dauer);
        a.stand.bindValue(1, u.wertung == Wertung::Richtig ? 1 : 0);
        a.stand.bindValue(2, t.id);
        a.stand.bindValue(3, t.id);
        gut = a.stand.exec();
        fehler = a.stand.lastError();
    }
    if (gut) {
        gut = a.ende.exec();
        fehler = a.ende.lastError();
    }
    if (!gut) {
        a.zurueck.exec();
        t.id = alteId;
        if (!::besetzt(fehler))
            schliesse();
        return false;
    }
    sichern();
    return true;
}

bool Historie::dauerSchreiben(const Testlauf& t)
{
    if (t.id == 0 || nurLeser || !oeffne() || neuereVersion)
        return false;
    anw->dauer.bindValue(0, t.dauer);
    anw->dauer.bindValue(1, t.id);
    if (!anw->dauer.exec()) {
        if (!::besetzt(anw->dauer.lastError()))
            schliesse();
        return false;
    }
    sichern();
    return true;
}

std::vector<Testlauf> Historie::alle()
{
    std::vector<Testlauf> tests = uebersicht();
    if (tests.empty())
        return tests;
    QSqlQuery q(QSqlDatabase::database(verbindung, false));
    q.setForwardOnly(true);
    const auto abfrage = [](const char* saat) {
        return QStringLiteral("SELECT test, %1 FROM uebung ORDER BY test, nummer, id")
            .arg(QString::fromLatin1(spaltenUebung).arg(QLatin1String(saat)));
    };
    if (!q.exec(abfrage("saat")) && !q.exec(abfrage("NULL")))
        return tests;
    std::vector<Testlauf*> nachId;
    for (Testlauf& t : tests)
        nachId.push_back(&t);
    std::sort(nachId.begin(), nachId.end(), [](const Testlauf* a, const Testlauf* b) { return a->id < b->id; });
    while (q.next()) {
        const qint64 test = q.value(0).toLongLong();
        auto it = std::lower_bound(nachId.begin(), nachId.end(), test,
                                   [](const Testlauf* a, qint64 id) { return a->id < id; });
        if (it != nachId.end() && (*it)->id == test)
            (*it)->uebungen.push_back(uebungAus(q, 1));
    }
    for (Testlauf& t : tests)
        t.uebersicht = false;
    return tests;
}

std::vector<Testlauf> Historie::uebersicht()
{
    std::vector<Testlauf> tests;
    warBesetzt = false;
    if (!oeffne())
        return tests;
    QSqlQuery q(QSqlDatabase::database(verbindung, false));
    q.setForwardOnly(true);
    // A file of version 1 or 2 (read while it cannot be brought up) counts
    // per type from its exercises, slowly.
    if (!q.exec(QStringLiteral("SELECT id, beginn, dauer, testdauer, richtig, anzahl, typen, ueben, code,"
                               " schueler, klasse FROM test ORDER BY beginn, id"))
        && !q.exec(QStringLiteral("SELECT id, beginn, dauer, testdauer, richtig, anzahl,"
                                  " (SELECT group_concat(typ || ' ' || r || ' ' || n, ' ') FROM (SELECT typ,"
                                  " sum(wertung = 1) AS r, count(*) AS n FROM uebung WHERE test = test.id"
                                  " GROUP BY typ ORDER BY typ)), NULL, NULL, NULL FROM test ORDER BY beginn, id"))) {
        warBesetzt = ::besetzt(q.lastError());
        return tests;
    }
    tests.reserve(std::size_t(std::max(0, q.size())));
    while (q.next()) {
        Testlauf t;
        t.id = q.value(0).toLongLong();
        t.beginn = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs).toUTC();
        t.dauer = q.value(2).toDouble();
        t.testdauer = q.value(3).toInt();
        t.richtigGezaehlt = q.value(4).toInt();
        t.gezaehlt = q.value(5).toInt();
        t.code = ss(q.value(8));
        t.schueler = ss(q.value(9));
        t.klasse = ss(q.value(10));
        t.uebersicht = true;
        t.ueben = q.value(7).toInt() != 0;   // no such column in a file of version 1 or 2
        const std::vector<int> z = zahlenLesen(q.value(6).toString());
        for (std::size_t k = 0; k + 2 < z.size(); k += 3)
            t.jeTyp.push_back(Typstand{z[k], z[k + 1], z[k + 2]});
        std::sort(t.jeTyp.begin(), t.jeTyp.end(), [](const Typstand& a, const Typstand& b) { return a.typ < b.typ; });
        tests.push_back(std::move(t));
    }
    return tests;
}

bool Historie::uebungenLaden(Testlauf& t)
{
    warBesetzt = false;
    if (t.id == 0 || !oeffne())
        return false;
    QSqlQuery q(QSqlDatabase::database(verbindung, false));
    q.setForwardOnly(true);
    bool gut = false;
    for (const char* saat : {"saat", "NULL"}) {
        gut = q.prepare(QStringLiteral("SELECT %1 FROM uebung WHERE test = ? ORDER BY nummer, id")
                            .arg(QString::fromLatin1(spaltenUebung).arg(QLatin1String(saat))));
        if (gut) {
            q.addBindValue(t.id);
            gut = q.exec();
        }
        // Locked: the older columns would be locked as well.
        if (gut || ::besetzt(q.lastError()))
            break;
    }
    if (!gut) {
        warBesetzt = ::besetzt(q.lastError());
        return false;
    }
    std::vector<Uebung> u;
    while (q.next())
        u.push_back(uebungAus(q, 0));
    t.uebungen = std::move(u);
    t.uebersicht = false;
    return true;
}
