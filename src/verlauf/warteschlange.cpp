/*
 * Keeps exercises that could not go into the history in a JSON spool file, so that they can be
 * written there later. ablegen merges the new tests into the file beside the history, or else into
 * a per-user file in the temporary folder. lesen gathers both files with their raw bytes, and
 * erledigt removes a file only if it still holds those bytes. Every access first tries a lock file
 * named after the spool, and a spool that does not parse is renamed aside rather than deleted.
 */
#include "warteschlange.h"

#include "sicherdatei.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <algorithm>
#include <cmath>
#include <map>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Written as the file's "art" and checked on reading together with formatversion, so any other
// JSON is rejected as not a spool.
const QString art = QStringLiteral("linearo-warteschlange");
constexpr int formatversion = 1;

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

QJsonArray zahlen(const std::vector<int>& z)
{
    QJsonArray a;
    for (int v : z)
        a.append(v);
    return a;
}

QJsonObject uebungJson(const Uebung& u)
{
    // Every field of Uebung except the memory-only gespeichert goes in, under the same names
    // Leser::uebung reads back.
    QJsonObject o{{QStringLiteral("nummer"), u.nummer},
                  {QStringLiteral("typ"), u.typ},
                  {QStringLiteral("xteilung"), u.xteilung},
                  {QStringLiteral("yteilung"), u.yteilung},
                  {QStringLiteral("zuege"), zahlen(u.zuege)},
                  {QStringLiteral("frage"), qs(u.frage)},
                  {QStringLiteral("antwort"), qs(u.antwort)},
                  {QStringLiteral("ergebnis"), qs(u.ergebnis)},
                  {QStringLiteral("wertung"), int(u.wertung)},
                  {QStringLiteral("sekunden"), u.sekunden},
                  {QStringLiteral("punkte"), zahlen(u.punkte)},
                  {QStringLiteral("bildbreite"), u.bildbreite},
                  {QStringLiteral("bildhoehe"), u.bildhoehe},
                  {QStringLiteral("blattbreite"), u.blattbreite},
                  {QStringLiteral("blatthoehe"), u.blatthoehe}};
    // 64 bits do not fit a JSON number (a double) exactly.
    if (u.saat)
        o.insert(QStringLiteral("saat"), QString::number(*u.saat));
    return o;
}

// Reading: every field must be there with its kind, or the file is not sound.
struct Leser {
    // gut only ever goes from true to false, so one Leser reads a whole file and a single bad
    // field anywhere makes ausJson reject all of it.
    bool gut = true;

    QJsonValue feld(const QJsonObject& o, const char* name)
    {
        const QJsonValue v = o.value(QLatin1String(name));
        // A missing field fails here; a field that is present but of the wrong kind is left to the
        // typed readers below.
        if (v.isUndefined())
            gut = false;
        return v;
    }
    int ganz(const QJsonObject& o, const char* name, int min, int max)
    {
        const QJsonValue v = feld(o, name);
        // NaN as the default makes a non-number fail every comparison below; for example 2.5 fails
        // the floor test, and 0 fails a minimum of 1.
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || d != std::floor(d) || d < min || d > max) {
            gut = false;
            return 0;
        }
        return int(d);
    }
    double zahl(const QJsonObject& o, const char* name)
    {
        const QJsonValue v = feld(o, name);
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            gut = false;
        return v.toDouble();
    }
    std::string text(const QJsonObject& o, const char* name)
    {
        const QJsonValue v = feld(o, name);
        if (!v.isString())
            gut = false;
        return v.toString().toStdString();
    }
    bool wahr(const QJsonObject& o, const char* name)
    {
        const QJsonValue v = feld(o, name);
        if (!v.isBool())
            gut = false;
        return v.toBool();
    }
    std::vector<int> zahlen(const QJsonObject& o, const char* name)
    {
        const QJsonValue v = feld(o, name);
        std::vector<int> z;
        if (!v.isArray()) {
            gut = false;
            return z;
        }
        for (const QJsonValue& e : v.toArray()) {
            const double d = e.toDouble(std::nan(""));
            // Each element must be a whole number within plus or minus 10^9, so the cast to int
            // cannot overflow; one bad element fails the field and empties it.
            if (!e.isDouble() || d != std::floor(d) || std::abs(d) > 1e9) {
                gut = false;
                return {};
            }
            z.push_back(int(d));
        }
        return z;
    }

    Uebung uebung(const QJsonObject& o)
    {
        Uebung u;
        // These ranges bound what a sound file may hold, for example typ 1 to 10 and wertung 0 to
        // 2; a failed ganz returns 0, so the cast to Wertung below always names an enumerator.
        u.nummer = ganz(o, "nummer", 1, 1'000'000);
        u.typ = ganz(o, "typ", 1, 10);
        u.xteilung = ganz(o, "xteilung", 1, 1000);
        u.yteilung = ganz(o, "yteilung", 1, 1000);
        u.zuege = zahlen(o, "zuege");
        u.frage = text(o, "frage");
        u.antwort = text(o, "antwort");
        u.ergebnis = text(o, "ergebnis");
        u.wertung = Wertung(ganz(o, "wertung", 0, 2));
        u.sekunden = zahl(o, "sekunden");
        u.punkte = zahlen(o, "punkte");
        u.bildbreite = ganz(o, "bildbreite", 0, 100'000);
        u.bildhoehe = ganz(o, "bildhoehe", 0, 100'000);
        u.blattbreite = ganz(o, "blattbreite", 0, 100'000);
        u.blatthoehe = ganz(o, "blatthoehe", 0, 100'000);
        // saat is optional and stored as decimal text; a string that is not a number fails the
        // file, while an absent key leaves the seed unset.
        if (o.contains(QLatin1String("saat"))) {
            bool ok = false;
            u.saat = o.value(QLatin1String("saat")).toString().toULongLong(&ok);
            gut = gut && ok;
        }
        return u;
    }
};

// This user's own regular file, read without following a link: another user
// may put anything under a name in the temporary folder. nullopt if there is
// no such file (or it is someone else's).
std::optional<QByteArray> eigeneLesen(const QString& pfad)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO put under this name, which S_ISREG then
    // refuses; O_NOFOLLOW makes a symbolic link fail instead of being read.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    // Checked on the open descriptor rather than the name, so the file tested is the very file
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return std::nullopt;
    }
    QFile f;
    // With AutoCloseHandle f owns fd from here and closes it on every return below.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    const QByteArray inhalt = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return inhalt;
}

// Renamed, never deleted: what it holds may still be saved by hand.
void beiseite(const QString& pfad, const std::function<void(const QString&)>& melde)
{
    // The copy is named with the local time as yyyyMMdd-HHmmss; if that is taken, "-2", "-3" and
    // so on up to "-999" are tried.
    const QString stamm = pfad + QStringLiteral(".defekt-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ziel = stamm;
    for (int n = 2; QFileInfo::exists(ziel) && n < 1000; ++n)
        ziel = stamm + QStringLiteral("-%1").arg(n);
    // When every name is taken the rename is not tried, and the report says the file could not be
    // set aside.
    const bool verschoben = !QFileInfo::exists(ziel) && QFile::rename(pfad, ziel);
    if (!melde)
        return;
    if (verschoben)
        melde(QString::fromUtf8("Die Warteschlange des Verlaufs „%1“ war beschädigt; die Übungen darin "
                                "konnten nicht in den Verlauf übernommen werden. Sie wurde nach „%2“ "
                                "verschoben.")
                  .arg(QDir::toNativeSeparators(pfad), QDir::toNativeSeparators(ziel)));
    else
        melde(QString::fromUtf8("Die Warteschlange des Verlaufs „%1“ ist beschädigt und lässt sich nicht "
                                "beiseitelegen; die Übungen darin konnten nicht in den Verlauf übernommen "
                                "werden.")
                  .arg(QDir::toNativeSeparators(pfad)));
}

} // namespace

namespace warteschlange {

// historie names the history the spool belongs to; ausJson hands it back, and the file in the
// shared temporary folder is then used only for that history. The start is stored in UTC with
// milliseconds, and vereinen matches tests by it.
QByteArray alsJson(const std::vector<Testlauf>& tests, const QString& historie)
{
    QJsonArray liste;
    for (const Testlauf& t : tests) {
        QJsonArray uebungen;
        for (const Uebung& u : t.uebungen)
            uebungen.append(uebungJson(u));
        liste.append(QJsonObject{{QStringLiteral("beginn"), t.beginn.toUTC().toString(Qt::ISODateWithMs)},
                                 {QStringLiteral("dauer"), t.dauer},
                                 {QStringLiteral("testdauer"), t.testdauer},
                                 {QStringLiteral("ueben"), t.ueben},
                                 {QStringLiteral("code"), qs(t.code)},
                                 {QStringLiteral("schueler"), qs(t.schueler)},
                                 {QStringLiteral("klasse"), qs(t.klasse)},
                                 {QStringLiteral("uebungen"), uebungen}});
    }
    const QJsonObject wurzel{{QStringLiteral("art"), art},
                             {QStringLiteral("version"), formatversion},
                             {QStringLiteral("historie"), historie},
                             {QStringLiteral("tests"), liste}};
    return QJsonDocument(wurzel).toJson(QJsonDocument::Indented);
}

// Returns nullopt on any flaw, from broken JSON to one bad field of one exercise, and never a
// partial list. historie is set as soon as the header passes, even when a test fails later.
std::optional<std::vector<Testlauf>> ausJson(const QByteArray& inhalt, QString* historie)
{
    QJsonParseError fehler;
    const QJsonDocument d = QJsonDocument::fromJson(inhalt, &fehler);
    if (fehler.error != QJsonParseError::NoError || !d.isObject())
        return std::nullopt;
    const QJsonObject w = d.object();
    if (w.value(QLatin1String("art")).toString() != art
        || w.value(QLatin1String("version")).toInt(-1) != formatversion
        || !w.value(QLatin1String("tests")).isArray() || !w.value(QLatin1String("historie")).isString())
        return std::nullopt;
    if (historie)
        *historie = w.value(QLatin1String("historie")).toString();
    Leser l;
    std::vector<Testlauf> tests;
    for (const QJsonValue& tv : w.value(QLatin1String("tests")).toArray()) {
        if (!tv.isObject())
            return std::nullopt;
        const QJsonObject o = tv.toObject();
        Testlauf t;
        // A missing or malformed beginn gives an invalid date, which is rejected below together
        // with the other fields.
        t.beginn = QDateTime::fromString(QString::fromStdString(l.text(o, "beginn")), Qt::ISODateWithMs).toUTC();
        t.dauer = l.zahl(o, "dauer");
        t.testdauer = l.ganz(o, "testdauer", 0, 1'000'000);
        t.ueben = l.wahr(o, "ueben");
        t.code = l.text(o, "code");
        t.schueler = l.text(o, "schueler");
        t.klasse = l.text(o, "klasse");
        const QJsonValue uv = l.feld(o, "uebungen");
        if (!l.gut || !t.beginn.isValid() || !uv.isArray())
            return std::nullopt;
        for (const QJsonValue& e : uv.toArray()) {
            if (!e.isObject())
                return std::nullopt;
            t.uebungen.push_back(l.uebung(e.toObject()));
        }
        if (!l.gut)
            return std::nullopt;
        tests.push_back(std::move(t));
    }
    return tests;
}

// Merges b into a: tests with the same start are one test, whose exercises are joined by number,
// and a's copy wins for a number in both. Example: a holds exercises 1 and 2 of a test and b holds
// 2 and 3 of it; the result has a's 1 and 2 and b's 3.
std::vector<Testlauf> vereinen(std::vector<Testlauf> a, const std::vector<Testlauf>& b)
{
    for (const Testlauf& t : b) {
        auto gleich = std::find_if(a.begin(), a.end(), [&](const Testlauf& x) { return x.beginn == t.beginn; });
        if (gleich == a.end()) {
            a.push_back(t);
            continue;
        }
        // The later record knows the longer duration.
        gleich->dauer = std::max(gleich->dauer, t.dauer);
        for (const Uebung& u : t.uebungen)
            if (std::none_of(gleich->uebungen.begin(), gleich->uebungen.end(),
                             [&](const Uebung& x) { return x.nummer == u.nummer; }))
                gleich->uebungen.push_back(u);
        // Sorting by number afterwards keeps the order the exercises were counted in, whatever
        // order the two lists gave.
        std::stable_sort(gleich->uebungen.begin(), gleich->uebungen.end(),
                         [](const Uebung& x, const Uebung& y) { return x.nummer < y.nummer; });
    }
    // The merged list is sorted by start, so tests of b that are new do not stay at the end.
    std::stable_sort(a.begin(), a.end(), [](const Testlauf& x, const Testlauf& y) { return x.beginn < y.beginn; });
    return a;
}

} // namespace warteschlange

Warteschlange::Warteschlange(QString historienpfad) : historie(std::move(historienpfad)) {}

QString Warteschlange::nebenpfad() const
{
    return historie + QStringLiteral(".warteschlange");
}

// The user id in the name keeps users who share the temporary folder apart; eigeneLesen still
// refuses a file of another owner.
QString Warteschlange::ersatzpfad()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("linearo-%1-verlauf.warteschlange").arg(::getuid()));
}

// Tries the file beside the history first, then the one in the temporary folder, and returns at
// the first that is written, with ort set to it. On failure fehler gets the first reason met. An
// empty list succeeds without touching any file.
bool Warteschlange::ablegen(const std::vector<Testlauf>& tests, QString* fehler, QString* ort)
{
    if (tests.empty())
        return true;
    // The history's folder may not exist yet; if it cannot be made, the write below fails and
    // reports why.
    QDir().mkpath(QFileInfo(historie).absolutePath());
    QString erster;
    for (const QString& ziel : {nebenpfad(), ersatzpfad()}) {
        // Another window may read or write the same file just now. Without
        // the lock (a folder without write access, a stale lock of another
        // user) writing is still better than losing the exercises.
        QLockFile sperre(ziel + QStringLiteral(".sperre"));
        sperre.tryLock(300);
        std::vector<Testlauf> alle = tests;
        QString grund;
        // Earlier content of this file is merged in, so a second spooling keeps what the first
        // left; a file that cannot be read as this user's own counts as absent.
        if (const auto alt = eigeneLesen(ziel)) {
            QString zu;
            const auto frueher = warteschlange::ausJson(*alt, &zu);
            if (!frueher) {
                // The file that does not parse is renamed aside before the write, so the new file
                // starts fresh and nothing it held is overwritten.
                beiseite(ziel, melde);
            } else if (zu != historie) {
                // One file in the temporary folder serves one history at a time.
                if (erster.isEmpty())
                    erster = QString::fromUtf8("„%1“ gehört zu einem anderen Verlauf")
                                 .arg(QDir::toNativeSeparators(ziel));
                continue;
            } else {
                // tests go in second, so for an exercise number already spooled the earlier record
                // stays, while the duration takes the larger of the two.
                alle = warteschlange::vereinen(*frueher, tests);
            }
        }
        if (sicherSchreiben(ziel, warteschlange::alsJson(alle, historie), &grund)) {
            if (ort)
                *ort = ziel;
            return true;
        }
        if (erster.isEmpty())
            erster = grund;
    }
    if (fehler)
        *fehler = erster;
    return false;
}

// Reads each spool that exists and parses, keeping its raw bytes so that erledigt can later tell
// whether it has changed.
std::vector<Warteschlange::Posten> Warteschlange::lesen()
{
    std::vector<Posten> posten;
    for (const QString& pfad : {nebenpfad(), ersatzpfad()}) {
        QLockFile sperre(pfad + QStringLiteral(".sperre"));
        sperre.tryLock(300);
        const auto inhalt = eigeneLesen(pfad);
        if (!inhalt)
            continue;
        QString zu;
        auto tests = warteschlange::ausJson(*inhalt, &zu);
        if (!tests) {
            beiseite(pfad, melde);
            continue;
        }
        // The file beside the history is taken whatever history it names; the one in the temporary
        // folder only when it names this history.
        if (pfad != nebenpfad() && zu != historie)
            continue;
        posten.push_back({pfad, *inhalt, std::move(*tests)});
    }
    return posten;
}

// Removes the spool only when it still holds exactly the bytes p was read from; if another window
// added exercises since, the file stays for the next reading. Without the lock it does nothing.
void Warteschlange::erledigt(const Posten& p)
{
    QLockFile sperre(p.pfad + QStringLiteral(".sperre"));
    if (!sperre.tryLock(1000))
        return;
    const auto jetzt = eigeneLesen(p.pfad);
    if (jetzt && *jetzt == p.inhalt)
        QFile::remove(p.pfad);
}
