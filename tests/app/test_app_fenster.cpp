// The main window driven through its widgets: the states of a test, the
// score, the clock and time bar, Enter and focus, and the modal windows.

#include "bedienung.h"
#include "testfenster.h"

#include "canvas.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tksys.h"
#include "tlabel.h"
#include "tokbottomdlg1.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

// Calls the timer slot directly n times, so the clock moves without waiting for real time. Each
// call counts as one tick, and zeitAbgelaufen shows that the Tag keeps growing even after the time
// is up.
void ticks(TForm1& f, int n)
{
    for (int i = 0; i < n; ++i)
        f.Timer1Timer();
}

// Ready: the state after a new test.
void pruefeBereit(const TForm1& f)
{
    // The Ready state, as left by startup or "Neuer Test". The timer is stopped, the clock is at
    // 0, and "Start" is both the default button and focused while OK is disabled. The feedback,
    // memo and answer are empty and the score is "0 von 0". fragenzahl is 1 and beantwortet is
    // true, which is why the first Start counts nothing.
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(f.im_zeit->Tag, 0);
    QCOMPARE(f.bt_next->text(), QStringLiteral("Start"));
    QVERIFY(f.bt_next->isEnabled());
    QCOMPARE(f.standardKnopf(), f.bt_next);
    QCOMPARE(f.focusWidget(), f.bt_next);
    QVERIFY(!f.Bt_ok->isEnabled());
    QVERIFY(f.lb_bewertung->isHidden());
    QVERIFY(f.lb_correct->isHidden());
    QVERIFY(memo(f).isEmpty());
    QVERIFY(f.ed_antwort->text().isEmpty());
    QCOMPARE(f.lb_richtig->text(), QStringLiteral("0 von 0"));
    QCOMPARE(f.lb_richtig->Tag, 0);
    QCOMPARE(f.ablauf.fragenzahl, 1);
    QVERIFY(f.beantwortet);
    // the bar is white inside a black frame
    QCOMPARE(f.im_zeit->Canvas.Pixel(0, 15), clBlack);
    QCOMPARE(f.im_zeit->Canvas.Pixel(90, 0), clBlack);
    QCOMPARE(f.im_zeit->Canvas.Pixel(90, 29), clBlack);
    QCOMPARE(f.im_zeit->Canvas.Pixel(179, 15), clBlack);
    QCOMPARE(f.im_zeit->Canvas.Pixel(90, 15), clWhite);
    QCOMPARE(f.im_zeit->Canvas.Pixel(1, 15), clWhite);
}

// Exercise open, after "Start"/"weiter".
void pruefeOffen(const Testfenster& f)
{
    // The Open state: the clock runs and the button reads "weiter". OK is the default button while
    // the focus sits in the empty answer field. The memo shows "Aufgabe" followed by the current
    // nummer.
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(f.bt_next->text(), QStringLiteral("weiter"));
    QVERIFY(f.bt_next->isEnabled());
    QVERIFY(f.Bt_ok->isEnabled());
    QCOMPARE(f.standardKnopf(), f.Bt_ok);
    QCOMPARE(f.focusWidget(), f.ed_antwort);
    QVERIFY(f.ed_antwort->text().isEmpty());
    QVERIFY(f.lb_bewertung->isHidden());
    QVERIFY(f.lb_correct->isHidden());
    QVERIFY(f.bt_loesung->isHidden());
    QVERIFY(!f.beantwortet);
    QCOMPARE(memo(f), QStringLiteral("Aufgabe %1").arg(f.nummer));
}

} // namespace

// Each slot builds its own Aufbau, so no window, score or clock state carries over from one test
// to the next.
class TestAppFenster : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first slot, so the font setup holds for every window the slots build
    // later.
    void initTestCase() { schriftenEinrichten(); }

    // Checks the defaults: a 5 minute test and a 1666 ms tick interval. 300 s split into 180 ticks
    // is 300000 / 180 = 1666.67 ms, truncated to 1666.
    void startUp()
    {
        Aufbau a;
        TForm1& f = a.f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Linearo"));
        QVERIFY(f.windowState() & Qt::WindowMaximized);
        QCOMPARE(f.testdauer, 300);
        QCOMPARE(f.Timer1->interval(), 1666);
        pruefeBereit(f);
        // The chosen types are kept from index 1 upward; typanzahl 3 means entries 1 to 3 hold the
        // types 1, 3 and 8.
        QCOMPARE(f.ablauf.typanzahl, 3);
        QCOMPARE(f.ablauf.typen[1], 1);
        QCOMPARE(f.ablauf.typen[2], 3);
        QCOMPARE(f.ablauf.typen[3], 8);
        // the empty coordinate system: black axes through (200, 176), silver grid
        QCOMPARE(f.Image1->Canvas.Pixel(200, 5), clBlack);
        QCOMPARE(f.Image1->Canvas.Pixel(5, 176), clBlack);
        QCOMPARE(f.Image1->Canvas.Pixel(230, 5), clSilver);
        QCOMPARE(f.Image1->Canvas.Font.Name, std::string("arial"));
        // None of the three dialogs is open at startup, and the worked solution button stays
        // hidden until a wrong answer offers it.
        QVERIFY(a.programm.OKBottomDlg->isHidden());
        QVERIFY(a.programm.Fm_loesung->isHidden());
        QVERIFY(a.programm.OKBottomDlg1->isHidden());
        QVERIFY(f.bt_loesung->isHidden());
    }

    void layout()
    {
        Aufbau a;
        TForm1& f = a.f;
        // Each entry pairs a widget with its expected geometry as x, y, width and height.
        const struct {
            QWidget* w;
            QRect r;
        } tabelle[] = {
            {f.Image1, {8, 0, 401, 353}},       {f.Memo1, {432, 0, 177, 249}},
            {f.im_zeit, {432, 264, 180, 30}},   {f.bt_loesung, {432, 304, 81, 49}},
            {f.lb_richtig, {520, 304, 97, 25}}, {f.Label1, {520, 328, 97, 25}},
            {f.ed_antwort, {8, 376, 137, 28}},  {f.Bt_ok, {160, 376, 57, 33}},
            {f.bt_next, {232, 376, 89, 33}},
        };
        for (const auto& z : tabelle)
            QCOMPARE(z.w->geometry(), z.r);
        QCOMPARE(f.lb_bewertung->pos(), QPoint(344, 384));
        QCOMPARE(f.lb_correct->pos(), QPoint(448, 384));
        QCOMPARE(f.bt_loesung->text(), QString::fromUtf8("&Lösung"));
        QCOMPARE(f.Label1->text(), QStringLiteral("richtig"));
        QCOMPARE(f.lb_richtig->farbe(), clLime);
        QCOMPARE(f.Label1->farbe(), clLime);
        QVERIFY(f.Memo1->isReadOnly());
        QCOMPARE(f.Memo1->font().pixelSize(), 16);
        QCOMPARE(f.ed_antwort->font().pixelSize(), 16);
        QCOMPARE(f.font().pixelSize(), 11);

        // tab order 0 .. 4
        QWidget* w = f.Memo1;
        // Starting at the memo, walks the focus chain and skips widgets without tab focus. The
        // next four stops must come in this order. bt_loesung is hidden here but is still expected
        // as the next stop in the chain.
        for (QWidget* naechstes : {(QWidget*)f.ed_antwort, (QWidget*)f.Bt_ok, (QWidget*)f.bt_next,
                                   (QWidget*)f.bt_loesung}) {
            w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus))
                w = w->nextInFocusChain();
            QCOMPARE(w, naechstes);
        }

        // menu: "Neuer Test" with three durations, then two plain entries
        // (review, history, practice, worksheet, hand-in, "Ansicht" and "Hilfe" follow them)
        const auto eintraege = f.menuBar()->actions();
        // Ten top level entries; only the first three are checked by text.
        QCOMPARE(eintraege.size(), 10);
        // the ampersands mark the access keys (Alt+N, Alt+A, Alt+E)
        QCOMPARE(eintraege[0]->text(), QStringLiteral("&Neuer Test"));
        QCOMPARE(eintraege[1]->text(), QStringLiteral("&Aufgabentypen"));
        QCOMPARE(eintraege[2]->text(), QStringLiteral("&Eingabehinweise"));
        // the three lengths, then the tests from a code
        const auto dauern = eintraege[0]->menu()->actions().mid(0, 3);
        QCOMPARE(dauern[0]->text(), QStringLiteral("5 Minuten"));
        QCOMPARE(dauern[1]->text(), QStringLiteral("10 Minuten"));
        QCOMPARE(dauern[2]->text(), QStringLiteral("15 Minuten"));
        const auto codes = eintraege[0]->menu()->actions().mid(3);
        QCOMPARE(codes.size(), 3);
        QVERIFY(codes[0]->isSeparator());
        QCOMPARE(codes[1]->text(), QString::fromUtf8("Mit &Testcode…"));
        QCOMPARE(codes[2]->text(), QString::fromUtf8("Testcode &erstellen…"));
        // No entry of the menu bar and none of the durations has a shortcut, so they are reached
        // only through their access keys.
        for (QAction* e : f.menuBar()->actions() + dauern)
            QVERIFY(e->shortcut().isEmpty());
    }

    // The first Start opens exercise 1 but grades nothing, because Ready leaves beantwortet true.
    // The score stays at "0 von 0", fragenzahl stays 1, and aufrufe holds exactly one entry.
    void ersterStartZaehltNichts()
    {
        Aufbau a;
        Testfenster& f = a.f;
        weiter(f);
        pruefeOffen(f);
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("0 von 0"));
        QCOMPARE(f.ablauf.fragenzahl, 1);
        QCOMPARE(f.aufrufe.size(), 1);
    }

    // Three counted exercises, two right; then one shown and one skipped.
    void punktestand()
    {
        Aufbau a;
        Testfenster& f = a.f;
        // Only type 1 is asked. Its expected result here is y = 2x+1, as the text shown after a
        // wrong answer confirms.
        a.nurTypen({1});
        weiter(f);
        antworte(f, QStringLiteral("y=2x+1"));
        QCOMPARE(f.lb_bewertung->text(), QStringLiteral("stimmt!"));
        QCOMPARE(f.lb_bewertung->farbe(), clLime);
        QVERIFY(f.lb_bewertung->isVisible());
        QVERIFY(f.lb_correct->isHidden());
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("1 von 1"));
        QVERIFY(f.beantwortet);
        QVERIFY(!f.Bt_ok->isEnabled());
        QCOMPARE(f.standardKnopf(), f.bt_next);

        // Enter now moves on
        QTest::keyClick(f.ed_antwort, Qt::Key_Return);
        pruefeOffen(f);
        QCOMPARE(f.nummer, 2);
        antworte(f, QStringLiteral("y=x+1"));
        QCOMPARE(f.lb_bewertung->text(), QStringLiteral("falsch!"));
        QCOMPARE(f.lb_bewertung->farbe(), clRed);
        QVERIFY(f.lb_correct->isVisible());
        QCOMPARE(f.lb_correct->text(), QString::fromUtf8("Richtig wäre: y = 2x+1"));
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("1 von 2"));

        QTest::keyClick(f.ed_antwort, Qt::Key_Return);
        // Blanks and capital letters are accepted, so this counts as right: 2 of 3.
        antworte(f, QStringLiteral(" Y = 2 X + 1 "));
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("2 von 3"));
        QCOMPARE(f.lb_richtig->Tag, 2);
        // fragenzahl runs one ahead of the number of graded exercises: 3 graded gives 4.
        QCOMPARE(f.ablauf.fragenzahl, 4);

        // The first "weiter" follows an answered exercise and counts nothing. The second skips the
        // open exercise 4, which counts as not correct: "2 von 4", and fragenzahl becomes 5.
        weiter(f);
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("2 von 3"));
        QCOMPARE(f.ablauf.fragenzahl, 4);
        weiter(f);
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("2 von 4"));
        QCOMPARE(f.ablauf.fragenzahl, 5);
        pruefeOffen(f);
    }

    // Empty or unreadable answers leave the exercise open; "weiter" then
    // counts it as not correct.
    void hinweisLaesstOffen_data()
    {
        // Type 8 asks for a number and type 1 for an equation. "y=3+2x" puts the constant first,
        // which the input hints forbid, so it only draws a hint.
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("hinweis");
        QTest::newRow("leer") << 1 << "" << QString::fromUtf8("Du hast nichts eingegeben.");
        QTest::newRow("blanks") << 1 << "   " << QString::fromUtf8("Du hast nichts eingegeben.");
        QTest::newRow("unlesbar") << 1 << "y=3+2x" << QString::fromUtf8("Schau mal auf die Eingabehinweise.");
        QTest::newRow("zahl leer") << 8 << " " << QString::fromUtf8("Du hast nichts eingegeben.");
        QTest::newRow("keine zahl") << 8 << "abc" << QString::fromUtf8("Das ist keine Zahl");
    }
    void hinweisLaesstOffen()
    {
        QFETCH(int, typ);
        QFETCH(QString, antwort);
        QFETCH(QString, hinweis);
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({typ});
        // The result must fit the type: a fraction for the number question, an equation otherwise.
        f.naechstesErgebnis = typ == 8 ? "3/2" : "y = 2x+1";
        weiter(f);
        // Moving the focus away first makes the focus check below show that the hint put it back.
        f.bt_next->setFocus();   // the hint hands the focus back to the answer
        f.ed_antwort->setText(antwort);
        QTest::mouseClick(f.Bt_ok, Qt::LeftButton);
        QVERIFY(f.lb_bewertung->isVisible());
        QCOMPARE(f.lb_bewertung->text(), hinweis);
        QCOMPARE(f.lb_bewertung->farbe(), clRed);
        QCOMPARE(f.focusWidget(), f.ed_antwort);
        QVERIFY(f.Bt_ok->isEnabled());
        QCOMPARE(f.standardKnopf(), f.Bt_ok);
        QVERIFY(!f.beantwortet);
        // zahlfrage stays set while the number exercise is open after a hint.
        QCOMPARE(f.zahlfrage, typ == 8);
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("0 von 0"));
        QCOMPARE(f.ablauf.fragenzahl, 1);

        // "weiter" on the still open exercise grades it as not correct, so the score becomes "0
        // von 1".
        weiter(f);
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("0 von 1"));
        QCOMPARE(f.ablauf.fragenzahl, 2);
        pruefeOffen(f);
    }

    // A wrong typed answer offers the worked solution only when there is one.
    void loesungNurMitBlatt_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("geschrieben");
        // Types 5 and 9, each with and without a written worked solution.
        QTest::newRow("gleichung, blatt") << 5 << true;
        QTest::newRow("gleichung, leer") << 5 << false;
        QTest::newRow("zahl, blatt") << 9 << true;
        QTest::newRow("zahl, leer") << 9 << false;
    }
    void loesungNurMitBlatt()
    {
        QFETCH(int, typ);
        QFETCH(bool, geschrieben);
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({typ});
        // Decides whether a worked solution is produced; the solution button must show exactly
        // when one was.
        f.loesungSchreiben = geschrieben;
        f.naechstesErgebnis = typ == 9 ? "3/2" : "y = -x+5";
        weiter(f);
        // Both answers are graded "falsch!" rather than given a hint; "1 1/2" is a mixed number,
        // which the input hints rule out.
        antworte(f, typ == 9 ? QStringLiteral("1 1/2") : QStringLiteral("y=x+5"));
        QCOMPARE(f.lb_bewertung->text(), QStringLiteral("falsch!"));
        QCOMPARE(f.lb_correct->text(),
                 QString::fromUtf8("Richtig wäre: ") + QString::fromStdString(f.naechstesErgebnis));
        QCOMPARE(f.bt_loesung->isVisible(), geschrieben);
        // Grading clears zahlfrage even for a number exercise.
        QVERIFY(!f.zahlfrage);
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("0 von 1"));
        QCOMPARE(f.ablauf.fragenzahl, 2);

        // "weiter" hides it again and does not count twice
        weiter(f);
        QVERIFY(f.bt_loesung->isHidden());
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("0 von 1"));
    }

    // "1 , 5" equals 3/2: a decimal comma with blanks around it is read as 1.5 and graded right.
    void zahlRichtig()
    {
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({10});
        f.naechstesErgebnis = "3/2";
        weiter(f);
        QVERIFY(f.zahlfrage);
        antworte(f, QStringLiteral("1 , 5"));
        QCOMPARE(f.lb_bewertung->text(), QStringLiteral("stimmt!"));
        QVERIFY(!f.zahlfrage);
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("1 von 1"));
    }

    // Drawing exercises: the line picked on the picture is graded.
    void zeichnung_data()
    {
        // Picked pixels map to the grid with the origin at (200, 176), 30 pixels a unit, and y
        // growing upward as the pixel row shrinks.
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QPoint>("p1");
        QTest::addColumn<QPoint>("p2");
        QTest::addColumn<bool>("richtig");
        // origin (200, 176), 30 pixels a step
        QTest::newRow("richtig, von rechts") << "y = x+1" << QPoint(230, 116) << QPoint(200, 146) << true;
        // (200, 176) is (0|0) and (230, 146) is (1|1). The picked line y = x is not x = 3.
        QTest::newRow("falsch") << "x = 3" << QPoint(200, 176) << QPoint(230, 146) << false;
    }
    void zeichnung()
    {
        QFETCH(QString, ergebnis);
        QFETCH(QPoint, p1);
        QFETCH(QPoint, p2);
        QFETCH(bool, richtig);
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({3});
        f.naechstesErgebnis = ergebnis.toStdString();
        weiter(f);
        // Type 3 is a drawing exercise; the last recorded generator call must be this one.
        QCOMPARE(f.aufrufe.last(), QStringLiteral("qzeichnen 1 1"));

        // without a line: a hint, and the exercise stays open
        QTest::keyClick(f.ed_antwort, Qt::Key_Return);
        QCOMPARE(f.lb_bewertung->text(), QStringLiteral("Du hast keine Gerade gezeichnet."));
        QVERIFY(f.Bt_ok->isEnabled());
        QVERIFY(f.zeichenfrage);

        // One point is picked with the right button and one with the left. After both, zeichnung
        // holds a line.
        QTest::mouseClick(f.Image1, Qt::RightButton, {}, p1);
        QTest::mouseClick(f.Image1, Qt::LeftButton, {}, p2);
        QVERIFY(!f.zeichnung.empty());
        QTest::keyClick(f.ed_antwort, Qt::Key_Return);

        QCOMPARE(f.lb_bewertung->text(), richtig ? QStringLiteral("stimmt!") : QStringLiteral("falsch!"));
        QCOMPARE(f.lb_correct->isVisible(), !richtig);
        if (!richtig) {
            QCOMPARE(f.lb_correct->text(), QString::fromUtf8("siehe grüne Gerade"));
            // x = 3 lies at pixel column 200 + 3 * 30 = 290, so (290, 10) must be on the green
            // line.
            QCOMPARE(f.Image1->Canvas.Pixel(290, 10), clLime);   // x = 3
        }
        QVERIFY(f.bt_loesung->isHidden());
        QVERIFY(!f.zeichenfrage);
        // Grading clears both the drawing flag and the picked line.
        QVERIFY(f.zeichnung.empty());
        QCOMPARE(f.lb_richtig->text(), richtig ? QStringLiteral("1 von 1") : QStringLiteral("0 von 1"));

        // picking is over
        const QImage vorher = f.Image1->Canvas.bild();
        QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(260, 86));
        QCOMPARE(f.Image1->Canvas.bild(), vorher);
        QVERIFY(f.zeichnung.empty());
    }

    // Any verdict the evaluators may give is applied as it comes.
    void urteilAnwenden_data()
    {
        QTest::addColumn<int>("ausgang");
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("anbieten");
        // 3 kinds times 3 outcomes times 2 offer flags gives 18 rows. Kind 1 sets zahlfrage and
        // kind 2 sets zeichenfrage.
        for (int art = 0; art < 3; ++art)
            for (int ausgang = 0; ausgang < 3; ++ausgang)
                for (bool anbieten : {false, true})
                    QTest::addRow("ausgang %d art %d %s", ausgang, art, anbieten ? "anbieten" : "")
                        << ausgang << art << anbieten;
    }
    void urteilAnwenden()
    {
        QFETCH(int, ausgang);
        QFETCH(int, art);
        QFETCH(bool, anbieten);
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({1});
        weiter(f);
        // Start and then a skip leave the score at "0 von 1" with fragenzahl 2, so the cases below
        // can show whether a verdict counts.
        weiter(f);   // one skipped: 0 von 1
        f.naechstesErgebnis = "x = 3";
        f.ergebnis = "x = 3";
        f.zeichenfrage = art == 2;
        f.zahlfrage = art == 1;
        // A line is set for every kind, so the test can check that only a drawing verdict clears
        // it.
        f.zeichnung = "y = x";
        // Focus is moved away first; antwortFokus asks for it to come back to the answer.
        f.bt_next->setFocus();

        Urteil u;
        u.ausgang = Ausgang(ausgang);
        u.bewertung = "Ü-Text";
        u.farbe = clBlue;
        u.korrekt = "Richtig wäre: 4·5";
        u.loesungAnbieten = anbieten;
        u.antwortFokus = true;
        f.urteilAnwenden(u, TForm1::Antwortart(art));

        QVERIFY(f.lb_bewertung->isVisible());
        QCOMPARE(f.lb_bewertung->text(), QString::fromUtf8("Ü-Text"));
        QCOMPARE(f.lb_bewertung->farbe(), clBlue);
        // The verdict label is resized to its size hint for any text.
        QCOMPARE(f.lb_bewertung->size(), f.lb_bewertung->sizeHint());
        // A hint leaves everything open: no score change, both question flags kept, and OK still
        // enabled.
        if (Ausgang(ausgang) == Ausgang::Hinweis) {
            QCOMPARE(f.focusWidget(), f.ed_antwort);
            QVERIFY(f.lb_correct->isHidden());
            QVERIFY(f.bt_loesung->isHidden());
            QVERIFY(f.Bt_ok->isEnabled());
            QVERIFY(!f.beantwortet);
            QCOMPARE(f.zahlfrage, art == 1);
            QCOMPARE(f.zeichenfrage, art == 2);
            QCOMPARE(f.lb_richtig->text(), QStringLiteral("0 von 1"));
            QCOMPARE(f.ablauf.fragenzahl, 2);
            return;
        }
        const bool falsch = Ausgang(ausgang) == Ausgang::Falsch;
        // Any outcome other than a hint moves the focus to bt_next, even though antwortFokus is
        // set.
        QCOMPARE(f.focusWidget(), f.bt_next);
        QCOMPARE(f.lb_correct->isVisible(), falsch);
        if (falsch)
            QCOMPARE(f.lb_correct->text(), QString::fromUtf8("Richtig wäre: 4·5"));
        QCOMPARE(f.bt_loesung->isVisible(), falsch && anbieten);
        // the correct line is drawn only after a wrong drawing
        QCOMPARE(f.Image1->Canvas.Pixel(290, 10) == clLime, falsch && art == 2);
        QVERIFY(!f.zahlfrage);
        QVERIFY(!f.zeichenfrage);
        QCOMPARE(f.zeichnung.empty(), art == 2);
        // Any outcome that is neither a hint nor Falsch is counted as right, giving "1 von 2".
        QCOMPARE(f.lb_richtig->text(), falsch ? QStringLiteral("0 von 2") : QStringLiteral("1 von 2"));
        QVERIFY(f.beantwortet);
        QVERIFY(!f.Bt_ok->isEnabled());
        QCOMPARE(f.standardKnopf(), f.bt_next);
        QCOMPARE(f.ablauf.fragenzahl, 3);
    }

    // Enter clicks the enabled default button wherever the focus is.
    void enterUeberall()
    {
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({1});
        // The memo is read only; Return there still clicks the default button, which is "Start" in
        // Ready.
        QTest::keyClick(f.Memo1, Qt::Key_Return);   // "Start" is the default
        QCOMPARE(f.nummer, 1);
        f.ed_antwort->setText(QStringLiteral("y=2x+1"));
        // The keypad Enter key acts like Return.
        QTest::keyClick(f.Memo1, Qt::Key_Enter);
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("1 von 1"));
        QTest::keyClick(f.Memo1, Qt::Key_Return);   // now "weiter"
        QCOMPARE(f.nummer, 2);
        // a focused non-default button passes Enter on to the default one
        f.ed_antwort->setText(QStringLiteral("y=2x+1"));
        f.bt_next->setFocus();
        // Return on the focused bt_next clicks OK, the default, rather than bt_next. The number
        // stays 2 and the answer is graded.
        QTest::keyClick(f.bt_next, Qt::Key_Return);
        QCOMPARE(f.nummer, 2);
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("2 von 2"));

        // time up: the default button is disabled, Enter does nothing
        ticks(f, 180);
        QTest::keyClick(f.ed_antwort, Qt::Key_Return);
        QCOMPARE(f.nummer, 2);
    }

    void uhrUndDauer_data()
    {
        QTest::addColumn<int>("eintrag");
        QTest::addColumn<int>("dauer");
        QTest::addColumn<int>("intervall");
        // The interval is the length in milliseconds divided by 180, truncated: 300000 / 180 =
        // 1666, 600000 / 180 = 3333, 900000 / 180 = 5000.
        QTest::newRow("5") << 0 << 300 << 1666;
        QTest::newRow("10") << 1 << 600 << 3333;
        QTest::newRow("15") << 2 << 900 << 5000;
    }
    void uhrUndDauer()
    {
        QFETCH(int, eintrag);
        QFETCH(int, dauer);
        QFETCH(int, intervall);
        Aufbau a;
        TForm1& f = a.f;
        // The entry index picks one of the three durations in the first menu.
        f.menuBar()->actions()[0]->menu()->actions()[eintrag]->trigger();
        QCOMPARE(f.testdauer, dauer);
        QCOMPARE(f.Timer1->interval(), intervall);
        // ticks at exact multiples of the interval: 180 of them make the length
        QCOMPARE(f.Timer1->timerType(), Qt::PreciseTimer);
        pruefeBereit(f);
        // the chosen length holds for later tests
        weiter(f);
        QCOMPARE(f.Timer1->interval(), intervall);
        // Neither Start nor a new test resets the interval to the default.
        f.neuerTest();
        QCOMPARE(f.Timer1->interval(), intervall);
    }

    void zeitbalken()
    {
        Aufbau a;
        Testfenster& f = a.f;
        weiter(f);
        const TCanvas& c = f.im_zeit->Canvas;
        // After 3 ticks, columns 1 and 2 are black over the whole height and column 3 is still
        // white. After n ticks the fill reaches column n - 1.
        ticks(f, 3);
        QCOMPARE(f.im_zeit->Tag, 3);
        for (int y = 0; y < 30; ++y) {
            QCOMPARE(c.Pixel(1, y), clBlack);
            QCOMPARE(c.Pixel(2, y), clBlack);
        }
        QCOMPARE(c.Pixel(3, 15), clWhite);
        // 3 + 176 = 179 ticks fill column 178, yet the time is not up.
        ticks(f, 176);
        QCOMPARE(c.Pixel(178, 15), clBlack);
        QVERIFY(f.bt_next->isEnabled());   // 179 ticks: not yet
        // The 180th tick ends the test and disables "weiter".
        ticks(f, 1);
        QVERIFY(!f.bt_next->isEnabled());
    }

    // Time up while an exercise is open or answered; the end actions run once.
    void zeitAbgelaufen_data()
    {
        QTest::addColumn<bool>("beantwortet");
        QTest::newRow("offen") << false;
        QTest::newRow("beantwortet") << true;
    }
    void zeitAbgelaufen()
    {
        QFETCH(bool, beantwortet);
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({1});
        // With a written solution, the wrong answer "y=7x" leaves the solution button visible. In
        // the open case a right answer is only typed, never sent.
        f.loesungSchreiben = true;
        weiter(f);
        if (beantwortet)
            antworte(f, QStringLiteral("y=7x"));
        else
            f.ed_antwort->setText(QStringLiteral("y=2x+1"));
        // Time up must not grade the typed answer, so the score has to stay as it was.
        const QString stand = f.lb_richtig->text();
        ticks(f, 180);
        QVERIFY(!f.bt_next->isEnabled());
        QVERIFY(!f.Bt_ok->isEnabled());
        QCOMPARE(memo(f), QStringLiteral("Die Zeit ist abgelaufen."));
        QVERIFY(f.lb_bewertung->isHidden());
        QVERIFY(f.lb_correct->isHidden());
        QVERIFY(f.ed_antwort->text().isEmpty());
        QCOMPARE(f.lb_richtig->text(), stand);
        QCOMPARE(f.bt_loesung->isVisible(), beantwortet);   // the last solution stays at hand

        // Text typed after time up survives 200 more ticks, so the end actions ran only once. The
        // clock still counts 180 + 200 = 380.
        f.ed_antwort->setText(QStringLiteral("noch da"));
        ticks(f, 200);
        QCOMPARE(f.ed_antwort->text(), QStringLiteral("noch da"));
        QCOMPARE(f.im_zeit->Tag, 380);
    }

    // "Neuer Test" leads from every state back to Ready.
    void neuerTestAusJedemZustand_data()
    {
        QTest::addColumn<int>("zustand");
        QTest::newRow("bereit") << 0;
        QTest::newRow("offen") << 1;
        QTest::newRow("beantwortet") << 2;
        QTest::newRow("zeit um") << 3;
    }
    void neuerTestAusJedemZustand()
    {
        QFETCH(int, zustand);
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({1});
        // Each state builds on the previous one: 1 opens an exercise, 2 also answers it, and 3
        // lets the time run out.
        if (zustand >= 1)
            weiter(f);
        if (zustand >= 2)
            antworte(f, QStringLiteral("y=2x+1"));
        // At least 7 ticks move the clock off 0, so Ready's Tag of 0 proves the reset.
        ticks(f, zustand == 3 ? 180 : 7);
        // A red line drawn on the picture shows that a new test keeps the old figure.
        f.Image1->Canvas.Pen.Color = clRed;
        f.Image1->Canvas.MoveTo(0, 3);
        f.Image1->Canvas.LineTo(50, 3);
        const QImage bild = f.Image1->Canvas.bild();

        // The 10 minute entry also starts a new test, with the 3333 ms interval.
        f.N10Minuten1->trigger();
        pruefeBereit(f);
        QCOMPARE(f.Timer1->interval(), 3333);
        QCOMPARE(f.Image1->Canvas.bild(), bild);   // the old figure stays
        weiter(f);
        pruefeOffen(f);
        // As at startup, the first Start after the reset counts nothing.
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("0 von 0"));
    }

    // The clock runs on behind a modal window; closing one starts no test.
    void modaleFenster_data()
    {
        QTest::addColumn<int>("fenster");
        QTest::newRow("aufgabentypen") << 0;
        QTest::newRow("eingabehinweise") << 1;
        QTest::newRow("loesung") << 2;
    }
    void modaleFenster()
    {
        QFETCH(int, fenster);
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({1});
        f.loesungSchreiben = true;
        weiter(f);
        antworte(f, QStringLiteral("y=0"));
        QVERIFY(f.bt_loesung->isVisible());
        // A 1 ms interval lets the clock tick while the modal window is open.
        f.Timer1->setInterval(1);
        const int tag = f.im_zeit->Tag;
        QDialog* erwartet = fenster == 0 ? (QDialog*)a.programm.OKBottomDlg
                            : fenster == 1 ? (QDialog*)a.programm.OKBottomDlg1
                                           : (QDialog*)a.programm.Fm_loesung;
        bool gesehen = false;
        // The callback receives the modal window and notes whether it is the expected one. It then
        // rejects the window after 100 ms, which leaves the fast timer time to tick.
        imModalen([&](QWidget* w) {
            gesehen = w == erwartet;
            QTimer::singleShot(100, w, [w] { static_cast<QDialog*>(w)->reject(); });
        });
        f.ed_antwort->setFocus();
        if (fenster == 0)
            f.Schwierigkeitswahl1->trigger();
        else if (fenster == 1)
            f.hilfe->trigger();
        else
            QTest::mouseClick(f.bt_loesung, Qt::LeftButton);
        QVERIFY(gesehen);
        QVERIFY(erwartet->isHidden());
        // The clock moved on while the dialog was open. The state and score after closing show
        // that no test was started.
        QVERIFY(f.im_zeit->Tag > tag);
        QCOMPARE(f.bt_next->text(), QStringLiteral("weiter"));
        QCOMPARE(f.lb_richtig->text(), QStringLiteral("0 von 1"));
        QCOMPARE(f.ablauf.fragenzahl, 2);
        // After the solution window closes, the focus goes to "weiter".
        if (fenster == 2)
            QCOMPARE(f.focusWidget(), f.bt_next);
    }

    // After the time is up "weiter" cannot take the focus back.
    void loesungNachZeitende()
    {
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({1});
        f.loesungSchreiben = true;
        weiter(f);
        antworte(f, QStringLiteral("y=0"));
        // After time up "weiter" is disabled, so closing the solution window leaves the focus in
        // the answer field.
        ticks(f, 180);
        f.ed_antwort->setFocus();
        imModalen([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
        f.bt_loesungClick();
        QCOMPARE(f.focusWidget(), f.ed_antwort);
    }

    // The real generators and evaluators behind the window: the stored answer
    // typed back is right, a far-off one is wrong and offers the worked solution.
    void echteAufgaben()
    {
        Programm p;
        TForm1& f = *p.Form1;
        // The real program runs with its random source seeded with 4711.
        Uhrzufall zufall(4711);
        f.setzeZufall(zufall);
        p.zeige();
        // All types from 1 to 9 are checked and type 10 is not; fragentypen then takes the choice
        // over.
        for (int t = 1; t <= 10; ++t)
            p.OKBottomDlg->typBox(t)->setChecked(t != 10);
        f.fragentypen();
        int richtig = 0, gezaehlt = 0;
        bool uebersprungen = false;
        int angeboten = 0;
        for (int n = 0; n < 60; ++n) {
            weiter(f);
            // A drawing left open is counted only when the next "weiter" skips it.
            gezaehlt += uebersprungen;   // an open drawing counts as not correct
            uebersprungen = false;
            QVERIFY(!f.frage.empty());
            QVERIFY(!f.ergebnis.empty());
            QCOMPARE(memo(f), QString::fromStdString(f.frage));
            if (f.zeichenfrage) {
                QTest::keyClick(f.ed_antwort, Qt::Key_Return);
                QCOMPARE(f.lb_bewertung->text(), QStringLiteral("Du hast keine Gerade gezeichnet."));
                uebersprungen = true;
                continue;
            }
            const bool zahl = f.zahlfrage;
            // Even rounds type back the stored result and must be right; odd rounds type a far-off
            // value and must be wrong.
            const bool gut = n % 2 == 0;
            antworte(f, gut ? QString::fromStdString(f.ergebnis)
                            : zahl ? QStringLiteral("123457") : QStringLiteral("y=12345x+7"));
            QCOMPARE(f.lb_bewertung->text(), gut ? QStringLiteral("stimmt!") : QStringLiteral("falsch!"));
            ++gezaehlt;
            richtig += gut;
            QCOMPARE(f.lb_richtig->text(), QStringLiteral("%1 von %2").arg(richtig).arg(gezaehlt));
            // The solution button appears only after a wrong answer and only when the solution
            // window has content.
            QCOMPARE(f.bt_loesung->isVisible(), !gut && !p.Fm_loesung->leer());
            angeboten += f.bt_loesung->isVisible();
            QVERIFY(!f.zahlfrage);
        }
        // With 60 rounds, more than 20 must be graded and more than 3 must offer a solution.
        QVERIFY(gezaehlt > 20);
        QVERIFY(angeboten > 3);
    }

    // Shifting the text along makes each point and equation meet the right
    // edge somewhere; none may be split there.
    void bleibtGanz_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ganz");
        QTest::newRow("Punkte") << "der Punkt P(-100|105). Wie lautet Q(89|87) und R(-11|17)."
                                << QStringList{"P(-100|105)", "Q(89|87)", "R(-11|17)"};
        QTest::newRow("Gleichungen") << "g mit y = -13/4x-5 und x = 12 und P(1|2). Wie lautet die Gleichung?"
                                     << QStringList{"y = -13/4x-5", "x = 12", "P(1|2)"};
    }
    void bleibtGanz()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ganz);
        Aufbau a;
        int zeilen = 0;
        for (int k = 0; k < 30; ++k) {
            // k leading 'w' characters shift the text by k positions, for k from 0 to 29. This way
            // each point and equation lands at the right edge in some run.
            a.f.naechsteFrage = std::string(std::size_t(k), 'w') + " " + text.toStdString();
            weiter(a.f);
            QCOMPARE(memo(a.f), QString::fromStdString(a.f.naechsteFrage));
            // Lets the memo lay out its text before the lines are read.
            QApplication::processEvents();
            const QTextBlock block = a.f.Memo1->document()->begin();
            const QTextLayout* layout = block.layout();
            zeilen += layout->lineCount();
            QStringList gelesen;
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine zeile = layout->lineAt(i);
                // Word joiners (U+2060) are removed and no-break spaces turned into plain spaces,
                // so each line can be compared with the plain pieces.
                gelesen << block.text().mid(zeile.textStart(), zeile.textLength())
                               .remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
            }
            for (const QString& g : ganz) {
                const bool inEinerZeile = std::any_of(gelesen.begin(), gelesen.end(),
                                                      [&](const QString& z) { return z.contains(g); });
                QVERIFY2(inEinerZeile, qPrintable(gelesen.join(QLatin1String(" / "))));
            }
        }
        // More than 90 lines over 30 runs means the texts wrap to over three lines on average, so
        // the edge check is not trivial.
        QVERIFY(zeilen > 30 * 3);
    }

    // Restored, snapped or never maximized: the window shows every component
    // and cannot be made smaller than that.
    void wiederhergestellt()
    {
        Aufbau a;
        Testfenster& f = a.f;
        // An unmaximized window asked for 300 by 200 must still keep its minimum size and a
        // drawing area of at least the fixed size.
        f.setWindowState(Qt::WindowNoState);
        f.resize(300, 200);
        QApplication::processEvents();
        QVERIFY(f.width() >= f.minimumWidth() && f.height() >= f.minimumHeight());
        QVERIFY(f.flaeche->height() >= TForm1::flaecheHoehe);
        QVERIFY(f.flaeche->width() >= TForm1::flaecheBreite);

        // a wrong typed answer shows the whole bottom row
        a.nurTypen({1});
        // A long result makes lb_correct wide, which tests the whole bottom row.
        f.naechstesErgebnis = "y = -13/4x-100";
        weiter(f);
        antworte(f, QStringLiteral("y=x"));
        QVERIFY(f.lb_correct->isVisible());
        const QRect flaeche = f.flaeche->rect();
        // Every visible direct child of the area must lie fully inside it, and the area must lie
        // inside the window.
        for (QWidget* w : f.flaeche->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible())
                QVERIFY2(flaeche.contains(w->geometry()), qPrintable(w->metaObject()->className()));
        }
        QVERIFY(f.rect().contains(QRect(f.flaeche->mapTo(&f, QPoint(0, 0)), f.flaeche->size())));
    }

    // A wrong answer that shows a typical mistake gets one more line under the
    // verdict, clear of everything else; any other answer and "weiter" hide it.
    void fehlerZeile()
    {
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({1});
        // The Ablesen family with a sign-flipped slope produces the mistake line.
        f.kenn.familie = Kennwerte::Familie::Ablesen;
        f.naechstesErgebnis = "y = -13/4x-100";
        weiter(f);
        QVERIFY(f.lb_fehler->isHidden());
        antworte(f, QStringLiteral("y=13/4x-100"));
        QCOMPARE(f.lb_bewertung->text(), QStringLiteral("falsch!"));
        QCOMPARE(f.lb_correct->text(), QString::fromUtf8("Richtig wäre: y = -13/4x-100"));
        QVERIFY(f.lb_fehler->isVisible());
        QCOMPARE(f.lb_fehler->text(), QStringLiteral("Die Steigung hat das falsche Vorzeichen."));
        // The mistake line must sit below the verdict, inside the area, and must not overlap any
        // other visible child.
        QVERIFY(f.lb_fehler->y() >= f.lb_bewertung->geometry().bottom());
        QVERIFY(f.flaeche->rect().contains(f.lb_fehler->geometry()));
        for (QWidget* w : f.flaeche->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w != f.lb_fehler && w->isVisible())
                QVERIFY2(!w->geometry().intersects(f.lb_fehler->geometry()), qPrintable(w->accessibleName()));
        }
        // the longest line there is still fits
        f.lb_fehler->setText(QString::fromUtf8(
            "Die Steigung ist Höhe durch Breite des Steigungsdreiecks, nicht Breite durch Höhe."));
        // At its current width, the longest mistake text needs no more height than the label has.
        QVERIFY(f.lb_fehler->heightForWidth(f.lb_fehler->width()) <= f.lb_fehler->height());

        weiter(f);
        QVERIFY(f.lb_fehler->isHidden());
        // A wrong answer without a typical mistake leaves the line hidden.
        antworte(f, QStringLiteral("y=x"));
        QCOMPARE(f.lb_bewertung->text(), QStringLiteral("falsch!"));
        QVERIFY(f.lb_fehler->isHidden());
    }

    void eingabehinweise()
    {
        Aufbau a;
        // The input hints dialog: title, size, and each label's text and geometry.
        const TOKBottomDlg1& d = *a.programm.OKBottomDlg1;
        QCOMPARE(d.windowTitle(), QStringLiteral("Eingabe von Geradengleichungen"));
        QCOMPARE(d.size(), QSize(313, 221));
        const struct {
            QLabel* l;
            const char* text;
            QRect r;
        } tabelle[] = {
            {d.Label1, "Beispiele für die Eingabe von Geradengleichungen in Normalform:", {16, 16, 289, 25}},
            {d.Label2, "y=-5/2x+2", {40, 56, 89, 25}},
            {d.Label3, "y=2,5x+2", {152, 56, 89, 25}},
            {d.Label4, "y=-x", {40, 96, 89, 25}},
            {d.Label5, "x = -5", {152, 96, 89, 25}},
            {d.Label6,
             "Immer den x-Term zuerst eingeben, kein Malzeichen oder gemischte Zahlen verwenden. "
             "Leerstellen sind erlaubt.",
             {16, 136, 289, 33}},
        };
        for (const auto& z : tabelle) {
            QCOMPARE(z.l->text(), QString::fromUtf8(z.text));
            QCOMPARE(z.l->geometry(), z.r);
        }
        // Its only button sits at a fixed place and is the default, so Enter closes the dialog.
        QCOMPARE(d.OKBtn->geometry(), QRect(119, 188, 75, 25));
        QVERIFY(d.OKBtn->isDefault());
    }
};

// Creates the application and runs every private slot. The class is declared in this file, so its
// moc output has to be included after it.
QTEST_MAIN(TestAppFenster)
#include "test_app_fenster.moc"
