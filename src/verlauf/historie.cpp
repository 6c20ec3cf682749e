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

} // namespace

struct Historie::Anweisungen {
    explicit Anweisungen(const QSqlDatabase& db)
        : beginne(db), neuerTest(db), uebung(db), stand(db), dauer(db), ende(db), zurueck(db)
    {
        beginne.prepare(QStringLiteral("BEGIN IMMEDIATE"));
        neuerTest.prepare(QStringLiteral(
            "INSERT INTO test (beginn, dauer, testdauer, richtig, anzahl) VALUES (?, ?, ?, 0, 0)"));
        uebung.prepare(QStringLiteral(
            "INSERT INTO uebung (test, nummer, typ, xteilung, yteilung, zuege, frage, antwort,"
            " ergebnis, wertung, sekunden, punkte, bildbreite, bildhoehe, blattbreite, blatthoehe)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        stand.prepare(QStringLiteral(
            "UPDATE test SET dauer = ?, richtig = richtig + ?, anzahl = anzahl + 1 WHERE id = ?"));
        dauer.prepare(QStringLiteral("UPDATE test SET dauer = ? WHERE id = ?"));
        ende.prepare(QStringLiteral("COMMIT"));
        zurueck.prepare(QStringLiteral("ROLLBACK"));
    }
    QSqlQuery beginne, neuerTest, uebung, stand, dauer, ende, zurueck;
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

void Historie::schliesse()
{
    anw.reset();
    istOffen = false;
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
    if (!QDir().mkpath(QFileInfo(dateipfad).absolutePath()))
        return false;
    for (int versuch = 0; versuch < 2; ++versuch) {
        bool geoeffnet;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
            db.setDatabaseName(dateipfad);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(wartezeit));
            geoeffnet = db.open();
        }
        if (!geoeffnet) {
            schliesse();
            return false;
        }
        if (einrichten())
            return true;
        // Only a moved-aside file earns a second try, with a fresh one.
        if (istOffen || QFileInfo::exists(dateipfad))
            return false;
    }
    return false;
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
        beiseite(QString::fromUtf8("war beschädigt"));
        return false;
    case Befund::Fremd:
        schliesse();
        beiseite(QString::fromUtf8("gehörte nicht zu Linearo"));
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
    if (!gelesen)
        return defekt(q.lastError()) ? Befund::Defekt : Befund::Gesperrt;
    tabellen = q.value(0).toInt();
    q.finish();

    if (app != kennung && !(app == 0 && tabellen == 0))
        return Befund::Fremd;
    if (app == kennung && ver > version)
        return Befund::Neuer;

    // WAL lets a second window read and write beside this one. The log
    // reaches the disk after each commit from the thread in sichern().
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL"))
        || !q.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
        return Befund::Gesperrt;
    if (app == 0) {
        bool gut = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const char* s : schema)
            gut = gut && q.exec(QString::fromUtf8(s));
        gut = gut && q.exec(QStringLiteral("PRAGMA application_id = %1").arg(kennung))
            && q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version))
            && q.exec(QStringLiteral("COMMIT"));
        if (!gut) {
            q.exec(QStringLiteral("ROLLBACK"));
            return Befund::Gesperrt;
        }
    }
    anw = std::make_unique<Anweisungen>(db);
    return Befund::Bereit;
}

bool Historie::beiseite(const QString& grund)
{
    const QString ziel = dateipfad + QStringLiteral(".alt-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(dateipfad, ziel)) {
        if (melde)
            melde(QString::fromUtf8("Die Verlaufsdatei „%1“ %2 und lässt sich nicht beiseitelegen. "
                                    "Die Tests dieser Sitzung werden nicht gespeichert.")
                      .arg(QDir::toNativeSeparators(dateipfad), grund));
        return false;
    }
    // The journal files belong to the old file; they go with it.
    for (const QString& endung : {QStringLiteral("-wal"), QStringLiteral("-shm")})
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
    if (index >= t.uebungen.size() || !oeffne() || neuereVersion)
        return false;
    Anweisungen& a = *anw;
    const Uebung& u = t.uebungen[index];
    if (!a.beginne.exec())
        return false;
    const qint64 alteId = t.id;
    bool gut = true;
    if (t.id == 0) {
        a.neuerTest.bindValue(0, t.beginn.toUTC().toString(Qt::ISODateWithMs));
        a.neuerTest.bindValue(1, t.dauer);
        a.neuerTest.bindValue(2, t.testdauer);
        gut = a.neuerTest.exec();
        if (gut)
            t.id = a.neuerTest.lastInsertId().toLongLong();
    }
    if (gut) {
        const QVariant werte[] = {t.id, u.nummer, u.typ, u.xteilung, u.yteilung, zahlenText(u.zuege),
                                  qs(u.frage), qs(u.antwort), qs(u.ergebnis), int(u.wertung),
                                  u.sekunden, zahlenText(u.punkte), u.bildbreite, u.bildhoehe,
                                  u.blattbreite, u.blatthoehe};
        for (int i = 0; i < int(std::size(werte)); ++i)
            a.uebung.bindValue(i, werte[i]);
        gut = a.uebung.exec();
    }
    if (gut) {
        a.stand.bindValue(0, t.dauer);
        a.stand.bindValue(1, u.wertung == Wertung::Richtig ? 1 : 0);
        a.stand.bindValue(2, t.id);
        gut = a.stand.exec();
    }
    gut = gut && a.ende.exec();
    if (!gut) {
        a.zurueck.exec();
        t.id = alteId;
        return false;
    }
    sichern();
    return true;
}

bool Historie::dauerSchreiben(const Testlauf& t)
{
    if (t.id == 0 || !oeffne() || neuereVersion)
        return false;
    anw->dauer.bindValue(0, t.dauer);
    anw->dauer.bindValue(1, t.id);
    if (!anw->dauer.exec())
        return false;
    sichern();
    return true;
}

std::vector<Testlauf> Historie::alle()
{
    std::vector<Testlauf> tests;
    if (!oeffne())
        return tests;
    QSqlDatabase db = QSqlDatabase::database(verbindung, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, beginn, dauer, testdauer FROM test ORDER BY beginn, id")))
        return tests;
    while (q.next()) {
        Testlauf t;
        t.id = q.value(0).toLongLong();
        t.beginn = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs).toUTC();
        t.dauer = q.value(2).toDouble();
        t.testdauer = q.value(3).toInt();
        tests.push_back(std::move(t));
    }
    if (!q.exec(QStringLiteral(
            "SELECT test, nummer, typ, xteilung, yteilung, zuege, frage, antwort, ergebnis,"
            " wertung, sekunden, punkte, bildbreite, bildhoehe, blattbreite, blatthoehe"
            " FROM uebung ORDER BY test, nummer, id")))
        return tests;
    std::size_t i = 0;
    while (q.next()) {
        const qint64 test = q.value(0).toLongLong();
        // Both lists are sorted by test; find this one (tests sort by start, so search).
        if (i >= tests.size() || tests[i].id != test) {
            i = 0;
            while (i < tests.size() && tests[i].id != test)
                ++i;
            if (i == tests.size())
                continue;
        }
        Uebung u;
        u.nummer = q.value(1).toInt();
        u.typ = q.value(2).toInt();
        u.xteilung = q.value(3).toInt();
        u.yteilung = q.value(4).toInt();
        u.zuege = zahlenLesen(q.value(5).toString());
        u.frage = ss(q.value(6));
        u.antwort = ss(q.value(7));
        u.ergebnis = ss(q.value(8));
        u.wertung = Wertung(std::clamp(q.value(9).toInt(), 0, 2));
        u.sekunden = q.value(10).toDouble();
        u.punkte = zahlenLesen(q.value(11).toString());
        u.bildbreite = q.value(12).toInt();
        u.bildhoehe = q.value(13).toInt();
        u.blattbreite = q.value(14).toInt();
        u.blatthoehe = q.value(15).toInt();
        u.gespeichert = true;
        tests[i].uebungen.push_back(std::move(u));
    }
    return tests;
}
