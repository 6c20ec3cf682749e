// The main window without a mouse and without sight of the screen: the
// names, roles and descriptions a screen reader gets, the changes it hears
// of, a whole drawing exercise answered by keys alone, and the focus order.

#include "bedienung.h"
#include "zugang.h"

#include "canvas.h"
#include "tansage.h"
#include "tauswertung.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tksys.h"
#include "tverlauf.h"
#include "zugang_fenster.h"

#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>
#include <QtTest>

namespace {

const char* markiere = " Markiere zwei Punkte des Koordinatenrasters, durch die die Gerade verläuft!";
// y = 2x+1 as a drawing exercise (type 3)
const QList<int> schraeg = {0, 1, 7, 0, 6, 1};
// y = 3/2x+2 to be read off the picture (type 1)
const QList<int> ablesen = {0, 1, 8, 1, 7};

QWidget* widget(TForm1& f, const QString& wer)
{
    const QList<QPair<const char*, QWidget*>> alle = {
        {"Memo1", f.Memo1},       {"ed_antwort", f.ed_antwort}, {"Bt_ok", f.Bt_ok},
        {"bt_next", f.bt_next},   {"bt_loesung", f.bt_loesung}, {"lb_richtig", f.lb_richtig},
        {"Label1", f.Label1},     {"im_zeit", f.im_zeit},       {"Image1", f.Image1},
        {"lb_bewertung", f.lb_bewertung}, {"lb_correct", f.lb_correct}};
    for (const auto& [n, w] : alle)
        if (wer == QLatin1String(n))
            return w;
    return nullptr;
}

// The window in front, so that focus and the cursor overlay are real.
void aktiviere(TForm1& f)
{
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

void klickeGitter(TForm1& f, QPoint g)
{
    const QPoint p(f.ks->xpi(g.x() * f.ks->xteilung), f.ks->ypi(g.y() * f.ks->yteilung));
    QTest::mouseClick(f.Image1, Qt::LeftButton, {}, p);
}

// The next widget Tab reaches from w.
QWidget* nachTab(QWidget* w)
{
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(w->window()) || !w->isEnabled());
    return w;
}

// The window in front, as a window manager puts it there.
void vorne(QWidget& w)
{
    QApplication::setActiveWindow(&w);
    QTRY_VERIFY(w.isActiveWindow());
}

// What the window announced to a screen reader, in order.
QStringList angesagt(TForm1& f)
{
    return gemeldet(f.findChild<TAnsage*>(), QAccessible::ObjectShow);
}

int orangePixel(const QImage& bild)
{
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            n += bild.pixel(x, y) == qRgb(255, 128, 0);
    return n;
}

} // namespace

class TestAppZugang : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        schriftenEinrichten();
        QVERIFY(zugangEinschalten());
    }
    void init() { meldungen().clear(); }

    // Every control of the main window before the first exercise.
    void namen_data()
    {
        QTest::addColumn<QString>("wer");
        QTest::addColumn<int>("rolle");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("beschreibung");   // its start
        QTest::newRow("Aufgabe") << "Memo1" << int(QAccessible::EditableText) << "Aufgabe" << "";
        QTest::newRow("Antwort") << "ed_antwort" << int(QAccessible::EditableText) << "Antwort" << "";
        QTest::newRow("OK") << "Bt_ok" << int(QAccessible::Button) << "OK" << "Bewertet die Antwort";
        QTest::newRow("Start") << "bt_next" << int(QAccessible::Button) << "Start" << "Nächste Aufgabe";
        QTest::newRow("Lösung") << "bt_loesung" << int(QAccessible::Button) << "Lösung"
                                << "Zeigt den Lösungsweg, Taste Alt+L";
        QTest::newRow("Punktestand") << "lb_richtig" << int(QAccessible::StaticText)
                                     << "Punktestand, 0 von 0 richtig" << "";
        QTest::newRow("richtig") << "Label1" << int(QAccessible::StaticText) << "richtig" << "";
        QTest::newRow("Zeit") << "im_zeit" << int(QAccessible::ProgressBar) << "Zeit"
                              << "Noch 5 min 0 s von 5 min 0 s";
        QTest::newRow("Bild") << "Image1" << int(QAccessible::Graphic) << "Koordinatensystem"
                              << "Koordinatensystem, x-Achse von minus 6 bis 6, Einteilung 1, "
                                 "y-Achse von minus 5 bis 5, Einteilung 1.";
        QTest::newRow("Bewertung") << "lb_bewertung" << int(QAccessible::StaticText) << "Bewertung" << "";
        QTest::newRow("richtige Antwort") << "lb_correct" << int(QAccessible::StaticText) << "Richtige Antwort"
                                          << "";
    }
    void namen()
    {
        QFETCH(QString, wer);
        QFETCH(int, rolle);
        QFETCH(QString, name);
        QFETCH(QString, beschreibung);
        Lauf l({1});
        QWidget* w = widget(l.f, wer);
        QVERIFY(w);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        QVERIFY(i);
        QCOMPARE(int(i->role()), rolle);
        QCOMPARE(i->text(QAccessible::Name), name);
        if (beschreibung.isEmpty())
            QVERIFY(i->text(QAccessible::Description).isEmpty());
        else
            QVERIFY2(i->text(QAccessible::Description).startsWith(beschreibung),
                     qPrintable(i->text(QAccessible::Description)));
        if (wer == QLatin1String("bt_loesung"))
            QCOMPARE(i->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                     QStringList{QStringLiteral("Alt+L")});
    }

    // Check boxes say their group; the sheet says what it shows.
    void dialoge()
    {
        Lauf l({1});
        TOKBottomDlg& d = *l.programm.OKBottomDlg;
        const QStringList erwartet = {
            "Gleichungen ablesen: bei gleich eingeteilten Achsen",
            "Gleichungen ablesen: bei verschieden geteilten Achsen",
            "Geraden gemäß Gleichung zeichnen: bei gleich eingeteilten Achsen",
            "Geraden gemäß Gleichung zeichnen: bei verschieden geteilten Achsen",
            "Gerade durch 2 Punkte",
            "Parallele durch einen Punkt",
            "Senkrechte durch einen Punkt",
            "x und y-Werte bestimmen: mit Graph",
            "x und y-Werte bestimmen: ohne Graph",
            "Anwendungen"};
        for (int t = 1; t <= 10; ++t) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(d.typBox(t));
            QCOMPARE(i->role(), QAccessible::CheckBox);
            QCOMPARE(i->text(QAccessible::Name), erwartet[t - 1]);
        }

        TFm_loesung& s = *l.programm.Fm_loesung;
        s.loesche();
        s.blatt.schreibe("Es gilt: m = ");
        s.blatt.schreibeBruch("5 - 1/2 - 0");
        s.blatt.schreibeBruchzeile(" = 2");
        s.blatt.schreibeZeile("Die Lösung ist daher: y = 2x+1");
        s.show();
        const QString text = QString::fromUtf8("Es gilt, m gleich Klammer auf 5 minus 1 Klammer zu durch Klammer auf "
                                               "2 minus 0 Klammer zu gleich 2\nDie Lösung ist daher, y gleich 2 x plus 1\n");
        QCOMPARE(name(s.Image1), QString::fromUtf8("Lösungsweg"));
        QCOMPARE(beschreibung(s.Image1), text);
        QCOMPARE(beschreibung(s.Button1), text);
        s.hide();
        s.loesche();
        s.show();
        QCOMPARE(beschreibung(s.Image1), QString());
        s.hide();
    }

    // A whole drawing exercise by keys alone: Tab to the picture, arrows,
    // Space, Enter. The picture ends up exactly as the same picks with the
    // mouse leave it, and the cursor is never part of it.
    void tastatur_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QList<int>>("skript");
        QTest::addColumn<QList<int>>("tasten");
        QTest::addColumn<QList<QPoint>>("klicks");   // the same picks by mouse, in divisions
        QTest::addColumn<bool>("richtig");
        QTest::addColumn<QString>("zuletzt");   // the picture's name after the last key

        const int hoch = Qt::Key_Up, runter = Qt::Key_Down, links = Qt::Key_Left, rechts = Qt::Key_Right;
        const int wahl = Qt::Key_Space;
        QTest::newRow("richtig") << 3 << schraeg << QList<int>{hoch, wahl, rechts, hoch, hoch, wahl}
                                 << QList<QPoint>{{0, 1}, {1, 3}} << true
                                 << "Koordinatensystem, Cursor auf Punkt 1, 3, markiert";
        QTest::newRow("falsch") << 3 << schraeg << QList<int>{hoch, wahl, rechts, hoch, wahl}
                                << QList<QPoint>{{0, 1}, {1, 2}} << false
                                << "Koordinatensystem, Cursor auf Punkt 1, 2, markiert";
        QTest::newRow("Punkt zurückgenommen")
            << 3 << schraeg
            << QList<int>{rechts, rechts, wahl, wahl, links, links, hoch, wahl, links, runter, runter, wahl}
            << QList<QPoint>{{2, 0}, {2, 0}, {0, 1}, {-1, -1}} << true
            << "Koordinatensystem, Cursor auf Punkt minus 1, minus 1, markiert";
        QTest::newRow("am Rand") << 3 << schraeg
                                 << QList<int>(9, links) + QList<int>{wahl} + QList<int>(9, hoch)
                                        + QList<int>{wahl, rechts}
                                 << QList<QPoint>{{-6, 0}, {-6, 5}} << false
                                 << "Koordinatensystem, Cursor auf Punkt minus 5, 5";
        // x division 5, y division 2: y = 4/15x-2
        QTest::newRow("verschieden geteilt")
            << 4 << QList<int>{0, 1, 2, 1, 7, 2, 4, 0}
            << QList<int>{rechts, rechts, rechts, hoch, wahl, links, links, links, runter, runter, wahl}
            << QList<QPoint>{{3, 1}, {0, -1}} << true << "Koordinatensystem, Cursor auf Punkt 0, minus 2, markiert";
    }
    void tastatur()
    {
        QFETCH(int, typ);
        QFETCH(QList<int>, skript);
        QFETCH(QList<int>, tasten);
        QFETCH(QList<QPoint>, klicks);
        QFETCH(bool, richtig);
        QFETCH(QString, zuletzt);

        // the same exercise, picked with the mouse
        Lauf maus({typ});
        maus.naechste(skript);
        for (const QPoint& g : klicks)
            klickeGitter(maus.f, g);

        Lauf l({typ});
        TForm1& f = l.f;
        aktiviere(f);
        l.naechste(skript);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(memo(f).endsWith(QString::fromUtf8(markiere)));
        QCOMPARE(QApplication::focusWidget(), f.ed_antwort);
        QVERIFY(beschreibung(f.ed_antwort).startsWith(gesprochen(memo(f)) + QString::fromUtf8(" Mit der Tabulatortaste")));
        const QImage leer = f.Image1->Canvas.bild();

        QTest::keyClick(f.ed_antwort, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Image1);
        QCOMPARE(name(f.Image1), QStringLiteral("Koordinatensystem, Cursor auf Punkt 0, 0"));
        // the cursor shows on the screen, never in the canvas
        QVERIFY(orangePixel(f.Image1->grab().toImage()) > 20);
        QCOMPARE(orangePixel(f.Image1->Canvas.bild()), 0);
        QCOMPARE(f.Image1->Canvas.bild(), leer);

        for (int k : tasten)
            QTest::keyClick(f.Image1, Qt::Key(k));
        // a held Space picks nothing more
        QKeyEvent wiederholt(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(f.Image1, &wiederholt);
        QCOMPARE(name(f.Image1), zuletzt);
        QCOMPARE(gemeldet(f.Image1, QAccessible::NameChanged).last(), zuletzt);
        QCOMPARE(f.ks->punktzahl, maus.f.ks->punktzahl);
        QCOMPARE(f.zeichnung, maus.f.zeichnung);
        QCOMPARE(f.Image1->Canvas.bild(), maus.f.Image1->Canvas.bild());
        QVERIFY(f.Image1->Canvas.bild() != leer);
        QVERIFY2(beschreibung(f.Image1).contains(QStringLiteral("Markierte Punkte ")), qPrintable(beschreibung(f.Image1)));

        QTest::keyClick(f.Image1, Qt::Key_Return);
        QTest::mouseClick(maus.f.Bt_ok, Qt::LeftButton);
        QCOMPARE(f.lb_bewertung->text(), richtig ? QStringLiteral("stimmt!") : QStringLiteral("falsch!"));
        QCOMPARE(f.Image1->Canvas.bild(), maus.f.Image1->Canvas.bild());
        const QString stand = richtig ? QStringLiteral("1 von 1") : QStringLiteral("0 von 1");
        QCOMPARE(l.stand(), stand);

        // what a screen reader hears of the verdict and the score
        // (Qt itself reports the change of a label's text as well)
        QCOMPARE(gemeldet(f.lb_bewertung, QAccessible::NameChanged).last(),
                 QStringLiteral("Bewertung, ") + f.lb_bewertung->text());
        QCOMPARE(gemeldet(f.lb_richtig, QAccessible::NameChanged).last(),
                 QStringLiteral("Punktestand, ") + stand + QStringLiteral(" richtig"));
        const QString gleichung = gesprochen(QString::fromStdString(f.ergebnis));
        if (!richtig) {
            QCOMPARE(gemeldet(f.lb_correct, QAccessible::NameChanged).last(),
                     QString::fromUtf8("siehe grüne Gerade, ") + gleichung);
            QVERIFY2(beschreibung(f.Image1).contains(QString::fromUtf8("Grüne Gerade ") + gleichung + '.'),
                     qPrintable(beschreibung(f.Image1)));
        } else {
            QVERIFY(!gemeldet(f.lb_correct, QAccessible::NameChanged).join(' ').contains(gleichung));
        }

        // picking is over: the keys change nothing, the picture leaves the chain
        const QImage bewertet = f.Image1->Canvas.bild();
        for (int k : {Qt::Key_Left, Qt::Key_Space, Qt::Key_Up, Qt::Key_Space})
            QTest::keyClick(f.Image1, Qt::Key(k));
        QCOMPARE(f.Image1->Canvas.bild(), bewertet);
        QCOMPARE(name(f.Image1), QStringLiteral("Koordinatensystem"));
        QCOMPARE(orangePixel(f.Image1->grab().toImage()), 0);
        QCOMPARE(f.Image1->focusPolicy(), Qt::NoFocus);
        // Enter from the picture goes on to the next exercise
        QCOMPARE(f.standardKnopf(), f.bt_next);
        l.zufall = Skriptzufall(std::vector<int>(skript.begin(), skript.end()));
        QTest::keyClick(f.Image1, Qt::Key_Return);
        QCOMPARE(f.ablauf.fragenzahl, 2);
        QCOMPARE(QApplication::focusWidget(), f.ed_antwort);
        QCOMPARE(name(f.Image1), QStringLiteral("Koordinatensystem, Cursor auf Punkt 0, 0"));
    }

    // A new exercise, the verdict with the correct answer, the score and the
    // end of the time reach assistive technology; while the equation of the
    // line shown is asked for, the picture does not say it.
    void ankuendigungen()
    {
        Lauf l({1});
        TForm1& f = l.f;
        aktiviere(f);
        l.naechste(ablesen);
        const QString frage = memo(f);
        QVERIFY(gemeldet(f.Memo1, QAccessible::TextInserted).join(QString()).contains(frage.left(30)));
        QVERIFY(gemeldet(f.ed_antwort, QAccessible::DescriptionChanged).last().startsWith(frage));
        const QString gefragt = beschreibung(f.Image1);
        QVERIFY2(gefragt.contains(QStringLiteral("Grüne Gerade durch Punkt ")), qPrintable(gefragt));
        QVERIFY(!gefragt.contains(QStringLiteral("3 Halbe x")));
        QCOMPARE(beschreibung(f.ed_antwort), gesprochen(frage) + QStringLiteral(" Das Bild zeigt, ") + gefragt);
        QCOMPARE(f.Image1->focusPolicy(), Qt::NoFocus);

        antworte(f, QStringLiteral("y=2/3x+2"));
        QCOMPARE(gemeldet(f.lb_bewertung, QAccessible::NameChanged).last(), "Bewertung, falsch!");
        QCOMPARE(gemeldet(f.lb_correct, QAccessible::NameChanged).last(),
                 QString::fromUtf8("Richtig wäre, y gleich 3 Halbe x plus 2"));
        QCOMPARE(gemeldet(f.lb_richtig, QAccessible::NameChanged).last(), "Punktestand, 0 von 1 richtig");
        QVERIFY(gemeldet(f.Image1, QAccessible::DescriptionChanged).last().contains("Grüne Gerade y gleich 3 Halbe x plus 2."));
        QCOMPARE(beschreibung(f.ed_antwort), QString());

        // a hint is heard as well
        l.naechste(ablesen);
        meldungen().clear();
        antworte(f, QStringLiteral("abc"));
        QCOMPARE(gemeldet(f.lb_bewertung, QAccessible::NameChanged).last(),
                 "Bewertung, Schau mal auf die Eingabehinweise.");

        // the time left in words, and its end
        while (f.im_zeit->Tag < 90)
            f.Timer1Timer();
        QCOMPARE(beschreibung(f.im_zeit), QStringLiteral("Noch 2 min 30 s von 5 min 0 s"));
        QCOMPARE(QApplication::focusWidget(), f.ed_antwort);
        while (f.im_zeit->Tag < f.im_zeit->width())
            f.Timer1Timer();
        QCOMPARE(gemeldet(f.im_zeit, QAccessible::DescriptionChanged).last(), "Die Zeit ist abgelaufen.");
        QVERIFY(gemeldet(f.Memo1, QAccessible::TextInserted).contains("Die Zeit ist abgelaufen."));
        QCOMPARE(QApplication::focusWidget(), f.Memo1);
        QCOMPARE(beschreibung(f.ed_antwort), QString());
        f.Timer1Timer();   // the clock runs on; the focus stays where the student puts it
        f.ed_antwort->setFocus();
        f.Timer1Timer();
        QCOMPARE(QApplication::focusWidget(), f.ed_antwort);
    }

    // A screen reader started in the middle of a test hears the window as it
    // is then: the texts wait while none listens and are written when one comes.
    void spaetEingeschaltet()
    {
        QPlatformAccessibility* a = QGuiApplicationPrivate::platformIntegration()->accessibility();
        const auto wiederAn = qScopeGuard([a] { a->setActive(true); });
        a->setActive(false);
        QVERIFY(!QAccessible::isActive());
        Lauf l({1});
        TForm1& f = l.f;
        l.naechste(ablesen);
        antworte(f, QStringLiteral("y=2/3x+2"));
        a->setActive(true);
        QCOMPARE(name(f.lb_richtig), "Punktestand, 0 von 1 richtig");
        QCOMPARE(name(f.lb_correct), QString::fromUtf8("Richtig wäre, y gleich 3 Halbe x plus 2"));
        QVERIFY(beschreibung(f.Image1).contains("Grüne Gerade y gleich 3 Halbe x plus 2."));
    }

    // Tab goes through the controls in their order; the picture joins only
    // while a drawing waits, and takes the focus after a hint there.
    void fokusfolge()
    {
        Lauf l({3, 1});
        TForm1& f = l.f;
        aktiviere(f);
        QCOMPARE(nachTab(f.Memo1), f.ed_antwort);
        QCOMPARE(nachTab(f.ed_antwort), f.bt_next);   // "OK" is disabled before the start

        l.naechste(ablesen);   // type 1, the first of the two
        QCOMPARE(QApplication::focusWidget(), f.ed_antwort);
        QTest::keyClick(f.ed_antwort, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Bt_ok);
        QTest::keyClick(f.Bt_ok, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.bt_next);
        QTest::keyClick(f.bt_next, Qt::Key_Backtab);
        QTest::keyClick(f.Bt_ok, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.ed_antwort);

        l.naechste(QList<int>{1} + schraeg.mid(1));   // type 3
        QCOMPARE(QApplication::focusWidget(), f.ed_antwort);
        QCOMPARE(nachTab(f.Memo1), f.ed_antwort);
        QCOMPARE(nachTab(f.ed_antwort), f.Image1);
        QCOMPARE(nachTab(f.Image1), f.Bt_ok);
        QCOMPARE(nachTab(f.Bt_ok), f.bt_next);
        // OK without a line: the drawing goes on, in the picture
        QTest::keyClick(f.ed_antwort, Qt::Key_Return);
        QCOMPARE(f.lb_bewertung->text(), QString::fromUtf8("Du hast keine Gerade gezeichnet."));
        QCOMPARE(QApplication::focusWidget(), f.Image1);
        QTest::keyClick(f.Image1, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.ed_antwort);
        // a mouse click on the picture leaves the focus where it is
        klickeGitter(f, {1, 1});
        QCOMPARE(QApplication::focusWidget(), f.ed_antwort);
        QCOMPARE(f.ks->punktzahl, 1);
    }

    // Heard unprompted, in words a teacher reads aloud: the verdict with the
    // correct answer and the score, the next exercise when the focus stays in
    // the answer field, a hint, every move of the ring, the end of the time once.
    void ansagen()
    {
        Lauf l({1, 3});
        TForm1& f = l.f;
        aktiviere(f);
        TAnsage* a = f.findChild<TAnsage*>();
        QVERIFY(a);
        QCOMPARE(QAccessible::queryAccessibleInterface(a)->role(), QAccessible::Notification);
        // a mouse click on "Start" takes the focus into the answer field,
        // which says the exercise itself
        l.naechste(ablesen);
        QCOMPARE(angesagt(f), QStringList());

        antworte(f, QStringLiteral("y=2/3x+2"));
        QCOMPARE(angesagt(f).last(),
                 QString::fromUtf8("falsch! Richtig wäre, y gleich 3 Halbe x plus 2. Die Steigung ist Höhe durch Breite "
                                   "des Steigungsdreiecks, nicht Breite durch Höhe. Punktestand, 0 von 1 richtig."));

        l.zufall = Skriptzufall({0, 1, 2, 3, 1});   // y = -3/4x-4
        QTest::keyClick(f.ed_antwort, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.ed_antwort);
        QVERIFY2(angesagt(f).last().startsWith(QString::fromUtf8(
                     "Wie lautet die Gleichung der dargestellten Geraden in Normalform? Das Bild zeigt, "
                     "Koordinatensystem, x-Achse von minus 6 bis 6")),
                 qPrintable(angesagt(f).last()));
        QVERIFY(angesagt(f).last().endsWith(QStringLiteral("Punkt minus 4, minus 1 und Punkt 0, minus 4.")));

        antworte(f, QStringLiteral("abc"));
        QCOMPARE(angesagt(f).last(), QStringLiteral("Schau mal auf die Eingabehinweise."));
        antworte(f, QStringLiteral("y=-3/4x-4"));
        QCOMPARE(angesagt(f).last(), QStringLiteral("stimmt! Punktestand, 1 von 2 richtig."));

        l.naechste(QList<int>{1} + schraeg.mid(1));   // a drawing
        QTest::keyClick(f.ed_antwort, Qt::Key_Return);
        QCOMPARE(angesagt(f).last(), QString::fromUtf8("Du hast keine Gerade gezeichnet."));
        QCOMPARE(QApplication::focusWidget(), f.Image1);
        const qsizetype vorher = angesagt(f).size();
        for (int k : {Qt::Key_Down, Qt::Key_Space, Qt::Key_Space, Qt::Key_Left, Qt::Key_Space})
            QTest::keyClick(f.Image1, Qt::Key(k));
        QCOMPARE(angesagt(f).mid(vorher),
                 (QStringList{"Punkt 0, minus 1", "Punkt 0, minus 1, markiert", "Punkt 0, minus 1, nicht markiert",
                              "Punkt minus 1, minus 1", "Punkt minus 1, minus 1, markiert"}));
        QTest::keyClick(f.Image1, Qt::Key_Up);
        QTest::keyClick(f.Image1, Qt::Key_Space);
        QCOMPARE(angesagt(f).last(),
                 QStringLiteral("Punkt minus 1, 0, markiert. Markierte Punkte minus 1, minus 1 und Punkt minus 1, 0, "
                                "deine blaue Gerade x gleich minus 1."));
        QTest::keyClick(f.Image1, Qt::Key_Return);
        QCOMPARE(angesagt(f).last(), QString::fromUtf8("falsch! siehe grüne Gerade, y gleich 2 x plus 1. "
                                                       "Punktestand, 1 von 3 richtig."));

        // the review opens at the end of the time; the message waits for it
        meldungen().clear();
        while (f.im_zeit->Tag < f.im_zeit->width() + 3)
            f.Timer1Timer();
        QVERIFY(f.Auswertung && f.Auswertung->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(angesagt(f).size(), 1, 5000);
        QVERIFY2(angesagt(f)[0].startsWith(QStringLiteral("Die Zeit ist abgelaufen. Test vom ")),
                 qPrintable(angesagt(f)[0]));
        QVERIFY(angesagt(f)[0].endsWith(QStringLiteral("1 von 3 richtig.")));
        QTest::qWait(100);
        QCOMPARE(angesagt(f).size(), 1);
    }

    // In practice the reason for an exercise is heard before the exercise,
    // as it is seen beside it.
    void uebenGrund()
    {
        Lauf l({1, 3});
        TForm1& f = l.f;
        Pcgzufall zufall(7);
        f.setzeZufall(zufall);
        aktiviere(f);
        QAction* ueben = nullptr;
        for (QAction* a : f.menuBar()->actions())
            if (a->text() == QString::fromUtf8("Ü&ben"))
                ueben = a;
        QVERIFY(ueben);
        ueben->trigger();
        weiter(f);
        QVERIFY2(beschreibung(f.ed_antwort).startsWith(QString::fromUtf8("Übung, ")),
                 qPrintable(beschreibung(f.ed_antwort)));
        antworte(f, QStringLiteral("y=x"));
        QTest::keyClick(f.ed_antwort, Qt::Key_Return);
        QVERIFY(!f.beantwortet);
        const QString gesagt = angesagt(f).last();
        QVERIFY2(gesagt.startsWith(QString::fromUtf8("Übung, ")), qPrintable(gesagt));
        QVERIFY2(gesagt.contains(QStringLiteral(". ") + QString::fromStdString(f.frage).left(20)), qPrintable(gesagt));

        // a timed test has no reason to tell
        f.N5Minuten1->trigger();
        weiter(f);
        QVERIFY(!beschreibung(f.ed_antwort).contains(QString::fromUtf8("Übung")));
    }

    // What is there for assistive technology changes no pixel of the window.
    void keinPixel()
    {
        QPlatformAccessibility* p = QGuiApplicationPrivate::platformIntegration()->accessibility();
        const auto wiederAn = qScopeGuard([p] { p->setActive(true); });
        auto bild = [&](bool aktiv) {
            p->setActive(aktiv);
            Lauf l({1});
            aktiviere(l.f);
            l.naechste(ablesen);
            antworte(l.f, QStringLiteral("y=2/3x+2"));
            l.f.Timer1->stop();
            return l.f.grab().toImage();
        };
        const QImage ohne = bild(false);
        QCOMPARE(bild(true), ohne);
    }

    // A menu's dialog closed, the focus is where it was, not in the menu bar.
    void fokusNachDialog_data()
    {
        QTest::addColumn<bool>("hinweise");
        QTest::newRow("Aufgabentypen") << false;
        QTest::newRow("Eingabehinweise") << true;
    }
    void fokusNachDialog()
    {
        QFETCH(bool, hinweise);
        Lauf l({1});
        TForm1& f = l.f;
        aktiviere(f);
        l.naechste(ablesen);
        QCOMPARE(QApplication::focusWidget(), f.ed_antwort);
        f.menuBar()->setFocus();   // as the Alt key does
        imModalen([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        (hinweise ? f.hilfe : f.Schwierigkeitswahl1)->trigger();
        // a window manager brings the window back to the front
        vorne(f);
        QTRY_COMPARE(QApplication::focusWidget(), f.ed_antwort);
    }

    // Access keys of the menu and the buttons, none twice in a window.
    void zugriffstasten()
    {
        Lauf l({1});
        QStringList tasten;
        for (QAction* a : l.f.menuBar()->actions())
            tasten << QKeySequence::mnemonic(a->text()).toString();
        tasten << l.f.bt_loesung->shortcut().toString();
        QCOMPARE(tasten, (QStringList{"Alt+N", "Alt+A", "Alt+E", "Alt+W", "Alt+V", "Alt+B", "Alt+R", "Alt+G", "Alt+I",
                                      "Alt+H", "Alt+L"}));
        l.f.VerlaufClick();
        TVerlauf& v = *l.f.VerlaufFenster;
        QCOMPARE(v.bt_oeffnen->shortcut().toString(), QStringLiteral("Alt+I"));
        QCOMPARE(v.bt_export->shortcut().toString(), QStringLiteral("Alt+E"));
    }

    // "Auswertung" and "Verlauf" by keys: Tab leaves the table, Return opens
    // the chosen test, Escape closes; the chosen exercise is there in words.
    void auswertungUndVerlauf()
    {
        Lauf l({1});
        TForm1& f = l.f;
        aktiviere(f);
        l.naechste(ablesen);
        antworte(f, QStringLiteral("y=2/3x+2"));

        f.VerlaufClick();
        TVerlauf& v = *f.VerlaufFenster;
        vorne(v);
        QCOMPARE(v.liste->model()->rowCount(), 1);
        v.liste->setFocus();
        QTest::keyClick(v.liste, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), v.bt_oeffnen);
        QTest::keyClick(v.bt_oeffnen, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), v.bt_export);
        v.liste->setFocus();
        QTest::keyClick(v.liste, Qt::Key_Return);
        QVERIFY(f.Auswertung && f.Auswertung->isVisible());

        TAuswertung& a = *f.Auswertung;
        QVERIFY2(beschreibung(a.im_bild).contains(QStringLiteral("Grüne Gerade y gleich 3 Halbe x plus 2.")),
                 qPrintable(beschreibung(a.im_bild)));
        vorne(a);
        a.liste->setFocus();
        QTest::keyClick(a.liste, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), a.im_bild);
        QTest::keyClick(a.im_bild, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), a.im_blatt);
        QTest::keyClick(a.im_blatt, Qt::Key_Escape);
        QVERIFY(!a.isVisible());
        vorne(v);
        QTest::keyClick(v.liste, Qt::Key_Escape);
        QVERIFY(!v.isVisible());
    }
};

QTEST_MAIN(TestAppZugang)
#include "test_app_zugang.moc"
