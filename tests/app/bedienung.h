#pragma once

// Driving the main window as a student does: reading the exercise, typing an
// answer with Enter, "Start"/"weiter", and a modal window that the test
// looks at and closes.

#include "tform1.h"

#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The exercise text as the student reads it (without the invisible joiners).
inline QString memo(const TForm1& f)
{
    return f.Memo1->toPlainText().remove(QChar(0x2060));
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
