/*
 * Grades a class's code-test hand-ins. It lists the hand-in files of a folder, reads them in
 * parallel, and settles on one code: the given one, or else the code most of the files carry.
 * Files of other codes are set apart. Each remaining hand-in is graded again by making every
 * exercise anew from the code and its seed; the distinct exercises are made once each, on all
 * cores. Files are grouped by student, exact copies are dropped, and one name's tests are split
 * into separate students by their times. The result gives per-exercise and per-type tallies and
 * can be written out as a semicolon CSV.
 */
#include "klasse.h"

#include "aufgabentypen.h"
#include "bewertung.h"
#include "codewahl.h"
#include "csv.h"
#include "sicherdatei.h"
#include "picking.h"
#include "testcode.h"
#include "tksys.h"

#include <QDir>
#include <QLocale>
#include <QFile>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The length is passed explicitly, so the bytes are read as UTF-8 up to size() and an embedded
// zero byte does not end the text.
QString qt(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// One student however the name was spaced or capitalised.
QString schluessel(const Abgabe& a)
{
    // Whitespace is collapsed and case folded, so " 7a " with "Max  Muster" matches "7A" with "max
    // muster". The QChar(0) between the parts keeps class "a" with name "bc" apart from class "ab"
    // with name "c".
    return qt(a.test.klasse).simplified().toCaseFolded() + QChar(0) + qt(a.test.schueler).simplified().toCaseFolded();
}

// Only spaces and tabs are cut, at both ends: "  3 \t" gives "3". An empty or all-blank text gives
// "".
std::string ohneRand(const std::string& s)
{
    const auto anfang = s.find_first_not_of(" \t");
    if (anfang == std::string::npos)
        return {};
    return s.substr(anfang, s.find_last_not_of(" \t") - anfang + 1);
}

// Tallies answers per key, which is the exercise number or the type, depending on the caller. A
// skipped exercise raises only anzahl. A wrong one is also counted under its trimmed answer text.
// An answer with neither verdict raises only anzahl.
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
    // Keys come out in ascending order because the map is ordered. Wrong answers are sorted by
    // count, highest first. Because the sort is stable over the map's order, equal counts stay in
    // byte order of the text. The list is then cut to haeufigsteFalsche.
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

// The worked solution is not needed to grade; its lines go nowhere.
class Ohneblatt final : public Blattausgabe {
public:
    void schreibe(const std::string&) override {}
    void schreibeBruch(const std::string&) override {}
    void schreibeZeile(const std::string&) override {}
    void schreibeBruchzeile(const std::string&) override {}
};

// An exercise as the program makes it from the code and a seed.
struct Neu {
    // The generator's success. A failed exercise never matches its stored counterpart.
    bool erzeugt = false;
    int typ = 0;
    // The draws the generator took, recorded after the type draw. They are compared with the
    // stored draws minus the first one.
    std::vector<int> zuege;
    Aufgabe aufgabe;
    std::optional<Tksys> ks;   // its picture's scale, for the picked points
};

// The identity of one made exercise: number, seed and picture size. The defaulted <=> orders these
// fields lexicographically, so a std::map can key on them and hand-ins sharing an exercise share
// one making.
struct Neuschluessel {
    int nummer;
    std::uint64_t saat;
    int breite, hoehe;
    auto operator<=>(const Neuschluessel&) const = default;
};

// What the hand-in's code allows, read once per code.
struct Codelage {
    QString code;
    Codelesung lesung;
    Typliste typen{};
    int typanzahl = 0;
    double laenge = 0;   // seconds

    // An unreadable code leaves typen empty and laenge 0. Otherwise the enabled types are packed
    // into positions 1..typanzahl, leaving index 0 unused. For example, with types 2 and 5
    // enabled, typen[1] = 2, typen[2] = 5 and typanzahl = 2.
    explicit Codelage(const QString& c) : code(c), lesung(testcodeLesen(c.toStdString()))
    {
        if (!lesung.ok())
            return;
        for (int typ = 1; typ <= 10; ++typ)
            if (lesung.code.typen[std::size_t(typ)])
                typen[std::size_t(++typanzahl)] = typ;
        // A 15-minute code gives 900 s.
        laenge = lesung.code.minuten * 60.0;
    }
    // The longest time still accepted: the length stretched by the fraction zeitspielraum plus
    // zeitspielraumSek seconds. For 900 s that is 900 × (1 + zeitspielraum) + zeitspielraumSek.
    double hoechstdauer() const { return laenge * (1 + zeitspielraum) + zeitspielraumSek; }
};

// The picture an exercise is posed on is far smaller; a crafted file must
// not make the evaluation allocate pictures of many megabytes.
constexpr int bildHoechstens = 1000;

// A picture of that size that draws nothing, kept for the next exercise on
// this thread: only its size and text measures shape an exercise.
TCanvas& bildFuer(int breite, int hoehe)
{
    // Each worker thread keeps its own cache, so no locking is needed between the threads making
    // exercises.
    thread_local std::map<std::pair<int, int>, std::unique_ptr<TCanvas>> bilder;
    auto& b = bilder[{breite, hoehe}];
    if (!b) {
        // The size counts the entry just inserted, so a fifth size empties the cache and the map
        // holds at most four pictures. The call restarts instead of continuing because clear() has
        // destroyed the entry that b refers to.
        if (bilder.size() > 4) {
            bilder.clear();
            return bildFuer(breite, hoehe);
        }
        b = std::make_unique<TCanvas>(breite, hoehe);
        b->Font.Name = "arial";
        b->blind = true;
    }
    return *b;
}

// Exercise k.nummer made anew as the running test makes it: the code's
// type for that number and its source of numbers, the generator drawing from
// it. With "Eigene Zahlen" the student's own seed is not in the file, only
// each exercise's seed, which seeds the numbers' source: as in the test, that
// source's first draw (the type's) is dropped. Thread-safe: each call has
// its own source and picture.
Neu neuErzeugt(const Codelage& lage, const Neuschluessel& k)
{
    Neu n;
    Codeaufgabe c = codeaufgabe(lage.lesung.code, 0, k.nummer);
    n.typ = c.typ;
    // The stored seed replaces the source's seed. One draw over typanzahl is thrown away so that
    // the following draws line up with those of the test.
    if (lage.lesung.code.eigeneZahlen) {
        c.zufall = Pcgzufall(k.saat);
        c.zufall.Random(lage.typanzahl);
    }
    // Records every draw the generator takes from c.zufall, which become n.zuege.
    Aufnahmezufall aufnahme(c.zufall);
    // A width or height of zero or less becomes 1, so a crafted size still gives a valid picture.
    TCanvas& bild = bildFuer(std::max(1, k.breite), std::max(1, k.hoehe));
    Tksys ks(bild);
    Ohneblatt blatt;
    n.erzeugt = Blattaufgaben(n.aufgabe, aufnahme, ks, blatt).erzeuge(n.typ);
    n.zuege = std::move(aufnahme.zuege);
    // The picture is the thread's; the scale stays, what was drawn goes.
    ks.img = nullptr;
    ks.inhalt = {};
    n.ks = ks;
    return n;
}

QString sekunden(double s)
{
    // German format with one decimal, so 912.34 gives "912,3".
    return QLocale(QLocale::German, QLocale::Germany).toString(s, 'f', 1);
}

QString wertungsname(std::optional<Wertung> w)
{
    // No verdict means the grading gave neither right nor wrong.
    return w ? QString::fromStdString(wertungstext(*w)) : QString::fromUtf8("keine gültige Antwort");
}

// The checks of the whole test and of the numbering; no drawing.
void kopfPruefen(const Testlauf& t, const Codelage& c, std::vector<Abweichung>& aus)
{
    // Deviations numbered 0 concern the whole test, not one exercise.
    const double laenge = c.laenge;
    const QString minuten = QString::number(c.lesung.code.minuten);
    // laenge is whole minutes times 60, so the int conversion is exact. Any difference at all is
    // reported.
    if (t.testdauer != int(laenge))
        aus.push_back({0, QString::fromUtf8("Die Testlänge (%1 s) ist nicht die des Codes (%2 min).")
                              .arg(t.testdauer)
                              .arg(minuten)});
    if (t.dauer > c.hoechstdauer())
        aus.push_back({0, QString::fromUtf8("Der Test lief %1 s, länger als die %2 min des Codes.")
                              .arg(sekunden(t.dauer), minuten)});
    double summe = 0;
    int vorige = 0;
    for (const Uebung& u : t.uebungen) {
        summe += u.sekunden;
        // Each number must be one more than the one before, starting at 1. With 1, 2, 4, 5 only
        // the step from 2 to 4 is reported, because vorige follows the stored numbers. An empty
        // test reports nothing here.
        if (u.nummer != vorige + 1)
            aus.push_back({u.nummer, QString::fromUtf8("Auf Aufgabe %1 folgt Aufgabe %2: Die Nummern laufen "
                                                       "nicht lückenlos 1, 2, 3, …")
                                         .arg(vorige)
                                         .arg(u.nummer)});
        vorige = u.nummer;
        if (u.sekunden > c.hoechstdauer())
            aus.push_back({u.nummer, QString::fromUtf8("Aufgabe %1 dauerte %2 s, länger als der Test.")
                                         .arg(u.nummer)
                                         .arg(sekunden(u.sekunden))});
    }
    if (summe > c.hoechstdauer())
        aus.push_back({0, QString::fromUtf8("Die Aufgaben dauerten zusammen %1 s, länger als die %2 min "
                                            "des Codes.")
                              .arg(sekunden(summe), minuten)});
}

// One exercise against the one made anew: the same exercise, the stored
// answer graded as the program grades it, to the stored verdict. No drawing.
void uebungPruefen(const Uebung& u, const Neu& n, std::vector<Abweichung>& aus)
{
    const Aufgabe& a = n.aufgabe;
    // The first recorded draw picked the type; the generator's follow.
    const bool gleicheZuege = !u.zuege.empty() && std::equal(u.zuege.begin() + 1, u.zuege.end(), n.zuege.begin(), n.zuege.end());
    // On any mismatch the exercise is reported once and its answer is not graded. n.ks can be
    // dereferenced because neuErzeugt always sets it.
    if (!n.erzeugt || n.typ != u.typ || !gleicheZuege || a.frage != u.frage || a.ergebnis != u.ergebnis
        || n.ks->xteilung != u.xteilung || n.ks->yteilung != u.yteilung) {
        aus.push_back({u.nummer, QString::fromUtf8("Aufgabe %1 ist nicht die, die Code und Saat ergeben.")
                                     .arg(u.nummer)});
        return;
    }
    // Skipping needs no answer and scores nothing.
    if (u.wertung == Wertung::Uebersprungen)
        return;
    Urteil urteil;
    if (a.zeichenfrage) {
        // The line through the picked points, as the picture computes it.
        std::string zeichnung;
        // Only exactly two picked points, four numbers, give a line. Otherwise zeichnung stays
        // empty and matches only an empty answer.
        if (u.punkte.size() == 4) {
            Tksys ks = *n.ks;
            ks.p1 = {u.punkte[0], u.punkte[1]};
            ks.p2 = {u.punkte[2], u.punkte[3]};
            // The picked pixel coordinates are turned into the picture's real coordinates and
            // rounded to the nearest whole number before the line's text is formed.
            zeichnung = geradentext(int(std::lround(ks.xreal(ks.p1.x))), int(std::lround(ks.yreal(ks.p1.y))),
                                    int(std::lround(ks.xreal(ks.p2.x))), int(std::lround(ks.yreal(ks.p2.y))));
        }
        if (zeichnung != u.antwort) {
            aus.push_back({u.nummer, QString::fromUtf8("Die Antwort von Aufgabe %1 ist nicht die Gerade durch die "
                                                       "gewählten Punkte.")
                                         .arg(u.nummer)});
            return;
        }
        urteil = zeichenbewertung(zeichnung, a.ergebnis);
    } else if (a.zahlfrage) {
        urteil = zahlbewertung(u.antwort, a.ergebnis, true, a.genauerWert);
    } else {
        urteil = textbewertung(u.antwort, a.ergebnis, true);
    }
    // Outcomes other than right and wrong map to no verdict. A stored verdict that differs from
    // this one is reported with both names.
    const std::optional<Wertung> neu = urteil.ausgang == Ausgang::Richtig ? std::optional(Wertung::Richtig)
        : urteil.ausgang == Ausgang::Falsch                               ? std::optional(Wertung::Falsch)
                                                                          : std::nullopt;
    if (neu != u.wertung)
        aus.push_back({u.nummer, QString::fromUtf8("Aufgabe %1: gespeichert „%2“, nachbewertet „%3“.")
                                     .arg(u.nummer)
                                     .arg(wertungsname(u.wertung), wertungsname(neu))});
}

// The hand-ins of one code re-graded on every core.
std::vector<std::vector<Abweichung>> allePruefen(const std::vector<const Abgabe*>& abgaben, const QString& code)
{
    // One list per hand-in, in the order of abgaben.
    std::vector<std::vector<Abweichung>> aus(abgaben.size());
    const Codelage lage(code);
    // With an unreadable code, every hand-in gets this single deviation and no exercise is
    // checked.
    if (!lage.lesung.ok()) {
        for (auto& a : aus)
            a.push_back({0, QString::fromUtf8("Der Testcode „%1“ ist ungültig: %2")
                                .arg(code, QString::fromStdString(lage.lesung.meldung))});
        return aus;
    }
    // Each distinct exercise once (with "Gleiche Aufgaben" a class shares
    // one set), made on every core; none without a seed the code gives.
    std::map<int, std::uint64_t> saaten;
    // Remembers the code's seed per exercise number. Thanks to the short-circuit at its only use,
    // it is called only when the code has no "Eigene Zahlen". Then a stored seed must equal the
    // code's seed.
    const auto codesaat = [&](int nummer) {
        const auto [it, neu] = saaten.try_emplace(nummer);
        if (neu)
            it->second = codeaufgabe(lage.lesung.code, 0, nummer).saat;
        return it->second;
    };
    std::map<Neuschluessel, std::size_t> index;
    std::vector<Neuschluessel> schluessel;
    std::vector<std::vector<std::size_t>> welche(abgaben.size());   // per exercise
    // Both sentinels lie above any real index into schluessel, which is what the check w <
    // gemacht.size() below relies on.
    constexpr std::size_t keine = std::size_t(-1), zuGross = std::size_t(-2);
    for (std::size_t i = 0; i < abgaben.size(); ++i) {
        for (const Uebung& u : abgaben[i]->test.uebungen) {
            std::size_t w = keine;
            // Size is checked before the seed, so an oversized picture is reported and never made,
            // even with a valid seed.
            if (u.bildbreite > bildHoechstens || u.bildhoehe > bildHoechstens) {
                w = zuGross;
            } else if (u.saat && (lage.lesung.code.eigeneZahlen || *u.saat == codesaat(u.nummer))) {
                const Neuschluessel k{u.nummer, *u.saat, u.bildbreite, u.bildhoehe};
                // A key already seen reuses its index. Thirty hand-ins of one shared ten-exercise
                // set cause ten makings, not three hundred.
                const auto [it, neu] = index.try_emplace(k, schluessel.size());
                if (neu)
                    schluessel.push_back(k);
                w = it->second;
            }
            welche[i].push_back(w);
        }
    }
    std::vector<Neu> gemacht(schluessel.size());
    std::vector<std::size_t> nummern(schluessel.size());
    for (std::size_t i = 0; i < nummern.size(); ++i)
        nummern[i] = i;
    // Each task writes only its own slot of gemacht and reads lage and schluessel. The saaten map
    // is no longer touched, since codesaat ran only in the serial loop above.
    QtConcurrent::blockingMap(nummern, [&](std::size_t i) { gemacht[i] = neuErzeugt(lage, schluessel[i]); });
    std::vector<std::size_t> alle(abgaben.size());
    for (std::size_t i = 0; i < alle.size(); ++i)
        alle[i] = i;
    // Each task writes only aus[i], so the hand-ins are checked in parallel without locks.
    QtConcurrent::blockingMap(alle, [&](std::size_t i) {
        const Testlauf& t = abgaben[i]->test;
        kopfPruefen(t, lage, aus[i]);
        for (std::size_t j = 0; j < t.uebungen.size(); ++j) {
            const Uebung& u = t.uebungen[j];
            const std::size_t w = welche[i][j];
            if (w < gemacht.size())
                uebungPruefen(u, gemacht[w], aus[i]);
            else if (w == zuGross)
                aus[i].push_back({u.nummer, QString::fromUtf8("Aufgabe %1 steht auf einem Bild von %2 × %3 Pixeln, "
                                                              "größer als Linearo es zeichnet.")
                                                .arg(u.nummer)
                                                .arg(u.bildbreite)
                                                .arg(u.bildhoehe)});
            else if (u.saat)
                aus[i].push_back({u.nummer, QString::fromUtf8("Die Saat von Aufgabe %1 gehört nicht zu diesem Code.")
                                                .arg(u.nummer)});
            else
                aus[i].push_back({u.nummer, QString::fromUtf8("Aufgabe %1 hat keine Saat.").arg(u.nummer)});
        }
    });
    return aus;
}

// Two files of one test: the same start and the same exercises and answers.
bool gleicherTest(const Testlauf& a, const Testlauf& b)
{
    // Name, class and the posed questions are not compared. The caller only applies this within
    // one student's files.
    if (a.beginn != b.beginn || a.uebungen.size() != b.uebungen.size())
        return false;
    for (std::size_t i = 0; i < a.uebungen.size(); ++i) {
        const Uebung& x = a.uebungen[i];
        const Uebung& y = b.uebungen[i];
        if (x.nummer != y.nummer || x.saat != y.saat || x.zuege != y.zuege || x.antwort != y.antwort
            || x.wertung != y.wertung || x.punkte != y.punkte)
            return false;
    }
    return true;
}

} // namespace

// Exercise numbers with any deviation, ascending and without repeats. Whole-test deviations
// (number 0) are left out, so {3, 0, 3, 1} gives {1, 3}.
std::vector<int> Klassenzeile::abweichendeNummern() const
{
    std::vector<int> v;
    for (const Abweichung& a : abweichungen)
        if (a.nummer > 0)
            v.push_back(a.nummer);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

int Klassenauswertung::gezaehlt() const
{
    return int(std::count_if(zeilen.begin(), zeilen.end(), [](const Klassenzeile& z) { return z.zaehlt(); }));
}

std::optional<Wertung> Klassenauswertung::wertung(const Abgabe& a, int nummer)
{
    const auto& u = a.test.uebungen;
    // The binary search relies on the exercises being in ascending number order. A number that is
    // absent gives no verdict.
    const auto it = std::lower_bound(u.begin(), u.end(), nummer,
                                     [](const Uebung& x, int n) { return x.nummer < n; });
    if (it == u.end() || it->nummer != nummer)
        return std::nullopt;
    return it->wertung;
}

namespace {

bool abgabename(const QString& n)
{
    // Case-insensitive, so "TEST.LINEARO" counts as well.
    return n.endsWith(QLatin1String(abgabeEndung), Qt::CaseInsensitive);
}

// Why an entry named like a hand-in is not read, or nothing for a plain
// readable file.
QString auslassgrund(int ordner, const char* name)
{
    // The entry is examined relative to the open directory, and AT_SYMLINK_NOFOLLOW examines a
    // link itself rather than its target, so links are reported instead of followed.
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
    // AT_EACCESS checks read permission with the process's effective user and group.
    if (::faccessat(ordner, name, R_OK, AT_EACCESS) != 0)
        return QString::fromUtf8("Die Datei darf nicht gelesen werden (keine Leserechte).");
    return {};
}

} // namespace

std::vector<Abweichung> nachbewerten(const Abgabe& a)
{
    // A single hand-in goes through the same path as a class, graded against its own code.
    return allePruefen({&a}, qt(a.test.code)).front();
}

QStringList abgabedateien(const QString& ordner)
{
    std::vector<Abgelehnt> ausgelassen;
    return abgabedateien(ordner, ausgelassen);
}

QStringList abgabedateien(const QString& ordner, std::vector<Abgelehnt>& ausgelassen)
{
    const QDir dir(ordner);
    QStringList pfade;
    // A folder that cannot be opened yields one rejection naming the folder and an empty list.
    DIR* d = ::opendir(QFile::encodeName(ordner).constData());
    if (!d) {
        ausgelassen.push_back({ordner, QString::fromUtf8("Der Ordner kann nicht gelesen werden.")});
        return pfade;
    }
    std::vector<std::pair<QString, QString>> aus;   // name, reason
    // Names without the hand-in ending, "." and ".." among them, are skipped without a reason.
    // dirfd ties each check to the very folder being listed.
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
    // Both lists are sorted, so the result does not depend on the order readdir returns entries.
    // Rejections are sorted by name, then by reason.
    pfade.sort();
    std::sort(aus.begin(), aus.end());
    for (auto& [n, grund] : aus)
        ausgelassen.push_back({dir.filePath(n), std::move(grund)});
    return pfade;
}

Klassenauswertung klasseAuswerten(const QStringList& dateien, const QString& code)
{
    return klasseAuswerten(dateien, {}, code);
}

Klassenauswertung ordnerAuswerten(const QString& ordner, const QString& code)
{
    std::vector<Abgelehnt> ausgelassen;
    const QStringList dateien = abgabedateien(ordner, ausgelassen);
    return klasseAuswerten(dateien, std::move(ausgelassen), code);
}

Klassenauswertung klasseAuswerten(const QStringList& dateien, std::vector<Abgelehnt> abgelehnt,
                                  const QString& code)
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
    // Unreadable files are added after the rejections passed in, in the order of the file list.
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
    // With no code given, the most frequent one is chosen. Only a strictly larger count replaces
    // the choice, so a tie goes to the code that sorts first: counts {"B": 3, "A": 3, "C": 1} give
    // "A". With no file read, the code stays empty.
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

    // One student's hand-ins together, earliest first; ties by file name,
    // so that the result does not depend on the order read.
    struct Platz {
        QString klasse, name, schluessel;
        std::size_t i;
    };
    std::vector<Abgabe> eigene;
    for (Abgabe& a : gelesen) {
        // Hand-ins of other codes are not graded and get no row.
        if (qt(a.test.code) != k.code)
            k.andereCodes.push_back(std::move(a));
        else
            eigene.push_back(std::move(a));
    }
    std::vector<Platz> plaetze;
    plaetze.reserve(eigene.size());
    for (std::size_t i = 0; i < eigene.size(); ++i)
        plaetze.push_back({qt(eigene[i].test.klasse), qt(eigene[i].test.schueler), schluessel(eigene[i]), i});
    // Different students are ordered by class, then name, both case-insensitive, with the key as a
    // final tiebreak to keep the ordering strict. One student's files are ordered by start, then
    // file name.
    std::sort(plaetze.begin(), plaetze.end(), [&eigene](const Platz& a, const Platz& b) {
        if (a.schluessel != b.schluessel) {
            const int kl = a.klasse.compare(b.klasse, Qt::CaseInsensitive);
            if (kl != 0)
                return kl < 0;
            const int n = a.name.compare(b.name, Qt::CaseInsensitive);
            return n != 0 ? n < 0 : a.schluessel < b.schluessel;
        }
        const Abgabe& x = eigene[a.i];
        const Abgabe& y = eigene[b.i];
        return std::tie(x.test.beginn, x.datei) < std::tie(y.test.beginn, y.datei);
    });

    // The pointers stay valid because eigene is not resized. The hand-ins are moved into rows only
    // after grading has returned.
    std::vector<const Abgabe*> zeiger;
    for (const Abgabe& a : eigene)
        zeiger.push_back(&a);
    std::vector<std::vector<Abweichung>> abweichungen = allePruefen(zeiger, k.code);

    const Codelage lage(k.code);
    // With an unreadable code the limit is 0, so every test counts as ending at its start when
    // tests are split into students.
    const double hoechstdauer = lage.lesung.ok() ? lage.hoechstdauer() : 0;
    int schueler = 0;
    for (std::size_t von = 0; von < plaetze.size();) {
        std::size_t bis = von + 1;
        while (bis < plaetze.size() && plaetze[bis].schluessel == plaetze[von].schluessel)
            ++bis;
        // A second file of the very same test is a copy, listed apart; an
        // unchanged one is kept before a changed one.
        std::vector<std::size_t> gruppe;
        // gruppe keeps one file per distinct test. A later copy replaces the kept one only when it
        // grades clean and the kept one does not. Each doppelt entry pairs the kept file with the
        // dropped one, and the dropped file gets no row.
        for (std::size_t p = von; p < bis; ++p) {
            const std::size_t i = plaetze[p].i;
            const auto kopie = std::find_if(gruppe.begin(), gruppe.end(), [&](std::size_t g) {
                return gleicherTest(eigene[g].test, eigene[i].test);
            });
            if (kopie == gruppe.end()) {
                gruppe.push_back(i);
            } else if (!abweichungen[*kopie].empty() && abweichungen[i].empty()) {
                k.doppelt.push_back({eigene[i].datei, eigene[*kopie].datei});
                *kopie = i;
            } else {
                k.doppelt.push_back({eigene[*kopie].datei, eigene[i].datei});
            }
        }
        // Tests of one name that ran at the same time are two students;
        // one after another, one student's attempts. Each test goes to the
        // student whose last test ended latest before it began.
        std::vector<std::vector<std::size_t>> ketten;
        std::vector<QDateTime> enden;
        // Tests come in start order. Each joins the chain whose end is latest but not after its
        // start; if none qualifies, it opens a new chain, which is another student. For example, A
        // runs 8:00–8:15 and B runs 8:05–8:20, so B opens a second chain. C at 8:30 then joins B's
        // chain, which ended later.
        for (std::size_t i : gruppe) {
            const Testlauf& t = eigene[i].test;
            std::size_t beste = ketten.size();
            for (std::size_t c = 0; c < ketten.size(); ++c)
                if (enden[c] <= t.beginn && (beste == ketten.size() || enden[c] > enden[beste]))
                    beste = c;
            if (beste == ketten.size()) {
                ketten.emplace_back();
                enden.emplace_back();
            }
            ketten[beste].push_back(i);
            // The run time is capped at the code's limit, so a file claiming an overlong run
            // cannot push later attempts into a new student.
            enden[beste] = t.beginn.addMSecs(qint64(1000 * std::min(t.dauer, hoechstdauer)));
        }
        // Student numbers run over the whole class. Attempts count from 1, and every attempt
        // except the last is marked as replaced.
        for (const auto& kette : ketten) {
            ++schueler;
            for (std::size_t v = 0; v < kette.size(); ++v) {
                Klassenzeile z;
                z.abgabe = std::move(eigene[kette[v]]);
                z.abweichungen = std::move(abweichungen[kette[v]]);
                z.nameDoppelt = ketten.size() > 1;
                z.schueler = schueler;
                z.versuch = int(v) + 1;
                z.versuche = int(kette.size());
                z.ersetzt = v + 1 < kette.size();
                k.zeilen.push_back(std::move(z));
            }
        }
        von = bis;
    }
    // The stable sort keeps the read order within one code.
    std::stable_sort(k.andereCodes.begin(), k.andereCodes.end(),
                     [](const Abgabe& a, const Abgabe& b) { return a.test.code < b.test.code; });

    // Only counted rows enter the tallies, by exercise number and by type.
    Zaehler aufgaben, typen;
    for (const Klassenzeile& z : k.zeilen) {
        if (!z.zaehlt())
            continue;
        // A counted test's numbers run 1 .. n.
        k.spalten = std::max(k.spalten, int(z.abgabe.test.uebungen.size()));
        for (const Uebung& u : z.abgabe.test.uebungen) {
            aufgaben.zaehle(u.nummer, u);
            typen.zaehle(u.typ, u);
        }
    }
    k.jeAufgabe = aufgaben.ergebnis();
    k.jeTyp = typen.ergebnis();
    return k;
}

// Joins the row's notes with " · ", for example "verändert (Aufgabe 2, 5) · Versuch 1 von 2,
// ersetzt".
QString zeilenhinweis(const Klassenzeile& z)
{
    QStringList h;
    if (z.veraendert()) {
        QStringList nummern;
        for (int n : z.abweichendeNummern())
            nummern << QString::number(n);
        h << (nummern.isEmpty() ? QString::fromUtf8("verändert")
                                : QString::fromUtf8("verändert (Aufgabe %1)").arg(nummern.join(QStringLiteral(", "))));
    }
    if (z.nameDoppelt)
        h << QStringLiteral("Name doppelt");
    if (z.versuche > 1)
        h << (z.ersetzt ? QStringLiteral("Versuch %1 von %2, ersetzt") : QStringLiteral("Versuch %1 von %2"))
                 .arg(z.versuch)
                 .arg(z.versuche);
    return h.join(QStringLiteral(" · "));
}

QByteArray klassenCsv(const Klassenauswertung& k)
{
    // Fields are separated by semicolons and lines end in CRLF. The share uses a decimal comma,
    // and the text starts with the UTF-8 byte order mark.
    const QLocale de(QLocale::German, QLocale::Germany);
    QStringList kopf{QStringLiteral("Klasse"), QStringLiteral("Name"), QStringLiteral("Testcode"),
                     QStringLiteral("Richtig"), QString::fromUtf8("Gezählt"),
                     QStringLiteral("Anteil richtig (%)"), QStringLiteral("Hinweis")};
    for (int n = 1; n <= k.spalten; ++n)
        kopf << QStringLiteral("Aufgabe %1").arg(n) << QStringLiteral("Antwort %1").arg(n);
    QString text = kopf.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (const Klassenzeile& zeile : k.zeilen) {
        const Testlauf& t = zeile.abgabe.test;
        const int anzahl = t.anzahl();
        // The share is left empty when nothing was counted, which avoids dividing by zero. 7 right
        // out of 9 gives "77,8".
        QStringList z{csvSchuelerfeld(t.klasse), csvSchuelerfeld(t.schueler), csvSchuelerfeld(t.code),
                      QString::number(t.richtig()), QString::number(anzahl),
                      anzahl > 0 ? de.toString(100.0 * t.richtig() / anzahl, 'f', 1) : QString(),
                      csvFeld(zeilenhinweis(zeile))};
        const auto& u = t.uebungen;
        auto it = u.begin();
        // The iterator only moves forward, which relies on ascending numbers. A missing number
        // gives two empty cells, and numbers above spalten are not written.
        for (int n = 1; n <= k.spalten; ++n) {
            while (it != u.end() && it->nummer < n)
                ++it;
            if (it == u.end() || it->nummer != n) {
                z << QString() << QString();
                continue;
            }
            // A skipped exercise's text was never handed in as an answer.
            z << csvFeld(QString::fromStdString(wertungstext(it->wertung)))
              << (it->wertung == Wertung::Uebersprungen ? QString() : csvSchuelerfeld(it->antwort));
        }
        text += z.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool klassenCsvSchreiben(const QString& pfad, const Klassenauswertung& k)
{
    return sicherSchreiben(pfad, klassenCsv(k));
}
