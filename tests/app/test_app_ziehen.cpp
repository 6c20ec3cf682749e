// No widget of the program starts a drag: a drag of the exercise text,
// released outside its box, used to stay stuck, swallowing typed answers and
// dropping the text wherever the student clicked next. Offscreen a drag
// ends at once, so the tests look for the QDrag object it leaves behind.

#include "bedienung.h"
#include "testfenster.h"

#include "canvas.h"
#include "tlabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

class TestAppZiehen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { schriftenEinrichten(); }

    // A press on the selected text, moves to the end point (in steps of the
    // given size), release there.
    void aufgabeZiehen_data()
    {
        QTest::addColumn<bool>("wortweise");   // double-clicked word instead of all
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("ende");
        QTest::addColumn<int>("schritte");
        QTest::newRow("schnell hinaus") << false << QPoint(20, 12) << QPoint(-300, 200) << 1;
        QTest::newRow("langsam vom linken Rand") << false << QPoint(6, 12) << QPoint(-30, 12) << 12;
        QTest::newRow("nach unten ins Antwortfeld") << false << QPoint(30, 12) << QPoint(-400, 380) << 5;
        QTest::newRow("ein Wort") << true << QPoint(20, 12) << QPoint(-40, 60) << 3;
    }
    void aufgabeZiehen()
    {
        QFETCH(bool, wortweise);
        QFETCH(QPoint, start);
        QFETCH(QPoint, ende);
        QFETCH(int, schritte);

        Aufbau a;
        TForm1& f = a.f;
        a.nurTypen({1});
        weiter(f);
        const QString aufgabe = f.Memo1->toPlainText();
        QVERIFY(!aufgabe.isEmpty());
        QWidget* v = f.Memo1->viewport();
        if (wortweise) {
            QTest::mouseDClick(v, Qt::LeftButton, {}, start);
            // past the time of a triple click, which would select the line
            QTest::qWait(QApplication::doubleClickInterval() + 50);
        } else
            f.Memo1->selectAll();
        QVERIFY(f.Memo1->textCursor().hasSelection());

        QTest::mousePress(v, Qt::LeftButton, {}, start);
        for (int i = 1; i <= schritte; ++i) {
            QTest::mouseMove(v, start + (ende - start) * i / schritte);
            QCOMPARE(ziehvorgaenge(), 0);
        }
        QTest::mouseRelease(v, Qt::LeftButton, {}, ende);
        QCOMPARE(ziehvorgaenge(), 0);

        // The student clicks into the answer field and types: the keys arrive
        // there, and nothing else changed.
        QTest::mouseClick(f.ed_antwort, Qt::LeftButton);
        QCOMPARE(f.focusWidget(), f.ed_antwort);
        QTest::keyClicks(f.focusWidget(), QStringLiteral("y=2x"));
        QCOMPARE(f.ed_antwort->text(), QStringLiteral("y=2x"));
        QCOMPARE(f.Memo1->toPlainText(), aufgabe);
        QTest::keyClick(f.focusWidget(), Qt::Key_Return);
        QVERIFY(f.lb_bewertung->isVisible());
    }

    // Selecting and copying the exercise text still work.
    void aufgabeKopieren()
    {
        Aufbau a;
        TForm1& f = a.f;
        a.nurTypen({1});
        weiter(f);
        QWidget* v = f.Memo1->viewport();
        QTest::mousePress(v, Qt::LeftButton, {}, QPoint(6, 12));
        QTest::mouseMove(v, QPoint(60, 12));
        QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(60, 12));
        QString gewaehlt = f.Memo1->textCursor().selectedText();
        QVERIFY(!gewaehlt.isEmpty());
        QVERIFY(memo(f).startsWith(gewaehlt.remove(QChar(0x2060))));
        QCOMPARE(ziehvorgaenge(), 0);
    }

    // The answer field keeps Qt's default of not dragging its selection.
    void antwortZiehen()
    {
        Aufbau a;
        TForm1& f = a.f;
        weiter(f);
        QTest::keyClicks(f.ed_antwort, QStringLiteral("y = 12345x + 678"));
        f.ed_antwort->selectAll();
        QTest::mousePress(f.ed_antwort, Qt::LeftButton, {}, QPoint(20, 14));
        for (int x = 20; x >= -100; x -= 20)
            QTest::mouseMove(f.ed_antwort, QPoint(x, -50));
        QTest::mouseRelease(f.ed_antwort, Qt::LeftButton, {}, QPoint(-100, -50));
        QCOMPARE(ziehvorgaenge(), 0);
    }

    // Every widget of the four windows that can hold selected text either
    // keeps it from being dragged or is the exercise box made for that.
    void keinFensterZieht()
    {
        Aufbau a;
        int textfelder = 0;
        for (QWidget* fenster : QApplication::topLevelWidgets()) {
            for (QWidget* w : fenster->findChildren<QWidget*>()) {
                const QString name = fenster->windowTitle() + " / " + w->metaObject()->className();
                if (auto* e = qobject_cast<QLineEdit*>(w)) {
                    QVERIFY2(!e->dragEnabled(), qPrintable(name));
                    ++textfelder;
                } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
                    QVERIFY2(w == a.f.Memo1, qPrintable(name));
                    ++textfelder;
                } else if (auto* l = qobject_cast<QLabel*>(w)) {
                    // a label whose text the mouse selects can drag it
                    QVERIFY2(!(l->textInteractionFlags() & Qt::TextSelectableByMouse), qPrintable(name));
                }
            }
        }
        QCOMPARE(textfelder, 2);
    }
};

QTEST_MAIN(TestAppZiehen)
#include "test_app_ziehen.moc"
