#pragma once

// Driving the main window as a student does: reading the exercise, typing an
// answer with Enter, "Start"/"weiter", and a modal window that the test
// looks at and closes.

#include "programm.h"
#include "tform1.h"
#include "tlabel.h"
#include "tokbottomdlg.h"
#include "zufall.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <initializer_list>
#include <vector>

// The exercise text as the student reads it (without the invisible joiners,
// no-break spaces as plain ones).
inline QString memo(const TForm1& f)
{
    return f.Memo1->toPlainText().remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
}

inline void antworte(TForm1& f, const QString& text)
{
    f.ed_antwort->clear();
    QTest::keyClicks(f.ed_antwort, text);
    QTest::keyClick(f.ed_antwort, Qt::Key_Return);
}

inline void weiter(TForm1& f)
{
    QTest::mouseClick(f.bt_next, Qt::LeftButton);
}

// The four windows as the program makes them, shown, with a scripted source
// of chance and exactly the given exercise types enabled in the dialog.
struct Lauf {
    Skriptzufall zufall;
    Programm programm;
    TForm1& f = *programm.Form1;

    explicit Lauf(std::initializer_list<int> typen)
    {
        f.setzeZufall(zufall);
        programm.zeige();
        for (int t = 1; t <= 10; ++t)
            programm.OKBottomDlg->typBox(t)->setChecked(std::find(typen.begin(), typen.end(), t) != typen.end());
        f.fragentypen();
    }

    // "Start"/"weiter" with the draws of the next exercise; all of them are used.
    void naechste(const QList<int>& werte)
    {
        zufall = Skriptzufall(std::vector<int>(werte.begin(), werte.end()));
        weiter(f);
        QVERIFY2(!zufall.fehler(), zufall.fehlerText().c_str());
        QCOMPARE(zufall.rest(), std::size_t(0));
    }

    QString stand() const { return f.lb_richtig->text(); }
};

// Runs fn once the next modal window is up; fn closes it.
template <class F>
void imModalen(F fn)
{
    QTimer::singleShot(0, [fn] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        fn(w);
    });
}

// Every drag object alive in the program's windows. Offscreen a drag ends at
// once, but its QDrag stays until the event loop runs again.
inline int ziehvorgaenge()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += int(w->findChildren<QDrag*>().size());
    return n;
}
