// The class list: the forms administration programs export read into names,
// files that hold none refused with a reason, and the list matched to the
// hand-ins' names without guessing spellings.

#include "klassenliste.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Wraps a C string as raw bytes. The literals in this file are UTF-8, and \x escapes add single
// bytes as written. Because the constructor stops at the first NUL, rows with embedded NULs use
// the two-argument QByteArray form instead.
QByteArray u8(const char* s)
{
    return QByteArray(s);
}

// "Vorname Nachname|Klasse" per entry, "; " between.
QString alsText(const Klassenliste& l)
{
    QStringList t;
    for (const Listenname& n : l.namen)
        t << (n.klasse.isEmpty() ? n.anzeige() : n.anzeige() + u'|' + n.klasse);
    return t.join(QStringLiteral("; "));
}

// On a refused list it logs the reason and returns an empty Klassenliste instead of dereferencing
// the empty optional. A lesen row then fails as a text mismatch against "", and abgleich checks
// for an empty result explicitly.
Klassenliste gelesen(const QByteArray& b)
{
    const Klassenlistenlesung l = klassenlisteLesen(b);
    if (!l.liste)
        qWarning() << "abgelehnt:" << l.grund;
    return l.liste.value_or(Klassenliste{});
}

} // namespace

// Each table-driven slot has a _data partner that QtTest runs first to fill rows. The test slot
// then runs once per row, with QFETCH pulling that row's columns.
class TestKlassenliste : public QObject {
    Q_OBJECT
private slots:
    void lesen_data();
    void lesen();
    void abgelehnt_data();
    void abgelehnt();
    void datei();
    void abgleich_data();
    void abgleich();
    void jahrgang_data();
    void jahrgang();
};

// Each row pairs the raw bytes of a file with the alsText rendering expected from it, so order,
// name form and class are all checked.
void TestKlassenliste::lesen_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("namen");

    // A comma marks the "Nachname, Vorname" form, which is turned around into "Vorname Nachname".
    QTest::newRow("Nachname, Vorname") << u8("Müller, Jonas\nSchmidt, Anna Lena\n")
                                       << QString::fromUtf8("Jonas Müller; Anna Lena Schmidt");
    QTest::newRow("Vorname Nachname, CRLF") << u8("Jonas Müller\r\nAnna Lena Schmidt\r\n")
                                            << QString::fromUtf8("Jonas Müller; Anna Lena Schmidt");
    // Blank and whitespace-only lines are dropped, and runs of blanks around the parts are trimmed
    // away.
    QTest::newRow("Leerzeilen und Blanks") << u8("\n\n   \n  Müller,   Jonas  \n\n\t\nSchmidt, Anna\n\n")
                                           << QString::fromUtf8("Jonas Müller; Anna Schmidt");
    QTest::newRow("CSV ; mit Kopf und Klasse")
        << u8("Nachname;Vorname;Klasse\nMüller;Jonas;8b\nSchmidt;Anna;8a\n")
        << QString::fromUtf8("Jonas Müller|8b; Anna Schmidt|8a");
    QTest::newRow("CSV , in Anführungszeichen")
        << u8("\"Name\",\"Vorname\",\"Klasse\"\n\"Müller-Lüdenscheidt\",\"Jonas\",\"8b\"\n"
              "\"Meier, geb. Schulz\",\"Ute \"\"Uschi\"\"\",\"8b\"\n")
        << QString::fromUtf8("Jonas Müller-Lüdenscheidt|8b; Ute \"Uschi\" Meier, geb. Schulz|8b");
    // A leading UTF-8 byte order mark must not stick to the first header cell, or "Nachname" would
    // not be recognised.
    QTest::newRow("Kopf mit BOM") << u8("\xEF\xBB\xBFNachname;Vorname\r\nMüller;Jonas\r\n")
                                  << QString::fromUtf8("Jonas Müller");
    // These bytes are not valid UTF-8. The expected names show the reader falling back to
    // Windows-1252 for them.
    QTest::newRow("Windows-1252") << u8("Nachname;Vorname\nM\xFCller;J\xF6rg\nStrau\xDF;Zo\xEB\n")
                                  << QString::fromUtf8("Jörg Müller; Zoë Strauß");
    // Builds UTF-16LE text with its byte order mark in front. The columns are separated by tabs
    // rather than semicolons.
    QTest::newRow("UTF-16 mit BOM") << [] {
        QStringEncoder e(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE", 2) + QByteArray(e(QString::fromUtf8("Vorname\tNachname\r\nJörg\tMüller\r\n")));
    }() << QString::fromUtf8("Jörg Müller");
    // The title line and blank line above the header are skipped, and the "Nr." running-number
    // column is not taken as a name.
    QTest::newRow("Titelzeile vor dem Kopf, Laufnummer")
        << u8("Klassenliste 8b;;\n\nNr.;Name;Vorname\n1;Müller;Jonas\n2;Schmidt;Anna\n")
        << QString::fromUtf8("Jonas Müller; Anna Schmidt");
    // Without a header, the leading number is dropped and the remaining columns are read as
    // Nachname, Vorname and Klasse.
    QTest::newRow("ohne Kopf: Nummer, Namen, Klasse")
        << u8("1;Müller;Jonas;8b\n2;Schmidt;Anna;8b\n") << QString::fromUtf8("Jonas Müller|8b; Anna Schmidt|8b");
    // A Rufname column takes precedence over the full Vorname, so "Jonas Peter" yields "Peter".
    QTest::newRow("Rufname vor Vorname") << u8("Nachname;Vorname;Rufname\nMüller;Jonas Peter;Peter\n")
                                         << QString::fromUtf8("Peter Müller");
    // A single name column may mix both forms, "Nachname, Vorname" and "Vorname Nachname", row by
    // row.
    QTest::newRow("eine Namensspalte") << u8("Schüler/in;Klasse\nMüller, Jonas;8b\nAnna Schmidt;8b\n")
                                       << QString::fromUtf8("Jonas Müller|8b; Anna Schmidt|8b");
    // Bidirectional override, BEL and ESC are removed. The printable rest of the escape sequence,
    // "[31m", stays in the name.
    QTest::newRow("Steuer- und Formatzeichen weg")
        << u8("M\xC3\xBCl\xE2\x80\xAEler, Jo\x07nas\nSchmidt, Anna\x1b[31m\n")
        << QString::fromUtf8("Jonas Müller; Anna[31m Schmidt");
    // Lines with no letters at all, such as dashes, digits or empty cells, yield no entry.
    QTest::newRow("Zeilen ohne Namen übersprungen") << u8("Müller, Jonas\n----\n12345\n;;;\n")
                                                    << QString::fromUtf8("Jonas Müller");
}

void TestKlassenliste::lesen()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, namen);
    QCOMPARE(alsText(gelesen(inhalt)), namen);
}

void TestKlassenliste::abgelehnt_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("grund");
    // Every row here is refused, and the reason must contain the given fragment.
    QTest::newRow("leer") << QByteArray() << QString::fromUtf8("kein Name");
    QTest::newRow("nur Leerzeilen") << u8("\r\n\n  \n") << QString::fromUtf8("kein Name");
    QTest::newRow("nur ein Kopf") << u8("Nachname;Vorname;Klasse\n") << QString::fromUtf8("kein Name");
    // The explicit length keeps the NUL bytes. That is what marks the content as binary rather
    // than text.
    QTest::newRow("binär") << QByteArray("PK\x03\x04\0\0Müller", 12) << QString::fromUtf8("keine Textdatei");
    // One byte over each limit is enough to be refused.
    QTest::newRow("zu groß") << QByteArray(klassenlisteHoechstgroesse + 1, 'a') << QString::fromUtf8("zu groß");
    // For a file of nothing but newlines, the line limit is reported, not "kein Name".
    QTest::newRow("zu viele Zeilen") << QByteArray(klassenlisteHoechstzeilen + 1, '\n')
                                     << QString::fromUtf8("mehr als");
    // A single over-long name is not given a reason of its own. The line is simply dropped,
    // leaving no name in the file.
    QTest::newRow("Name zu lang") << QByteArray(namenHoechstlaenge + 1, 'x') << QString::fromUtf8("kein Name");
}

void TestKlassenliste::abgelehnt()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, grund);
    const Klassenlistenlesung l = klassenlisteLesen(inhalt);
    QVERIFY(!l.liste);
    QVERIFY2(l.grund.contains(grund), qPrintable(l.grund));
}

void TestKlassenliste::datei()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("8b.csv"));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Nachname;Vorname\nMüller;Jonas\n");
    f.close();
    const Klassenlistenlesung l = klassenlisteLesenDatei(pfad);
    QVERIFY(l.liste);
    QCOMPARE(l.liste->namen.at(0).zeile, 2);
    // a larger file is refused from its first bytes, not read whole
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(klassenlisteHoechstgroesse + 10, 'a'));
    f.close();
    QVERIFY(klassenlisteLesenDatei(pfad).grund.contains(QString::fromUtf8("zu groß")));
    // A missing file is refused with some non-empty reason. Its wording is not checked.
    QVERIFY(!klassenlisteLesenDatei(dir.filePath(QStringLiteral("fehlt.csv"))).grund.isEmpty());
    // a FIFO is refused, not waited on
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo")));
    // Opening a FIFO for reading would block until a writer appears. The reader has to refuse it
    // by its type instead of opening it.
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QVERIFY(klassenlisteLesenDatei(QString::fromLocal8Bit(fifo)).grund.contains(QString::fromUtf8("keine gewöhnliche")));
}

// Each row gives a list, the hand-ins' names as "Name|Klasse", and the unmatched entries on each
// side joined with "; ".
void TestKlassenliste::abgleich_data()
{
    QTest::addColumn<QByteArray>("liste");
    QTest::addColumn<QStringList>("abgaben");   // "Name|Klasse"
    QTest::addColumn<QString>("fehlen");        // list entries without a hand-in
    QTest::addColumn<QString>("fremd");         // hand-ins not on the list

    const QByteArray zwei = u8("Müller, Jonas\nSchmidt, Anna\n");
    QTest::newRow("alle da") << zwei << QStringList{"Anna Schmidt|8b", QString::fromUtf8("Jonas Müller|8b")}
                             << QString() << QString();
    // Case and runs of blanks are ignored, and even "AnnaSchmidt" without any space matches.
    QTest::newRow("Groß, klein, Blanks")
        << zwei << QStringList{QString::fromUtf8("  jonas   MÜLLER |8b"), "AnnaSchmidt|8b"} << QString() << QString();
    QTest::newRow("Reihenfolge und Komma")
        << u8("Jonas Müller\nAnna Schmidt\n")
        << QStringList{QString::fromUtf8("Müller, Jonas|8b"), "Schmidt Anna|8b"} << QString() << QString();
    // Spellings are not guessed. "Mueller" leaves the list's "Müller" unmatched and shows up as
    // foreign.
    QTest::newRow("ue ist nicht ü") << zwei << QStringList{"Jonas Mueller|8b", "Anna Schmidt|8b"}
                                    << QString::fromUtf8("Jonas Müller") << QString("Jonas Mueller");
    QTest::newRow("zwei Schreibweisen bleiben zwei")
        << u8("Müller, Jonas\n") << QStringList{QString::fromUtf8("Jonas Müller|8b"), "Jonas Mueller|8b"}
        << QString() << QString("Jonas Mueller");
    // With both spellings on the list, the hand-in takes only its exact counterpart.
    QTest::newRow("zwei Schreibweisen auf der Liste")
        << u8("Müller, Jonas\nMueller, Jonas\n") << QStringList{"Jonas Mueller|8b"}
        << QString::fromUtf8("Jonas Müller") << QString();
    // Case folding alone maps Ë to ë, but ß is not expanded to ss, so the two sides stay apart.
    QTest::newRow("ß ist nicht ss") << u8("Strauß, Zoë\n") << QStringList{QString::fromUtf8("ZOË STRAUSS|8b")}
                                    << QString::fromUtf8("Zoë Strauß") << QString::fromUtf8("ZOË STRAUSS");
    // The decomposed u plus combining diaeresis matches the precomposed ü, so Unicode
    // normalisation is applied before comparing.
    QTest::newRow("zerlegtes ü") << zwei << QStringList{QString::fromUtf8("Jonas Mu\u0308ller|8b"), "Anna Schmidt|8b"}
                                 << QString() << QString();
    // One list entry pairs with at most one hand-in, so the second "Jonas Müller" stays foreign.
    QTest::newRow("ein Name, zwei Abgaben")
        << zwei << QStringList{QString::fromUtf8("Jonas Müller|8b"), QString::fromUtf8("Jonas Müller|8b")}
        << QString("Anna Schmidt") << QString::fromUtf8("Jonas Müller");
    // "8 B" matches "8b" because blanks and case are ignored in the class too. The 8a entry stays
    // without a hand-in.
    QTest::newRow("Klasse trennt gleiche Namen")
        << u8("Nachname;Vorname;Klasse\nMüller;Jonas;8a\nMüller;Jonas;8b\n")
        << QStringList{QString::fromUtf8("Jonas Müller|8 B")} << QString::fromUtf8("Jonas Müller|8a") << QString();
    // When both sides carry a class and the classes differ, neither side matches.
    QTest::newRow("andere Klasse ist fremd")
        << u8("Nachname;Vorname;Klasse\nMüller;Jonas;8a\n") << QStringList{QString::fromUtf8("Jonas Müller|8c")}
        << QString::fromUtf8("Jonas Müller|8a") << QString::fromUtf8("Jonas Müller");
    // the hand-in without a class must not take the entry the other one fits
    QTest::newRow("ohne Klasse nach den genauen")
        << u8("Nachname;Vorname;Klasse\nMüller;Jonas;8a\nMüller;Jonas;8b\n")
        << QStringList{QString::fromUtf8("Jonas Müller|"), QString::fromUtf8("Jonas Müller|8a")} << QString() << QString();
}

void TestKlassenliste::abgleich()
{
    QFETCH(QByteArray, liste);
    QFETCH(QStringList, abgaben);
    QFETCH(QString, fehlen);
    QFETCH(QString, fremd);
    const Klassenliste l = gelesen(liste);
    QVERIFY(!l.namen.empty());
    std::vector<Abgabename> namen;
    for (const QString& a : abgaben)
        namen.push_back({a.section(u'|', 0, 0), a.section(u'|', 1)});
    const Listenabgleich g = listeAbgleichen(l, namen);
    // zuListe holds one index per hand-in and zuAbgabe one per list entry. A negative value means
    // unmatched.
    QCOMPARE(g.zuListe.size(), namen.size());
    QCOMPARE(g.zuAbgabe.size(), l.namen.size());

    QStringList ohne, ueber;
    for (std::size_t i = 0; i < l.namen.size(); ++i) {
        const Listenname& n = l.namen[i];
        if (g.zuAbgabe[i] < 0)
            ohne << (n.klasse.isEmpty() ? n.anzeige() : n.anzeige() + u'|' + n.klasse);
        else   // both sides agree on each pair
            QCOMPARE(g.zuListe[std::size_t(g.zuAbgabe[i])], int(i));
    }
    for (std::size_t j = 0; j < namen.size(); ++j)
        if (g.zuListe[j] < 0)
            ueber << namen[j].name;
    QCOMPARE(ohne.join(QStringLiteral("; ")), fehlen);
    QCOMPARE(ueber.join(QStringLiteral("; ")), fremd);
}

// The list is cut down to the hand-ins' classes, and the classes kept are reported back through
// the output list.
void TestKlassenliste::jahrgang_data()
{
    QTest::addColumn<QByteArray>("liste");
    QTest::addColumn<QStringList>("klassen");   // of the hand-ins
    QTest::addColumn<QString>("bleibt");
    QTest::addColumn<QStringList>("genannt");

    const QByteArray jahrgang = u8("Nachname;Vorname;Klasse\nA;Eva;8a\nB;Ben;8b\nC;Cem;8b\nD;Dana;\nE;Eli;8c\n");
    // "8B" and "8b" count as one class, and it is named in the list's own spelling. Dana, who has
    // no class, is kept.
    QTest::newRow("auf die Klasse") << jahrgang << QStringList{"8B", "8b"} << QString("Ben B|8b; Cem C|8b; Dana D")
                                    << QStringList{"8b"};
    // An empty hand-in class adds nothing. Only 8a and 8c are named.
    QTest::newRow("zwei Klassen") << jahrgang << QStringList{"8a", "8c", ""}
                                  << QString("Eva A|8a; Dana D; Eli E|8c") << QStringList{"8a", "8c"};
    // A class that is not on the list keeps the whole list and names no class.
    QTest::newRow("vertippte Klasse: ganz") << jahrgang << QStringList{"9b"}
                                            << QString("Eva A|8a; Ben B|8b; Cem C|8b; Dana D; Eli E|8c")
                                            << QStringList();
    QTest::newRow("ohne Klassenspalte: ganz") << u8("Müller, Jonas\nSchmidt, Anna\n") << QStringList{"8b"}
                                              << QString::fromUtf8("Jonas Müller; Anna Schmidt") << QStringList();
}

void TestKlassenliste::jahrgang()
{
    QFETCH(QByteArray, liste);
    QFETCH(QStringList, klassen);
    QFETCH(QString, bleibt);
    QFETCH(QStringList, genannt);
    std::vector<Abgabename> abgaben;
    for (const QString& k : klassen)
        abgaben.push_back({QStringLiteral("Jemand"), k});
    // The placeholder "alt" must be gone afterwards, which shows the output list is replaced
    // rather than appended to.
    QStringList behalten{QStringLiteral("alt")};
    QCOMPARE(alsText(klassenDerAbgaben(gelesen(liste), abgaben, &behalten)), bleibt);
    QCOMPARE(behalten, genannt);
}

// No GUI is needed, so only a core application is created.
QTEST_GUILESS_MAIN(TestKlassenliste)
#include "test_klassenliste.moc"
