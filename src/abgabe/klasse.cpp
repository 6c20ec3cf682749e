#include "klasse.h"

#include "csv.h"
#include "sicherdatei.h"

#include <QDir>
#include <QLocale>
#include <QFile>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString qt(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// One student however the name was spaced or capitalised.
QString schluessel(const Abgabe& a)
{
    return qt(a.test.klasse).simplified().toCaseFolded() + QChar(0) + qt(a.test.schueler).simplified().toCaseFolded();
}

bool spaeter(const Abgabe& a, const Abgabe& b)
{
    if (a.test.beginn != b.test.beginn)
        return a.test.beginn > b.test.beginn;
    return a.datei > b.datei;
}

std::string ohneRand(const std::string& s)
{
    const auto anfang = s.find_first_not_of(" \t");
    if (anfang == std::string::npos)
        return {};
    return s.substr(anfang, s.find_last_not_of(" \t") - anfang + 1);
}

class Zaehler {
public:
    void zaehle(int k, const Uebung& u)
    {
        Stand& s = staende[k];
        ++s.anzahl;
        if (u.wertung == Wertung::Richtig)
            ++s.richtig;
        else if (u.wertung == Wertung::Falsch)
            ++s.falsch[ohneRand(u.antwort)];
    }
    std::vector<Anteilstand> ergebnis() const
    {
        std::vector<Anteilstand> v;
        for (const auto& [k, s] : staende) {
            Anteilstand a{k, s.richtig, s.anzahl, {s.falsch.begin(), s.falsch.end()}};
            std::stable_sort(a.haeufigFalsch.begin(), a.haeufigFalsch.end(),
                             [](const auto& x, const auto& y) { return x.second > y.second; });
            if (a.haeufigFalsch.size() > haeufigsteFalsche)
                a.haeufigFalsch.resize(haeufigsteFalsche);
            v.push_back(std::move(a));
        }
        return v;
    }

private:
    struct Stand {
        int richtig = 0;
        int anzahl = 0;
        std::map<std::string, int> falsch;   // by text: ties in a fixed order
    };
    std::map<int, Stand> staende;
};

} // namespace

std::optional<Wertung> Klassenauswertung::wertung(const Abgabe& a, int nummer)
{
    const auto& u = a.test.uebungen;
    const auto it = std::lower_bound(u.begin(), u.end(), nummer,
                                     [](const Uebung& x, int n) { return x.nummer < n; });
    if (it == u.end() || it->nummer != nummer)
        return std::nullopt;
    return it->wertung;
}

namespace {

bool abgabename(const QString& n)
{
    return n.endsWith(QLatin1String(abgabeEndung), Qt::CaseInsensitive);
}

// Why an entry named like a hand-in is not read, or nothing for a plain
// readable file.
QString auslassgrund(int ordner, const char* name)
{
    struct stat st {};
    if (::fstatat(ordner, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return QString::fromUtf8("Der Eintrag kann nicht gelesen werden.");
    if (S_ISLNK(st.st_mode))
        return QString::fromUtf8("Eine symbolische Verknüpfung; ihr wird nicht gefolgt.");
    if (S_ISDIR(st.st_mode))
        return QString::fromUtf8("Ein Ordner, keine Abgabedatei.");
    if (S_ISFIFO(st.st_mode))
        return QString::fromUtf8("Eine benannte Pipe (FIFO), keine Abgabedatei.");
    if (!S_ISREG(st.st_mode))
        return QString::fromUtf8("Keine gewöhnliche Datei (ein Gerät oder Socket).");
    if (::faccessat(ordner, name, R_OK, AT_EACCESS) != 0)
        return QString::fromUtf8("Die Datei darf nicht gelesen werden (keine Leserechte).");
    return {};
}

} // namespace

QStringList abgabedateien(const QString& ordner)
{
    std::vector<Abgelehnt> ausgelassen;
    return abgabedateien(ordner, ausgelassen);
}

QStringList abgabedateien(const QString& ordner, std::vector<Abgelehnt>& ausgelassen)
{
    const QDir dir(ordner);
    QStringList pfade;
    DIR* d = ::opendir(QFile::encodeName(ordner).constData());
    if (!d) {
        ausgelassen.push_back({ordner, QString::fromUtf8("Der Ordner kann nicht gelesen werden.")});
        return pfade;
    }
    std::vector<std::pair<QString, QString>> aus;   // name, reason
    while (const dirent* e = ::readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        if (!abgabename(n))
            continue;
        const QString grund = auslassgrund(::dirfd(d), e->d_name);
        if (grund.isEmpty())
            pfade << dir.filePath(n);
        else
            aus.emplace_back(n, grund);
    }
    ::closedir(d);
    pfade.sort();
    std::sort(aus.begin(), aus.end());
    for (auto& [n, grund] : aus)
        ausgelassen.push_back({dir.filePath(n), std::move(grund)});
    return pfade;
}

Klassenauswertung klasseAuswerten(const QStringList& dateien, const QString& code)
{
    struct Lesung {
        QString datei;
        Abgabelesung l;
    };
    std::vector<Lesung> lesungen;
    lesungen.reserve(std::size_t(dateien.size()));
    for (const QString& d : dateien)
        lesungen.push_back({d, {}});
    // Each file on its own, on every core: a year group's files are read in
    // a fraction of the time, and the order stays that of the list.
    QtConcurrent::blockingMap(lesungen, [](Lesung& e) { e.l = abgabeLesenDatei(e.datei); });
    std::vector<Abgabe> gelesen;
    std::vector<Abgelehnt> abgelehnt;
    for (auto& [d, l] : lesungen) {
        if (l.abgabe)
            gelesen.push_back(std::move(*l.abgabe));
        else
            abgelehnt.push_back({d, l.grund});
    }
    return klasseAuswerten(std::move(gelesen), std::move(abgelehnt), code);
}

Klassenauswertung klasseAuswerten(std::vector<Abgabe> gelesen, std::vector<Abgelehnt> abgelehnt,
                                  const QString& code)
{
    Klassenauswertung k;
    k.abgelehnt = std::move(abgelehnt);
    k.code = code;
    if (k.code.isEmpty()) {
        std::map<QString, int> haeufig;
        for (const Abgabe& a : gelesen)
            ++haeufig[qt(a.test.code)];
        int meiste = 0;
        for (const auto& [c, n] : haeufig)
            if (n > meiste) {
                meiste = n;
                k.code = c;
            }
    }

    std::map<QString, std::size_t> je;   // student -> index in k.abgaben
    for (Abgabe& a : gelesen) {
        if (qt(a.test.code) != k.code) {
            k.andereCodes.push_back(std::move(a));
            continue;
        }
        const auto [it, neu] = je.try_emplace(schluessel(a), k.abgaben.size());
        if (neu) {
            k.abgaben.push_back(std::move(a));
            continue;
        }
        Abgabe& bisher = k.abgaben[it->second];
        if (spaeter(a, bisher)) {
            k.doppelt.push_back({a.datei, bisher.datei});
            bisher = std::move(a);
        } else {
            k.doppelt.push_back({bisher.datei, a.datei});
        }
    }
    {
        // The texts made once, not at every comparison.
        struct Platz {
            QString klasse, name;
            std::size_t i;
        };
        std::vector<Platz> plaetze;
        plaetze.reserve(k.abgaben.size());
        for (std::size_t i = 0; i < k.abgaben.size(); ++i)
            plaetze.push_back({qt(k.abgaben[i].test.klasse), qt(k.abgaben[i].test.schueler), i});
        std::sort(plaetze.begin(), plaetze.end(), [&k](const Platz& a, const Platz& b) {
            const int kl = a.klasse.compare(b.klasse, Qt::CaseInsensitive);
            if (kl != 0)
                return kl < 0;
            const int n = a.name.compare(b.name, Qt::CaseInsensitive);
            return n != 0 ? n < 0 : k.abgaben[a.i].datei < k.abgaben[b.i].datei;
        });
        std::vector<Abgabe> geordnet;
        geordnet.reserve(plaetze.size());
        for (const Platz& p : plaetze)
            geordnet.push_back(std::move(k.abgaben[p.i]));
        k.abgaben = std::move(geordnet);
    }
    std::stable_sort(k.andereCodes.begin(), k.andereCodes.end(),
                     [](const Abgabe& a, const Abgabe& b) { return a.test.code < b.test.code; });

    Zaehler aufgaben, typen;
    for (const Abgabe& a : k.abgaben)
        for (const Uebung& u : a.test.uebungen) {
            k.spalten = std::max(k.spalten, u.nummer);
            aufgaben.zaehle(u.nummer, u);
            typen.zaehle(u.typ, u);
        }
    k.jeAufgabe = aufgaben.ergebnis();
    k.jeTyp = typen.ergebnis();
    return k;
}

QByteArray klassenCsv(const Klassenauswertung& k)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    QStringList kopf{QStringLiteral("Klasse"), QStringLiteral("Name"), QStringLiteral("Testcode"),
                     QStringLiteral("Richtig"), QString::fromUtf8("Gezählt"),
                     QStringLiteral("Anteil richtig (%)")};
    for (int n = 1; n <= k.spalten; ++n)
        kopf << QStringLiteral("Aufgabe %1").arg(n);
    QString text = kopf.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (const Abgabe& a : k.abgaben) {
        const Testlauf& t = a.test;
        const int anzahl = t.anzahl();
        QStringList z{csvSchuelerfeld(t.klasse), csvSchuelerfeld(t.schueler), csvSchuelerfeld(t.code),
                      QString::number(t.richtig()), QString::number(anzahl),
                      anzahl > 0 ? de.toString(100.0 * t.richtig() / anzahl, 'f', 1) : QString()};
        for (int n = 1; n <= k.spalten; ++n) {
            const auto w = Klassenauswertung::wertung(a, n);
            z << (w ? csvFeld(QString::fromStdString(wertungstext(*w))) : QString());
        }
        text += z.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool klassenCsvSchreiben(const QString& pfad, const Klassenauswertung& k)
{
    return sicherSchreiben(pfad, klassenCsv(k));
}
