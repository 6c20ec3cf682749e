// The hand-in file: what is written reads back field for field and replays
// its exercises, every kind of damage is refused with its reason, and the
// file name never leaves its folder.

#include "abgabe.h"
#include "abgabe/uebungen.h"
#include "dateisystem.h"
#include "wiedergabe.h"
#include "zufall.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <set>

namespace {

// A test with one exercise of each type: a name that holds markup and quotes, answers that are
// right, wrong and skipped, fractional times, picked points on one exercise and one exercise
// without a seed, so the round trip meets each kind of value.
Testlauf beispiel()
{
    Testlauf t;
    t.code = "7KQ4-M2XD-R5TB";
    t.schueler = "<b>Jörg</b> =HYPERLINK(\"x\")";
    t.klasse = "7b";
    t.beginn = QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7, 250), Qt::UTC);
    t.dauer = 299.75;
    t.testdauer = 300;
    for (int typ = 1; typ <= 10; ++typ) {
        // The seeds lie near the top of the 64-bit range, beyond the integers a double holds
        // exactly, so a seed comes back equal only if the file keeps it whole.
        Uebung u = erzeugt(typ, typ, 0xFFFF'FFFF'FFFF'FF00ULL + std::uint64_t(typ));
        // Types 3, 6 and 9 answer with spaces and a tab around the text, which must come back
        // unchanged; the other types give the expected result.
        u.antwort = typ % 3 == 0 ? "  y = -x + 1\t" : u.ergebnis;
        // Types 3, 6 and 9 count as wrong, type 4 as skipped and the remaining six as right.
        u.wertung = typ % 3 == 0 ? Wertung::Falsch : typ == 4 ? Wertung::Uebersprungen : Wertung::Richtig;
        // The times are 10.1 seconds per type number, values with no exact binary form, yet they
        // are compared exactly after reading.
        u.sekunden = 10.1 * typ;
        if (typ == 3)
            u.punkte = {30, 40, 90, 100};
        t.uebungen.push_back(u);
    }
    // With no seed on the last exercise, an absent seed is written and read too.
    t.uebungen.back().saat.reset();
    return t;
}

QJsonObject alsObjekt(const QByteArray& text)
{
    // Text that is not a JSON object gives an empty object here.
    return QJsonDocument::fromJson(text).object();
}

// The checksum made anew, as someone who knows the format would: what the
// reader then refuses, it refuses for the field, not the checksum.
QByteArray signiert(QJsonObject o)
{
    // The checksum is taken over the compact text while its own field holds eight zeros; those
    // zeros are then overwritten with the CRC-32 in hex.
    const QString null(8, QLatin1Char('0'));
    o.insert(QStringLiteral("pruefsumme"), null);
    const QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Compact);
    const QByteArray kopf = "\"pruefsumme\":\"";
    // The zeros are found just after the field's key; a CRC of 0x1a2b becomes "00001a2b", again
    // eight characters, so no other byte moves.
    return QByteArray(text).replace(text.indexOf(kopf + null.toLatin1()) + kopf.size(), null.size(),
                                    QByteArray::number(crc32(text), 16).rightJustified(8, '0'));
}

QByteArray formatzeile(int format)
{
    // The field as the compact text shows it, for example "format":2, with its comma, so a match
    // needs another key to follow.
    return "\"format\":" + QByteArray::number(format) + ',';
}

using Aenderung = std::function<void(QJsonObject&)>;

Aenderung uebungFeld(const QString& feld, const QJsonValue& wert)
{
    return [feld, wert](QJsonObject& o) {
        // The array and the exercise come out as copies, so the second exercise (index 1) is
        // changed and each level is put back up to the top object.
        QJsonArray a = o.value(QStringLiteral("uebungen")).toArray();
        QJsonObject u = a.at(1).toObject();
        u.insert(feld, wert);
        a.replace(1, u);
        o.insert(QStringLiteral("uebungen"), a);
    };
}

Aenderung feld(const QString& name, const QJsonValue& wert)
{
    return [name, wert](QJsonObject& o) { o.insert(name, wert); };
}

} // namespace

// Lets QTest columns and QFETCH carry the change functions.
Q_DECLARE_METATYPE(Aenderung)

class TestAbgabe : public QObject {
    Q_OBJECT
private slots:
    void zurueckGelesen();
    void wiedergabeAusDatei();
    void abgelehnt_data();
    void abgelehnt();
    void feldUngueltig_data();
    void feldUngueltig();
    void riesigeDatei();
    void dateiname_data();
    void dateiname();
    void dateinameZufall();
    void schreibenOhneOrdner();
    void namenskollision_data();
    void namenskollision();
    void volleFestplatte_data();
    void volleFestplatte();
    void schreibgeschuetzt();
    void korpusGueltig();
    void pruefsummeCrc32();
};

void TestAbgabe::zurueckGelesen()
{
    QTemporaryDir dir;
    const Testlauf t = beispiel();
    QString fehler;
    // The folder does not exist yet; a successful write shows that abgabeSchreiben creates it.
    const QString pfad = abgabeSchreiben(dir.path() + QStringLiteral("/neu/ordner"), abgabeVon(t), &fehler);
    QVERIFY2(!pfad.isEmpty(), qPrintable(fehler));
    const Abgabelesung l = abgabeLesenDatei(pfad);
    QVERIFY2(l.abgabe, qPrintable(l.grund));
    const Abgabe& a = *l.abgabe;
    QCOMPARE(a.format, abgabeFormat);
    QVERIFY(!a.programm.isEmpty());
    // The reading records the path it came from.
    QCOMPARE(a.datei, pfad);
    const Testlauf& g = a.test;
    QCOMPARE(g.code, t.code);
    QCOMPARE(g.schueler, t.schueler);
    QCOMPARE(g.klasse, t.klasse);
    QCOMPARE(g.beginn, t.beginn);
    QCOMPARE(g.dauer, t.dauer);
    QCOMPARE(g.testdauer, t.testdauer);
    QCOMPARE(g.uebungen.size(), t.uebungen.size());
    for (std::size_t i = 0; i < t.uebungen.size(); ++i) {
        const Uebung &x = t.uebungen[i], &y = g.uebungen[i];
        QCOMPARE(y.nummer, x.nummer);
        QCOMPARE(y.typ, x.typ);
        QCOMPARE(y.saat, x.saat);
        QCOMPARE(y.zuege, x.zuege);
        QCOMPARE(y.xteilung, x.xteilung);
        QCOMPARE(y.yteilung, x.yteilung);
        QCOMPARE(y.frage, x.frage);
        QCOMPARE(y.antwort, x.antwort);
        QCOMPARE(y.ergebnis, x.ergebnis);
        QCOMPARE(y.wertung, x.wertung);
        QCOMPARE(y.sekunden, x.sekunden);
        QCOMPARE(y.punkte, x.punkte);
        QCOMPARE(y.bildbreite, x.bildbreite);
        QCOMPARE(y.blatthoehe, x.blatthoehe);
    }
    // Written again, the same bytes: nothing depends on the order of building.
    QCOMPARE(abgabeText(a), abgabeText(abgabeVon(t)));
}

void TestAbgabe::wiedergabeAusDatei()
{
    const Testlauf t = beispiel();
    const Abgabelesung l = abgabeLesen(abgabeText(abgabeVon(t)));
    QVERIFY2(l.abgabe, qPrintable(l.grund));
    for (std::size_t i = 0; i < t.uebungen.size(); ++i) {
        // Each exercise replayed from the sample and from the read file must give the same picture
        // and sheet, pixel for pixel, and must agree with its recorded text.
        const Wiedergabe vorher = wiedergeben(t.uebungen[i]);
        const Wiedergabe nachher = wiedergeben(l.abgabe->test.uebungen[i]);
        QVERIFY2(!nachher.abweichend, qPrintable(QString::number(i)));
        QVERIFY(nachher.bild.bild() == vorher.bild.bild());
        QVERIFY(nachher.blatt.bild() == vorher.blatt.bild());
    }
}

void TestAbgabe::abgelehnt_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("grund");
    const QByteArray gut = abgabeText(abgabeVon(beispiel()));
    QByteArray kipp = gut;
    // The pattern is 9 bytes long, so +11 is the third character of the first question text;
    // flipping its lowest bit changes that text but leaves the stored checksum as it was.
    const qsizetype frage = kipp.indexOf("\"frage\":\"") + 11;
    kipp[frage] = char(kipp[frage] ^ 0x01);
    QByteArray bearbeitet = gut;
    // QByteArray::replace changes every wrong grading to right; the checksum is not updated.
    bearbeitet.replace("\"wertung\":\"falsch\"", "\"wertung\":\"richtig\"");
    QByteArray neuer = gut;
    // Raises the declared format by one and leaves the checksum as it was.
    neuer.replace(formatzeile(abgabeFormat), formatzeile(abgabeFormat + 1));
    QJsonObject ohneFormat = alsObjekt(gut);
    ohneFormat.remove(QStringLiteral("format"));
    QJsonObject ohneSumme = alsObjekt(gut);
    ohneSumme.remove(QStringLiteral("pruefsumme"));

    QTest::newRow("abgeschnitten") << gut.left(gut.size() / 2) << QString::fromUtf8("unvollständig");
    QTest::newRow("leer") << QByteArray() << QString::fromUtf8("unvollständig");
    QTest::newRow("kein JSON") << QByteArray("Hallo") << QString::fromUtf8("unvollständig");
    QTest::newRow("Liste") << QByteArray("[1,2]") << QString::fromUtf8("unvollständig");
    QTest::newRow("Bit gekippt") << kipp << QString::fromUtf8("Prüfsumme");
    QTest::newRow("Bewertung geändert") << bearbeitet << QString::fromUtf8("Prüfsumme");
    // Written again without the checksum field, in the indented layout that toJson uses by
    // default.
    QTest::newRow("ohne Prüfsumme") << QJsonDocument(ohneSumme).toJson() << QString::fromUtf8("Prüfsumme");
    // Neither this row nor the next is signed again, yet the reason names the format and not the
    // checksum, so the format is judged first.
    QTest::newRow("neueres Format") << neuer << QString::fromUtf8("neueren Linearo-Version (Format %1").arg(abgabeFormat + 1);
    QTest::newRow("ohne Format") << QJsonDocument(ohneFormat).toJson() << QString::fromUtf8("Formatangabe");
    // One byte more than abgabeHoechstgroesse, all spaces: refused for its size rather than as
    // broken JSON, so the size is checked before parsing.
    QTest::newRow("zu groß") << QByteArray(abgabeHoechstgroesse + 1, ' ') << QString::fromUtf8("zu groß");
}

void TestAbgabe::abgelehnt()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, grund);
    // The untouched sample reads, so each refusal below comes from the row's bytes.
    QVERIFY(abgabeLesen(abgabeText(abgabeVon(beispiel()))).abgabe);
    const Abgabelesung l = abgabeLesen(inhalt);
    QVERIFY(!l.abgabe);
    QVERIFY2(l.grund.contains(grund), qPrintable(l.grund));
}

void TestAbgabe::feldUngueltig_data()
{
    QTest::addColumn<Aenderung>("aenderung");
    QTest::addColumn<QString>("feld");
    // Each row changes one field of the second exercise or of the top level before signing again,
    // and the reason must name that field; numbers given as text, fractions and values out of
    // range are all refused.
    QTest::newRow("Typ 11") << uebungFeld("typ", 11) << "typ";
    QTest::newRow("Typ als Text") << uebungFeld("typ", "3") << "typ";
    QTest::newRow("Typ gebrochen") << uebungFeld("typ", 2.5) << "typ";
    QTest::newRow("Bewertung unbekannt") << uebungFeld("wertung", "vielleicht") << "wertung";
    QTest::newRow("Zug gebrochen") << uebungFeld("zuege", QJsonArray{1, 0.5}) << "zuege";
    // 1e12 is a whole number and is refused for its size.
    QTest::newRow("Zug zu groß") << uebungFeld("zuege", QJsonArray{1, 1e12}) << "zuege";
    QTest::newRow("Punkte ungerade") << uebungFeld("punkte", QJsonArray{1, 2, 3}) << "punkte";
    QTest::newRow("Punkte fünf Paare") << uebungFeld("punkte", QJsonArray{1, 2, 3, 4, 5, 6}) << "punkte";
    // A picture of 100000 by 100000 pixels is refused, and a sheet needs two values.
    QTest::newRow("Bild riesig") << uebungFeld("bild", QJsonArray{100000, 100000}) << "bild";
    QTest::newRow("Blatt ein Wert") << uebungFeld("blatt", QJsonArray{300}) << "blatt";
    QTest::newRow("Sekunden negativ") << uebungFeld("sekunden", -1) << "sekunden";
    QTest::newRow("Saat keine Zahl") << uebungFeld("saat", "abc") << "saat";
    // A seed given as a JSON number is refused even when it is small.
    QTest::newRow("Saat als Zahl") << uebungFeld("saat", 5) << "saat";
    // A default QJsonValue is null, so the field stays present with a null value.
    QTest::newRow("Frage fehlt") << uebungFeld("frage", QJsonValue()) << "frage";
    QTest::newRow("Übung kein Objekt") << Aenderung([](QJsonObject& o) {
        QJsonArray a = o.value(QStringLiteral("uebungen")).toArray();
        // The first exercise becomes the number 7.
        a.replace(0, 7);
        o.insert(QStringLiteral("uebungen"), a);
    }) << "uebungen";
    QTest::newRow("Name leer") << feld("name", "") << "name";
    QTest::newRow("Code fehlt") << Aenderung([](QJsonObject& o) { o.remove(QStringLiteral("code")); }) << "code";
    QTest::newRow("Beginn kein Datum") << feld("beginn", "gestern") << "beginn";
    QTest::newRow("Testdauer negativ") << feld("testdauer", -300) << "testdauer";
    QTest::newRow("Übungen kein Feld") << feld("uebungen", "viele") << "uebungen";
}

void TestAbgabe::feldUngueltig()
{
    QFETCH(Aenderung, aenderung);
    QFETCH(QString, feld);
    QJsonObject o = alsObjekt(abgabeText(abgabeVon(beispiel())));
    // the re-signing itself is sound: untouched, the file is read
    QVERIFY(abgabeLesen(signiert(o)).abgabe);
    // The change is made to the object that just read back, so a refusal is due to the change
    // alone.
    aenderung(o);
    const Abgabelesung l = abgabeLesen(signiert(o));
    QVERIFY(!l.abgabe);
    // The field name must appear inside German quotes, such as „typ“.
    QVERIFY2(l.grund.contains(QString::fromUtf8("„%1“").arg(feld)), qPrintable(l.grund));
}

void TestAbgabe::riesigeDatei()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("7b_Riese_X.linearo"));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // sparse: no 100 MB are written
    QVERIFY(f.resize(100LL * 1024 * 1024));
    f.close();
    const Abgabelesung l = abgabeLesenDatei(pfad);
    QVERIFY(!l.abgabe);
    // The reason names the size in megabytes.
    QVERIFY2(l.grund.contains(QStringLiteral("100 MB")), qPrintable(l.grund));

    // A folder given in place of a file is refused, with some reason too.
    const Abgabelesung ordner = abgabeLesenDatei(dir.path());
    QVERIFY(!ordner.abgabe);
    QVERIFY(!ordner.grund.isEmpty());
}

void TestAbgabe::dateiname_data()
{
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("erwartet");   // before start and identity
    QTest::newRow("gewöhnlich") << "7b" << QString::fromUtf8("Jörg Müller") << "7KQ4-M2XD-R5TB"
                                << QString::fromUtf8("7b_Jörg-Müller_7KQ4-M2XD-R5TB_");
    // A part made only of dots and slashes leaves nothing and falls back to its placeholder
    // (Klasse, Code); a path keeps its words, joined by hyphens.
    QTest::newRow("Pfad hinauf") << "../.." << "../../etc/passwd" << ".."
                                 << "Klasse_etc-passwd_Code_";
    // A colon with a backslash, a lone backslash or a slash each become one hyphen.
    QTest::newRow("Rückstrich") << "C:\\Windows" << "a\\b" << "x/y" << "C-Windows_a-b_x-y_";
    // The literal is split after \x01 because "\x01b" would be read as one hex escape.
    QTest::newRow("Steuerzeichen") << "7\x01" "b" << "A\nB\tC\x7f" << "X\r" << "7-b_A-B-C_X_";
    // Device words stay as parts of a longer name; the random test checks that no whole name is
    // one.
    QTest::newRow("Gerätenamen") << "CON" << "NUL" << "COM1" << "CON_NUL_COM1_";
    // Empty or blank parts become Klasse, Name and Code.
    QTest::newRow("leer") << "" << "   " << "" << "Klasse_Name_Code_";
    QTest::newRow("Markup") << "<i>7</i>" << "<b>x</b>" << "a*b?c" << "i-7-i_b-x-b_a-b-c_";
}

void TestAbgabe::dateiname()
{
    QFETCH(QString, klasse);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, erwartet);
    Testlauf t;
    t.klasse = klasse.toStdString();
    t.schueler = name.toStdString();
    t.code = code.toStdString();
    // With no start, the name ends in "ohne-Beginn-", six hex digits and the extension.
    const QString ohneBeginn = abgabeDateiname(t);
    QVERIFY2(ohneBeginn.startsWith(erwartet), qPrintable(ohneBeginn));
    QVERIFY2(QRegularExpression(QStringLiteral("^ohne-Beginn-[0-9a-f]{6}\\.linearo$"))
                 .match(ohneBeginn.mid(erwartet.size())).hasMatch(),
             qPrintable(ohneBeginn));
    // With a start, a time stamp to the second takes that text's place, and the milliseconds do
    // not appear.
    t.beginn = QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7, 250)).toUTC();
    const QString mitBeginn = abgabeDateiname(t);
    QVERIFY2(QRegularExpression(QStringLiteral("^20261217-090507-[0-9a-f]{6}\\.linearo$"))
                 .match(mitBeginn.mid(erwartet.size())).hasMatch(),
             qPrintable(mitBeginn));
    // the same test, the same name
    QCOMPARE(abgabeDateiname(t), mitBeginn);
}

// Any bytes as class, name and code: the name stays one plain file name.
void TestAbgabe::dateinameZufall()
{
    // A fixed seed, so a failing string can be made again.
    Pcgzufall z(2026);
    const QString reserviert = QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$");
    const QRegularExpression geraet(reserviert, QRegularExpression::CaseInsensitiveOption);
    auto zufallstext = [&z] {
        std::string s(std::size_t(z.Random(120)), '\0');
        for (char& c : s)
            c = char(z.Random(6) == 0 ? "./\\.:\0"[z.Random(6)] : z.Random(256));
        return s;
    };
    for (int i = 0; i < 2000; ++i) {
        Testlauf t;
        t.klasse = zufallstext();
        t.schueler = zufallstext();
        t.code = zufallstext();
        const QString n = abgabeDateiname(t);
        QVERIFY2(n.endsWith(QStringLiteral(".linearo")), qPrintable(n));
        // The extension's dot is the only dot, so no part can add an extension or form "..".
        QVERIFY2(n.count(QLatin1Char('.')) == 1, qPrintable(n));
        QVERIFY2(!n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')), qPrintable(n));
        // 255 bytes is the usual limit for a single file name.
        QVERIFY2(n.toUtf8().size() <= 255, qPrintable(n));
        // Device names, with or without an extension, must not match, whatever their case.
        QVERIFY2(!geraet.match(n).hasMatch(), qPrintable(n));
        for (const QChar c : n)
            QVERIFY2(c.isPrint() && !c.isSpace() && c != QLatin1Char(':') && c != QLatin1Char('*')
                         && c != QLatin1Char('?') && c != QLatin1Char('<') && c != QLatin1Char('>')
                         && c != QLatin1Char('|') && c != QLatin1Char('"'),
                     qPrintable(n));
        const QString im = QDir(QStringLiteral("/tmp/ordner")).filePath(n);
        // Joined under a folder and cleaned, the name still lies directly in that folder.
        QCOMPARE(QFileInfo(QDir::cleanPath(im)).absolutePath(), QStringLiteral("/tmp/ordner"));
    }
}

void TestAbgabe::schreibenOhneOrdner()
{
    QTemporaryDir dir;
    // a file where the folder should be
    const QString datei = dir.filePath(QStringLiteral("datei"));
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QString fehler;
    // The write fails with an empty path, the reason names the file that is in the way, and no new
    // file appears beside it.
    QVERIFY(abgabeSchreiben(datei, abgabeVon(beispiel()), &fehler).isEmpty());
    QVERIFY2(fehler.contains(QStringLiteral("datei")), qPrintable(fehler));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("datei")});
}

namespace {

Testlauf jonas()
{
    // The sample under another name and class, for the cases where one student's hand-ins meet.
    Testlauf t = beispiel();
    t.schueler = "Jonas Müller";
    t.klasse = "8b";
    return t;
}

QStringList abgaben(const QString& ordner)
{
    // Only hand-in files, sorted by name.
    return QDir(ordner).entryList({QStringLiteral("*.linearo")}, QDir::Files, QDir::Name);
}

} // namespace

// Two hand-ins into one folder never end as one file: students of one name,
// names that make the same file name, a name already taken by a file that is
// someone else's. Only the same test again finds its own file, replaced only
// when asked for.
void TestAbgabe::namenskollision_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<int>("abstand");   // ms after the first one's start
    QTest::addColumn<bool>("andereSaat");
    QTest::addColumn<bool>("belegt");   // the second one's name taken by a stranger's file
    QTest::addColumn<bool>("selber");
    const QString jonas = QString::fromUtf8("Jonas Müller");
    // Two tests of the same student a minute apart get files of their own.
    QTest::newRow("gleicher Name") << jonas << "8b" << 60000 << true << false << false;
    // 300 ms apart, both starts fall in the same second.
    QTest::newRow("gleicher Name, gleiche Sekunde") << jonas << "8b" << 300 << true << false << false;
    // The same start, told apart only by the changed seeds.
    QTest::newRow("gleicher Name und Beginn, eigene Zahlen") << jonas << "8b" << 0 << true << false << false;
    // These names and this class differ from the first only in spacing, punctuation, case or the
    // way the class is written; they count as other tests and each gets its own file.
    QTest::newRow("Leerzeichen") << QString::fromUtf8(" Jonas  Müller ") << "8b" << 0 << false << false << false;
    QTest::newRow("Satzzeichen") << QString::fromUtf8("Jonas-Müller.") << "8b" << 0 << false << false << false;
    QTest::newRow("groß und klein") << QString::fromUtf8("jonas MÜLLER") << "8b" << 0 << false << false << false;
    QTest::newRow("Klasse anders geschrieben") << jonas << "8 b" << 0 << false << false << false;
    // A stranger's file already holds the second hand-in's name, so the second goes to a name
    // ending in -2.
    QTest::newRow("Name belegt") << jonas << "8b" << 60000 << false << true << false;
    // Same name, class and start and the same seeds: the same test.
    QTest::newRow("derselbe Test zweimal") << jonas << "8b" << 0 << false << false << true;
}

void TestAbgabe::namenskollision()
{
    QFETCH(QString, name);
    QFETCH(QString, klasse);
    QFETCH(int, abstand);
    QFETCH(bool, andereSaat);
    QFETCH(bool, belegt);
    QFETCH(bool, selber);
    QTemporaryDir dir;
    const Testlauf erster = jonas();
    Testlauf zweiter = erster;
    zweiter.schueler = name.toStdString();
    zweiter.klasse = klasse.toStdString();
    zweiter.beginn = erster.beginn.addMSecs(abstand);
    if (andereSaat)
        for (Uebung& u : zweiter.uebungen)
            if (u.saat)
                *u.saat ^= 0x5A5A;
    // the second differs in an answer: a replacement shows
    zweiter.uebungen[0].antwort = "y = 7x";
    zweiter.uebungen[0].wertung = Wertung::Falsch;

    QString fehler;
    const QString eins = abgabeSchreiben(dir.path(), abgabeVon(erster), &fehler);
    QVERIFY2(!eins.isEmpty(), qPrintable(fehler));
    const QByteArray einsInhalt = dateiinhalt(eins);
    // Where the second hand-in's name would put it.
    const QString fremd = dir.filePath(abgabeDateiname(zweiter));
    if (belegt)
        QVERIFY(dateiAnlegen(fremd, "kein Linearo"));

    // Without asking for replacement.
    const Abgabeschrift s = abgabeAblegen(dir.path(), abgabeVon(zweiter));
    if (selber) {
        // The same test is not written again: there is no path, and vorhanden points at the
        // existing file, whose bytes stay as they were.
        QVERIFY(s.pfad.isEmpty());
        QCOMPARE(s.vorhanden, eins);
        QCOMPARE(dateiinhalt(eins), einsInhalt);
        // When replacement is asked for, the existing file takes the new content and no second
        // file appears.
        const Abgabeschrift ersetzt = abgabeAblegen(dir.path(), abgabeVon(zweiter), true);
        QVERIFY2(ersetzt.ersetzt, qPrintable(ersetzt.fehler));
        QCOMPARE(ersetzt.pfad, eins);
        QCOMPARE(abgaben(dir.path()).size(), 1);
        QCOMPARE(dateiinhalt(eins), abgabeText(abgabeVon(zweiter)));
        return;
    }
    QVERIFY2(!s.pfad.isEmpty(), qPrintable(s.fehler));
    QVERIFY(!s.ersetzt && s.vorhanden.isEmpty());
    // A different test gets a file of its own, and the first file keeps every byte.
    QVERIFY(s.pfad != eins);
    QCOMPARE(dateiinhalt(eins), einsInhalt);
    // Both hand-ins, plus the stranger's file when the name was taken.
    QCOMPARE(abgaben(dir.path()).size(), belegt ? 3 : 2);
    if (belegt) {
        QCOMPARE(dateiinhalt(fremd), QByteArray("kein Linearo"));
        QVERIFY2(s.pfad.endsWith(QStringLiteral("-2.linearo")), qPrintable(s.pfad));
    }
    const Abgabelesung l = abgabeLesenDatei(s.pfad);
    QVERIFY2(l.abgabe, qPrintable(l.grund));
    QCOMPARE(l.abgabe->test.schueler, zweiter.schueler);
    QCOMPARE(l.abgabe->test.uebungen[0].antwort, std::string("y = 7x"));
    // Each is its own test again when handed in once more.
    QCOMPARE(abgabeAblegen(dir.path(), abgabeVon(zweiter)).vorhanden, s.pfad);
    QCOMPARE(abgabeAblegen(dir.path(), abgabeVon(erster)).vorhanden, eins);
}

// On a full disk a hand-in of any size (below the write buffer, at its edge,
// far above) is reported as failed and leaves neither a half file nor a
// changed earlier hand-in of the same test.
void TestAbgabe::volleFestplatte_data()
{
    QTest::addColumn<qsizetype>("groesse");
    QTest::newRow("3 KiB") << qsizetype(3 * 1024);
    QTest::newRow("15 KiB") << qsizetype(15 * 1024);
    QTest::newRow("200 KiB") << qsizetype(200 * 1024);
}

void TestAbgabe::volleFestplatte()
{
    QFETCH(qsizetype, groesse);
    KleinesDateisystem fs(1024 * 1024);
    // Skipped where the small file system cannot be set up, with its reason.
    if (!fs.ok())
        QSKIP(qPrintable(fs.skipgrund()));
    Testlauf t = jonas();
    t.uebungen.resize(2);
    QString fehler;
    const QString frueher = abgabeSchreiben(fs.pfad(), abgabeVon(t), &fehler);
    QVERIFY2(!frueher.isEmpty(), qPrintable(fehler));
    const QByteArray inhalt = dateiinhalt(frueher);
    QVERIFY(fs.fuellen());
    // Hidden entries are listed too, so a leftover temporary file would show in the comparison at
    // the end.
    const QStringList vorher = QDir(fs.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    // the same test again, grown to the size
    t.uebungen[0].antwort = std::string(std::size_t(groesse), 'x');
    // The padding answer makes the text at least the row's size.
    QVERIFY(abgabeText(abgabeVon(t)).size() >= groesse);
    const Abgabeschrift ersetzt = abgabeAblegen(fs.pfad(), abgabeVon(t), true);
    QVERIFY(ersetzt.pfad.isEmpty());
    QVERIFY2(ersetzt.fehler.contains(QString::fromUtf8("nicht vollständig geschrieben")), qPrintable(ersetzt.fehler));
    QVERIFY2(ersetzt.fehler.contains(QString::fromUtf8("bleibt unverändert")), qPrintable(ersetzt.fehler));
    // The earlier hand-in keeps its bytes after the failed replacement.
    QCOMPARE(dateiinhalt(frueher), inhalt);

    // another test of the student
    t.beginn = t.beginn.addSecs(600);
    const Abgabeschrift neu = abgabeAblegen(fs.pfad(), abgabeVon(t));
    QVERIFY(neu.pfad.isEmpty());
    QVERIFY(!neu.fehler.isEmpty());
    // The failed new hand-in leaves the folder's entries exactly as they were.
    QCOMPARE(QDir(fs.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vorher);
}

// A folder the student may not write to: refused with the folder named, an
// earlier hand-in of the test as it was.
void TestAbgabe::schreibgeschuetzt()
{
    QTemporaryDir dir;
    // The Qt permission flags let owner, user, group and others read, write and enter.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    const QString ordner = dir.filePath(QStringLiteral("abgaben"));
    Testlauf t = jonas();
    const QString frueher = abgabeSchreiben(ordner, abgabeVon(t));
    QVERIFY(!frueher.isEmpty());
    const QByteArray inhalt = dateiinhalt(frueher);
    // Read and enter only, for everyone, so no file in it can be created or replaced.
    QVERIFY(QFile::setPermissions(ordner, QFileDevice::Permissions(0x5555)));
    Abgabeschrift ersetzt, neu;
    {
        // Both writes happen while ohne is in scope; the test is skipped where ohne.wirksam() is
        // false.
        OhneVorrecht ohne;
        if (!ohne.wirksam())
            QSKIP(OhneVorrecht::skipgrund);
        t.uebungen[0].antwort = "y = 7x";
        ersetzt = abgabeAblegen(ordner, abgabeVon(t), true);
        t.beginn = t.beginn.addSecs(600);
        neu = abgabeAblegen(ordner, abgabeVon(t));
    }
    // Gives the owner write permission back, so the temporary folder and its file can be removed
    // afterwards.
    QFile::setPermissions(ordner, QFileDevice::Permissions(0x7700));
    QVERIFY(ersetzt.pfad.isEmpty() && neu.pfad.isEmpty());
    QVERIFY2(ersetzt.fehler.contains(QString::fromUtf8("bleibt unverändert")), qPrintable(ersetzt.fehler));
    // A new hand-in is refused, and the reason names the folder with native separators.
    QVERIFY2(neu.fehler.contains(QString::fromUtf8("kann nicht geschrieben werden")), qPrintable(neu.fehler));
    QVERIFY2(neu.fehler.contains(QDir::toNativeSeparators(ordner)), qPrintable(neu.fehler));
    QCOMPARE(dateiinhalt(frueher), inhalt);
    // Only the earlier hand-in is still in the folder.
    QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

// The fuzzer's seeds include files that are read, or it would hardly ever
// get past the checksum. They were written by every format so far, so they
// also show that a teacher still reads the hand-ins of an older Linearo.
void TestAbgabe::korpusGueltig()
{
    const QDir korpus(QStringLiteral(KORPUS));
    // Only the seeds whose names start with gueltig are meant to read.
    const QStringList gueltig = korpus.entryList({QStringLiteral("gueltig*")}, QDir::Files);
    std::set<int> formate;
    for (const QString& n : gueltig) {
        const Abgabelesung l = abgabeLesenDatei(korpus.filePath(n));
        QVERIFY2(l.abgabe, qPrintable(n + QStringLiteral(": ") + l.grund));
        formate.insert(l.abgabe->format);
    }
    // Every format from 1 up to the current one needs at least one seed that reads.
    for (int format = 1; format <= abgabeFormat; ++format)
        QVERIFY2(formate.count(format), qPrintable(QStringLiteral("kein gültiger Keim im Format %1").arg(format)));
}

// The standard check value, so the files can be checked by other tools too.
void TestAbgabe::pruefsummeCrc32()
{
    // 0xCBF43926 is the standard CRC-32 check value for "123456789", and empty input gives 0.
    QCOMPARE(crc32(QByteArray("123456789")), 0xCBF43926u);
    QCOMPARE(crc32(QByteArray()), 0u);
    const QByteArray text = abgabeText(abgabeVon(beispiel()));
    const QByteArray kopf = "\"pruefsumme\":\"";
    const qsizetype stelle = text.indexOf(kopf) + kopf.size();
    // indexOf returns -1 when the key is missing, which would leave stelle below the key's size.
    QVERIFY(stelle >= kopf.size());
    // The eight stored hex digits and the closing quote must equal the CRC-32 of the text with
    // those digits set to zeros.
    QCOMPARE(text.mid(stelle, 9),
             QByteArray::number(crc32(QByteArray(text).replace(stelle, 8, "00000000")), 16).rightJustified(8, '0') + '"');
}

QTEST_MAIN(TestAbgabe)
#include "test_abgabe.moc"
