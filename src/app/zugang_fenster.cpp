/*
 * Makes the windows "Auswertung" and "Verlauf" usable from the keyboard and by screen readers.
 * Escape closes either window, Tab leaves the table instead of stepping through its cells,
 * activating a history row presses the open button, and the picture and sheet of a chosen exercise
 * get descriptions in words.
 */
#include "zugang_fenster.h"

#include "sprechtext.h"
#include "tauswertung.h"
#include "tverlauf.h"
#include "wiedergabe.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTableWidget>

namespace {

void escapeSchliesst(QWidget& fenster)
{
    auto* s = new QShortcut(QKeySequence(Qt::Key_Escape), &fenster);
    // WindowShortcut makes Escape work from any widget inside this window, not only the focused
    // one.
    s->setContext(Qt::WindowShortcut);
    QObject::connect(s, &QShortcut::activated, &fenster, [&fenster] { fenster.close(); });
}

} // namespace

QString gesprochen(const QString& text)
{
    const std::string s = sprechtext(text.toStdString());
    // The explicit size keeps the whole UTF-8 text, even where it holds a null byte.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

void tastenEinrichten(TAuswertung& a)
{
    escapeSchliesst(a);
    // Tab moves on to the picture and the sheet, which say themselves in words.
    a.liste->setTabKeyNavigation(false);
    for (QLabel* l : {a.im_bild, a.im_blatt})
        l->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(a.liste, a.im_bild);
    QWidget::setTabOrder(a.im_bild, a.im_blatt);
}

void tastenEinrichten(TVerlauf& v)
{
    escapeSchliesst(v);
    v.liste->setTabKeyNavigation(false);
    v.bt_oeffnen->setText(QString::fromUtf8("&In der Auswertung öffnen"));
    v.bt_export->setText(QString::fromUtf8("&Exportieren…"));
    // Activating a row goes through the button only while it is enabled, so a row never opens
    // while the button says it cannot.
    QObject::connect(v.liste, &QTableView::activated, v.bt_oeffnen, [&v] {
        if (v.bt_oeffnen->isEnabled())
            v.bt_oeffnen->click();
    });
}

void beschreibe(TAuswertung& a, const Wiedergabe& w)
{
    a.im_bild->setAccessibleDescription(gesprochen(QString::fromStdString(w.bildtext)));
    a.im_blatt->setAccessibleDescription(gesprochen(QString::fromStdString(w.blatttext)));
}
