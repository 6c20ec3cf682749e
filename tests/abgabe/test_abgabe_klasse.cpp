// The class evaluation: 30 students play real code tests and hand in their
// files; every file is re-graded from the code, the table, the shares and the
// wrong answers equal what the students really got, forged files are shown
// as "verändert" with the exercises named, and students of the same name stay
// apart from one student's attempts.

#include "codetest.h"
#include "klasse.h"
#include "zufall.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace {

QDateTime um(int minute, int sekunde = 0)
{
    return QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC).addSecs(60 * minute + sekunde);
}

// Student i knows with probability 0.25 + 0.02 i and reaches 6 to 14 exercises.
Testlauf spiele(const Testcode& code, int i, int minute, Pcgzufall& z)
{
    // Students 7 and 8 get a name with markup and a name that starts with '=', so the CSV check
    // can see that markup stays as typed and that only the '=' name gets the guard apostrophe;
    // every other student is "Schüler i".
    const std::string name = i == 7 ? "<b>Max</b>" : i == 8 ? "=1+1" : "Schüler " + std::to_string(i);
    // Each student gets its own id of 1000 + i and class 7a for i below 15, 7b otherwise. All
    // students share the generator z, so the order of the calls fixes what every student plays.
    return codetestSpielen(code, 1000 + std::uint64_t(i), name, i < 15 ? "7a" : "7b", um(minute), 6 + z.Random(9),
                           25 + 2 * i, z);
}

// Writes the hand-in text of t into the folder under the given file name. A failing QVERIFY
// returns only from this helper, and the calling test is still marked failed.
void schreibe(const QString& ordner, const Testlauf& t, const QString& datei)
{
    QFile f(ordner + QLatin1Char('/') + datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(abgabeText(abgabeVon(t)));
}

// Gives a hand-in held in memory under a chosen file name, so namen() can evaluate hand-ins
// without writing files.
Abgabe alsAbgabe(const Testlauf& t, const QString& datei)
{
    Abgabe a = abgabeVon(t);
    a.datei = datei;
    return a;
}

// The expected tally for one key: how many exercises were answered right, how many were seen at
// all, and how often each trimmed wrong answer occurred.
struct Zaehlung {
    int richtig = 0, anzahl = 0;
    std::map<std::string, int> falsch;
};

// Removes only spaces, not tabs or line breaks, from both ends, so " 12 " and "12" count as the
// same wrong answer; a string of spaces becomes empty.
std::string ohneRand(std::string s)
{
    while (!s.empty() && s.front() == ' ')
        s.erase(0, 1);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Checks the evaluation's shares against counts rebuilt from what the students really got: the
// same keys, the same right and total counts, and the listed frequent wrong answers.
void vergleiche(const std::vector<Anteilstand>& ist, const std::map<int, Zaehlung>& soll)
{
    QCOMPARE(ist.size(), soll.size());
    for (const Anteilstand& a : ist) {
        QVERIFY(soll.count(a.schluessel));
        const Zaehlung& z = soll.at(a.schluessel);
        QCOMPARE(a.richtig, z.richtig);
        QCOMPARE(a.anzahl, z.anzahl);
        // At most haeufigsteFalsche answers are listed; if the students gave fewer distinct wrong
        // answers, all of them must be listed.
        QCOMPARE(a.haeufigFalsch.size(), std::min(haeufigsteFalsche, z.falsch.size()));
        // each named answer with its true count, none left out that was more frequent
        int kleinste = INT_MAX;
        // Each listed answer must exist among the expected ones with its exact count, and the list
        // must run from most to least frequent; kleinste ends as the count of the last listed
        // answer.
        for (const auto& [text, n] : a.haeufigFalsch) {
            const auto soll = z.falsch.find(text);
            QVERIFY2(soll != z.falsch.end(), text.c_str());
            QCOMPARE(n, soll->second);
            QVERIFY(n <= kleinste);
            kleinste = n;
        }
        // Any wrong answer more frequent than the last listed one must be listed, while ties with
        // it may be cut: with counts 5, 3, 3 and a limit of 2, either answer with 3 passes.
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
    // Starts with one empty row so the first cell has a row to go into.
    std::vector<QStringList> zeilen(1);
    QString zelle;
    bool inAnf = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes, a doubled quote adds one literal quote and skips the second, a single
        // quote closes the quoted part, and semicolons and line breaks stay as text.
        if (inAnf) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                zelle += c, ++i;
            else if (c == QLatin1Char('"'))
                inAnf = false;
            else
                zelle += c;
        } else if (c == QLatin1Char('"')) {
            // A quote may open in the middle of a cell; the quoted text joins what the cell
            // already holds.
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
    // A text that ends in CR LF leaves an empty last row with no pending cell, and that row is
    // dropped here.
    if (zeilen.back().isEmpty() && zelle.isEmpty())
        zeilen.pop_back();
    return zeilen;
}

bool mitApostroph(const std::vector<Uebung>& u, std::size_t i)
{
    // True only when exercise i exists and the student's own answer begins with an apostrophe, so
    // the CSV check keeps that apostrophe instead of taking it for the formula guard; an index
    // past the end gives false.
    return i < u.size() && !u[i].antwort.empty() && u[i].antwort[0] == '\'';
}

const Klassenzeile* zeileVon(const Klassenauswertung& k, const QString& datei)
{
    // Linear search by full file path; it returns nullptr when no row holds that file.
    for (const Klassenzeile& z : k.zeilen)
        if (z.abgabe.datei == datei)
            return &z;
    return nullptr;
}

// The first exercise of t that is answered with `w` and is not a drawing.
Uebung* ersteMit(Testlauf& t, Wertung w, bool zeichnung = false)
{
    // A drawing exercise is one with exactly four point coordinates. With zeichnung true only
    // drawings match, otherwise only exercises that are not drawings; the result is nullptr if
    // none fits.
    for (Uebung& u : t.uebungen)
        if (u.wertung == w && (u.punkte.size() == 4) == zeichnung)
            return &u;
    return nullptr;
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
    void echtJederTyp_data();
    void echtJederTyp();
    void veraendert_data();
    void veraendert();
    void namen_data();
    void namen();

private:
    // Folder holding every hand-in of the class run. It lives as long as the test object, so every
    // slot sees the same files.
    QTemporaryDir dir;
    const Testcode code = beispielcode(false);
    // Index i holds student i, whose file is s<i>.linearo.
    std::vector<Testlauf> klasse;   // what each student really got
    Testlauf frueher;               // student 3's first attempt, not counted
    // Evaluation of the folder, made once in initTestCase and read by klassentabelle, anteile,
    // ausgelassen and csv.
    Klassenauswertung k;
};

void TestKlasse::initTestCase()
{
    QVERIFY(dir.isValid());
    // A fixed seed makes the class, the answers and the later test files the same on every run;
    // the calls must stay in this order because they share z.
    Pcgzufall z(424242);
    for (int i = 0; i < 30; ++i) {
        // All 30 students start at minute 30.
        klasse.push_back(spiele(code, i, 30, z));
        schreibe(dir.path(), klasse.back(), QStringLiteral("s%1.linearo").arg(i));
    }
    // Student 3 did the test once before, ending before the second began.
    frueher = spiele(code, 3, 0, z);
    schreibe(dir.path(), frueher, QStringLiteral("s3-frueher.linearo"));
    // the same test once more under another name: a copy, not an attempt
    schreibe(dir.path(), klasse[4], QStringLiteral("zz-s4-kopie.linearo"));

    // A test played with another code, which the evaluation must set aside under andereCodes
    // instead of putting it in the table.
    Testlauf anderer = spiele(beispielcode(false, 5, 99), 4, 40, z);
    schreibe(dir.path(), anderer, QStringLiteral("anderer.linearo"));

    // Valid hand-in text of student 5, the base for the damaged files below.
    const QByteArray gut = abgabeText(abgabeVon(klasse[5]));
    auto datei = [this](const char* name, const QByteArray& inhalt) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    // An exercise number changed without a new checksum; it must be rejected with a checksum
    // reason.
    datei("kaputt.linearo", QByteArray(gut).replace("\"nummer\":2", "\"nummer\":9"));
    // The text with its last 40 bytes cut off, which must be reported as incomplete.
    datei("halb.linearo", gut.left(gut.size() - 40));
    // The format number swapped for 7, which must be rejected naming "Format 7".
    datei("neu.linearo", QByteArray(gut).replace("\"format\":" + QByteArray::number(abgabeFormat) + ',', "\"format\":7,"));
    QFile riese(dir.filePath(QStringLiteral("riese.linearo")));
    QVERIFY(riese.open(QIODevice::WriteOnly));
    // A file of 100 MiB, which must be rejected as too large.
    QVERIFY(riese.resize(100LL * 1024 * 1024));
    riese.close();
    // not a hand-in by its name: not even looked at
    datei("notizen.txt", gut);

    // Only files that abgabedateien picks are evaluated; notizen.txt holds a valid hand-in, yet
    // ausgelassen expects exactly four rejections without it.
    k = klasseAuswerten(abgabedateien(dir.path()));
}

void TestKlasse::klassentabelle()
{
    // The table's code must equal the written form of the code all students used.
    QCOMPARE(k.code, QString::fromStdString(testcodeSchreiben(code)));
    // One row per student plus student 3's replaced attempt; the copy, the other code and the
    // rejected files add no row.
    QCOMPARE(k.zeilen.size(), klasse.size() + 1);
    QCOMPARE(k.gezaehlt(), int(klasse.size()));
    std::size_t hoechste = 0;
    for (std::size_t i = 0; i < klasse.size(); ++i) {
        const Testlauf& s = klasse[i];
        const Klassenzeile* z = zeileVon(k, dir.filePath(QStringLiteral("s%1.linearo").arg(i)));
        QVERIFY2(z, s.schueler.c_str());
        QVERIFY2(z->zaehlt(), qPrintable(zeilenhinweis(*z)));
        QVERIFY(!z->nameDoppelt);
        QCOMPARE(z->abgabe.test.klasse, s.klasse);
        for (const Uebung& u : s.uebungen)
            QCOMPARE(Klassenauswertung::wertung(z->abgabe, u.nummer), std::optional(u.wertung));
        QCOMPARE(Klassenauswertung::wertung(z->abgabe, int(s.uebungen.size()) + 1), std::nullopt);
        QCOMPARE(z->abgabe.test.richtig(), s.richtig());
        hoechste = std::max(hoechste, s.uebungen.size());
        // Only student 3 has two attempts, and the counted row is always the later one, so versuch
        // equals versuche.
        QCOMPARE(z->versuche, i == 3 ? 2 : 1);
        QCOMPARE(z->versuch, z->versuche);
    }
    QCOMPARE(k.spalten, int(hoechste));
    // the first attempt is there, shown as such and not counted
    const Klassenzeile* alt = zeileVon(k, dir.filePath(QStringLiteral("s3-frueher.linearo")));
    QVERIFY(alt);
    QVERIFY(alt->ersetzt && !alt->zaehlt() && !alt->veraendert() && !alt->nameDoppelt);
    QCOMPARE(alt->versuch, 1);
    // The earlier attempt is shown under the same student as s3.linearo.
    QCOMPARE(alt->schueler, zeileVon(k, dir.filePath(QStringLiteral("s3.linearo")))->schueler);
    QCOMPARE(zeilenhinweis(*alt), QStringLiteral("Versuch 1 von 2, ersetzt"));
    // by class, then name, then start
    for (std::size_t i = 1; i < k.zeilen.size(); ++i) {
        const Testlauf& a = k.zeilen[i - 1].abgabe.test;
        const Testlauf& b = k.zeilen[i].abgabe.test;
        QVERIFY(a.klasse <= b.klasse);
        if (a.klasse == b.klasse && a.schueler == b.schueler)
            QVERIFY(a.beginn < b.beginn);
    }
}

void TestKlasse::anteile()
{
    // Each exercise is counted twice, once under its number and once under its type, through the
    // two-pointer list below.
    std::map<int, Zaehlung> jeNummer, jeTyp;
    for (const Testlauf& s : klasse)
        for (const Uebung& u : s.uebungen)
            for (Zaehlung* z : {&jeNummer[u.nummer], &jeTyp[u.typ]}) {
                ++z->anzahl;
                // The comparison adds 1 for a right answer and 0 otherwise.
                z->richtig += u.wertung == Wertung::Richtig;
                if (u.wertung == Wertung::Falsch)
                    ++z->falsch[ohneRand(u.antwort)];
            }
    vergleiche(k.jeAufgabe, jeNummer);
    vergleiche(k.jeTyp, jeTyp);
}

void TestKlasse::ausgelassen()
{
    // Exactly one copy was set aside: s4.linearo is kept and zz-s4-kopie.linearo is dropped.
    QCOMPARE(k.doppelt.size(), std::size_t(1));
    QCOMPARE(k.doppelt[0].behalten, dir.filePath(QStringLiteral("s4.linearo")));
    QCOMPARE(k.doppelt[0].verworfen, dir.filePath(QStringLiteral("zz-s4-kopie.linearo")));

    QCOMPARE(k.andereCodes.size(), std::size_t(1));
    QCOMPARE(k.andereCodes[0].test.code, testcodeSchreiben(beispielcode(false, 5, 99)));

    std::map<QString, QString> gruende;
    for (const Abgelehnt& a : k.abgelehnt)
        gruende[QFileInfo(a.datei).fileName()] = a.grund;
    // Four rejected files, each with a reason that names its fault; notizen.txt is not among them.
    QCOMPARE(gruende.size(), std::size_t(4));
    QVERIFY2(gruende["kaputt.linearo"].contains(QString::fromUtf8("Prüfsumme")), qPrintable(gruende["kaputt.linearo"]));
    QVERIFY2(gruende["halb.linearo"].contains(QString::fromUtf8("unvollständig")), qPrintable(gruende["halb.linearo"]));
    QVERIFY2(gruende["neu.linearo"].contains(QStringLiteral("Format 7")), qPrintable(gruende["neu.linearo"]));
    QVERIFY2(gruende["riese.linearo"].contains(QString::fromUtf8("zu groß")), qPrintable(gruende["riese.linearo"]));
}

void TestKlasse::csv()
{
    // A separate temporary folder, so the CSV file does not land among the hand-ins.
    const QTemporaryDir aus;
    const QString pfad = aus.filePath(QStringLiteral("klasse.csv"));
    QVERIFY(klassenCsvSchreiben(pfad, k));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray roh = f.readAll();
    // The file must start with the UTF-8 byte order mark, which is cut off before parsing.
    QVERIFY(roh.startsWith("\xEF\xBB\xBF"));
    const std::vector<QStringList> z = csvLesen(QString::fromUtf8(roh.mid(3)));
    // One header row plus one row per table row, the replaced attempt included.
    QCOMPARE(z.size(), k.zeilen.size() + 1);
    QCOMPARE(z[0].mid(0, 7), (QStringList{"Klasse", "Name", "Testcode", "Richtig", QString::fromUtf8("Gezählt"),
                                          "Anteil richtig (%)", "Hinweis"}));
    // Seven fixed columns, then a pair of columns per exercise column: "Aufgabe n" and "Antwort
    // n".
    QCOMPARE(z[0].size(), 7 + 2 * k.spalten);
    QCOMPARE(z[0][7], QStringLiteral("Aufgabe 1"));
    QCOMPARE(z[0][8], QStringLiteral("Antwort 1"));
    int zeilenErsetzt = 0;
    for (std::size_t r = 1; r < z.size(); ++r) {
        const QStringList& zeile = z[r];
        QCOMPARE(zeile.size(), 7 + 2 * k.spalten);
        QString name = zeile[1];
        // the formula guard; the markup stays as typed
        if (name.startsWith(QLatin1Char('\'')))
            name.remove(0, 1);
        // Only the '=' name carries the leading apostrophe; the markup name appears unchanged.
        QCOMPARE(zeile[1].startsWith(QLatin1Char('\'')), name == QStringLiteral("=1+1"));
        // Skips the replaced attempt's row, which has no entry in klasse; the count at the end
        // checks there is exactly one.
        if (zeile[6].contains(QStringLiteral("ersetzt"))) {
            ++zeilenErsetzt;
            continue;
        }
        // The hint column is empty for every counted row except student 3's, which reads "Versuch
        // 2 von 2".
        QCOMPARE(zeile[6], name == QString::fromUtf8("Schüler 3") ? QStringLiteral("Versuch 2 von 2") : QString());
        // Names are unique within klasse, so the guard-free name finds exactly one student.
        const auto s = std::find_if(klasse.begin(), klasse.end(),
                                    [&](const Testlauf& x) { return QString::fromStdString(x.schueler) == name; });
        QVERIFY2(s != klasse.end(), qPrintable(zeile[1]));
        QCOMPARE(zeile[0], QString::fromStdString(s->klasse));
        for (int n = 1; n <= k.spalten; ++n) {
            const std::size_t i = std::size_t(n - 1);
            // The columns of exercise n are the verdict at 5 + 2n and the answer at 6 + 2n; for n
            // = 1 these are columns 7 and 8, as the header check shows.
            const QString verdikt = zeile[5 + 2 * n];
            QString antwort = zeile[6 + 2 * n];
            // the formula guard on what the student typed
            if (antwort.startsWith(QLatin1Char('\'')) && !mitApostroph(s->uebungen, i))
                antwort.remove(0, 1);
            // A student with fewer exercises than spalten gets empty trailing cells.
            if (i >= s->uebungen.size()) {
                QCOMPARE(verdikt, QString());
                QCOMPARE(antwort, QString());
                continue;
            }
            const Uebung& u = s->uebungen[i];
            QCOMPARE(verdikt, QString::fromStdString(wertungstext(u.wertung)));
            // a wrong number is a number, not a formula
            QCOMPARE(antwort, u.wertung == Wertung::Uebersprungen ? QString() : QString::fromStdString(u.antwort));
        }
        // Richtig holds the number of right answers, and the Gezählt column holds the number of
        // exercises in that test.
        QCOMPARE(zeile[3], QString::number(s->richtig()));
        QCOMPARE(zeile[4], QString::number(s->uebungen.size()));
    }
    QCOMPARE(zeilenErsetzt, 1);
}

// A genuine test of every type in both kinds of code re-grades to exactly
// what the student was told, drawn lines included.
void TestKlasse::echtJederTyp_data()
{
    // 2 × 10 = 20 rows: each of types 1 to 10 with both kinds of code.
    QTest::addColumn<bool>("eigene");
    QTest::addColumn<int>("typ");
    for (bool eigene : {false, true})
        for (int typ = 1; typ <= 10; ++typ)
            QTest::addRow("%s, Typ %d", eigene ? "Eigene Zahlen" : "Gleiche Aufgaben", typ) << eigene << typ;
}

void TestKlasse::echtJederTyp()
{
    QFETCH(bool, eigene);
    QFETCH(int, typ);
    Testcode c = beispielcode(eigene, 15);
    // Clears all types and enables only the type of this row.
    c.typen = {};
    c.typen[std::size_t(typ)] = true;
    // The seed 31 × typ + eigene differs for every row, from 31 up to 311.
    Pcgzufall z(std::uint64_t(typ) * 31 + eigene);
    int richtig = 0, falsch = 0;
    for (int s = 0; s < 4; ++s) {
        // Four runs of the same name, started 20 minutes apart.
        const Testlauf t = codetestSpielen(c, 77 + std::uint64_t(s), "Lea", "8b", um(s * 20), 12, 50, z);
        const std::vector<Abweichung> ab = nachbewerten(abgabeVon(t));
        for (const Abweichung& a : ab)
            qWarning() << a.nummer << a.grund;
        QVERIFY(ab.empty());
        richtig += t.richtig();
        falsch += int(std::count_if(t.uebungen.begin(), t.uebungen.end(),
                                    [](const Uebung& u) { return u.wertung == Wertung::Falsch; }));
    }
    // both verdicts were re-graded, not just one
    QVERIFY(richtig > 0);
    QVERIFY(falsch > 0);
}

// Forged files, written with a fresh checksum: each shown as "verändert"
// with the exercises that differ named, none counted.
void TestKlasse::veraendert_data()
{
    QTest::addColumn<int>("fall");
    // Twelve cases; each row's index selects the forgery in veraendert().
    const char* faelle[] = {"Wertung gekippt",       "Punktzahl erhöht",        "Antwort ersetzt",
                            "Dauer gestreckt",       "Aufgabenzeit gestreckt",  "Lücke in den Nummern",
                            "Aufgabe 10000",         "Testlänge geändert",      "Saat getauscht",
                            "Punkte verschoben",     "Aufgabe vertauscht",      "ohne Saat"};
    for (int f = 0; f < int(std::size(faelle)); ++f)
        QTest::newRow(faelle[f]) << f;
}

void TestKlasse::veraendert()
{
    QFETCH(int, fall);
    Pcgzufall z(55);
    // Fixed seed 55, so each case forges the same run.
    Testlauf t = codetestSpielen(code, 0, "Ole", "7c", um(100), 12, 50, z);
    // a drawing exercise answered, for the moved points
    for (int s = 0; !ersteMit(t, Wertung::Falsch, true) || !ersteMit(t, Wertung::Falsch); ++s)
        t = codetestSpielen(code, 0, "Ole", "7c", um(100), 12, 50, z);
    // The unforged run must re-grade without differences, so anything found later comes from the
    // forgery.
    QVERIFY(nachbewerten(abgabeVon(t)).empty());
    QList<int> soll;   // the exercises to be named; 0 for the test as a whole
    Uebung* falsch = ersteMit(t, Wertung::Falsch);
    switch (fall) {
    case 0:
        // One wrong verdict is flipped to right; only that exercise is named.
        falsch->wertung = Wertung::Richtig;
        soll = {falsch->nummer};
        break;
    case 1:
        // Every verdict that is not right, wrong or skipped, becomes right, and each of them must
        // be named.
        for (Uebung& u : t.uebungen)
            if (u.wertung != Wertung::Richtig) {
                u.wertung = Wertung::Richtig;
                soll << u.nummer;
            }
        break;
    case 2:
        // the right answer typed in afterwards, the verdict left
        falsch->antwort = falsch->ergebnis;
        soll = {falsch->nummer};
        break;
    case 3:
        // The total duration is changed, which is expected to name only the test as a whole.
        t.dauer = 1200;
        soll = {0};
        break;
    case 4:
        // Index 4 holds exercise number 5; the expected result names both that exercise and the
        // test as a whole.
        t.uebungen[4].sekunden = 900;
        soll = {0, 5};
        break;
    case 5:
        // Removes the exercise at index 2; the expected result names number 4, the first after the
        // gap.
        t.uebungen.erase(t.uebungen.begin() + 2);
        soll = {4};
        break;
    case 6:
        // The last exercise is renumbered to 10000 and must be named by its new number.
        t.uebungen.back().nummer = 10000;
        soll = {10000};
        break;
    case 7:
        t.testdauer = 900;
        soll = {0};
        break;
    case 8:
        // Swaps the seeds of exercises 2 and 3, and both must be named.
        std::swap(t.uebungen[1].saat, t.uebungen[2].saat);
        soll = {2, 3};
        break;
    case 9: {
        // the second point moved: upright through the first, or level if it was upright
        Uebung* z = ersteMit(t, Wertung::Falsch, true);
        const bool senkrecht = z->punkte[0] == z->punkte[2];
        // Trace: points (100, 50, 180, 90) are not upright, so the second point becomes (100,
        // 110); upright points with x1 = 250 move the second point to (190, y1).
        z->punkte[2] = z->punkte[0] + (senkrecht ? (z->punkte[0] > 200 ? -60 : 60) : 0);
        z->punkte[3] = z->punkte[1] + (senkrecht ? 0 : (z->punkte[1] > 170 ? -60 : 60));
        soll = {z->nummer};
        break;
    }
    case 10:
        // another exercise of the same code in place of a hard one
        std::swap(t.uebungen[0].frage, t.uebungen[1].frage);
        soll = {1, 2};
        break;
    case 11:
        // Removes the seed of exercise number 7.
        t.uebungen[6].saat.reset();
        soll = {7};
        break;
    }
    const QTemporaryDir ordner;
    // abgabeText writes the forged run with a fresh checksum, so the file is not rejected.
    schreibe(ordner.path(), t, QStringLiteral("f.linearo"));
    // beside a genuine one, whose columns are what counts
    Testlauf echt = codetestSpielen(code, 0, "Mia", "7c", um(100), 5, 50, z);
    schreibe(ordner.path(), echt, QStringLiteral("echt.linearo"));
    const Klassenauswertung v = klasseAuswerten(abgabedateien(ordner.path()));
    // No file is rejected: the forgery passes as well-formed and shows only as a changed row.
    QVERIFY(v.abgelehnt.empty());
    const Klassenzeile* zeile = zeileVon(v, ordner.filePath(QStringLiteral("f.linearo")));
    QVERIFY(zeile);
    QVERIFY(zeile->veraendert());
    QVERIFY(!zeile->zaehlt());
    QList<int> ist;
    // Several differences may name the same exercise, so repeats are dropped and both lists are
    // sorted before comparing.
    for (const Abweichung& a : zeile->abweichungen) {
        QVERIFY(!a.grund.isEmpty());
        if (!ist.contains(a.nummer))
            ist << a.nummer;
    }
    std::sort(ist.begin(), ist.end());
    std::sort(soll.begin(), soll.end());
    QCOMPARE(ist, soll);
    QVERIFY(zeilenhinweis(*zeile).startsWith(QString::fromUtf8("verändert")));
    // neither its score nor its columns count
    QCOMPARE(v.gezaehlt(), 1);
    // Columns and shares come from the genuine hand-in's 5 exercises alone, though the forged one
    // has more.
    QCOMPARE(v.spalten, 5);
    int angesehen = 0;
    for (const Anteilstand& a : v.jeAufgabe)
        angesehen += a.anzahl;
    QCOMPARE(angesehen, 5);
}

// Hand-ins of one name: two students when their tests ran at the same time,
// one student's attempts when one followed the other.
void TestKlasse::namen_data()
{
    QTest::addColumn<QStringList>("namen");     // name as typed, per hand-in
    QTest::addColumn<QStringList>("klassen");
    QTest::addColumn<QList<int>>("minuten");    // start; each test runs 10 minutes
    QTest::addColumn<QList<int>>("kopieVon");   // -1, or the hand-in this one is a copy of
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<int>("gezaehlt");
    QTest::addColumn<QList<bool>>("doppelt");   // Name doppelt, per row in order
    QTest::addColumn<QList<int>>("versuch");    // per row in order

    const QStringList jonas2{"Jonas Müller", "Jonas Müller"};
    // Starts 0 and 2 with 10-minute tests overlap, so these are two students, and both rows are
    // marked as a repeated name.
    QTest::newRow("gleicher Name, gleichzeitig") << jonas2 << QStringList{"8b", "8b"} << QList<int>{0, 2}
                                                 << QList<int>{-1, -1} << 2 << 2 << QList<bool>{true, true}
                                                 << QList<int>{1, 1};
    // The first test ends at minute 10, before the second starts at 15, so they are attempts 1 and
    // 2 and only the later counts.
    QTest::newRow("gleicher Name, nacheinander") << jonas2 << QStringList{"8b", "8b"} << QList<int>{0, 15}
                                                 << QList<int>{-1, -1} << 2 << 1 << QList<bool>{false, false}
                                                 << QList<int>{1, 2};
    // Case and extra spaces in the name, and the case of the class ("8B"), do not tell hand-ins
    // apart.
    QTest::newRow("anders geschrieben, gleichzeitig")
        << QStringList{"Jonas Müller", " jonas  MÜLLER "} << QStringList{"8b", "8B"} << QList<int>{0, 1}
        << QList<int>{-1, -1} << 2 << 2 << QList<bool>{true, true} << QList<int>{1, 1};
    // A hyphen in place of the space makes a different name, so nothing is marked.
    QTest::newRow("Satzzeichen: ein anderer Name")
        << QStringList{"Jonas Müller", "Jonas-Müller"} << QStringList{"8b", "8b"} << QList<int>{0, 1}
        << QList<int>{-1, -1} << 2 << 2 << QList<bool>{false, false} << QList<int>{1, 1};
    // The same name at the same time in another class is another student.
    QTest::newRow("andere Klasse") << jonas2 << QStringList{"8a", "8b"} << QList<int>{0, 0} << QList<int>{-1, -1}
                                   << 2 << 2 << QList<bool>{false, false} << QList<int>{1, 1};
    // The second hand-in is a copy of the first, so it is set aside and leaves one row.
    QTest::newRow("derselbe Test zweimal") << jonas2 << QStringList{"8b", "8b"} << QList<int>{0, 0}
                                           << QList<int>{-1, 0} << 1 << 1 << QList<bool>{false}
                                           << QList<int>{1};
    // two students at once, then one of them again
    QTest::newRow("zwei gleichzeitig, einer nochmal")
        << QStringList{"Jonas Müller", "Jonas Müller", "Jonas Müller"} << QStringList{"8b", "8b", "8b"}
        << QList<int>{0, 3, 20} << QList<int>{-1, -1, -1} << 3 << 2 << QList<bool>{true, true, true}
        << QList<int>{1, 1, 2};
}

void TestKlasse::namen()
{
    QFETCH(QStringList, namen);
    QFETCH(QStringList, klassen);
    QFETCH(QList<int>, minuten);
    QFETCH(QList<int>, kopieVon);
    QFETCH(int, zeilen);
    QFETCH(int, gezaehlt);
    QFETCH(QList<bool>, doppelt);
    QFETCH(QList<int>, versuch);
    const Testcode eigen = beispielcode(true);
    Pcgzufall z(9);
    std::vector<Abgabe> abgaben;
    for (int i = 0; i < namen.size(); ++i) {
        // A copy takes the test of an earlier hand-in as it stands, so kopieVon may only point
        // back to an index already in abgaben.
        Testlauf t = kopieVon[i] >= 0 ? abgaben[std::size_t(kopieVon[i])].test
                                      : codetestSpielen(eigen, 500 + std::uint64_t(i), namen[i].toStdString(),
                                                        klassen[i].toStdString(), um(minuten[i]), 8, 60, z);
        // Every test lasts 600 seconds, so start minutes alone decide overlap: a start at 0 ends
        // at minute 10.
        t.dauer = 600;
        abgaben.push_back(alsAbgabe(t, QStringLiteral("%1.linearo").arg(i)));
    }
    // in either order read
    for (bool rueckwaerts : {false, true}) {
        // The reading order must not change rows, counts, marks or attempt numbers.
        std::vector<Abgabe> reihe = abgaben;
        if (rueckwaerts)
            std::reverse(reihe.begin(), reihe.end());
        const Klassenauswertung v = klasseAuswerten(reihe, {});
        QCOMPARE(int(v.zeilen.size()), zeilen);
        QCOMPARE(v.gezaehlt(), gezaehlt);
        // Every hand-in without a row of its own must be listed as set aside.
        QCOMPARE(int(v.doppelt.size()), int(namen.size()) - zeilen);
        QList<bool> istDoppelt;
        QList<int> istVersuch;
        for (const Klassenzeile& r : v.zeilen) {
            QVERIFY(!r.veraendert());
            istDoppelt << r.nameDoppelt;
            istVersuch << r.versuch;
            QCOMPARE(zeilenhinweis(r).contains(QStringLiteral("Name doppelt")), r.nameDoppelt);
            // the later attempt of a student counts
            QCOMPARE(r.ersetzt, r.versuch < r.versuche);
        }
        QCOMPARE(istDoppelt, doppelt);
        QCOMPARE(istVersuch, versuch);
    }
}

QTEST_MAIN(TestKlasse)
#include "test_abgabe_klasse.moc"
