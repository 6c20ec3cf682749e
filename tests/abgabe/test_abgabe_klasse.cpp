// The class evaluation: 30 students answer by a response model and hand in
// their files; the table, the shares and the wrong answers equal what the
// model's own record gives, and the files that must not count are named.

#include "klasse.h"
#include "zufall.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace {

const std::string code = "7KQ4-M2XD-R5TB";
const char* falscheAntworten[] = {"y = x", "y = -2x + 1", "y = 0,5x", "3"};

// What the model decided, kept apart from any Testlauf.
struct Antwort {
    int nummer;
    int typ;
    Wertung w;
    std::string text;
};
struct Schueler {
    std::string name, klasse;
    std::vector<Antwort> antworten;
};

int typVon(int nummer)
{
    return 1 + (nummer * 7) % 10;
}

// Student i knows with probability 0.25 + 0.02 i, skips one time in ten,
// and reaches 6 to 14 exercises.
Schueler spiele(int i, Pcgzufall& z)
{
    Schueler s;
    s.name = i == 7 ? "<b>Max</b>" : i == 8 ? "=1+1" : "Schüler " + std::to_string(i);
    s.klasse = i < 15 ? "7a" : "7b";
    const int anzahl = 6 + z.Random(9);
    for (int n = 1; n <= anzahl; ++n) {
        const int r = z.Random(100);
        Antwort a{n, typVon(n), Wertung::Falsch, {}};
        if (r < 25 + 2 * i) {
            a.w = Wertung::Richtig;
            a.text = "y = " + std::to_string(n) + "x";
        } else if (r < 35 + 2 * i) {
            a.w = Wertung::Uebersprungen;
        } else {
            a.text = falscheAntworten[z.Random(4)];
            if (z.Random(3) == 0)
                a.text = " " + a.text + " ";   // the same answer, however spaced
        }
        s.antworten.push_back(a);
    }
    return s;
}

Testlauf alsTest(const Schueler& s, int minute)
{
    Testlauf t;
    t.code = code;
    t.schueler = s.name;
    t.klasse = s.klasse;
    t.beginn = QDateTime(QDate(2026, 12, 17), QTime(10, minute), Qt::UTC);
    t.testdauer = 600;
    t.dauer = 600;
    for (const Antwort& a : s.antworten) {
        Uebung u;
        u.nummer = a.nummer;
        u.typ = a.typ;
        u.zuege = {a.typ - 1, 3, 4};
        u.frage = "Aufgabe " + std::to_string(a.nummer);
        u.ergebnis = "y = " + std::to_string(a.nummer) + "x";
        u.antwort = a.text;
        u.wertung = a.w;
        u.sekunden = 12.5;
        u.bildbreite = 401;
        u.bildhoehe = 353;
        t.uebungen.push_back(u);
    }
    return t;
}

void schreibe(const QString& ordner, const Testlauf& t, const QString& datei = {})
{
    const QByteArray text = abgabeText(abgabeVon(t));
    if (datei.isEmpty()) {
        QVERIFY(!abgabeSchreiben(ordner, abgabeVon(t)).isEmpty());
        return;
    }
    QFile f(ordner + QLatin1Char('/') + datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

struct Zaehlung {
    int richtig = 0, anzahl = 0;
    std::map<std::string, int> falsch;
};

std::string ohneRand(std::string s)
{
    while (!s.empty() && s.front() == ' ')
        s.erase(0, 1);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

void vergleiche(const std::vector<Anteilstand>& ist, const std::map<int, Zaehlung>& soll)
{
    QCOMPARE(ist.size(), soll.size());
    for (const Anteilstand& a : ist) {
        QVERIFY(soll.count(a.schluessel));
        const Zaehlung& z = soll.at(a.schluessel);
        QCOMPARE(a.richtig, z.richtig);
        QCOMPARE(a.anzahl, z.anzahl);
        QVERIFY(a.haeufigFalsch.size() <= haeufigsteFalsche);
        QCOMPARE(a.haeufigFalsch.size(), std::min(haeufigsteFalsche, z.falsch.size()));
        // each named answer with its true count, none left out that was more frequent
        int kleinste = INT_MAX;
        for (const auto& [text, n] : a.haeufigFalsch) {
            const auto soll = z.falsch.find(text);
            QVERIFY2(soll != z.falsch.end(), text.c_str());
            QCOMPARE(n, soll->second);
            QVERIFY(n <= kleinste);
            kleinste = n;
        }
        for (const auto& [text, n] : z.falsch)
            if (n > kleinste)
                QVERIFY2(std::any_of(a.haeufigFalsch.begin(), a.haeufigFalsch.end(),
                                     [&](const auto& p) { return p.first == text; }),
                         text.c_str());
    }
}

// Cells of a semicolon table with quotes, lines ending in CR LF.
std::vector<QStringList> csvLesen(const QString& text)
{
    std::vector<QStringList> zeilen(1);
    QString zelle;
    bool inAnf = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inAnf) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                zelle += c, ++i;
            else if (c == QLatin1Char('"'))
                inAnf = false;
            else
                zelle += c;
        } else if (c == QLatin1Char('"')) {
            inAnf = true;
        } else if (c == QLatin1Char(';')) {
            zeilen.back() << std::exchange(zelle, {});
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            zeilen.back() << std::exchange(zelle, {});
            zeilen.emplace_back();
            ++i;
        } else {
            zelle += c;
        }
    }
    if (zeilen.back().isEmpty() && zelle.isEmpty())
        zeilen.pop_back();
    return zeilen;
}

} // namespace

class TestKlasse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void klassentabelle();
    void anteile();
    void ausgelassen();
    void csv();
    void doppeltFruehereZuletzt();

private:
    QTemporaryDir dir;
    std::vector<Schueler> klasse;
    Klassenauswertung k;
    QString spaeterAbgabe;   // the file of student 3 that must be kept
};

void TestKlasse::initTestCase()
{
    QVERIFY(dir.isValid());
    Pcgzufall z(424242);
    for (int i = 0; i < 30; ++i) {
        klasse.push_back(spiele(i, z));
        schreibe(dir.path(), alsTest(klasse.back(), 30 + i));
    }
    // Student 3 handed in an earlier attempt too, all wrong, under another name.
    Schueler frueher = klasse[3];
    for (Antwort& a : frueher.antworten)
        a = {a.nummer, a.typ, Wertung::Falsch, "falsch"};
    schreibe(dir.path(), alsTest(frueher, 0), QStringLiteral("7a_Schueler-3_alt.linearo"));
    spaeterAbgabe = dir.filePath(abgabeDateiname(alsTest(klasse[3], 33)));

    Testlauf anderer = alsTest(klasse[4], 40);
    anderer.code = "ANDE-RERC-ODEX";
    schreibe(dir.path(), anderer);

    const QByteArray gut = abgabeText(abgabeVon(alsTest(klasse[5], 40)));
    auto datei = [this](const char* name, const QByteArray& inhalt) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    datei("kaputt.linearo", QByteArray(gut).replace("Aufgabe 2", "Aufgabe 9"));
    datei("halb.linearo", gut.left(gut.size() - 40));
    datei("neu.linearo", QByteArray(gut).replace("\"format\":" + QByteArray::number(abgabeFormat) + ',', "\"format\":7,"));
    QFile riese(dir.filePath(QStringLiteral("riese.linearo")));
    QVERIFY(riese.open(QIODevice::WriteOnly));
    QVERIFY(riese.resize(100LL * 1024 * 1024));
    riese.close();
    // not a hand-in by its name: not even looked at
    datei("notizen.txt", gut);

    k = klasseAuswerten(abgabedateien(dir.path()));
}

void TestKlasse::klassentabelle()
{
    QCOMPARE(k.code, QString::fromStdString(code));
    QCOMPARE(k.abgaben.size(), klasse.size());
    int hoechste = 0;
    for (const Schueler& s : klasse) {
        const auto it = std::find_if(k.abgaben.begin(), k.abgaben.end(),
                                     [&](const Abgabe& a) { return a.test.schueler == s.name; });
        QVERIFY2(it != k.abgaben.end(), s.name.c_str());
        QCOMPARE(it->test.klasse, s.klasse);
        int richtig = 0;
        for (const Antwort& a : s.antworten) {
            richtig += a.w == Wertung::Richtig;
            QCOMPARE(Klassenauswertung::wertung(*it, a.nummer), std::optional(a.w));
            hoechste = std::max(hoechste, a.nummer);
        }
        QCOMPARE(Klassenauswertung::wertung(*it, int(s.antworten.size()) + 1), std::nullopt);
        QCOMPARE(it->test.richtig(), richtig);
        QCOMPARE(it->test.anzahl(), int(s.antworten.size()));
    }
    QCOMPARE(k.spalten, hoechste);
    // by class, then name
    for (std::size_t i = 1; i < k.abgaben.size(); ++i)
        QVERIFY(k.abgaben[i - 1].test.klasse <= k.abgaben[i].test.klasse);
}

void TestKlasse::anteile()
{
    std::map<int, Zaehlung> jeNummer, jeTyp;
    for (const Schueler& s : klasse)
        for (const Antwort& a : s.antworten)
            for (Zaehlung* z : {&jeNummer[a.nummer], &jeTyp[a.typ]}) {
                ++z->anzahl;
                z->richtig += a.w == Wertung::Richtig;
                if (a.w == Wertung::Falsch)
                    ++z->falsch[ohneRand(a.text)];
            }
    vergleiche(k.jeAufgabe, jeNummer);
    vergleiche(k.jeTyp, jeTyp);
}

void TestKlasse::ausgelassen()
{
    QCOMPARE(k.doppelt.size(), std::size_t(1));
    QCOMPARE(k.doppelt[0].behalten, spaeterAbgabe);
    QCOMPARE(k.doppelt[0].verworfen, dir.filePath(QStringLiteral("7a_Schueler-3_alt.linearo")));

    QCOMPARE(k.andereCodes.size(), std::size_t(1));
    QCOMPARE(k.andereCodes[0].test.code, std::string("ANDE-RERC-ODEX"));

    std::map<QString, QString> gruende;
    for (const Abgelehnt& a : k.abgelehnt)
        gruende[QFileInfo(a.datei).fileName()] = a.grund;
    QCOMPARE(gruende.size(), std::size_t(4));
    QVERIFY2(gruende["kaputt.linearo"].contains(QString::fromUtf8("Prüfsumme")), qPrintable(gruende["kaputt.linearo"]));
    QVERIFY2(gruende["halb.linearo"].contains(QString::fromUtf8("unvollständig")), qPrintable(gruende["halb.linearo"]));
    QVERIFY2(gruende["neu.linearo"].contains(QStringLiteral("Format 7")), qPrintable(gruende["neu.linearo"]));
    QVERIFY2(gruende["riese.linearo"].contains(QString::fromUtf8("zu groß")), qPrintable(gruende["riese.linearo"]));
}

void TestKlasse::csv()
{
    const QTemporaryDir aus;
    const QString pfad = aus.filePath(QStringLiteral("klasse.csv"));
    QVERIFY(klassenCsvSchreiben(pfad, k));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray roh = f.readAll();
    QVERIFY(roh.startsWith("\xEF\xBB\xBF"));
    const std::vector<QStringList> z = csvLesen(QString::fromUtf8(roh.mid(3)));
    QCOMPARE(z.size(), klasse.size() + 1);
    QCOMPARE(z[0].mid(0, 6), (QStringList{"Klasse", "Name", "Testcode", "Richtig", QString::fromUtf8("Gezählt"),
                                          "Anteil richtig (%)"}));
    QCOMPARE(z[0].size(), 6 + k.spalten);
    QCOMPARE(z[0].back(), QStringLiteral("Aufgabe %1").arg(k.spalten));
    for (std::size_t r = 1; r < z.size(); ++r) {
        const QStringList& zeile = z[r];
        QCOMPARE(zeile.size(), 6 + k.spalten);
        QString name = zeile[1];
        // the formula guard; the markup stays as typed
        if (name.startsWith(QLatin1Char('\'')))
            name.remove(0, 1);
        const auto s = std::find_if(klasse.begin(), klasse.end(),
                                    [&](const Schueler& x) { return QString::fromStdString(x.name) == name; });
        QVERIFY2(s != klasse.end(), qPrintable(zeile[1]));
        QCOMPARE(zeile[1].startsWith(QLatin1Char('\'')), s->name == "=1+1");
        QCOMPARE(zeile[0], QString::fromStdString(s->klasse));
        int richtig = 0;
        for (int n = 1; n <= k.spalten; ++n) {
            const std::size_t i = std::size_t(n - 1);
            const QString soll = i < s->antworten.size()
                ? QString::fromStdString(wertungstext(s->antworten[i].w)) : QString();
            QCOMPARE(zeile[5 + n], soll);
            richtig += i < s->antworten.size() && s->antworten[i].w == Wertung::Richtig;
        }
        QCOMPARE(zeile[3], QString::number(richtig));
        QCOMPARE(zeile[4], QString::number(s->antworten.size()));
        QCOMPARE(zeile[5], QLocale(QLocale::German).toString(100.0 * richtig / double(s->antworten.size()), 'f', 1));
    }
}

// The earlier hand-in read last still loses to the later one.
void TestKlasse::doppeltFruehereZuletzt()
{
    Abgabe spaet = abgabeVon(alsTest(klasse[0], 50));
    spaet.datei = QStringLiteral("a.linearo");
    Abgabe frueh = abgabeVon(alsTest(klasse[0], 10));
    frueh.datei = QStringLiteral("b.linearo");
    frueh.test.schueler = "  SCHÜLER   0 ";   // the same student, typed otherwise
    for (const auto& reihe : {std::vector{spaet, frueh}, std::vector{frueh, spaet}}) {
        const Klassenauswertung d = klasseAuswerten(reihe, {});
        QCOMPARE(d.abgaben.size(), std::size_t(1));
        QCOMPARE(d.abgaben[0].datei, spaet.datei);
        QCOMPARE(d.doppelt.size(), std::size_t(1));
        QCOMPARE(d.doppelt[0].behalten, spaet.datei);
        QCOMPARE(d.doppelt[0].verworfen, frueh.datei);
    }
}

QTEST_MAIN(TestKlasse)
#include "test_abgabe_klasse.moc"
