#include "abgabe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <array>
#include <climits>
#include <cmath>
#include <tuple>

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

QString abgabeDateiname(const Testlauf& t)
{
    // The underscores between the parts keep the name off the reserved
    // device names (CON, NUL, COM1 …), which are whole names.
    return namensteil(t.klasse, QStringLiteral("Klasse")) + QLatin1Char('_')
        + namensteil(t.schueler, QStringLiteral("Name")) + QLatin1Char('_')
        + namensteil(t.code, QStringLiteral("Code")) + QLatin1String(abgabeEndung);
}

QString abgabeSchreiben(const QString& ordner, const Abgabe& a, QString* fehler)
{
    auto melde = [fehler](const QString& text) {
        if (fehler)
            *fehler = text;
        return QString();
    };
    QDir dir(ordner);
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        return melde(QString::fromUtf8("Der Ordner „%1“ kann nicht angelegt werden.")
                         .arg(QDir::toNativeSeparators(ordner)));
    const QString pfad = dir.filePath(abgabeDateiname(a.test));
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return melde(QString::fromUtf8("In den Ordner „%1“ kann nicht geschrieben werden.")
                         .arg(QDir::toNativeSeparators(ordner)));
    const QByteArray text = abgabeText(a);
    if (datei.write(text) != text.size() || !datei.commit())
        return melde(QString::fromUtf8("Die Datei „%1“ konnte nicht vollständig geschrieben werden.")
                         .arg(QDir::toNativeSeparators(pfad)));
    return pfad;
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
    QFile datei(pfad);
    const QFileInfo info(pfad);
    if (!info.isFile())
        return abgelehnt(QString::fromUtf8("Keine Datei."));
    // Checked before reading: a huge file must not fill the memory.
    if (info.size() > abgabeHoechstgroesse)
        return abgelehnt(QString::fromUtf8("Die Datei ist zu groß für eine Abgabe (%1 MB, höchstens %2 MB).")
                             .arg(info.size() / (1024 * 1024))
                             .arg(abgabeHoechstgroesse / (1024 * 1024)));
    if (!datei.open(QIODevice::ReadOnly))
        return abgelehnt(QString::fromUtf8("Die Datei kann nicht gelesen werden."));
    // One byte more than allowed: a file that grew since is still caught.
    Abgabelesung l = abgabeLesen(datei.read(abgabeHoechstgroesse + 1));
    if (l.abgabe)
        l.abgabe->datei = pfad;
    return l;
}
