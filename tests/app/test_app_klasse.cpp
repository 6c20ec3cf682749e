// The window "Klassenauswertung" with a class's files: verdicts in symbol and
// colour, a name with markup as plain text, the damaged file named, a chosen
// cell replayed in the review from the file alone, the status of each row, a
// class list's missing and unknown students, and the key read back from its
// PDF.

#include "aufgabe.h"
#include "aufgabentypen.h"
#include "blattdruck.h"
#include "codewahl.h"
#include "loesungsblatt.h"
#include "tauswertung.h"
#include "tklassenauswertung.h"
#include "tksys.h"
#include "wiedergabe.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Number of exercises in the shared test. Student i hands in only the first 8 - i % 3 of them, so
// rows end after 8, 7 or 6 exercises.
constexpr int aufgaben = 8;

Wertung urteil(int schueler, int n)
{
    // Gives a fixed verdict for each student and exercise, so the checks can recompute it later.
    // Results 0 to 2 count as right, 3 as wrong and 4 as skipped. For example, student 0 and
    // exercise 1 give 3 % 5 = 3, which is wrong. Student 7 and exercise 5 give 64 % 5 = 4, which
    // is skipped.
    const int r = (schueler * 7 + n * 3) % 5;
    return r < 3 ? Wertung::Richtig : r == 3 ? Wertung::Falsch : Wertung::Uebersprungen;
}

std::string name(int i)
{
    // Student 7's name carries markup, so the tests can check that the table, the header label and
    // the review title show it as literal text.
    return i == 7 ? "<b>Max</b>" : "Schüler " + std::to_string(i);
}

// Typed answers only, so a verdict is the evaluator's on the text.
Testcode testcode(bool eigeneZahlen)
{
    Testcode c;
    // Enables seven exercise types. The index is the type number, so slot 0 and the slots for
    // types 3, 4 and 9 stay off.
    for (int t : {1, 2, 5, 6, 7, 8, 10})
        c.typen[std::size_t(t)] = true;
    c.minuten = 10;
    c.eigeneZahlen = eigeneZahlen;
    c.saat = 0x5'2f1b'77a3u;
    return c;
}

// Exercise n of the code as a test of it records it: the code's source,
// every draw noted, the type's first.
Uebung ausCode(const Testcode& c, std::uint64_t schuelersaat, int n)
{
    // Packs the enabled type numbers into a 1-based list. For the code from testcode that is 1, 2,
    // 5, 6, 7, 8, 10 in slots 1 to 7, with anzahl = 7. Slot 0 stays unused.
    Typliste typen{};
    int anzahl = 0;
    for (int t = 1; t <= 10; ++t)
        if (c.typen[std::size_t(t)])
            typen[std::size_t(++anzahl)] = t;
    // The student seed is 0 for every student in initTestCase, so all of them get identical
    // exercises. loesungenEigeneZahlen passes 1000 + s instead to get a different set per student.
    Codewahl wahl(c, schuelersaat);
    // A random source per exercise number that records every draw. The recorded draws are copied
    // into zuege only after erzeuge, so they include every value used to build the exercise.
    Aufnahmezufall z(wahl.zufall(n));
    Uebung u;
    u.nummer = n;
    u.typ = wahl.typ(typen, anzahl, z);
    u.saat = wahl.saat(n);
    u.bildbreite = 401;
    u.bildhoehe = 353;
    u.blattbreite = 480;
    u.blatthoehe = 400;
    // The picture and sheet canvases take their sizes from the values just stored in u, so a later
    // replay of u draws at the same size.
    TCanvas bild(u.bildbreite, u.bildhoehe), blatt(u.blattbreite, u.blatthoehe);
    bild.Font.Name = "arial";
    blatt.Font.Name = "arial";
    Tksys ks(bild);
    Loesungsblatt lb(blatt);
    lb.loesche();
    Aufgabe a;
    // Builds the exercise of the chosen type. It draws from z and fills a's question and result,
    // the coordinate system's axis steps and the sheet.
    Blattaufgaben(a, z, ks, lb).erzeuge(u.typ);
    u.zuege = z.zuege;
    u.frage = a.frage;
    u.ergebnis = a.ergebnis;
    u.xteilung = ks.xteilung;
    u.yteilung = ks.yteilung;
    u.sekunden = 20;
    return u;
}

QString text(const QAbstractItemModel* m, int z, int s, int rolle = Qt::DisplayRole)
{
    return m->index(z, s).data(rolle).toString();
}

// The PDF's text as pdftotext reads it, blanks simplified.
QString pdfText(const QByteArray& pdf)
{
    // Writes the bytes to a temporary file and runs pdftotext on it. The -raw option keeps the
    // text in content order, and "-" sends it to standard output. The result is empty if the write
    // fails, if the tool fails or if it runs past 60 seconds. Callers treat an empty result as the
    // tool being unavailable.
    QTemporaryDir ort;
    const QString datei = ort.filePath(QStringLiteral("l.pdf"));
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          datei, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // Collapsing whitespace lets the contains and indexOf checks match text that the PDF breaks
    // across lines.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

QString qs(const std::string& s)
{
    // Simplified the same way as pdfText, so an exercise's question or result can be found in the
    // extracted text.
    return QString::fromStdString(s).simplified();
}

} // namespace

// The slots run in declaration order against one window loaded in initTestCase. zelleWiedergeben
// puts the sort back to column 0 when it is done. After klassenliste the window keeps the last
// class list it loaded.
class TestKlassenfenster : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tabelle();
    void zelleWiedergeben();
    void status_data();
    void status();
    void klassenliste();
    void loesungenGleicheAufgaben();
    void loesungenEigeneZahlen();

private:
    // Holds the 30 hand-in files and the broken file for the whole run.
    QTemporaryDir dir;
    // Filled once in initTestCase. Later slots replay from it and compare against it.
    std::vector<Uebung> gleiche;   // the same exercises for all
    TKlassenauswertung* fenster = nullptr;
};

// Writes 30 hand-ins for the same code. Students 0 to 14 are in 7a and 15 to 29 in 7b, and each
// starts a minute after the previous one. A truncated file is written next to them, then the
// window loads the whole folder.
void TestKlassenfenster::initTestCase()
{
    const Testcode c = testcode(false);
    for (int n = 1; n <= aufgaben; ++n)
        gleiche.push_back(ausCode(c, 0, n));
    for (int i = 0; i < 30; ++i) {
        Testlauf t;
        t.code = testcodeSchreiben(c);
        t.schueler = name(i);
        t.klasse = i < 15 ? "7a" : "7b";
        t.beginn = QDateTime(QDate(2026, 12, 17), QTime(10, i), Qt::UTC);
        t.testdauer = 600;
        t.dauer = 500;
        for (int n = 1; n <= aufgaben - i % 3; ++n) {
            // Copied from gleiche, so each hand-in carries exactly the exercise the code produces
            // and only the verdict and answer differ.
            Uebung u = gleiche[std::size_t(n - 1)];
            u.wertung = urteil(i, n);
            // wrong in the form asked: an equation, or a number
            const bool gleichung = u.ergebnis.find('=') != std::string::npos;
            // A right answer is the exact result, so the evaluator agrees with the stored verdict.
            // A wrong answer has the same form as the result but the wrong value, and a skipped
            // exercise has an empty answer.
            u.antwort = u.wertung == Wertung::Richtig ? u.ergebnis
                : u.wertung == Wertung::Falsch        ? (gleichung ? "y = 17x + 3" : "-9999")
                                                      : "";
            t.uebungen.push_back(u);
        }
        QVERIFY(!abgabeSchreiben(dir.path(), abgabeVon(t)).isEmpty());
    }
    // A file cut off in the middle of its JSON. It must show up among the skipped files, not as a
    // row.
    QFile kaputt(dir.filePath(QStringLiteral("kaputt.linearo")));
    QVERIFY(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("{\"format\": 1, \"code\": ");
    kaputt.close();

    fenster = new TKlassenauswertung;
    // Loads the whole folder, including the broken file.
    fenster->lade(abgabedateien(dir.path()));
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster));
}

void TestKlassenfenster::tabelle()
{
    // The first vor columns come before the exercises: class, name, right count and status, as the
    // header checks below show. Exercise a sits in column vor - 1 + a.
    const QAbstractItemModel* m = fenster->tabelle->model();
    constexpr int vor = Klassenmodell::vorspalten;
    // 30 rows, so the broken file produced no row.
    QCOMPARE(m->rowCount(), 30);
    QCOMPARE(m->columnCount(), vor + aufgaben);
    QCOMPARE(fenster->lb_kopf->textFormat(), Qt::PlainText);
    QVERIFY2(!fenster->lb_kopf->text().contains(QString::fromUtf8("gezählt")), qPrintable(fenster->lb_kopf->text()));
    QVERIFY(fenster->bt_export->isEnabled());
    QVERIFY(fenster->bt_loesungen->isEnabled());
    int gesehen = 0;
    for (int z = 0; z < m->rowCount(); ++z) {
        const QString n = text(m, z, 1);
        // Recovers the student number from the shown name, for example "Schüler 12" gives section
        // 1, which is 12. Only the markup name is mapped to 7 by hand.
        const int i = n == QStringLiteral("<b>Max</b>") ? 7 : n.section(QLatin1Char(' '), 1).toInt();
        QCOMPARE(n, QString::fromStdString(name(i)));
        QCOMPARE(text(m, z, 3), QString());   // nothing to say about an honest hand-in
        int richtig = 0;
        for (int a = 1; a <= aufgaben; ++a) {
            const QModelIndex c = m->index(z, vor - 1 + a);
            // Cells past the student's last handed-in exercise stay empty.
            if (a > aufgaben - i % 3) {
                QCOMPARE(c.data().toString(), QString());
                continue;
            }
            const Wertung w = urteil(i, a);
            richtig += w == Wertung::Richtig;
            QCOMPARE(c.data().toString(), urteilszeichen(w));
            QCOMPARE(c.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(urteilsfarbe(w)));
            QVERIFY(c.data(Qt::AccessibleTextRole).toString().contains(QString::fromStdString(wertungstext(w))));
        }
        // Student 0 handed in all 8 exercises. Their verdict results are 3, 1, 4, 2, 0, 3, 1, 4,
        // which gives 4 right, so the cell reads "4 von 8".
        QCOMPARE(text(m, z, 2), QStringLiteral("%1 von %2").arg(richtig).arg(aufgaben - i % 3));
        ++gesehen;
    }
    QCOMPARE(gesehen, 30);
    // headings whole, the sort mark included
    const QHeaderView* kopf = fenster->tabelle->horizontalHeader();
    // A column narrower than its header's size hint would cut off the heading or the sort
    // indicator.
    for (int c = 0; c < m->columnCount(); ++c)
        QVERIFY2(fenster->tabelle->columnWidth(c) >= kopf->sectionSizeHint(c), qPrintable(QString::number(c)));
    // before anything is loaded the headings say what will come
    TKlassenauswertung leer;
    const QAbstractItemModel* lm = leer.tabelle->model();
    QCOMPARE(lm->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Klasse"));
    QCOMPARE(lm->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Richtig"));
    QCOMPARE(lm->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Status"));
    QVERIFY(!leer.bt_loesungen->isEnabled());
    // three symbols apart, not colour alone
    QCOMPARE(QSet<QString>({urteilszeichen(Wertung::Richtig), urteilszeichen(Wertung::Falsch),
                            urteilszeichen(Wertung::Uebersprungen)}).size(), 3);

    const QString aus = fenster->ausgelassen->toPlainText();
    QVERIFY2(aus.contains(QStringLiteral("kaputt.linearo")) && aus.contains(QString::fromUtf8("unvollständig")),
             qPrintable(aus));
    // The overview lists one row per exercise plus one row per type.
    QCOMPARE(fenster->uebersicht->rowCount(), int(fenster->auswertung().jeAufgabe.size() + fenster->auswertung().jeTyp.size()));
}

void TestKlassenfenster::zelleWiedergeben()
{
    QTableView* t = fenster->tabelle;
    const QAbstractItemModel* m = t->model();
    constexpr int vor = Klassenmodell::vorspalten;
    // the markup student's exercise 5, as the rows stand sorted
    t->sortByColumn(1, Qt::DescendingOrder);
    int zeile = -1;
    for (int z = 0; z < m->rowCount(); ++z)
        if (text(m, z, 1) == QStringLiteral("<b>Max</b>"))
            zeile = z;
    QVERIFY(zeile >= 0);
    // Student 7 handed in 7 exercises, so exercise 5 exists. It is column vor - 1 + 5.
    fenster->waehle(zeile, vor - 1 + 5);
    TAuswertung* a = fenster->Auswertung;
    QVERIFY(a && a->isVisible());
    QCOMPARE(a->windowTitle(), QString::fromUtf8("Auswertung – <b>Max</b>"));
    QCOMPARE(a->liste->horizontalHeaderItem(3)->text(), QStringLiteral("Antwort"));
    // The review list's first item stores, in UserRole, the index into the test's exercises.
    const int i = a->liste->item(a->liste->currentRow(), 0)->data(Qt::UserRole).toInt();
    QCOMPARE(a->test().uebungen[std::size_t(i)].nummer, 5);
    QVERIFY(!a->lb_hinweis->isVisible());
    // Replays exercise 5 from the stored exercise alone. The pixel comparison shows the review
    // drew the same picture, and both images are converted to RGB32 so the pixel format does not
    // matter.
    const Wiedergabe w = wiedergeben(gleiche[4]);
    QCOMPARE(a->im_bild->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             w.bild.bild().convertToFormat(QImage::Format_RGB32));

    // a cell the student never reached opens nothing new
    a->hide();
    // Any student with i % 3 != 0 has an empty last column. The loop keeps the last such row it
    // finds.
    int kurz = -1;
    for (int z = 0; z < m->rowCount(); ++z)
        if (text(m, z, vor - 1 + aufgaben).isEmpty())
            kurz = z;
    QVERIFY(kurz >= 0);
    fenster->waehle(kurz, vor - 1 + aufgaben);
    QVERIFY(!a->isVisible());
    // Leaves the table sorted by class again.
    t->sortByColumn(0, Qt::AscendingOrder);
}

void TestKlassenfenster::status_data()
{
    // Each row sets the flags of a single table row, the expected status text, and whether the
    // name is drawn in dark grey.
    QTest::addColumn<bool>("veraendert");
    QTest::addColumn<bool>("doppelt");
    QTest::addColumn<int>("versuch");
    QTest::addColumn<int>("versuche");
    QTest::addColumn<bool>("ersetzt");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("grau");
    QTest::newRow("ehrlich") << false << false << 1 << 1 << false << QString() << false;
    // The deviations are set at exercises 5 and 2 but listed in ascending order. A changed file
    // greys the name.
    QTest::newRow("verändert") << true << false << 1 << 1 << false
                               << QString::fromUtf8("verändert: Aufgabe 2, 5") << true;
    QTest::newRow("Name doppelt") << false << true << 1 << 1 << false << QStringLiteral("Name doppelt") << false;
    // A replaced earlier attempt is not counted and is greyed.
    QTest::newRow("früherer Versuch") << false << false << 1 << 2 << true
                                      << QString::fromUtf8("Versuch 1 von 2, nicht gezählt") << true;
    QTest::newRow("späterer Versuch") << false << false << 2 << 2 << false << QStringLiteral("Versuch 2 von 2") << false;
    // All the notes are joined with " · ". The change alone is enough to grey the name.
    QTest::newRow("alles") << true << true << 2 << 3 << false
                           << QString::fromUtf8("verändert: Aufgabe 2, 5 · Name doppelt · Versuch 2 von 3") << true;
}

void TestKlassenfenster::status()
{
    QFETCH(bool, veraendert);
    QFETCH(bool, doppelt);
    QFETCH(int, versuch);
    QFETCH(int, versuche);
    QFETCH(bool, ersetzt);
    QFETCH(QString, status);
    QFETCH(bool, grau);
    // A single row built in memory, with no file behind it. setze is given only the evaluation.
    Klassenauswertung k;
    Klassenzeile r;
    r.abgabe.test.schueler = "Jonas";
    r.abgabe.test.uebungen = {gleiche[0], gleiche[1]};
    if (veraendert)
        r.abweichungen = {{5, QStringLiteral("Urteil geändert")}, {2, QStringLiteral("Punkte geändert")}};
    r.nameDoppelt = doppelt;
    r.versuch = versuch;
    r.versuche = versuche;
    r.ersetzt = ersetzt;
    k.zeilen = {r};
    // Matches the two exercises in the row.
    k.spalten = 2;
    Klassenmodell m;
    m.setze(&k, nullptr, {}, {});
    QCOMPARE(text(&m, 0, 3), status);
    QCOMPARE(m.index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::darkGray), grau);
    if (veraendert)
        QVERIFY(text(&m, 0, 3, Qt::ToolTipRole).contains(QStringLiteral("Aufgabe 5: Urteil geändert")));
}

// The list names 16 students. 13 match hand-ins. "3;Schueler" does not match "Schüler 3", and Ute
// Meier and Eva Adam have no hand-in, so 3 rows are added, for 33 in total. The blank line names
// no one.
void TestKlassenfenster::klassenliste()
{
    // 7a as its list: two students never handed in, one hand-in spelled
    // otherwise, one typed in the other order; 7b's are not on it
    QTemporaryDir listen;
    const QString pfad = listen.filePath(QStringLiteral("7a.csv"));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray csv = "\xEF\xBB\xBFNachname;Vorname;Klasse\r\n";
    // Creates "i;Schüler;7a" for i from 0 to 14, except 3 and 7. In the table these are shown as
    // "Schüler i".
    for (int i = 0; i < 15; ++i)
        if (i != 7 && i != 3)
            csv += QByteArray::number(i) + ";Schüler;7a\r\n";
    csv += "3;Schueler;7a\r\nMeier;Ute;7a\r\n\r\nAdam;Eva;7a\r\n";
    f.write(csv);
    f.close();
    QVERIFY(fenster->ladeListe(pfad));

    const QAbstractItemModel* m = fenster->tabelle->model();
    constexpr int vor = Klassenmodell::vorspalten;
    QCOMPARE(m->rowCount(), 30 + 3);
    QStringList ohne, fremd;
    for (int z = 0; z < m->rowCount(); ++z) {
        const QString st = text(m, z, 3);
        if (st == QStringLiteral("nicht abgegeben")) {
            ohne << text(m, z, 1);
            QCOMPARE(text(m, z, 0), QStringLiteral("7a"));
            QCOMPARE(text(m, z, vor), QString());
            // Rows without a hand-in hold -1 as their hand-in index.
            QCOMPARE(m->index(z, 0).data(Qt::UserRole).toInt(), -1);
        } else if (st == QStringLiteral("nicht auf der Liste")) {
            fremd << text(m, z, 1);
        } else {
            QCOMPARE(st, QString());
        }
    }
    ohne.sort();
    QCOMPARE(ohne, QStringList({"Eva Adam", "Schueler 3", "Ute Meier"}));
    // 17 students are unknown: the 15 from 7b, plus Schüler 3 and student 7 from 7a.
    QCOMPARE(fremd.size(), 15 + 2);
    QVERIFY(fremd.contains(QString::fromUtf8("Schüler 3")) && fremd.contains(QStringLiteral("<b>Max</b>")));
    QVERIFY(fenster->lb_liste->isVisible());
    QCOMPARE(fenster->lb_liste->textFormat(), Qt::PlainText);
    const QString satz = fenster->lb_liste->text();
    QVERIFY2(satz.startsWith(QString::fromUtf8("Klassenliste „7a.csv“: 13 von 16 abgegeben. Nicht abgegeben: "))
                 && satz.contains(QStringLiteral("Ute Meier")) && satz.contains(QString::fromUtf8("Nicht auf der Liste: ")),
             qPrintable(satz));
    // a missing student's empty cell opens nothing
    for (int z = 0; z < m->rowCount(); ++z)
        if (text(m, z, 3) == QStringLiteral("nicht abgegeben"))
            fenster->waehle(z, vor);
    QVERIFY(!fenster->Auswertung || !fenster->Auswertung->isVisible());

    // a file that is no list is refused in the window, the table back to the hand-ins
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Binary bytes. The list is refused, and the table goes back to the 30 hand-ins with no added
    // rows.
    f.write(QByteArray("\0\1\2", 3));
    f.close();
    QVERIFY(!fenster->ladeListe(pfad));
    QCOMPARE(m->rowCount(), 30);
    QVERIFY2(fenster->lb_liste->text().contains(QStringLiteral("keine Textdatei")), qPrintable(fenster->lb_liste->text()));

    // a year group's list: only the classes that handed in
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A year-group list with LF line endings. Class 7c has no hand-ins, so Zora is ignored, no row
    // is added, and the count covers only 7a.
    f.write("Nachname;Vorname;Klasse\n0;Schüler;7a\nZett;Zora;7c\n");
    f.close();
    QVERIFY(fenster->ladeListe(pfad));
    QCOMPARE(m->rowCount(), 30);
    QVERIFY2(fenster->lb_liste->text().startsWith(QString::fromUtf8("Klassenliste „7a.csv“ (Klasse 7a): 1 von 1 abgegeben.")),
             qPrintable(fenster->lb_liste->text()));
}

void TestKlassenfenster::loesungenGleicheAufgaben()
{
    // the window's own key, saved and read back
    QTemporaryDir ort;
    const QString pfad = ort.filePath(QString::fromUtf8("Lösungen.pdf"));
    // Uses the window as klassenliste left it. The key comes from the shared code, not from any
    // one list.
    QVERIFY(fenster->loesungenSpeichern(pfad));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString t = pdfText(f.readAll());
    QVERIFY2(!t.isEmpty(), "pdftotext (poppler-utils) gab nichts aus");

    const QString code = QString::fromStdString(testcodeSchreiben(testcode(false)));
    QVERIFY2(t.contains(QString::fromUtf8("Lösungen: Testcode ") + code), qPrintable(t));
    // every exercise once, in order, its question and then its answer
    qsizetype ab = 0;
    for (const Uebung& u : gleiche) {
        const qsizetype frage = t.indexOf(QString::number(u.nummer) + QStringLiteral(". ") + qs(u.frage), ab);
        QVERIFY2(frage >= 0, u.frage.c_str());
        const qsizetype antwort = t.indexOf(qs(u.ergebnis), frage + u.frage.size());
        QVERIFY2(antwort >= 0, u.ergebnis.c_str());
        ab = antwort;
    }
    // Exercise 9 of the same code must not appear, so the key holds only the 8 exercises that were
    // handed in.
    QVERIFY(!t.contains(QStringLiteral("%1. ").arg(aufgaben + 1) + qs(ausCode(testcode(false), 0, aufgaben + 1).frage)));
    // no sheet to fill in
    QVERIFY(!t.contains(QStringLiteral("Name:")) && !t.contains(QStringLiteral("Antwort:")));
}

void TestKlassenfenster::loesungenEigeneZahlen()
{
    // With a seed per student, each student gets different numbers, so the key needs one version
    // per student.
    const Testcode c = testcode(true);
    Klassenauswertung k;
    k.code = QString::fromStdString(testcodeSchreiben(c));
    const char* namen[] = {"Jonas Müller", "Anna Schmidt", "Zoë Strauß"};
    for (int s = 0; s < 3; ++s) {
        Klassenzeile r;
        r.abgabe.test.code = k.code.toStdString();
        r.abgabe.test.schueler = namen[s];
        r.abgabe.test.klasse = "8b";
        r.schueler = s;
        // Students 0, 1 and 2 get 4, 5 and 6 exercises, from seeds 1000, 1001 and 1002.
        for (int n = 1; n <= 4 + s; ++n)
            r.abgabe.test.uebungen.push_back(ausCode(c, 1000 + std::uint64_t(s), n));
        k.zeilen.push_back(r);
    }
    // a changed file gives no key of its own
    k.zeilen[2].abweichungen = {{1, QStringLiteral("Urteil geändert")}};
    // a name two students share is told apart by the start
    const QDateTime beginn(QDate(2026, 12, 17), QTime(9, 5), Qt::UTC);
    k.zeilen[1].abgabe.test.beginn = beginn;
    k.zeilen[1].nameDoppelt = true;
    // The heading suffix expected for Jonas and for Anna. Anna's includes the start time in local
    // time, because she is marked as sharing her name.
    const QString wer[] = {QStringLiteral(" (8b)"),
                           QStringLiteral(" (8b, Beginn %1)").arg(beginn.toLocalTime().toString(QStringLiteral("dd.MM. HH:mm")))};
    k.spalten = 5;

    // Two versions are expected, because Zoë's changed file is left out.
    const Klassenschluessel s = klassenschluessel(k);
    QVERIFY2(s.fehler.isEmpty(), qPrintable(s.fehler));
    QCOMPARE(int(s.versionen.size()), 2);
    const QString t = pdfText(blattPdf(s.einstellung, s.versionen));
    QVERIFY2(!t.isEmpty(), "pdftotext (poppler-utils) gab nichts aus");
    // The text before the first heading is dropped, which leaves one part per student.
    const QStringList teile = t.split(QString::fromUtf8("Lösungen – "));
    QCOMPARE(teile.size(), 3);
    for (int st = 0; st < 2; ++st) {
        const QString teil = teile[st + 1];
        QVERIFY2(teil.startsWith(QString::fromUtf8(namen[st]) + wer[st]), qPrintable(teil.left(60)));
        for (const Uebung& u : k.zeilen[std::size_t(st)].abgabe.test.uebungen) {
            QVERIFY2(teil.contains(QString::number(u.nummer) + QStringLiteral(". ") + qs(u.frage)), u.frage.c_str());
            QVERIFY2(teil.contains(qs(u.ergebnis)), u.ergebnis.c_str());
        }
        // the other student's numbers are not theirs (the same type may
        // now and then draw the same exercise)
        int fremde = 0;
        // At least 2 of the other student's questions must be missing from this part. Some overlap
        // is allowed, because the same type can now and then draw the same exercise.
        for (const Uebung& u : k.zeilen[std::size_t(1 - st)].abgabe.test.uebungen)
            fremde += !teil.contains(qs(u.frage));
        QVERIFY(fremde >= 2);
    }
    QVERIFY(!t.contains(QString::fromUtf8("Zoë")));

    // nothing counted: no key, and the reason
    for (Klassenzeile& r : k.zeilen)
        r.ersetzt = true;
    const Klassenschluessel leer = klassenschluessel(k);
    QVERIFY(leer.versionen.empty() && !leer.fehler.isEmpty());
}

QTEST_MAIN(TestKlassenfenster)
#include "test_app_klasse.moc"
