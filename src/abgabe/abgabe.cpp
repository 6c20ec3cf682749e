#include "abgabe.h"

#include "sicherdatei.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString qt(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

const char* wertungName(Wertung w)
{
    switch (w) {
    case Wertung::Richtig: return "richtig";
    case Wertung::Falsch: return "falsch";
    case Wertung::Uebersprungen: return "uebersprungen";
    }
    return "falsch";
}

QJsonArray zahlen(const std::vector<int>& v)
{
    QJsonArray a;
    for (int x : v)
        a.append(x);
    return a;
}

QJsonObject inhalt(const Abgabe& a)
{
    const Testlauf& t = a.test;
    QJsonArray uebungen;
    for (const Uebung& u : t.uebungen) {
        QJsonObject o{
            {"nummer", u.nummer},
            {"typ", u.typ},
            {"zuege", zahlen(u.zuege)},
            {"teilung", QJsonArray{u.xteilung, u.yteilung}},
            {"frage", qt(u.frage)},
            {"antwort", qt(u.antwort)},
            {"ergebnis", qt(u.ergebnis)},
            {"wertung", QString::fromLatin1(wertungName(u.wertung))},
            {"sekunden", u.sekunden},
            {"punkte", zahlen(u.punkte)},
            {"bild", QJsonArray{u.bildbreite, u.bildhoehe}},
            {"blatt", QJsonArray{u.blattbreite, u.blatthoehe}},
        };
        // as text: a JSON number holds only 53 bits exactly
        if (u.saat)
            o.insert(QStringLiteral("saat"), QString::number(*u.saat));
        uebungen.append(o);
    }
    return QJsonObject{
        {"format", a.format},
        {"programm", a.programm},
        {"code", qt(t.code)},
        {"name", qt(t.schueler)},
        {"klasse", qt(t.klasse)},
        {"beginn", t.beginn.toUTC().toString(Qt::ISODateWithMs)},
        {"dauer", t.dauer},
        {"testdauer", t.testdauer},
        {"uebungen", uebungen},
    };
}

// The checksum covers the file's bytes as written, with its own value as
// zeros: checking them is far cheaper than writing the content anew. In a
// JSON string every quote is escaped, so this key and its value cannot be
// imitated inside a text.
//
// From format 2 on the JSON is compact and the checksum a CRC-32 (that of zip
// and PNG): it only has to catch damage, and a year group's files then load
// in a third of the time. Format 1 was indented, with SHA-256.
QByteArray summenkopf(int format)
{
    return format == 1 ? "\"pruefsumme\": \"" : "\"pruefsumme\":\"";
}

qsizetype summenlaenge(int format)
{
    return format == 1 ? 64 : 8;
}

QByteArray pruefsumme(QByteArray text, qsizetype stelle, int format)
{
    const qsizetype laenge = summenlaenge(format);
    text.replace(stelle, laenge, QByteArray(laenge, '0'));
    if (format == 1)
        return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
    return QByteArray::number(crc32(text), 16).rightJustified(8, '0');
}

// Reads the fields of one object; the first fault it meets is kept as the
// reason and every later read just gives a default.
class Leser {
public:
    QString fehler;

    bool ganz(const QJsonObject& o, const char* name, qint64 von, qint64 bis, qint64& aus)
    {
        return ganzwert(o.value(QLatin1String(name)), name, von, bis, aus);
    }
    bool ganzwert(const QJsonValue& v, const char* name, qint64 von, qint64 bis, qint64& aus)
    {
        if (!fehler.isEmpty())
            return false;
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !std::isfinite(d) || d != std::floor(d) || d < double(von) || d > double(bis))
            return falsch(name);
        aus = qint64(d);
        return true;
    }
    int ganz(const QJsonObject& o, const char* name, int von, int bis)
    {
        qint64 x = 0;
        ganz(o, name, von, bis, x);
        return int(x);
    }
    double zahl(const QJsonObject& o, const char* name, double von, double bis)
    {
        if (!fehler.isEmpty())
            return 0;
        const QJsonValue v = o.value(QLatin1String(name));
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !std::isfinite(d) || d < von || d > bis) {
            falsch(name);
            return 0;
        }
        return d;
    }
    std::string text(const QJsonObject& o, const char* name, int von, int bis)
    {
        if (!fehler.isEmpty())
            return {};
        const QJsonValue v = o.value(QLatin1String(name));
        const QString s = v.toString();
        if (!v.isString() || s.size() < von || s.size() > bis) {
            falsch(name);
            return {};
        }
        return s.toStdString();
    }
    std::vector<int> liste(const QJsonObject& o, const char* name, qsizetype hoechstens, int von, int bis)
    {
        std::vector<int> v;
        if (!fehler.isEmpty())
            return v;
        const QJsonValue w = o.value(QLatin1String(name));
        const QJsonArray a = w.toArray();
        if (!w.isArray() || a.size() > hoechstens) {
            falsch(name);
            return v;
        }
        v.reserve(std::size_t(a.size()));
        for (const QJsonValue& e : a) {
            qint64 x = 0;
            if (!ganzwert(e, name, von, bis, x))
                return {};
            v.push_back(int(x));
        }
        return v;
    }
    std::pair<int, int> paar(const QJsonObject& o, const char* name, int von, int bis)
    {
        const std::vector<int> v = liste(o, name, 2, von, bis);
        if (fehler.isEmpty() && v.size() != 2)
            falsch(name);
        return fehler.isEmpty() ? std::pair{v[0], v[1]} : std::pair{0, 0};
    }
    bool falsch(const char* name)
    {
        if (fehler.isEmpty())
            fehler = QString::fromUtf8("Das Feld „%1“ fehlt oder ist ungültig.").arg(QLatin1String(name));
        return false;
    }
};

std::optional<Uebung> uebungLesen(const QJsonValue& v, Leser& l)
{
    if (!v.isObject()) {
        l.falsch("uebungen");
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    Uebung u;
    u.nummer = l.ganz(o, "nummer", 1, 10000);
    u.typ = l.ganz(o, "typ", 1, 10);
    u.zuege = l.liste(o, "zuege", 10000, INT_MIN, INT_MAX);
    std::tie(u.xteilung, u.yteilung) = l.paar(o, "teilung", 1, 1000);
    u.frage = l.text(o, "frage", 0, 4000);
    u.antwort = l.text(o, "antwort", 0, 4000);
    u.ergebnis = l.text(o, "ergebnis", 0, 4000);
    const std::string wertung = l.text(o, "wertung", 0, 20);
    if (wertung == "richtig")
        u.wertung = Wertung::Richtig;
    else if (wertung == "falsch")
        u.wertung = Wertung::Falsch;
    else if (wertung == "uebersprungen")
        u.wertung = Wertung::Uebersprungen;
    else
        l.falsch("wertung");
    u.sekunden = l.zahl(o, "sekunden", 0, 86400);
    u.punkte = l.liste(o, "punkte", 4, 0, 100000);
    if (u.punkte.size() % 2 != 0)
        l.falsch("punkte");
    // The replay allocates pictures of these sizes.
    std::tie(u.bildbreite, u.bildhoehe) = l.paar(o, "bild", 0, 4000);
    std::tie(u.blattbreite, u.blatthoehe) = l.paar(o, "blatt", 0, 4000);
    if (o.contains(QStringLiteral("saat"))) {
        const QJsonValue s = o.value(QStringLiteral("saat"));
        bool ok = false;
        const qulonglong saat = s.toString().toULongLong(&ok);
        if (!s.isString() || !ok)
            l.falsch("saat");
        u.saat = saat;
    }
    if (!l.fehler.isEmpty())
        return std::nullopt;
    return u;
}

Abgabelesung abgelehnt(const QString& grund)
{
    return Abgabelesung{std::nullopt, grund};
}

} // namespace

std::uint32_t crc32(const QByteArray& daten)
{
    static const auto tafel = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : daten)
        c = tafel[(c ^ std::uint8_t(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

Abgabe abgabeVon(const Testlauf& t)
{
    Abgabe a;
    a.programm = QStringLiteral(LINEARO_VERSION);
    a.test = t;
    a.test.id = 0;
    a.test.uebersicht = false;
    return a;
}

QByteArray abgabeText(const Abgabe& a)
{
    QJsonObject o = inhalt(a);
    const qsizetype laenge = summenlaenge(a.format);
    o.insert(QStringLiteral("pruefsumme"), QString(laenge, QLatin1Char('0')));
    QByteArray text = QJsonDocument(o).toJson(a.format == 1 ? QJsonDocument::Indented : QJsonDocument::Compact);
    const QByteArray kopf = summenkopf(a.format);
    const qsizetype stelle = text.indexOf(kopf) + kopf.size();
    text.replace(stelle, laenge, pruefsumme(text, stelle, a.format));
    return text;
}

namespace {

// Letters and digits of any script stay; every run of anything else (path
// separators, dots, blanks, control characters) becomes one hyphen.
QString namensteil(const std::string& s, const QString& ersatz)
{
    const QString q = qt(s).normalized(QString::NormalizationForm_C);
    QString r;
    for (const QChar c : q) {
        if (c.isLetterOrNumber() && !c.isSurrogate())
            r += c;
        else if (!r.isEmpty() && !r.endsWith(QLatin1Char('-')))
            r += QLatin1Char('-');
    }
    // At most 48 bytes a part: the whole name stays far below the 255 bytes
    // file systems allow.
    while (r.toUtf8().size() > 48)
        r.chop(1);
    while (r.endsWith(QLatin1Char('-')))
        r.chop(1);
    return r.isEmpty() ? ersatz : r;
}

} // namespace

namespace {

// Six hex digits over what makes the test this one. Its start alone could be
// shared by two students who clicked "Start" in the same second; the seeds
// of a code test with "Eigene Zahlen" differ per student.
QString kennung(const Testlauf& t)
{
    QByteArray s = t.beginn.isValid() ? QByteArray::number(t.beginn.toMSecsSinceEpoch()) : QByteArray("-");
    s += '\0' + QByteArray::fromStdString(t.klasse) + '\0' + QByteArray::fromStdString(t.schueler) + '\0'
        + QByteArray::fromStdString(t.code);
    for (const Uebung& u : t.uebungen)
        if (u.saat) {
            s += '\0' + QByteArray::number(*u.saat);
            break;
        }
    return QString::number(crc32(s) & 0xFFFFFFu, 16).rightJustified(6, QLatin1Char('0'));
}

// The folder's name for this test with the given counter: 1 is the plain
// name, then "-2", "-3" …
QString dateiname(const Testlauf& t, int nummer)
{
    QString n = abgabeDateiname(t);
    if (nummer > 1)
        n.insert(n.size() - int(std::strlen(abgabeEndung)), QStringLiteral("-%1").arg(nummer));
    return n;
}

enum class Eintrag { Frei, Fremd, Eigen };

// What the name holds: nothing, something else, or a readable hand-in of
// this test (only a plain file, never what a link points to).
Eintrag eintrag(const QString& pfad, const Testlauf& t)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return errno == ENOENT ? Eintrag::Frei : Eintrag::Fremd;
    if (!S_ISREG(st.st_mode))
        return Eintrag::Fremd;
    const Abgabelesung l = abgabeLesenDatei(pfad);
    return l.abgabe && selberTest(l.abgabe->test, t) ? Eintrag::Eigen : Eintrag::Fremd;
}

QString systemgrund(const QString& grund)
{
    return grund.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(grund);
}

} // namespace

QString abgabeDateiname(const Testlauf& t)
{
    const QString beginn = t.beginn.isValid()
        ? t.beginn.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))
        : QStringLiteral("ohne-Beginn");
    // The underscores between the parts keep the name off the reserved
    // device names (CON, NUL, COM1 …), which are whole names.
    return namensteil(t.klasse, QStringLiteral("Klasse")) + QLatin1Char('_')
        + namensteil(t.schueler, QStringLiteral("Name")) + QLatin1Char('_')
        + namensteil(t.code, QStringLiteral("Code")) + QLatin1Char('_') + beginn + QLatin1Char('-')
        + kennung(t) + QLatin1String(abgabeEndung);
}

bool selberTest(const Testlauf& a, const Testlauf& b)
{
    return a.schueler == b.schueler && a.klasse == b.klasse && a.code == b.code
        && a.beginn.toMSecsSinceEpoch() == b.beginn.toMSecsSinceEpoch();
}

Abgabeschrift abgabeAblegen(const QString& ordner, const Abgabe& a, bool ersetzen)
{
    Abgabeschrift s;
    QDir dir(ordner);
    if (!dir.exists() && !dir.mkpath(QStringLiteral("."))) {
        s.fehler = QString::fromUtf8("Der Ordner „%1“ kann nicht angelegt werden.")
                       .arg(QDir::toNativeSeparators(ordner));
        return s;
    }
    const QByteArray text = abgabeText(a);
    auto schreibfehler = [&s](const QString& pfad, const QString& grund) {
        s.fehler = QString::fromUtf8("Die Datei „%1“ konnte nicht vollständig geschrieben werden%2.")
                       .arg(QDir::toNativeSeparators(pfad), systemgrund(grund));
    };
    // A name taken at the same moment by another student is looked at again:
    // the next one is tried only once the name is known to be someone
    // else's. The bound keeps a folder of oddities from holding us forever.
    int nummer = 1;
    for (int versuch = 0; versuch < 1000; ++versuch) {
        const QString pfad = dir.filePath(dateiname(a.test, nummer));
        const Eintrag e = eintrag(pfad, a.test);
        if (e == Eintrag::Fremd) {
            ++nummer;
            continue;
        }
        if (e == Eintrag::Eigen) {
            if (!ersetzen) {
                s.vorhanden = pfad;
                return s;
            }
            Sicherdatei d(pfad);
            if (!d.oeffnen() || !d.schreiben(text) || !d.fertig()) {
                schreibfehler(pfad, d.fehlertext());
                s.fehler += QString::fromUtf8(" Die frühere Abgabe dieses Tests bleibt unverändert.");
                return s;
            }
            s.pfad = pfad;
            s.ersetzt = true;
            return s;
        }
        Sicherdatei d(pfad, Sicherdatei::Art::Neu);
        if (!d.oeffnen()) {
            if (d.vergeben())
                continue;   // taken meanwhile: looked at once more
            s.fehler = QString::fromUtf8("In den Ordner „%1“ kann nicht geschrieben werden%2.")
                           .arg(QDir::toNativeSeparators(dir.path()), systemgrund(d.fehlertext()));
            return s;
        }
        if (!d.schreiben(text) || !d.fertig()) {
            schreibfehler(pfad, d.fehlertext());
            return s;
        }
        s.pfad = pfad;
        return s;
    }
    s.fehler = QString::fromUtf8("Im Ordner „%1“ ist kein freier Name für die Abgabe zu finden.")
                   .arg(QDir::toNativeSeparators(dir.path()));
    return s;
}

QString abgabeSchreiben(const QString& ordner, const Abgabe& a, QString* fehler)
{
    const Abgabeschrift s = abgabeAblegen(ordner, a);
    if (fehler && s.pfad.isEmpty())
        *fehler = s.vorhanden.isEmpty()
            ? s.fehler
            : QString::fromUtf8("Dieser Test ist schon abgegeben: „%1“.").arg(QDir::toNativeSeparators(s.vorhanden));
    return s.pfad;
}

Abgabelesung abgabeLesen(const QByteArray& text)
{
    if (text.size() > abgabeHoechstgroesse)
        return abgelehnt(QString::fromUtf8("Die Datei ist zu groß für eine Abgabe."));
    QJsonParseError fehler{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &fehler);
    if (fehler.error != QJsonParseError::NoError || !doc.isObject())
        return abgelehnt(QString::fromUtf8(
            "Die Datei ist keine lesbare Linearo-Abgabe (unvollständig oder beschädigt)."));
    const QJsonObject o = doc.object();

    Leser l;
    // The version first: a newer layout may well fail every later check.
    const int format = l.ganz(o, "format", 1, INT_MAX);
    if (!l.fehler.isEmpty())
        return abgelehnt(QString::fromUtf8("Die Datei ist keine Linearo-Abgabe (ohne gültige Formatangabe)."));
    if (format > abgabeFormat)
        return abgelehnt(QString::fromUtf8("Die Datei stammt aus einer neueren Linearo-Version "
                                           "(Format %1, lesbar bis Format %2). Bitte Linearo "
                                           "aktualisieren.")
                             .arg(format)
                             .arg(abgabeFormat));
    const QByteArray summe = o.value(QStringLiteral("pruefsumme")).toString().toLatin1();
    const QByteArray kopf = summenkopf(format);
    const qsizetype stelle = text.indexOf(kopf + summe + '"') + kopf.size();
    if (summe.size() != summenlaenge(format) || stelle < kopf.size() || pruefsumme(text, stelle, format) != summe)
        return abgelehnt(QString::fromUtf8("Die Prüfsumme stimmt nicht: Die Datei ist beschädigt "
                                           "oder wurde verändert."));

    Abgabe a;
    a.format = format;
    a.programm = qt(l.text(o, "programm", 0, 40));
    Testlauf& t = a.test;
    t.code = l.text(o, "code", 1, 64);
    t.schueler = l.text(o, "name", 1, 200);
    t.klasse = l.text(o, "klasse", 0, 100);
    t.beginn = QDateTime::fromString(qt(l.text(o, "beginn", 1, 40)), Qt::ISODateWithMs);
    if (l.fehler.isEmpty() && !t.beginn.isValid())
        l.falsch("beginn");
    t.beginn = t.beginn.toUTC();
    t.dauer = l.zahl(o, "dauer", 0, 86400);
    t.testdauer = l.ganz(o, "testdauer", 0, 86400);
    const QJsonValue uebungen = o.value(QStringLiteral("uebungen"));
    if (l.fehler.isEmpty() && (!uebungen.isArray() || uebungen.toArray().size() > 2000))
        l.falsch("uebungen");
    if (!l.fehler.isEmpty())
        return abgelehnt(l.fehler);
    for (const QJsonValue& v : uebungen.toArray()) {
        std::optional<Uebung> u = uebungLesen(v, l);
        if (!u)
            return abgelehnt(l.fehler);
        // Numbers rise: a column of the class table is one exercise number.
        if (!t.uebungen.empty() && u->nummer <= t.uebungen.back().nummer)
            return abgelehnt(QString::fromUtf8("Die Aufgabennummern sind nicht aufsteigend."));
        t.uebungen.push_back(std::move(*u));
    }
    return Abgabelesung{std::move(a), {}};
}

Abgabelesung abgabeLesenDatei(const QString& pfad)
{
    // Opened before it is looked at, without waiting: a FIFO put in place of
    // a file must not hold the reader, and what is checked is what is read.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return abgelehnt(errno == EISDIR ? QString::fromUtf8("Keine Datei.")
                                         : QString::fromUtf8("Die Datei kann nicht gelesen werden."));
    QFile datei;
    if (!datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return abgelehnt(QString::fromUtf8("Die Datei kann nicht gelesen werden."));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return abgelehnt(QString::fromUtf8("Keine Datei."));
    // Checked before reading: a huge file must not fill the memory.
    if (st.st_size > abgabeHoechstgroesse)
        return abgelehnt(QString::fromUtf8("Die Datei ist zu groß für eine Abgabe (%1 MB, höchstens %2 MB).")
                             .arg(qint64(st.st_size) / (1024 * 1024))
                             .arg(abgabeHoechstgroesse / (1024 * 1024)));
    // One byte more than allowed: a file that grew since is still caught.
    Abgabelesung l = abgabeLesen(datei.read(abgabeHoechstgroesse + 1));
    if (l.abgabe)
        l.abgabe->datei = pfad;
    return l;
}
