// The class test's code: settings there and back, and every way a typed code
// can be wrong.

#include "testcode.h"

#include <QRegularExpression>
#include <QtTest>

#include <string>

// Registers both types with Qt's meta-type system so QTest::addColumn and QFETCH can store and
// fetch them in data rows.
Q_DECLARE_METATYPE(Testcode)
Q_DECLARE_METATYPE(Codefehler)

namespace {

// Has 31 characters: digits 2..9 and the letters without I, L and O. The position of a character
// is its value in the check sum, and it is the same set as the regular expression below.
constexpr std::string_view alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

// Each listed number sets the flag at that index directly; these tests list type numbers 1..10.
// The seed is passed through unchanged.
Testcode einstellung(std::initializer_list<int> typen, int minuten, bool eigene, std::uint64_t saat)
{
    Testcode c;
    for (int t : typen)
        c.typen[std::size_t(t)] = true;
    c.minuten = minuten;
    c.eigeneZahlen = eigene;
    c.saat = saat;
    return c;
}

// Eleven characters completed by the documented rule: the sum of the twelve
// values weighted 1 .. 12 is 0 mod 31.
std::string mitPruefzeichen(const std::string& elf)
{
    // Example "22222222223": '2' has value 0 and '3' has value 1, so summe = 11·1 = 11. Then 11 +
    // 12·12 = 155 = 5·31, so p = 12 and the appended character is alphabet[12] = 'E'.
    int summe = 0;
    for (int i = 0; i < 11; ++i)
        summe += (i + 1) * int(alphabet.find(elf[std::size_t(i)]));
    // Since 31 is prime and 12 is not a multiple of it, exactly one p in 0..30 makes the sum
    // divisible. The loop therefore returns for every input, and the empty result is not reached.
    for (int p = 0; p < 31; ++p)
        if ((summe + 12 * p) % 31 == 0)
            return elf + alphabet[std::size_t(p)];
    return {};
}

// Shared fixture that several slots write, alter and read back, so its settings must stay valid
// for the writer.
const Testcode beispiel = einstellung({1, 4, 7, 10}, 10, true, 0x9'8765'4321u);

} // namespace

class TstTestcode : public QObject {
    Q_OBJECT

private slots:
    void hinUndZurueck_data()
    {
        QTest::addColumn<Testcode>("code");
        QTest::newRow("ein Typ, 5 min") << einstellung({1}, 5, false, 0);
        QTest::newRow("alle, 15 min, eigene") << einstellung({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 15, true, 1);
        // saatGrenze − 1 is the largest seed the writer must accept; saatGrenze itself is refused
        // in schreibenVerweigertUngueltiges.
        QTest::newRow("Typ 10, größte Saat") << einstellung({10}, 10, false, saatGrenze - 1);
        QTest::newRow("gemischt") << beispiel;
        QTest::newRow("gerade Typen") << einstellung({2, 4, 6, 8, 10}, 5, true, 123456789);
    }
    void hinUndZurueck()
    {
        QFETCH(Testcode, code);
        const std::string s = testcodeSchreiben(code);
        // Twelve characters (eleven plus the check character) in three hyphenated groups of four,
        // all taken from the alphabet.
        QVERIFY2(QRegularExpression("^[2-9A-HJKMNP-Z]{4}-[2-9A-HJKMNP-Z]{4}-[2-9A-HJKMNP-Z]{4}$")
                     .match(QString::fromStdString(s))
                     .hasMatch(),
                 s.c_str());
        const Codelesung l = testcodeLesen(s);
        QVERIFY2(l.ok(), l.meldung.c_str());
        // A successful read must leave the message empty, not just set ok().
        QVERIFY(l.meldung.empty());
        QVERIFY(l.code == code);
    }

    // Case, blanks and hyphens do not matter.
    void lesenIgnoriertSchreibweise()
    {
        const std::string s = testcodeSchreiben(beispiel);
        std::string anders;
        // For a code like "ABCD-EFGH-JKMN" this builds "a b c d e f g h j k m n " with no hyphens.
        // A leading blank and trailing "--" are added below.
        for (char c : s)
            if (c != '-')
                anders += char(std::tolower(static_cast<unsigned char>(c))) + std::string(" ");
        const Codelesung l = testcodeLesen(" " + anders + "--");
        QVERIFY2(l.ok(), l.meldung.c_str());
        QVERIFY(l.code == beispiel);
        // The prefix "LIN" is accepted in any case, followed by a hyphen, a blank or nothing.
        for (const std::string vorn : {"LIN-", "lin ", "Lin"}) {
            const Codelesung mit = testcodeLesen(vorn + s);
            QVERIFY2(mit.ok(), mit.meldung.c_str());
            QVERIFY(mit.code == beispiel);
        }
        // only in front, and only the whole name
        QCOMPARE(int(testcodeLesen(s + "-LIN").fehler), int(Codefehler::Format));
        QCOMPARE(int(testcodeLesen("LI-" + s).fehler), int(Codefehler::Format));
    }

    // What a word processor makes of "-" reads as a hyphen; other
    // characters outside ASCII between the groups still make no code.
    void strichVomTextprogramm_data()
    {
        QTest::addColumn<QString>("strich");
        QTest::addColumn<bool>("gelesen");
        QTest::newRow("Halbgeviertstrich U+2013") << QStringLiteral("\u2013") << true;
        QTest::newRow("Geviertstrich U+2014") << QStringLiteral("\u2014") << true;
        QTest::newRow("Minuszeichen U+2212") << QStringLiteral("\u2212") << true;
        QTest::newRow("Bindestrich U+2010") << QStringLiteral("\u2010") << true;
        QTest::newRow("geschützter Bindestrich U+2011") << QStringLiteral("\u2011") << true;
        QTest::newRow("zwei Striche") << QStringLiteral(" \u2013\u2013 ") << true;
        QTest::newRow("Strich mit Leerzeichen") << QStringLiteral(" \u2014 ") << true;
        QTest::newRow("Tilde") << QStringLiteral("~") << false;
        QTest::newRow("Gedankenpunkt U+2022") << QStringLiteral("\u2022") << false;
        QTest::newRow("U+2015 Horizontalstrich") << QStringLiteral("\u2015") << false;
    }
    void strichVomTextprogramm()
    {
        QFETCH(QString, strich);
        QFETCH(bool, gelesen);
        const QString s = QString::fromStdString(testcodeSchreiben(beispiel));
        // Both the bare code and the LIN-prefixed one get every hyphen replaced by the dash under
        // test.
        for (const QString& text : {QString(s).replace(QLatin1Char('-'), strich),
                                    QStringLiteral("LIN") + strich + QString(s).replace(QLatin1Char('-'), strich)}) {
            const Codelesung l = testcodeLesen(text.toStdString());
            QCOMPARE(l.ok(), gelesen);
            if (gelesen)
                QVERIFY(l.code == beispiel);
            else
                QCOMPARE(l.fehler, Codefehler::Format);
        }
        // A dash inside a group is a separator too, not a character of the code.
        QString mitten = s;
        // Index 2 lies between the second and third character of the first group.
        mitten.insert(2, strich);
        QCOMPARE(testcodeLesen(mitten.toStdString()).ok(), gelesen);
    }

    void schreibenVerweigertUngueltiges_data()
    {
        QTest::addColumn<Testcode>("code");
        QTest::newRow("kein Typ") << einstellung({}, 5, false, 1);
        QTest::newRow("7 Minuten") << einstellung({1}, 7, false, 1);
        QTest::newRow("Saat zu groß") << einstellung({1}, 5, false, saatGrenze);
        Testcode v = beispiel;
        v.version = 31;
        QTest::newRow("Version 31") << v;
    }
    void schreibenVerweigertUngueltiges()
    {
        QFETCH(Testcode, code);
        // Refusal is signalled by an empty string, not by a partial code.
        QCOMPARE(testcodeSchreiben(code), std::string());
    }

    // Every character replaced by every other one, and every two different
    // neighbours swapped, is caught by the check character.
    void jederTippfehlerErkannt()
    {
        for (const Testcode& code : {beispiel, einstellung({3}, 5, false, 0)}) {
            std::string s = testcodeSchreiben(code);
            // Hyphens are removed so that i runs over the twelve code characters; the reader
            // accepts codes without hyphens.
            std::erase(s, '-');
            for (std::size_t i = 0; i < s.size(); ++i) {
                // A substitution at weight w changes the sum by w·d, with w in 1..12 and d in
                // 1..30; since 31 is prime this is never 0 mod 31, so the check always fails.
                for (char c : alphabet) {
                    if (c == s[i])
                        continue;
                    std::string t = s;
                    t[i] = c;
                    QCOMPARE(testcodeLesen(t).fehler, Codefehler::Tippfehler);
                }
                // Swapping values a and b at weights k and k+1 changes the sum by a − b, which is
                // nonzero mod 31 whenever the characters differ. Equal neighbours are skipped
                // because swapping them changes nothing.
                if (i + 1 < s.size() && s[i] != s[i + 1]) {
                    std::string t = s;
                    std::swap(t[i], t[i + 1]);
                    QCOMPARE(testcodeLesen(t).fehler, Codefehler::Tippfehler);
                }
            }
        }
        // Values 0 everywhere except the last, which is 1 at weight 12. The sum is 12, not a
        // multiple of 31.
        const Codelesung l = testcodeLesen("2222-2222-2223");
        QCOMPARE(l.fehler, Codefehler::Tippfehler);
        QVERIFY(l.meldung.find("Tippfehler") != std::string::npos);
    }

    // A look-alike cannot be mapped back (neither of a pair is in the
    // alphabet); the message names what was typed.
    void verwechselbareZeichen_data()
    {
        QTest::addColumn<char>("getippt");
        QTest::addColumn<char>("genannt");
        QTest::newRow("0") << '0' << '0';
        QTest::newRow("O") << 'O' << 'O';
        QTest::newRow("o") << 'o' << 'O';
        QTest::newRow("1") << '1' << '1';
        QTest::newRow("I") << 'I' << 'I';
        QTest::newRow("i") << 'i' << 'I';
        QTest::newRow("L") << 'L' << 'L';
        QTest::newRow("l") << 'l' << 'L';
    }
    void verwechselbareZeichen()
    {
        QFETCH(char, getippt);
        QFETCH(char, genannt);
        std::string s = testcodeSchreiben(beispiel);
        // Index 5 is the first character of the second group: positions 0..3 are the first group
        // and 4 is the hyphen.
        s[5] = getippt;
        const Codelesung l = testcodeLesen(s);
        QCOMPARE(l.fehler, Codefehler::Verwechselbar);
        // The message quotes the character in German quotation marks „“. A lowercase o, i or l is
        // reported in uppercase.
        QVERIFY2(l.meldung.find(std::string("„") + genannt + "“") != std::string::npos,
                 l.meldung.c_str());
    }

    void falschesFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("leer") << "";
        QTest::newRow("zu kurz") << "7KQ4-M2XD-R5T";
        // One more valid alphabet character makes thirteen, which is a length fault and not a
        // check fault.
        QTest::newRow("zu lang") << QString::fromStdString(testcodeSchreiben(beispiel) + "2");
        QTest::newRow("Wörter") << "Hallo Welt";
        QTest::newRow("fremdes Zeichen") << "7KQ4-M2XD-R5T#";
        QTest::newRow("Umlaut") << "7KQ4-M2XD-R5Ä";
        // Right check and version, but no type enabled.
        QTest::newRow("kein Typ") << QString::fromStdString(mitPruefzeichen("22222222223"));
        // Right check and version, the number beyond every seed.
        QTest::newRow("zu groß") << QString::fromStdString(mitPruefzeichen("ZZZZZZZZZZ3"));
    }
    void falschesFormat()
    {
        QFETCH(QString, text);
        const Codelesung l = testcodeLesen(text.toStdString());
        QCOMPARE(l.fehler, Codefehler::Format);
        QVERIFY2(l.meldung.find("kein Testcode") != std::string::npos, l.meldung.c_str());
    }

    void andereVersion()
    {
        Testcode v = beispiel;
        v.version = generatorVersion + 1;
        // Both a code the writer produced with the next version number and a hand-built one with a
        // correct check character must be reported as Version, not Format or Tippfehler.
        for (const std::string& s : {testcodeSchreiben(v), mitPruefzeichen("22222222222")}) {
            const Codelesung l = testcodeLesen(s);
            QCOMPARE(l.fehler, Codefehler::Version);
            QVERIFY2(l.meldung.find("anderen Linearo-Version") != std::string::npos,
                     l.meldung.c_str());
        }
    }
};

QTEST_APPLESS_MAIN(TstTestcode)
#include "tst_testcode.moc"
