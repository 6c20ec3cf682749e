/*
 * Turns the raw bytes of a class list into names and pairs hand-ins with them.
 * klassenlisteLesenDatei reads at most one byte past the size limit and hands the bytes to
 * klassenlisteLesen. That function decodes them, splits and cleans the lines, picks a separator
 * and looks for a header row among the first five filled lines. It then turns each later line into
 * a Listenname and skips what brauchbar rejects. listeAbgleichen indexes every entry under several
 * keys built by namensschluessel and pairs hand-ins one to one, while klassenDerAbgaben narrows a
 * list to the classes the hand-ins name.
 */
#include "klassenliste.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <array>

namespace {

// Windows-1252 where it differs from Latin-1; 0 where it has no character.
constexpr std::array<char16_t, 32> cp1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Each byte becomes one QChar, so the text is as long as b. A byte from 0x80 to 0x9F is looked up
// at index u - 0x80, and a zero entry there becomes U+FFFD. Every other byte keeps its own value
// as the code point.
QString ausCp1252(const QByteArray& b)
{
    QString s;
    s.reserve(b.size());
    for (const char c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && u < 0xA0)
            s += cp1252[u - 0x80] ? QChar(cp1252[u - 0x80]) : QChar(QChar::ReplacementCharacter);
        else
            s += QChar(u);
    }
    return s;
}

// The text of the file; none for what is no text.
std::optional<QString> dekodiert(QByteArray b)
{
    // A byte order mark settles the encoding and is cut off before decoding. These branches come
    // before the NUL check, so text with a mark is returned even if it holds NUL bytes.
    if (b.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8)(b.mid(3));
    if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF")) {
        // FF FE marks little-endian and FE FF big-endian; both marks are two bytes long.
        QStringDecoder d(b.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return d(b.mid(2));
    }
    // A NUL is in no export of names, only in binary files (or UTF-16
    // without its mark, which no program writes as a list).
    if (b.contains('\0'))
        return std::nullopt;
    // One decoder call gets the whole buffer, so hasError covers every invalid sequence in it. The
    // Windows-1252 fallback maps every byte and cannot fail, so only a NUL yields no text.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(b);
    if (!utf8.hasError())
        return s;
    return ausCp1252(b);
}

// Control and format characters (a right-to-left override among them) say
// nothing about a name and could disguise one; tabs stay as separators.
QString gesaeubert(const QString& zeile)
{
    QString s;
    s.reserve(zeile.size());
    for (const QChar c : zeile) {
        // A tab is itself in Other_Control, so it must pass before the category test. Otherwise a
        // tab-separated list would lose the separators that klassenlisteLesen looks for.
        if (c == u'\t') {
            s += c;
            continue;
        }
        const auto k = c.category();
        // The loop walks UTF-16 units, and both halves of a valid pair are Other_Surrogate. So
        // characters outside the Basic Multilingual Plane are dropped as well.
        if (k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Other_Surrogate)
            continue;
        s += c;
    }
    return s;
}

// One line's fields by sep, quotes as in RFC 4180; each simplified.
QStringList felder(const QString& zeile, QChar sep)
{
    // A quote that is never closed runs to the end of the line, separators included. Simplifying
    // also collapses blanks inside quotes. Example with sep ';': "Müller;  Jonas";8b gives the
    // fields Müller; Jonas and 8b.
    QStringList f;
    QString feld;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (inAnfuehrung) {
            if (c == u'"') {
                if (i + 1 < zeile.size() && zeile[i + 1] == u'"') {
                    feld += c;
                    ++i;
                } else {
                    inAnfuehrung = false;
                }
            } else {
                feld += c;
            }
        } else if (c == u'"' && feld.trimmed().isEmpty()) {
            feld.clear();
            inAnfuehrung = true;
        } else if (c == sep) {
            f << feld.simplified();
            feld.clear();
        } else {
            feld += c;
        }
    }
    // The last field is appended after the loop. So every line yields at least one field, and a
    // trailing separator adds an empty one.
    f << feld.simplified();
    return f;
}

enum class Spalte { Keine, Vorname, Rufname, Nachname, Name, Klasse };

Spalte spalteVon(QString kopf)
{
    // Trailing colons and dots are chopped before the header is simplified. So "Klasse:" and "Kl."
    // match, and every table key is in folded form.
    kopf = kopf.toCaseFolded();
    while (kopf.endsWith(u':') || kopf.endsWith(u'.'))
        kopf.chop(1);
    kopf = kopf.simplified();
    static const QHash<QString, Spalte> namen = {
        {QStringLiteral("vorname"), Spalte::Vorname},
        {QStringLiteral("vornamen"), Spalte::Vorname},
        {QStringLiteral("first name"), Spalte::Vorname},
        {QStringLiteral("firstname"), Spalte::Vorname},
        {QStringLiteral("given name"), Spalte::Vorname},
        {QStringLiteral("rufname"), Spalte::Rufname},
        {QStringLiteral("nachname"), Spalte::Nachname},
        {QStringLiteral("familienname"), Spalte::Nachname},
        {QStringLiteral("zuname"), Spalte::Nachname},
        {QStringLiteral("last name"), Spalte::Nachname},
        {QStringLiteral("lastname"), Spalte::Nachname},
        {QStringLiteral("surname"), Spalte::Nachname},
        {QStringLiteral("name"), Spalte::Name},
        {QString::fromUtf8("schüler"), Spalte::Name},
        {QString::fromUtf8("schülerin"), Spalte::Name},
        {QString::fromUtf8("schüler/in"), Spalte::Name},
        {QString::fromUtf8("schüler*in"), Spalte::Name},
        {QString::fromUtf8("schüler:in"), Spalte::Name},
        {QString::fromUtf8("schülername"), Spalte::Name},
        {QStringLiteral("student"), Spalte::Name},
        {QString::fromUtf8("vollständiger name"), Spalte::Name},
        {QStringLiteral("klasse"), Spalte::Klasse},
        {QStringLiteral("kl"), Spalte::Klasse},
        {QStringLiteral("klassenbezeichnung"), Spalte::Klasse},
        {QStringLiteral("lerngruppe"), Spalte::Klasse},
        {QStringLiteral("stammgruppe"), Spalte::Klasse},
        {QStringLiteral("kurs"), Spalte::Klasse},
        {QStringLiteral("class"), Spalte::Klasse},
    };
    return namen.value(kopf, Spalte::Keine);
}

// Where the columns stand, from a header row.
struct Kopf {
    qsizetype vorname = -1, nachname = -1, name = -1, klasse = -1;
};

// The first column of each kind wins. Example: Nr;Name;Vorname;Klasse gives name 1, vorname 2 and
// klasse 3, and the swap below turns column 1 into the surname.
std::optional<Kopf> kopfVon(const QStringList& f)
{
    Kopf k;
    qsizetype rufname = -1;
    for (qsizetype i = 0; i < f.size(); ++i) {
        qsizetype* ziel = nullptr;
        switch (spalteVon(f[i])) {
        case Spalte::Vorname: ziel = &k.vorname; break;
        case Spalte::Rufname: ziel = &rufname; break;
        case Spalte::Nachname: ziel = &k.nachname; break;
        case Spalte::Name: ziel = &k.name; break;
        case Spalte::Klasse: ziel = &k.klasse; break;
        case Spalte::Keine: break;
        }
        if (ziel && *ziel < 0)
            *ziel = i;
    }
    // Students type the name they go by.
    if (rufname >= 0)
        k.vorname = rufname;
    // A class column alone, or a row with no known heading, is no header; the line is then read as
    // a name.
    if (k.vorname < 0 && k.nachname < 0 && k.name < 0)
        return std::nullopt;
    // "Name" beside "Vorname" is the surname.
    if (k.vorname >= 0 && k.nachname < 0 && k.name >= 0)
        std::swap(k.nachname, k.name);
    return k;
}

// A running number ("1", "12.") is no part of a name.
bool laufnummer(const QString& f)
{
    static const QRegularExpression r(QStringLiteral("^\\d{1,5}\\.?$"));
    return r.match(f).hasMatch();
}

// "8b", "10 A", "07c", "5/2": a class where no header says so.
bool klassenartig(const QString& f)
{
    // The pattern is one or two digits, an optional separator and up to three letters or digits. A
    // bare running number such as "8" or "12." is excluded, so only "8b"-like fields count.
    static const QRegularExpression r(QStringLiteral("^\\d{1,2}[ ./-]?[A-Za-z\\d]{0,3}$"));
    return r.match(f).hasMatch() && !laufnummer(f);
}

bool hatBuchstaben(const QString& s)
{
    for (const QChar c : s)
        if (c.isLetter())
            return true;
    return false;
}

// One field holding a whole name: "Nachname, Vorname" or "Vorname Nachname".
Listenname ausEinemFeld(const QString& feld)
{
    // Only the first comma splits, so later commas stay in the first name. With nothing before the
    // comma, the rest becomes the surname. Without a comma the last blank splits: "Anna Maria
    // Schmidt" gives first name Anna Maria and surname Schmidt. A single word is the surname
    // alone.
    Listenname n;
    const qsizetype komma = feld.indexOf(u',');
    if (komma >= 0) {
        n.nachname = feld.left(komma).simplified();
        n.vorname = feld.mid(komma + 1).simplified();
        if (n.nachname.isEmpty())
            std::swap(n.nachname, n.vorname);
        return n;
    }
    const qsizetype blank = feld.lastIndexOf(u' ');
    if (blank < 0) {
        n.nachname = feld;
        return n;
    }
    n.vorname = feld.left(blank);
    n.nachname = feld.mid(blank + 1);
    return n;
}

bool brauchbar(const Listenname& n)
{
    const QString a = n.anzeige();
    // Lengths are counted in UTF-16 units. A name with no letter, or a name or class that is too
    // long, is counted as skipped by the caller.
    return hatBuchstaben(a) && a.size() <= namenHoechstlaenge && n.klasse.size() <= namenHoechstlaenge;
}

// The keys a list entry answers to: both orders of its parts, and the whole
// as a hand-in's name would be read.
QString abgabeSchluessel(const QString& name)
{
    // With a comma the parts are swapped and the comma is dropped. "Müller, Jonas" becomes the key
    // of " Jonas" + "Müller", which is "jonasmüller", the same as the key of "Jonas Müller".
    const qsizetype komma = name.indexOf(u',');
    if (komma < 0)
        return namensschluessel(name);
    return namensschluessel(name.mid(komma + 1) + name.left(komma));
}

} // namespace

QString Listenname::anzeige() const
{
    if (vorname.isEmpty())
        return nachname;
    if (nachname.isEmpty())
        return vorname;
    return vorname + u' ' + nachname;
}

QString namensschluessel(const QString& name)
{
    QString s;
    // Composing to NFC before folding makes a decomposed ü and a composed ü give one key. Only
    // whitespace is removed, so hyphens and other marks still tell names apart.
    const QString f = name.normalized(QString::NormalizationForm_C).toCaseFolded();
    s.reserve(f.size());
    for (const QChar c : f)
        if (!c.isSpace())
            s += c;
    return s;
}

Klassenlistenlesung klassenlisteLesen(const QByteArray& inhalt)
{
    Klassenlistenlesung l;
    // The size is checked on the raw bytes before any decoding.
    if (inhalt.size() > klassenlisteHoechstgroesse) {
        l.grund = QString::fromUtf8("Die Datei ist zu groß für eine Klassenliste (höchstens 1 MB).");
        return l;
    }
    const std::optional<QString> text = dekodiert(inhalt);
    if (!text) {
        l.grund = QString::fromUtf8("Die Datei ist keine Textdatei.");
        return l;
    }
    QString t = *text;
    // CRLF has to be replaced before a lone CR. The other order would turn each CRLF into two
    // breaks and shift every line number reported in zeile.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList zeilen = t.split(u'\n');
    // A final line break leaves one empty piece. Dropping it keeps that piece out of the line
    // limit.
    if (!zeilen.isEmpty() && zeilen.back().isEmpty())
        zeilen.removeLast();
    if (zeilen.size() > klassenlisteHoechstzeilen) {
        l.grund = QString::fromUtf8("Die Datei hat mehr als %1 Zeilen; eine Klassenliste ist kürzer.")
                      .arg(klassenlisteHoechstzeilen);
        return l;
    }

    std::vector<std::pair<int, QString>> gefuellt;   // line number, text
    // Blank lines and lines starting with '#' after cleaning are left out. The rest keep their
    // 1-based numbers from the file.
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QString z = gesaeubert(zeilen[i]);
        if (!z.trimmed().isEmpty() && !z.trimmed().startsWith(u'#'))
            gefuellt.emplace_back(int(i + 1), std::move(z));
    }

    QChar sep = u',';
    // A ';' in any filled line wins at once. Otherwise a tab in any line makes tab the separator,
    // and comma is the default. So plain "Müller, Jonas" lines split at the comma into two fields.
    for (const auto& [nr, z] : gefuellt) {
        if (z.contains(u';')) {
            sep = u';';
            break;
        }
        if (z.contains(u'\t'))
            sep = u'\t';
    }

    // A header row may follow a title line or two.
    std::optional<Kopf> kopf;
    std::size_t start = 0;
    // The assignment inside the condition stops the loop once a header is found. Lines above the
    // header, such as titles, are not read as names but are counted as skipped through start.
    for (std::size_t i = 0; i < gefuellt.size() && i < 5 && !kopf; ++i)
        if ((kopf = kopfVon(felder(gefuellt[i].second, sep))))
            start = i + 1;

    Klassenliste liste;
    // A class header sets this even if every class cell is empty. Later, any kept name that has a
    // class sets it too.
    liste.mitKlasse = kopf && kopf->klasse >= 0;
    liste.uebersprungen = int(start);
    for (std::size_t i = start; i < gefuellt.size(); ++i) {
        const QStringList f = felder(gefuellt[i].second, sep);
        // A missing column (-1) or a short row gives an empty field instead of an out-of-range
        // access.
        auto feld = [&f](qsizetype s) { return s >= 0 && s < f.size() ? f[s] : QString(); };
        Listenname n;
        if (kopf) {
            if (kopf->vorname >= 0 || kopf->nachname >= 0) {
                n.vorname = feld(kopf->vorname);
                n.nachname = feld(kopf->nachname);
                // When a row's surname cell is empty, the Name column fills it, if the header has
                // one.
                if (n.nachname.isEmpty() && kopf->name >= 0)
                    n.nachname = feld(kopf->name);
            } else {
                n = ausEinemFeld(feld(kopf->name));
            }
            n.klasse = feld(kopf->klasse);
        } else {
            // Without a header, empty fields and running numbers are dropped. The first class-like
            // field is the class, and later class-like fields count as name parts. Example:
            // 3;Müller;Jonas;8b gives surname Müller, first name Jonas and class 8b. Parts after
            // the second are ignored.
            QStringList teile;
            for (const QString& s : f) {
                if (s.isEmpty() || laufnummer(s))
                    continue;
                if (klassenartig(s) && n.klasse.isEmpty())
                    n.klasse = s;
                else
                    teile << s;
            }
            if (teile.size() == 1) {
                // ausEinemFeld returns a fresh Listenname, so the class found above is saved and
                // put back.
                const QString k = n.klasse;
                n = ausEinemFeld(teile[0]);
                n.klasse = k;
            } else if (teile.size() >= 2) {
                n.nachname = teile[0];
                n.vorname = teile[1];
            }
        }
        n.zeile = gefuellt[i].first;
        if (!brauchbar(n)) {
            ++liste.uebersprungen;
            continue;
        }
        liste.mitKlasse = liste.mitKlasse || !n.klasse.isEmpty();
        liste.namen.push_back(std::move(n));
    }
    // When no name is kept, liste stays empty and grund holds the reason.
    if (liste.namen.empty()) {
        l.grund = QString::fromUtf8("In der Datei steht kein Name.");
        return l;
    }
    l.liste = std::move(liste);
    return l;
}

Klassenlistenlesung klassenlisteLesenDatei(const QString& pfad)
{
    Klassenlistenlesung l;
    // a FIFO would block the window until someone writes into it
    const QFileInfo info(pfad);
    // A path that does not exist passes this check; open then fails and its error text is
    // reported.
    if (info.exists() && !info.isFile()) {
        l.grund = QString::fromUtf8("Das ist keine gewöhnliche Datei.");
        return l;
    }
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        l.grund = QString::fromUtf8("Die Datei lässt sich nicht öffnen: ") + f.errorString();
        return l;
    }
    // One byte more than allowed tells a file that is too large without
    // reading all of it (a FIFO or a device has no size to ask).
    const QByteArray inhalt = f.read(klassenlisteHoechstgroesse + 1);
    // The size limit itself is enforced in klassenlisteLesen, which refuses the extra byte.
    if (f.error() != QFileDevice::NoError) {
        l.grund = QString::fromUtf8("Die Datei lässt sich nicht lesen: ") + f.errorString();
        return l;
    }
    return klassenlisteLesen(inhalt);
}

Listenabgleich listeAbgleichen(const Klassenliste& liste, const std::vector<Abgabename>& abgaben)
{
    Listenabgleich a;
    a.zuListe.assign(abgaben.size(), -1);
    a.zuAbgabe.assign(liste.namen.size(), -1);

    QHash<QString, std::vector<int>> eintraege;   // key -> entries, in list order
    for (int i = 0; i < int(liste.namen.size()); ++i) {
        const Listenname& n = liste.namen[std::size_t(i)];
        // Each entry is filed under both orders of its parts and its display form. When the first
        // name is empty the keys coincide, and removeDuplicates keeps the entry from being listed
        // twice under one key.
        QStringList schluessel{namensschluessel(n.vorname + n.nachname),
                               namensschluessel(n.nachname + n.vorname), abgabeSchluessel(n.anzeige())};
        schluessel.removeDuplicates();
        for (const QString& s : schluessel)
            eintraege[s].push_back(i);
    }

    // First the pairs whose classes agree, then those where one side has no
    // class, so a hand-in without one does not take another class's entry.
    for (const bool genau : {true, false}) {
        for (int j = 0; j < int(abgaben.size()); ++j) {
            if (a.zuListe[std::size_t(j)] >= 0)
                continue;
            const Abgabename& g = abgaben[std::size_t(j)];
            // The hand-in's name is keyed the same way, so a typed "Müller, Jonas" finds the entry
            // of Jonas Müller.
            const auto it = eintraege.constFind(abgabeSchluessel(g.name));
            if (it == eintraege.constEnd())
                continue;
            const QString k = namensschluessel(g.klasse);
            // Entries are tried in list order and each is taken at most once. So hand-ins of one
            // name, in their order, get that name's entries in turn.
            for (const int i : *it) {
                if (a.zuAbgabe[std::size_t(i)] >= 0)
                    continue;
                const QString lk = namensschluessel(liste.namen[std::size_t(i)].klasse);
                // In the exact pass, two empty classes also count as equal. Example: entries Jonas
                // Müller 8a and 8b with a hand-in in class 8b: entry 8a is passed over and entry
                // 8b is taken.
                const bool passt = genau ? lk == k : (lk.isEmpty() || k.isEmpty());
                if (!passt)
                    continue;
                a.zuAbgabe[std::size_t(i)] = j;
                a.zuListe[std::size_t(j)] = i;
                break;
            }
        }
    }
    return a;
}

Klassenliste klassenDerAbgaben(const Klassenliste& liste, const std::vector<Abgabename>& abgaben, QStringList* klassen)
{
    // klassen is cleared first, so a caller that gets the whole list back also gets no classes.
    if (klassen)
        klassen->clear();
    if (!liste.mitKlasse)
        return liste;
    QSet<QString> genannt;
    for (const Abgabename& a : abgaben)
        if (const QString k = namensschluessel(a.klasse); !k.isEmpty())
            genannt.insert(k);
    Klassenliste enger = liste;
    enger.namen.clear();
    bool getroffen = false;
    QStringList behalten;
    for (const Listenname& n : liste.namen) {
        const QString k = namensschluessel(n.klasse);
        const bool da = genannt.contains(k);
        getroffen = getroffen || da;
        if (da || k.isEmpty())
            enger.namen.push_back(n);
        // Classes are kept in the list's spelling, once per exact text, in the order of their
        // first entry.
        if (da && !behalten.contains(n.klasse))
            behalten << n.klasse;
    }
    // Example: a list of 8a and 8b with hand-ins that name "8B" keeps the 8b entries and those
    // without a class, and klassen becomes 8b. When no class is hit, or nothing would be dropped,
    // the whole list comes back.
    if (!getroffen || enger.namen.size() == liste.namen.size())
        return liste;
    if (klassen)
        *klassen = behalten;
    return enger;
}
