// The list of enabled exercise types, the selection dialog and the dispatch
// of a new exercise to its generator.

#include "testfenster.h"

#include "canvas.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QApplication>
#include <QtTest>

#include <vector>

// Lets std::vector<int> serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(std::vector<int>)

class TestAppAuswahl : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test function.
    void initTestCase() { schriftenEinrichten(); }

    void dialog()
    {
        Aufbau a(false);
        const TOKBottomDlg& d = *a.programm.OKBottomDlg;
        QCOMPARE(d.windowTitle(), QStringLiteral("Aufgabentypen und Schwierigkeit"));
        // The dialog's pixel layout is fixed, so these exact sizes and positions are part of what
        // is checked.
        QCOMPARE(d.size(), QSize(483, 293));
        QCOMPARE(d.Bevel1->geometry(), QRect(8, 8, 457, 241));
        QCOMPARE(d.Label1->text(), QStringLiteral("x und y-Werte bestimmen"));
        QCOMPARE(d.Label2->text(), QStringLiteral("Gleichungen ablesen:"));
        QCOMPARE(d.Label3->text(), QString::fromUtf8("Geraden gemäß Gleichung zeichnen:"));
        QCOMPARE(d.Label1->pos(), QPoint(40, 16));
        QCOMPARE(d.Label2->pos(), QPoint(40, 96));
        QCOMPARE(d.Label3->pos(), QPoint(40, 176));

        // Rows are indexed by type number minus one. The start ticks are on for types 1, 3 and 8
        // only.
        const struct {
            const char* text;
            QPoint pos;
            bool an;
        } typ[] = {
            {"bei gleich eingeteilten Achsen", {24, 112}, true},
            {"bei verschieden geteilten Achsen", {24, 136}, false},
            {"bei gleich eingeteilten Achsen", {24, 192}, true},
            {"bei verschieden geteilten Achsen", {24, 216}, false},
            {"Gerade durch 2 Punkte", {280, 40}, false},
            {"Parallele durch einen Punkt", {280, 72}, false},
            {"Senkrechte durch einen Punkt", {280, 104}, false},
            {"mit Graph", {24, 32}, true},
            {"ohne Graph", {24, 56}, false},
            {"Anwendungen", {280, 168}, false},
        };
        for (int t = 1; t <= 10; ++t) {
            const QCheckBox* c = d.typBox(t);
            QCOMPARE(c->text(), QString::fromUtf8(typ[t - 1].text));
            QCOMPARE(c->pos(), typ[t - 1].pos);
            QCOMPARE(c->isChecked(), typ[t - 1].an);
        }
        // typBox returns null for numbers outside 1..10.
        QVERIFY(!d.typBox(0) && !d.typBox(11));

        QCOMPARE(d.OKBtn->text(), QStringLiteral("OK"));
        QCOMPARE(d.CancelBtn->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(d.OKBtn->geometry(), QRect(167, 260, 75, 25));
        QCOMPARE(d.CancelBtn->geometry(), QRect(263, 260, 75, 25));
        QVERIFY(d.OKBtn->isDefault());

        // tab order: OK, Abbrechen, types 1 .. 10
        QList<QWidget*> erwartet{d.CancelBtn};
        for (int t = 1; t <= 10; ++t)
            erwartet << d.typBox(t);
        // Walks the focus chain from OK and skips widgets without Qt::TabFocus, such as labels and
        // the bevel, so each step lands on the next tab stop.
        QWidget* w = d.OKBtn;
        for (QWidget* naechstes : erwartet) {
            w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus))
                w = w->nextInFocusChain();
            QCOMPARE(w, naechstes);
        }
    }

    void fragentypen_data()
    {
        QTest::addColumn<std::vector<int>>("an");
        QTest::newRow("eins") << std::vector<int>{2};
        QTest::newRow("alle") << std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("verstreut") << std::vector<int>{4, 6, 9, 10};
    }
    void fragentypen()
    {
        QFETCH(std::vector<int>, an);
        Aufbau a;
        // Whatever order the types are given in, the slots are filled in ascending order, which
        // the expected list 1, 5, 6, 7, 8, 9, 10 below relies on. The empty call then sets the
        // count to 0 but keeps the slots.
        a.nurTypen({5, 6, 7, 8, 9, 10, 1});   // fills seven slots first
        a.nurTypen({});
        for (int t : an)
            a.programm.OKBottomDlg->typBox(t)->setChecked(true);
        // Example "verstreut": slots 1..4 become 4, 6, 9, 10 and the count becomes 4; slots 5..7
        // keep 8, 9, 10 from the first fill.
        a.f.fragentypen();
        QCOMPARE(a.f.ablauf.typanzahl, int(an.size()));
        // ablauf.typen is 1-based.
        for (std::size_t i = 0; i < an.size(); ++i)
            QCOMPARE(a.f.ablauf.typen[i + 1], an[i]);
        // the slots behind the new count keep what they held
        const std::vector<int> alt{1, 5, 6, 7, 8, 9, 10};
        for (std::size_t i = an.size(); i < alt.size(); ++i)
            QCOMPARE(a.f.ablauf.typen[i + 1], alt[i]);
    }

    // "OK" and Enter take the boxes as they were left; "Abbrechen", Esc and
    // the close box put back the ticks the dialog opened with.
    void dialogSchliessen_data()
    {
        // weg picks the way out: 0 OK, 1 Abbrechen, 2 Enter, 3 Esc, 4 close().
        QTest::addColumn<int>("weg");
        QTest::addColumn<bool>("uebernommen");
        QTest::newRow("OK") << 0 << true;
        QTest::newRow("Abbrechen") << 1 << false;
        QTest::newRow("Enter") << 2 << true;
        QTest::newRow("Esc") << 3 << false;
        QTest::newRow("Schliessfeld") << 4 << false;
    }
    void dialogSchliessen()
    {
        QFETCH(int, weg);
        QFETCH(bool, uebernommen);
        Aufbau a;
        Testfenster& f = a.f;
        TOKBottomDlg* d = a.programm.OKBottomDlg;
        // Opens an exercise first, so the test can show that changing the selection leaves that
        // exercise unanswered and still open.
        QTest::mouseClick(f.bt_next, Qt::LeftButton);   // an exercise is open
        const int offen = f.nummer;
        bool gezeigt = false;
        // With d as context, the lambda runs inside the modal loop that Schwierigkeitswahl1Click
        // starts.
        QTimer::singleShot(0, d, [&] {
            gezeigt = d->isVisible();
            // These clicks tick type 5 and untick type 1; the expected lists below show which box
            // holds which type.
            QTest::mouseClick(d->cb_2punkte, Qt::LeftButton);
            QTest::mouseClick(d->cb_gtlesen, Qt::LeftButton);
            switch (weg) {
            case 0: QTest::mouseClick(d->OKBtn, Qt::LeftButton); break;
            case 1: QTest::mouseClick(d->CancelBtn, Qt::LeftButton); break;
            // Enter on a check box triggers the default button, OK.
            case 2: QTest::keyClick(d->cb_2punkte, Qt::Key_Return); break;
            case 3: QTest::keyClick(d->cb_2punkte, Qt::Key_Escape); break;
            default: d->close(); break;
            }
        });
        f.Schwierigkeitswahl1Click();
        QVERIFY(gezeigt);
        QVERIFY(d->isHidden());
        QCOMPARE(d->cb_2punkte->isChecked(), uebernommen);
        QCOMPARE(d->cb_gtlesen->isChecked(), !uebernommen);
        // When accepted, type 1 is off and type 5 is on, giving 3, 5, 8. Otherwise the start slots
        // 1, 3, 8 return. Both have three entries.
        const std::vector<int> erwartet = uebernommen ? std::vector<int>{3, 5, 8} : std::vector<int>{1, 3, 8};
        QCOMPARE(f.ablauf.typanzahl, 3);
        for (std::size_t i = 0; i < erwartet.size(); ++i)
            QCOMPARE(f.ablauf.typen[i + 1], erwartet[i]);
        // the open exercise is left alone
        QCOMPARE(f.nummer, offen);
        QVERIFY(f.Bt_ok->isEnabled());
        QVERIFY(!f.beantwortet);
    }

    // The ticks put back are those of this opening, not of the program's start.
    void abbrechenNachOK()
    {
        // The first opening ticks type 10 and accepts, giving 1, 3, 8, 10. The second unticks type
        // 10 and unticks type 8, then cancels. Both boxes come back ticked and the count stays 4,
        // so cancelling restores the state of that opening.
        Aufbau a;
        TOKBottomDlg* d = a.programm.OKBottomDlg;
        QTimer::singleShot(0, d, [&] {
            QTest::mouseClick(d->cb_anwendung, Qt::LeftButton);
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        });
        a.f.Schwierigkeitswahl1Click();
        QTimer::singleShot(0, d, [&] {
            QTest::mouseClick(d->cb_anwendung, Qt::LeftButton);
            QTest::mouseClick(d->cb_xyWerte, Qt::LeftButton);
            QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
        });
        a.f.Schwierigkeitswahl1Click();
        QVERIFY(d->cb_anwendung->isChecked());
        QVERIFY(d->cb_xyWerte->isChecked());
        QCOMPARE(a.f.ablauf.typanzahl, 4);
    }

    // "OK" with no type ticked says so in the dialog and keeps it open; ticking
    // one takes the notice away, and "OK" then closes with that type.
    void okOhneTyp()
    {
        Aufbau a;
        TOKBottomDlg* d = a.programm.OKBottomDlg;
        bool offenNachOK = false;
        bool hinweisNachOK = false;
        // Each flag starts at the opposite of its expected value, so a lambda that never ran fails
        // the checks.
        bool hinweisNachKreuz = true;
        QString text;
        QTimer::singleShot(0, d, [&] {
            for (int t = 1; t <= 10; ++t)
                d->typBox(t)->setChecked(false);
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
            // Neither OK nor Enter may close the dialog while nothing is ticked.
            QTest::keyClick(d, Qt::Key_Return);
            offenNachOK = d->isVisible();
            hinweisNachOK = d->lb_keinTyp->isVisible();
            text = d->lb_keinTyp->text();
            // cb_parallele is type 6, the only slot expected afterwards.
            QTest::mouseClick(d->cb_parallele, Qt::LeftButton);
            hinweisNachKreuz = d->lb_keinTyp->isVisible();
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
            // A fallback so the modal loop ends, and the test does not hang, if OK failed to close
            // the dialog.
            if (d->isVisible())
                d->reject();
        });
        a.f.Schwierigkeitswahl1Click();
        QVERIFY(offenNachOK);
        QVERIFY(hinweisNachOK);
        QVERIFY(text.contains(QStringLiteral("mindestens einen Aufgabentyp")));
        QVERIFY(!hinweisNachKreuz);
        QVERIFY(d->isHidden());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(a.f.ablauf.typanzahl, 1);
        QCOMPARE(a.f.ablauf.typen[1], 6);
        // the notice is inside the dialog and clear of every box
        const QRect innen = d->rect();
        QVERIFY(innen.contains(d->lb_keinTyp->geometry()));
        for (int t = 1; t <= 10; ++t)
            QVERIFY(!d->typBox(t)->geometry().intersects(d->lb_keinTyp->geometry()));
    }

    // The dialog opens with "OK" in focus: Space closes it and toggles no box.
    void dialogFokusAufOK()
    {
        Aufbau a;
        Testfenster& f = a.f;
        TOKBottomDlg* d = a.programm.OKBottomDlg;
        // The second round starts with a check box in focus, which shows that each opening puts
        // focus back on OK.
        for (int durchgang = 0; durchgang < 2; ++durchgang) {
            QWidget* fokus = nullptr;
            QTimer::singleShot(0, d, [&] {
                fokus = d->focusWidget();
                // Offscreen, the application may report no focus widget, so the dialog's own focus
                // widget is used instead.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : fokus, Qt::Key_Space);
                if (d->isVisible())
                    d->reject();
            });
            f.Schwierigkeitswahl1Click();
            QCOMPARE(fokus, static_cast<QWidget*>(d->OKBtn));
            QVERIFY(d->isHidden());
            // Unchanged slots prove that Space did not toggle a box; toggling type 8 would have
            // changed slot 3.
            QCOMPARE(f.ablauf.typanzahl, 3);
            QCOMPARE(f.ablauf.typen[1], 1);
            QCOMPARE(f.ablauf.typen[3], 8);
            // a box in focus when it closed does not keep it for next time
            d->cb_xyWerte->setFocus();
        }
    }

    // One draw picks the slot; types 2 and 4 then draw the y, then the x division.
    void erzeugeFrage_data()
    {
        QTest::addColumn<std::vector<int>>("skript");
        QTest::addColumn<QString>("aufruf");
        QTest::addColumn<std::vector<int>>("grenzen");
        // One draw with bound 10 picks among the ten slots. For types 2 and 4, two further draws
        // with bound 6 pick the divisions.
        const std::vector<int> z{10};
        const std::vector<int> teil{10, 6, 6};
        QTest::newRow("1") << std::vector<int>{0} << "qtermablesen 1 1" << z;
        // Draw 1 picks slot 2, which holds type 2, and draws 2 and 5 give the divisions passed as
        // 50 and 5. Row "2 gleich" shows that draws 0 and 0 give the same call as type 1.
        QTest::newRow("2") << std::vector<int>{1, 2, 5} << "qtermablesen 50 5" << teil;
        QTest::newRow("2 gleich") << std::vector<int>{1, 0, 0} << "qtermablesen 1 1" << teil;
        QTest::newRow("3") << std::vector<int>{2} << "qzeichnen 1 1" << z;
        QTest::newRow("4") << std::vector<int>{3, 4, 1} << "qzeichnen 2 20" << teil;
        QTest::newRow("5") << std::vector<int>{4} << "q2punkte" << z;
        QTest::newRow("6") << std::vector<int>{5} << "qparallele" << z;
        QTest::newRow("7") << std::vector<int>{6} << "qsenkrechte" << z;
        QTest::newRow("8") << std::vector<int>{7} << "qwerte mit" << z;
        QTest::newRow("9") << std::vector<int>{8} << "qwerte ohne" << z;
        QTest::newRow("10") << std::vector<int>{9} << "qanwendung" << z;
    }
    void erzeugeFrage()
    {
        QFETCH(std::vector<int>, skript);
        QFETCH(QString, aufruf);
        QFETCH(std::vector<int>, grenzen);
        Aufbau a;
        a.nurTypen({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        // Skriptzufall hands out the scripted values in order and records each bound it was asked
        // with.
        Skriptzufall z(skript);
        a.f.setzeZufall(z);
        a.f.erzeugeFrage();
        QCOMPARE(a.f.aufrufe, QStringList{aufruf});
        QCOMPARE(z.grenzen(), grenzen);
        QVERIFY2(!z.fehler(), z.fehlerText().c_str());
        // A leftover value would mean the dispatch drew less than scripted.
        QCOMPARE(z.rest(), std::size_t(0));
    }

    // With the start selection the slots hold 1, 3 and 8.
    void startauswahl()
    {
        Aufbau a;
        const QStringList erwartet{"qtermablesen 1 1", "qzeichnen 1 1", "qwerte mit"};
        for (int i = 0; i < 3; ++i) {
            // With three slots, draw i picks slot i + 1, so each call draws with bound 3.
            Skriptzufall z{i};
            a.f.setzeZufall(z);
            a.f.erzeugeFrage();
            QCOMPARE(a.f.aufrufe.last(), erwartet[i]);
            QCOMPARE(z.grenzen(), std::vector<int>{3});
        }
    }

    // Nothing checked: the first slot of the last non-empty list is used.
    void leereAuswahl()
    {
        Aufbau a;
        a.nurTypen({});
        QCOMPARE(a.f.ablauf.typanzahl, 0);
        // With a count of 0 the draw is made with bound 0, and slot 1, which still holds type 1,
        // is used.
        Skriptzufall z{0};
        a.f.setzeZufall(z);
        a.f.erzeugeFrage();
        QCOMPARE(a.f.aufrufe, QStringList{"qtermablesen 1 1"});
        QCOMPARE(z.grenzen(), std::vector<int>{0});
    }

    // Before any list is built, or with a bad slot, nothing is called.
    void keinTyp()
    {
        // With false, no type list has been built before erzeugeFrage is called.
        Aufbau a(false);
        Skriptzufall z{0};
        a.f.setzeZufall(z);
        a.f.erzeugeFrage();
        QVERIFY(a.f.aufrufe.isEmpty());
    }

    void zufallAuswahl()
    {
        Aufbau a(false);
        // Each call draws with bound 6, the list's size, and returns the element at that index: 0
        // gives 7, 3 gives 10, 5 gives 12.
        Skriptzufall z{0, 3, 5};
        a.f.setzeZufall(z);
        QCOMPARE(a.f.zufallAuswahl({7, 8, 9, 10, 11, 12}), 7);
        QCOMPARE(a.f.zufallAuswahl({7, 8, 9, 10, 11, 12}), 10);
        QCOMPARE(a.f.zufallAuswahl({7, 8, 9, 10, 11, 12}), 12);
        QCOMPARE(z.grenzen(), (std::vector<int>{6, 6, 6}));
    }

    // A changed selection takes effect with the next exercise only.
    void auswahlWirktBeiWeiter()
    {
        Aufbau a;
        Testfenster& f = a.f;
        a.nurTypen({6});
        QTest::mouseClick(f.bt_next, Qt::LeftButton);
        QCOMPARE(f.aufrufe.last(), QStringLiteral("qparallele"));
        // Changing the selection calls no generator; the call count only grows with the next click
        // on bt_next.
        a.nurTypen({7});
        QCOMPARE(f.aufrufe.size(), 1);
        QTest::mouseClick(f.bt_next, Qt::LeftButton);
        QCOMPARE(f.aufrufe.last(), QStringLiteral("qsenkrechte"));
    }
};

QTEST_MAIN(TestAppAuswahl)
#include "test_app_auswahl.moc"
