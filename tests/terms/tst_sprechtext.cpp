// What a screen reader is handed instead of the written form: every sign a
// speech synthesizer drops or names wrongly comes out as a word.

#include "sprechtext.h"

#include <QtTest>

class TestTermsSprechtext : public QObject {
    Q_OBJECT
private slots:
    void sprechtext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gesprochen");
        // Converts each literal from UTF-8 so umlauts and the escaped signs (U+2060 word joiner,
        // U+00A0 no-break space, U+2212 minus) reach the QString as single characters instead of
        // raw bytes.
        auto zeile = [](const char* name, const char* text, const char* gesprochen) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(gesprochen);
        };
        // A bare coordinate pair gets "Punkt" spoken in front of it, but not when the word "Punkt"
        // or a name like P already comes before it. The bar becomes a comma and each minus becomes
        // "minus".
        zeile("Punkt", "(-1|-3)", "Punkt minus 1, minus 3");
        zeile("Punkt nach Wort Punkt", "Roter Punkt (2|0).", "Roter Punkt 2, 0.");
        zeile("benannter Punkt", "der Punkt P(89|-87)", "der Punkt P 89, minus 87");
        zeile("Punkt mit Wortverbinder", "P(3|\u20604)", "P 3, 4");
        zeile("Cursor", "Koordinatensystem, Cursor auf (0|-2), markiert",
              "Koordinatensystem, Cursor auf Punkt 0, minus 2, markiert");
        // A fraction glued to x is split: 5/4 becomes "5 Viertel", then x, then "minus 50". The
        // minus needs no surrounding blanks to be recognized.
        zeile("Bruch, Minus ohne Leerzeichen", "5/4x-50", "5 Viertel x minus 50");
        zeile("Gleichung", "y = -3/4x+2", "y gleich minus 3 Viertel x plus 2");
        zeile("geschützte Leerzeichen", "y\u00A0=\u00A0-x+3", "y gleich minus x plus 3");
        zeile("Halb", "y = 1/2x", "y gleich ein Halb x");
        zeile("Halbe", "y = 3/2x+2", "y gleich 3 Halbe x plus 2");
        // No fraction word is expected for denominator 15, so it falls back to "durch". Compare 2
        // (Halb/Halbe) and 4 (Viertel).
        zeile("großer Nenner", "m = 7/15", "m gleich 7 durch 15");
        zeile("senkrechte Gerade", "x = -4", "x gleich minus 4");
        zeile("Dezimalzahl", "y = -2,5x+0,5", "y gleich minus 2,5 x plus 0,5");
        zeile("Lösungsweg mal", "Also n = y - m · x = 5 - (-2) · 3 = 11",
              "Also n gleich y minus m mal x gleich 5 minus minus 2 mal 3 gleich 11");
        zeile("Lösungsweg geteilt", "Also: x = ( 0 - (-3) ) : 2 = 1,5",
              "Also, x gleich Klammer auf 0 minus minus 3 Klammer zu geteilt durch 2 gleich 1,5");
        zeile("Bruch aus Klammern", "m = (5 - 1) / (2 - 0) = 2",
              "m gleich Klammer auf 5 minus 1 Klammer zu durch Klammer auf 2 minus 0 Klammer zu gleich 2");
        zeile("Doppelpunkt im Satz", "Richtig wäre: y = 2x+1", "Richtig wäre, y gleich 2 x plus 1");
        zeile("Bindestrich", "x-Achse von -6 bis 6; y-Achse (Zeit in min)",
              "x-Achse von minus 6 bis 6, y-Achse Zeit in min");
        // Parentheses around words vanish silently. Around numbers (cases above) they are spoken
        // as "Klammer auf" and "Klammer zu".
        zeile("Wortklammer", "Wie groß ist (war) die Kerze? (in mm)", "Wie groß ist war die Kerze? in mm");
        zeile("Minuszeichen", "\u22123 \u2013 2", "minus 3 minus 2");
        zeile("leer", "", "");
        // Only signs: the parentheses are still named, the bar disappears and the colon becomes a
        // comma.
        zeile("nur Zeichen", "()|:", "Klammer auf Klammer zu,");
    }
    void sprechtext()
    {
        QFETCH(QString, text);
        QFETCH(QString, gesprochen);
        // QString::toStdString and fromStdString both use UTF-8, so the function under test sees
        // and returns UTF-8 bytes.
        QCOMPARE(QString::fromStdString(::sprechtext(text.toStdString())), gesprochen);
    }

    // Nothing a synthesizer reads as a sign is left in the spoken form.
    void keineZeichen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Aufgabe") << QString::fromUtf8(
            "Zeichne die Gerade durch P(-3|\u20602) mit der Steigung m = -2/3! y\u00A0=\u00A0-x-1");
        QTest::newRow("Lösungsweg") << QString::fromUtf8("n = 82 - 58 · (-1) : 2 = (3 - 1) / 2");
    }
    void keineZeichen()
    {
        QFETCH(QString, text);
        const QString g = QString::fromStdString(::sprechtext(text.toStdString()));
        // The list also holds the invisible word joiner and no-break space. A synthesizer may not
        // read these, but they must not survive in the spoken text either.
        for (const char* zeichen : {"-", "(", ")", "|", "=", "+", "/", ":", "\u00B7", "\u2060", "\u00A0"})
            QVERIFY2(!g.contains(QString::fromUtf8(zeichen)), qPrintable(g));
    }
};

QTEST_APPLESS_MAIN(TestTermsSprechtext)
#include "tst_sprechtext.moc"
