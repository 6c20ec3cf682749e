/*
 * Shows one test as a table of its exercises beside a scrollable picture and solution sheet for
 * the selected row. zeige keeps a copy of the Testlauf, fills the table with sorting off and then
 * selects a row; every change of the current cell calls waehle, which finds the exercise through
 * the index stored in column 0 and renders it. setzeMassstab scales the font, layout margins and
 * spacing, the column bounds and the rendered images by one factor, each time from values recorded
 * before the first scaling. Free helpers format times, the test code suffix and verdict colours.
 */
#include "tauswertung.h"

#include "mitwachsen.h"
#include "tabelle.h"
#include "wiedergabe.h"
#include "zugang_fenster.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPixmap>
#include <QScrollArea>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString qt(const std::string& s)
{
    // Converting by the string's length keeps any embedded zero bytes.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

QString zeitText(const QDateTime& utc)
{
    // The stored UTC time is shown in local time as day.month.year, hours:minutes, followed by
    // "Uhr".
    return utc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm")) + QStringLiteral(" Uhr");
}

TAuswertung::TAuswertung(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Auswertung"));
    setObjectName(QStringLiteral("Auswertung"));

    lb_kopf = new QLabel(this);
    // Seven columns; column 5 holds the verdict and gets the delegate that keeps its colour while
    // selected.
    liste = new QTableWidget(0, 7, this);
    liste->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Aufgabentyp"),
                                      QStringLiteral("Aufgabe"), QStringLiteral("Deine Antwort"),
                                      QString::fromUtf8("Richtig wäre"), QStringLiteral("Bewertung"),
                                      QStringLiteral("Sekunden")});
    liste->setAccessibleName(QStringLiteral("Aufgaben des Tests"));
    tabelleEinrichten(liste);
    // Whole texts: the exercise takes the free width, long texts wrap and
    // the rows grow with them.
    liste->setWordWrap(true);
    QHeaderView* kopf = liste->horizontalHeader();
    // Number, correct answer, verdict and seconds fit their contents, type and answer are sized by
    // spaltenbreiten, and the exercise column takes the rest.
    for (int s : {0, 4, 5, 6})
        kopf->setSectionResizeMode(s, QHeaderView::ResizeToContents);
    kopf->setSectionResizeMode(2, QHeaderView::Stretch);
    liste->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    liste->setItemDelegateForColumn(5, new Urteilsfarbe(liste));
    connect(liste, &QTableWidget::currentCellChanged, this,
            [this](int zeile, int, int, int) { waehle(zeile); });

    im_bild = new QLabel;
    im_bild->setAccessibleName(QStringLiteral("Bild der Aufgabe"));
    im_blatt = new QLabel;
    im_blatt->setAccessibleName(QString::fromUtf8("Lösungsweg der Aufgabe"));
    im_blatt->setAlignment(Qt::AlignCenter);
    im_blatt->setWordWrap(true);
    im_blatt->setAutoFillBackground(true);
    QPalette weiss = im_blatt->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    im_blatt->setPalette(weiss);
    lb_hinweis = new QLabel;
    lb_hinweis->setWordWrap(true);
    lb_hinweis->hide();

    // A small window scrolls picture and sheet instead of cutting them.
    auto* inhalt = new QWidget;
    auto* rechts = new QVBoxLayout(inhalt);
    rechts->addWidget(im_bild);
    rechts->addWidget(im_blatt);
    rechts->addWidget(lb_hinweis);
    rechts->addStretch();
    bildrolle = new QScrollArea(this);
    bildrolle->setWidget(inhalt);
    bildrolle->setWidgetResizable(true);
    bildrolle->setFrameShape(QFrame::NoFrame);
    // Tab goes to the picture and the sheet inside, not to the frame around them.
    bildrolle->setFocusPolicy(Qt::NoFocus);
    auto* links = new QVBoxLayout;
    links->addWidget(lb_kopf);
    links->addWidget(liste);
    auto* alles = new QHBoxLayout(this);
    // The frame's own size hint is taken while it is still empty, so it gets
    // its share by stretch: room for picture and sheet at the usual size.
    alles->addLayout(links, 3);
    alles->addWidget(bildrolle, 2);
    resize(1260, 660);
    tastenEinrichten(*this);
}

void TAuswertung::zeige(const Testlauf& t)
{
    // waehle reads lauf later, so the caller's Testlauf need not outlive this call.
    lauf = t;
    const QLocale de(QLocale::German, QLocale::Germany);
    // Before "Start" a test has no beginning to name yet.
    if (!t.beginn.isValid())
        lb_kopf->setText(QString::fromUtf8("Noch keine Aufgabe gewertet."));
    else
        lb_kopf->setText(QString::fromUtf8("Test vom %1: %2 von %3 richtig")
                             .arg(zeitText(t.beginn))
                             .arg(t.richtig())
                             .arg(t.uebungen.size())
                         + codeText(t));
    // Filled unsorted, so that row z is exercise z until the end.
    liste->setSortingEnabled(false);
    liste->clearContents();
    liste->setRowCount(int(t.uebungen.size()));
    for (int z = 0; z < int(t.uebungen.size()); ++z) {
        const Uebung& u = t.uebungen[std::size_t(z)];
        // Column 0 sorts by the exercise's number and keeps its position z in the test under
        // Qt::UserRole, apart from Zelle's own key under Qt::UserRole + 1.
        auto* nr = new Zelle(QString::number(u.nummer), u.nummer);
        nr->setData(Qt::UserRole, z);
        liste->setItem(z, 0, nr);
        liste->setItem(z, 1, new Zelle(qt(typname(u.typ))));
        liste->setItem(z, 2, new Zelle(qt(u.frage)));
        liste->setItem(z, 3, new Zelle(qt(u.antwort)));
        liste->setItem(z, 4, new Zelle(qt(u.ergebnis)));
        // The verdict sorts by the integer value of the Wertung, not by its text.
        auto* urteil = new Zelle(qt(wertungstext(u.wertung)), int(u.wertung));
        urteil->setBackground(QColor(urteilsfarbe(u.wertung)));
        // The delegate draws a selected verdict's text in this foreground, so it is black on every
        // verdict colour.
        urteil->setForeground(Qt::black);
        liste->setItem(z, 5, urteil);
        // One decimal in German form, so 12.5 seconds shows as "12,5"; the cell sorts by the
        // number itself.
        liste->setItem(z, 6, new Zelle(de.toString(u.sekunden, 'f', 1), u.sekunden));
    }
    spaltenbreiten();
    // Turning sorting back on sorts the table by its current indicator, so row 0 below is the
    // first row as sorted, and its stored index finds the matching exercise.
    liste->setSortingEnabled(true);
    if (t.uebungen.empty()) {
        im_bild->clear();
        im_blatt->clear();
    } else {
        // If (0, 0) is already the current cell, no currentCellChanged is emitted, and the direct
        // call to waehle renders the row anyway.
        liste->setCurrentCell(0, 0);
        waehle(0);
    }
}

void TAuswertung::spaltenbreiten()
{
    // Type and answer as wide as their texts up to a bound, then wrapped:
    // the exercise keeps most of the width.
    const QAbstractItemView* ansicht = liste;
    // Type is bounded by 170 and answer by 130 pixels times the factor, but neither gets narrower
    // than its header: at factor 1.5 a type text needing 300 gets 255, one needing 100 gets 100
    // unless the header needs more.
    for (const auto& [s, hoechstens] : {std::pair{1, 170}, std::pair{3, 130}})
        liste->setColumnWidth(s, std::max(liste->horizontalHeader()->sectionSizeHint(s),
                                          std::min(ansicht->sizeHintForColumn(s), qRound(hoechstens * faktor))));
}

void TAuswertung::setzeMassstab(double massstab)
{
    // The negated test also refuses NaN, since every comparison with NaN is false; an unchanged
    // factor does nothing.
    if (!(massstab > 0) || massstab == faktor)
        return;
    // The first call records font, margins and spacing as they stand unscaled; every later call
    // scales these records, so factors never compound: 1.5 followed by 2 gives 2, not 3.
    if (!aufgenommen) {
        aufgenommen = true;
        schrift = font();
        for (QLayout* l : findChildren<QLayout*>())
            abstaende.push_back({l, l->contentsMargins(), l->spacing()});
    }
    faktor = massstab;
    setFont(skaliert(schrift, faktor));
    for (const Abstaende& a : abstaende) {
        const QMargins& r = a.rand;
        a.layout->setContentsMargins(qRound(r.left() * faktor), qRound(r.top() * faktor),
                                     qRound(r.right() * faktor), qRound(r.bottom() * faktor));
        if (a.zwischen >= 0)   // else the style spaces the items by their kind
            a.layout->setSpacing(qRound(a.zwischen * faktor));
    }
    spaltenbreiten();
    // The current row is rendered again at the new factor; with no current row (-1) waehle finds
    // no item and returns.
    waehle(liste->currentRow());
}

void TAuswertung::waehle(int zeile)
{
    const QTableWidgetItem* nr = liste->item(zeile, 0);
    if (!nr)
        return;
    const int i = nr->data(Qt::UserRole).toInt();
    // The stored index is checked against the kept test before it is used to index lauf.uebungen.
    if (i < 0 || i >= int(lauf.uebungen.size()))
        return;
    Wiedergabe w = wiedergeben(lauf.uebungen[std::size_t(i)]);
    im_bild->setPixmap(scharf(w.bild, im_bild->devicePixelRatioF(), faktor));
    // The sheet label's minimum is the sheet's size times the factor, so the scroll area scrolls
    // rather than shrinking it.
    im_blatt->setMinimumSize(qRound(w.blatt.Width() * faktor), qRound(w.blatt.Height() * faktor));
    // The text replaces the sheet only for an empty sheet of an exercise not marked as differing;
    // a differing exercise still shows its sheet as an image, with the hint below.
    if (w.blattLeer && !w.abweichend)
        im_blatt->setText(QString::fromUtf8("Zu diesem Aufgabentyp gibt es keinen Lösungsweg."));
    else
        im_blatt->setPixmap(scharf(w.blatt, im_blatt->devicePixelRatioF(), faktor));
    beschreibe(*this, w);
    lb_hinweis->setText(QString::fromUtf8(
        "Diese Aufgabe stammt aus einer anderen Linearo-Version; Bild und Lösungsweg können "
        "von damals abweichen."));
    lb_hinweis->setVisible(w.abweichend);
}

QPixmap scharf(TCanvas& c, qreal dpr, double massstab)
{
    // Device pixels per canvas pixel: at ratio 2 and factor 1.5 a 200×100 canvas is rendered at
    // 600×300 and, with ratio 2, takes 300×150 logical pixels, the canvas times 1.5.
    const double aufloesung = dpr * massstab;
    // At exactly 1 the canvas's own image is used without rescaling.
    if (aufloesung == 1)
        return QPixmap::fromImage(c.bild());
    QPixmap p = QPixmap::fromImage(
        c.abbild(QSize(qRound(c.Width() * aufloesung), qRound(c.Height() * aufloesung))));
    p.setDevicePixelRatio(dpr);
    return p;
}

QString codeText(const Testlauf& t)
{
    // Without a code there is no suffix, even when a student or class is set.
    if (t.code.empty())
        return {};
    QStringList wer;
    // Student first, then class, each only when not empty; with both the suffix ends in "(student,
    // class)".
    for (const std::string* s : {&t.schueler, &t.klasse})
        if (!s->empty())
            wer << qt(*s);
    QString text = QString::fromUtf8(" – Testcode %1").arg(qt(t.code));
    if (!wer.isEmpty())
        text += QStringLiteral(" (%1)").arg(wer.join(QStringLiteral(", ")));
    return text;
}

TColor urteilsfarbe(Wertung w)
{
    switch (w) {
    case Wertung::Richtig: return clLime;
    case Wertung::Falsch: return clRed;
    // Skipped falls through to grey, as does any value outside the listed cases.
    case Wertung::Uebersprungen: break;
    }
    // Neither right nor wrong: the grey of the grid.
    return clSilver;
}
