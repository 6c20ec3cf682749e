// The evaluators: the grading tables for typed equations, typed numbers and
// drawn lines, any typed text at all, and the correct line drawn in lime.

#include "bewertung.h"
#include "tksys.h"
#include "zufall.h"

#include <QtTest>

namespace {

// The three hint texts the evaluators may give. pruefeUrteil and istHinweisOderUrteil compare
// u.bewertung with them byte for byte, so any change to the evaluators' wording has to be copied
// here too.
const char* nichts = "Du hast nichts eingegeben.";
const char* hinweise = "Schau mal auf die Eingabehinweise.";
const char* keineZahl = "Das ist keine Zahl";

// Gives an outcome the same word that the tables' "ausgang" column uses, so a failing QCOMPARE
// prints two readable names. "?" comes back only for a value outside the three enumerators.
QString ausgangText(Ausgang a)
{
    switch (a) {
    case Ausgang::Hinweis: return "Hinweis";
    case Ausgang::Richtig: return "Richtig";
    case Ausgang::Falsch: return "Falsch";
    }
    return "?";
}

// Everything a verdict must say, given its outcome.
void pruefeUrteil(const Urteil& u, const QString& ausgang, const QString& hinweis, const std::string& ergebnis,
                  const std::string& korrektText, bool blattLeer, bool textantwort)
{
    // The outcome is compared first, and the branches below go by the expected word, not by
    // u.ausgang. A wrong outcome therefore fails here before the field checks are reached.
    QCOMPARE(ausgangText(u.ausgang), ausgang);
    // A hint is always red, shows no correct answer and offers no solution. antwortFokus must
    // equal textantwort: focus goes back to the input only for typed answers, never for drawings.
    if (ausgang == "Hinweis") {
        QCOMPARE(QString::fromStdString(u.bewertung), hinweis);
        QCOMPARE(u.farbe, clRed);
        QVERIFY(u.korrekt.empty());
        QVERIFY(!u.loesungAnbieten);
        QCOMPARE(u.antwortFokus, textantwort);
    } else if (ausgang == "Richtig") {
        QCOMPARE(QString::fromStdString(u.bewertung), QString("stimmt!"));
        QCOMPARE(u.farbe, clLime);
        QVERIFY(!u.loesungAnbieten);
        QVERIFY(!u.antwortFokus);
    } else {
        QCOMPARE(QString::fromStdString(u.bewertung), QString("falsch!"));
        QCOMPARE(u.farbe, clRed);
        // korrekt is the prefix joined straight to the expected result, for example "Richtig wäre:
        // " + "y = -x+5". Drawings pass "siehe grüne Gerade" with an empty result. The solution is
        // offered only for a typed answer on a sheet that is not empty.
        QCOMPARE(QString::fromStdString(u.korrekt), QString::fromStdString(korrektText + ergebnis));
        QCOMPARE(u.loesungAnbieten, textantwort && !blattLeer);
        QVERIFY(!u.antwortFokus);
    }
}

std::string zufallsText(Zufallsquelle& z, int laenge)
{
    // The pool holds digits, both cases of x and y, signs, separators, exponent letters, two
    // spaces, a tab and brackets. Most generated strings therefore look almost like real answers
    // and reach deep into the parsers.
    static const std::string zeichen = "0123456789xXyY=+-/,.eE  \t()*";
    std::string s;
    for (int i = 0; i < laenge; ++i) {
        // Mostly draws from the pool. When Random(8) yields 0 it takes a raw byte instead, so the
        // text need not be valid UTF-8.
        if (z.Random(8) == 0)
            s += char(z.Random(256));   // any byte, also parts of UTF-8 sequences
        else
            s += zeichen[z.Random(int(zeichen.size()))];
    }
    return s;
}

// A hint passes only if its text is one of the allowed ones and it shows neither a correct text
// nor a solution offer; any other hint text returns false. Richtig must say exactly "stimmt!" and
// every other outcome "falsch!".
bool istHinweisOderUrteil(const Urteil& u, std::initializer_list<const char*> erlaubt)
{
    if (u.ausgang == Ausgang::Hinweis) {
        for (const char* h : erlaubt)
            if (u.bewertung == h)
                return u.korrekt.empty() && !u.loesungAnbieten;
        return false;
    }
    return u.bewertung == (u.ausgang == Ausgang::Richtig ? "stimmt!" : "falsch!");
}

} // namespace

class Bewertung : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs initTestCase once before any other slot, so the fonts are set up before any
    // evaluator or canvas is used.
    void initTestCase() { schriftenEinrichten(); }

    void gleichungen_data()
    {
        // Columns: the typed answer, the stored correct result, the expected outcome, and the
        // expected hint text (empty unless the outcome is Hinweis).
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("ausgang");
        QTest::addColumn<QString>("hinweis");

        // Empty and all-space input both get "nichts". A lone tab does not count as blank and gets
        // the input-hint text instead.
        QTest::newRow("leer") << "" << "y = -x+5" << "Hinweis" << nichts;
        QTest::newRow("nur Leerzeichen") << "   " << "y = -x+5" << "Hinweis" << nichts;
        QTest::newRow("Tabulator") << "\t" << "y = -x+5" << "Hinweis" << hinweise;
        // These forms are refused as unreadable, not judged wrong: constant before the x term, an
        // explicit *, a missing "y=", a multiplied y, a zero denominator, and values beyond the
        // double range (1e400, or 1e300/1e-300 = 1e600).
        QTest::newRow("Konstante zuerst") << "y=3+2x" << "y = 2x+3" << "Hinweis" << hinweise;
        QTest::newRow("Malzeichen") << "y=2*x+3" << "y = 2x+3" << "Hinweis" << hinweise;
        QTest::newRow("ohne y=") << "2x+3" << "y = 2x+3" << "Hinweis" << hinweise;
        QTest::newRow("beide Seiten mal 2") << "2y=4x+6" << "y = 2x+3" << "Hinweis" << hinweise;
        QTest::newRow("Nenner 0") << "y=2/0x" << "y = 2x" << "Hinweis" << hinweise;
        QTest::newRow("zu gross") << "y=1e400x" << "y = 2x" << "Hinweis" << hinweise;
        QTest::newRow("Bruch zu gross") << "y=1e300/1e-300x" << "y = 2x" << "Hinweis" << hinweise;

        // Accepted variants: capitals, spaces, decimal commas, explicit -1 or 0 coefficients,
        // unreduced fractions and decimals for fractions. 0,333333 lies about 3.3e-7 from 1/3 and
        // passes; 0,3333 lies about 3.3e-5 away and is Falsch.
        QTest::newRow("Gross, Leerzeichen") << "Y = - X + 5" << "y = -x+5" << "Richtig" << "";
        QTest::newRow("-1x, 5,0") << "y=-1x+5,0" << "y = -x+5" << "Richtig" << "";
        QTest::newRow("falsche Steigung") << "y=x+5" << "y = -x+5" << "Falsch" << "";
        QTest::newRow("ungekürzt") << "y=4/2x+6/3" << "y = 2x+2" << "Richtig" << "";
        QTest::newRow("Dezimal für Bruch") << "y=0,5x" << "y = 1/2x" << "Richtig" << "";
        QTest::newRow("1/3 auf 6 Stellen") << "y=0,333333x" << "y = 1/3x" << "Richtig" << "";
        QTest::newRow("1/3 auf 4 Stellen") << "y=0,3333x" << "y = 1/3x" << "Falsch" << "";
        QTest::newRow("+0") << "y=2x+0" << "y = 2x" << "Richtig" << "";
        // 0,000001 lies 1e-6 from 0 and is judged Falsch, while 0,333333 above passes at about
        // 3.3e-7. The accepted difference lies between those two.
        QTest::newRow("fast 0") << "y=2x+0,000001" << "y = 2x" << "Falsch" << "";
        QTest::newRow("0x") << "y=0x+4" << "y = +4" << "Richtig" << "";
        QTest::newRow("+4") << "y=+4" << "y = +4" << "Richtig" << "";
        QTest::newRow("4 gegen +4") << "y=4" << "y = +4" << "Richtig" << "";
        QTest::newRow("Nenner negativ") << "y = 1/-2x+3" << "y = -1/2x+3" << "Richtig" << "";
        // A number after x with no sign is read as a positive constant, so "y=x2" means y = x+2.
        QTest::newRow("Konstante ohne Vorzeichen") << "y=x2" << "y = x+2" << "Richtig" << "";
        // A mixed number is not read as 3/2. The answer is readable, so it is judged Falsch rather
        // than given a hint.
        QTest::newRow("gemischte Zahl") << "y=1 1/2x" << "y = 3/2x" << "Falsch" << "";
        // Vertical lines x = k are their own form. A horizontal answer for a vertical result, or
        // the other way round, is Falsch even when the constants agree.
        QTest::newRow("x = k richtig") << "x=-5,0" << "x = -5" << "Richtig" << "";
        QTest::newRow("x = k falsch") << "x=5" << "x = -5" << "Falsch" << "";
        QTest::newRow("y gegen x = k") << "y=-5" << "x = -5" << "Falsch" << "";
        QTest::newRow("x = k gegen y") << "x=2" << "y = 2" << "Falsch" << "";
        QTest::newRow("x = 1 gegen y = x") << "x=1" << "y = x" << "Falsch" << "";
        // 1e39 is huge but still a finite double, so it is read and judged Falsch. 1e400 above
        // overflows and gets the hint.
        QTest::newRow("riesig, aber lesbar") << "y=1e39x" << "y = 2x" << "Falsch" << "";
    }
    void gleichungen()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, ergebnis);
        QFETCH(QString, ausgang);
        QFETCH(QString, hinweis);
        // Every row runs with both sheet states. Outcome, hint and colour must not change with
        // blattLeer; only loesungAnbieten may.
        for (bool blattLeer : {false, true}) {
            const Urteil u = textbewertung(antwort.toStdString(), ergebnis.toStdString(), blattLeer);
            pruefeUrteil(u, ausgang, hinweis, ergebnis.toStdString(), "Richtig wäre: ", blattLeer, true);
        }
    }

    void zahlen_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("ausgang");
        QTest::addColumn<QString>("hinweis");

        // "Das ist keine Zahl" covers plain text, zero denominators, two slashes or two commas, a
        // tab, an equation and overflowing values. Only empty or all-space input gets "nichts".
        QTest::newRow("leer") << "" << "3" << "Hinweis" << nichts;
        QTest::newRow("nur Leerzeichen") << "    " << "3" << "Hinweis" << nichts;
        QTest::newRow("abc") << "abc" << "3" << "Hinweis" << keineZahl;
        QTest::newRow("3/0") << "3/0" << "3" << "Hinweis" << keineZahl;
        QTest::newRow("1/2/3") << "1/2/3" << "3" << "Hinweis" << keineZahl;
        QTest::newRow("2,5,5") << "2,5,5" << "3" << "Hinweis" << keineZahl;
        QTest::newRow("Tabulator") << "\t" << "3" << "Hinweis" << keineZahl;
        QTest::newRow("Gleichung") << "x=3" << "3" << "Hinweis" << keineZahl;
        QTest::newRow("zu gross") << "1e400" << "3" << "Hinweis" << keineZahl;
        QTest::newRow("Bruch zu gross") << "1e300/1e-300" << "3" << "Hinweis" << keineZahl;

        // Comma and point both work as decimal separators, and spaces around sign and comma are
        // allowed. -0, 0/5 and 0,0 all equal 0, and 1e2 equals 100. The mixed number "1 1/2" is
        // Falsch, not a hint.
        QTest::newRow("1,5") << "1,5" << "3/2" << "Richtig" << "";
        QTest::newRow("1.5") << "1.5" << "3/2" << "Richtig" << "";
        QTest::newRow("3/2") << "3/2" << "3/2" << "Richtig" << "";
        QTest::newRow("6/4") << "6/4" << "3/2" << "Richtig" << "";
        QTest::newRow("1 , 5") << "1 , 5" << "3/2" << "Richtig" << "";
        QTest::newRow("1 1/2") << "1 1/2" << "3/2" << "Falsch" << "";
        QTest::newRow("0") << "0" << "0" << "Richtig" << "";
        QTest::newRow("-0") << "-0" << "0" << "Richtig" << "";
        QTest::newRow("0/5") << "0/5" << "0" << "Richtig" << "";
        QTest::newRow("0,0") << "0,0" << "0" << "Richtig" << "";
        QTest::newRow("0,000001") << "0,000001" << "0" << "Falsch" << "";
        QTest::newRow("1/3 auf 6 Stellen") << "0,333333" << "1/3" << "Richtig" << "";
        QTest::newRow("1/3 auf 4 Stellen") << "0,3333" << "1/3" << "Falsch" << "";
        QTest::newRow("negativ mit Leerzeichen") << " - 6 " << "-6" << "Richtig" << "";
        QTest::newRow("Vorzeichen falsch") << "6" << "-6" << "Falsch" << "";
        QTest::newRow("Exponent") << "1e2" << "100" << "Richtig" << "";
    }
    void zahlen()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, ergebnis);
        QFETCH(QString, ausgang);
        QFETCH(QString, hinweis);
        for (bool blattLeer : {false, true}) {
            const Urteil u = zahlbewertung(antwort.toStdString(), ergebnis.toStdString(), blattLeer);
            pruefeUrteil(u, ausgang, hinweis, ergebnis.toStdString(), "Richtig wäre: ", blattLeer, true);
        }
    }

    // A value the stored answer can only show rounded: the exact value and
    // every rounding of it count, a number merely near it does not.
    void gerundeteZahlen_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<double>("genau");
        QTest::addColumn<QString>("ausgang");

        // 860/3 = 286,666... Its roundings to 0, 1, 2, 3 and 4 places (287, 286,7, 286,67,
        // 286,667, 286,6667) pass. So do the exact fraction, a trailing zero and 2,87e2.
        // Truncations such as 286,6 and 286,66 fail, as do near misses, a flipped sign and a
        // shifted decimal point.
        const double drittel = 860.0 / 3;   // 286,666...
        for (const char* r : {"287", "286,7", "286,67", "286.667", "286,6667", "860/3", "286,670", "2,87e2"})
            QTest::newRow(r) << r << drittel << "Richtig";
        for (const char* f : {"286", "288", "286,6", "286,66", "286,68", "286,65", "-287", "28,7"})
            QTest::newRow(f) << f << drittel << "Falsch";
        QTest::newRow("leer") << "" << drittel << "Hinweis";
        QTest::newRow("keine Zahl") << "etwa 287" << drittel << "Hinweis";
        // an exact half: either neighbour is a rounding students make
        for (const char* r : {"132", "133", "132,5", "265/2"})
            QTest::newRow(r) << r << 132.5 << "Richtig";
        // 131 is a whole unit below 132.5 and is neither neighbour, so it fails.
        QTest::newRow("131") << "131" << 132.5 << "Falsch";
        // With an exact value of 270, only 270 itself counts. 270,4 would round to 270, but it is
        // not a rounding of 270, so it is Falsch.
        QTest::newRow("ganz") << "270,0" << 270.0 << "Richtig";
        QTest::newRow("ganz, daneben") << "270,4" << 270.0 << "Falsch";
    }
    void gerundeteZahlen()
    {
        QFETCH(QString, antwort);
        QFETCH(double, genau);
        QFETCH(QString, ausgang);
        // The shown result stays "286,7" for every row. Only genau decides the outcome, and a
        // Falsch verdict always repeats "286,7" as the correct text.
        const std::string ergebnis = "286,7";
        const Urteil u = zahlbewertung(antwort.toStdString(), ergebnis, false, genau);
        const QString erhalten = u.ausgang == Ausgang::Richtig ? "Richtig"
            : u.ausgang == Ausgang::Falsch                    ? "Falsch"
                                                               : "Hinweis";
        QCOMPARE(erhalten, ausgang);
        if (u.ausgang == Ausgang::Falsch)
            QCOMPARE(u.korrekt, "Richtig wäre: " + ergebnis);
    }

    void linien_data()
    {
        // The drawing arrives as an equation string. Empty or all-space means no line was drawn
        // and gets the hint.
        QTest::addColumn<QString>("zeichnung");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("ausgang");

        QTest::newRow("nichts gezeichnet") << "" << "y = 2x+1" << "Hinweis";
        QTest::newRow("nur Leerzeichen") << "  " << "y = 2x+1" << "Hinweis";
        QTest::newRow("richtig") << "y = 2x+1" << "y = 2x+1" << "Richtig";
        // The same line counts in any notation: 1/-2 equals -1/2, and -2/-2 equals 1.
        QTest::newRow("von rechts nach links") << "y = 1/-2x+3" << "y = -1/2x+3" << "Richtig";
        QTest::newRow("ungekürzt, beide negativ") << "y = -2/-2x+1" << "y = x+1" << "Richtig";
        QTest::newRow("senkrecht richtig") << "x = 3" << "x = 3" << "Richtig";
        QTest::newRow("senkrecht statt schräg") << "x = 1" << "y = 2x+1" << "Falsch";
        QTest::newRow("schräg statt senkrecht") << "y = 2x" << "x = 0" << "Falsch";
        // The slope is the same but the intercept is 1/2 instead of 0, so the line is Falsch.
        QTest::newRow("Abschnitt als Bruch") << "y = 1/2x+1/2" << "y = 1/2x" << "Falsch";
        QTest::newRow("waagerecht") << "y = 0" << "y = -4" << "Falsch";
    }
    void linien()
    {
        QFETCH(QString, zeichnung);
        QFETCH(QString, ergebnis);
        QFETCH(QString, ausgang);
        const Urteil u = zeichenbewertung(zeichnung.toStdString(), ergebnis.toStdString());
        // For drawings the correct text is "siehe grüne Gerade" with no result appended. There is
        // no focus, no solution offer, and blattLeer is always false.
        pruefeUrteil(u, ausgang, "Du hast keine Gerade gezeichnet.", "", "siehe grüne Gerade", false, false);
    }

    // Whatever is typed, of whatever length: a hint or a verdict, never more.
    void beliebigeEingaben()
    {
        // The fixed seed makes every run produce the same 20000-odd texts, so a failure can be
        // repeated.
        Uhrzufall z(4711);
        std::vector<std::string> texte;
        // Short texts of random length, then 50 "y=" texts of 2000 or more characters. After them
        // come extremes of a million characters, and numbers with half a million digits each.
        for (int i = 0; i < 20000; ++i)
            texte.push_back(zufallsText(z, z.Random(24)));
        for (int i = 0; i < 50; ++i)
            texte.push_back("y=" + zufallsText(z, 2000 + z.Random(20000)));
        texte.push_back(std::string(1'000'000, ' '));
        texte.push_back(std::string(1'000'000, '9'));
        texte.push_back("y=" + std::string(500'000, '1') + "x+" + std::string(500'000, '2'));
        texte.push_back("y=0," + std::string(1'000'000, '0') + "1x");
        texte.push_back(std::string(1'000'000, '/'));
        // The length 7 keeps the NUL and the "+3" after it inside the string. Building it from the
        // plain literal would stop at the NUL.
        texte.push_back(std::string("y=2x\0+3", 7));
        texte.push_back("y=\xC3\xA4x");

        // Each text goes through all three evaluators, the text and number evaluators once for
        // each sheet state. Only the hint texts listed are allowed.
        for (const std::string& s : texte) {
            for (bool leer : {false, true}) {
                const Urteil t = textbewertung(s, "y = -1/2x+3", leer);
                QVERIFY(istHinweisOderUrteil(t, {nichts, hinweise}));
                const Urteil n = zahlbewertung(s, "-7", leer);
                QVERIFY(istHinweisOderUrteil(n, {nichts, keineZahl}));
            }
            const Urteil l = zeichenbewertung(s, "x = 2");
            QVERIFY(istHinweisOderUrteil(l, {"Du hast keine Gerade gezeichnet."}));
        }
    }

    // The correct line after a wrong drawing: lime, pen mode copy.
    void richtigeGerade_data()
    {
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<int>("teilung");
        QTest::addColumn<bool>("senkrecht");
        // For a vertical line, m holds the expected x position after rounding and n is unused.
        // Otherwise m and n are slope and intercept.
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("n");
        QTest::newRow("schräg") << "y = 1/2x-1" << 1 << false << 0.5 << -1.0;
        QTest::newRow("steil, Teilung 5") << "y = -5x+10" << 5 << false << -5.0 << 10.0;
        QTest::newRow("waagerecht") << "y = +4" << 2 << false << 0.0 << 4.0;
        QTest::newRow("senkrecht") << "x = 3" << 1 << true << 3.0 << 0.0;
        // The table expects exact halves to go to the even neighbour: 2,5 becomes 2, 3,5 becomes 4
        // and -0,5 becomes 0.
        QTest::newRow("senkrecht bei 2,5 gerundet zu 2") << "x = 2,5" << 1 << true << 2.0 << 0.0;
        QTest::newRow("senkrecht bei 3,5 gerundet zu 4") << "x = 3,5" << 1 << true << 4.0 << 0.0;
        QTest::newRow("senkrecht bei -0,5 gerundet zu 0") << "x = -0,5" << 1 << true << 0.0 << 0.0;
    }
    void richtigeGerade()
    {
        QFETCH(QString, ergebnis);
        QFETCH(int, teilung);
        QFETCH(bool, senkrecht);
        QFETCH(double, m);
        QFETCH(double, n);

        // Two identical canvases. One is drawn by richtigeGeradeZeichnen, the other by hand with
        // the expected calls. Comparing the whole images then checks every pixel at once.
        TCanvas bild(401, 353), erwartet(401, 353);
        Tksys ks(bild), ksErwartet(erwartet);
        for (Tksys* k : {&ks, &ksErwartet}) {
            k->scale(teilung, teilung);
            k->show();
        }
        // the student's blue line, still in not-xor mode, stays beside it
        for (Tksys* k : {&ks, &ksErwartet}) {
            k->img->Pen.Color = clBlue;
            k->gerade(1, 0);
        }
        bild.Pen.Mode = pmNotXor;

        richtigeGeradeZeichnen(ks, ergebnis.toStdString());

        QCOMPARE(bild.Pen.Color, clLime);
        QCOMPARE(bild.Pen.Mode, pmCopy);
        ksErwartet.img->Pen.Color = clLime;
        if (senkrecht)
            ksErwartet.yparallele(m);
        else
            ksErwartet.gerade(m, n);
        QVERIFY(bild.bild() == erwartet.bild());
        // and the line is really there: where it crosses the middle row
        const int spalte = senkrecht ? ks.xpi(m) : ks.xpi((ks.yreal(176) - n) / m);
        // A horizontal line would divide by m = 0 above. So for that case it checks column 200 at
        // the line's own row instead.
        if (senkrecht || m != 0)
            QCOMPARE(bild.Pixel(spalte, 176) == clLime || bild.Pixel(spalte - 1, 176) == clLime
                         || bild.Pixel(spalte + 1, 176) == clLime,
                     true);
        else
            QCOMPARE(bild.Pixel(200, ks.ypi(n)), clLime);
    }

    void richtigeGeradeUnlesbar()
    {
        TCanvas bild(401, 353);
        Tksys ks(bild);
        ks.show();
        const QImage vorher = bild.bild();
        // The unreadable result "y=" must leave the canvas exactly as show() left it: nothing is
        // drawn.
        richtigeGeradeZeichnen(ks, "y=");
        QVERIFY(bild.bild() == vorher);
    }
};

QTEST_MAIN(Bewertung)
#include "test_grading_bewertung.moc"
