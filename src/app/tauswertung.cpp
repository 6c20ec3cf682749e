#include "tauswertung.h"

#include "wiedergabe.h"
#include "zugang_fenster.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString qt(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

QString zeitText(const QDateTime& utc)
{
    return utc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm")) + QStringLiteral(" Uhr");
}

TAuswertung::TAuswertung(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Auswertung"));
    setObjectName(QStringLiteral("Auswertung"));

    lb_kopf = new QLabel(this);
    liste = new QTableWidget(0, 7, this);
    liste->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Aufgabentyp"),
                                      QStringLiteral("Aufgabe"), QStringLiteral("Deine Antwort"),
                                      QString::fromUtf8("Richtig wäre"), QStringLiteral("Bewertung"),
                                      QStringLiteral("Sekunden")});
    liste->setAccessibleName(QStringLiteral("Aufgaben des Tests"));
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->verticalHeader()->hide();
    liste->setWordWrap(false);
    connect(liste, &QTableWidget::currentCellChanged, this,
            [this](int zeile, int, int, int) { waehle(zeile); });

    im_bild = new QLabel(this);
    im_bild->setAccessibleName(QStringLiteral("Bild der Aufgabe"));
    im_blatt = new QLabel(this);
    im_blatt->setAccessibleName(QString::fromUtf8("Lösungsweg der Aufgabe"));
    lb_hinweis = new QLabel(this);
    lb_hinweis->setWordWrap(true);
    lb_hinweis->hide();

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(im_bild);
    rechts->addWidget(im_blatt);
    rechts->addWidget(lb_hinweis);
    rechts->addStretch();
    auto* links = new QVBoxLayout;
    links->addWidget(lb_kopf);
    links->addWidget(liste);
    auto* alles = new QHBoxLayout(this);
    alles->addLayout(links, 1);
    alles->addLayout(rechts);
    resize(1260, 660);
    tastenEinrichten(*this);
}

void TAuswertung::zeige(const Testlauf& t)
{
    lauf = t;
    const QLocale de(QLocale::German, QLocale::Germany);
    // Before "Start" a test has no beginning to name yet.
    if (!t.beginn.isValid())
        lb_kopf->setText(QString::fromUtf8("Noch keine Aufgabe gewertet."));
    else
        lb_kopf->setText(QString::fromUtf8("Test vom %1: %2 von %3 richtig")
                             .arg(zeitText(t.beginn))
                             .arg(t.richtig())
                             .arg(t.uebungen.size()));
    liste->clearContents();
    liste->setRowCount(int(t.uebungen.size()));
    for (int z = 0; z < int(t.uebungen.size()); ++z) {
        const Uebung& u = t.uebungen[std::size_t(z)];
        const QString zellen[] = {QString::number(u.nummer), qt(typname(u.typ)), qt(u.frage),
                                  qt(u.antwort), qt(u.ergebnis), qt(wertungstext(u.wertung)),
                                  de.toString(u.sekunden, 'f', 1)};
        for (int s = 0; s < 7; ++s) {
            auto* zelle = new QTableWidgetItem(zellen[s]);
            zelle->setToolTip(zellen[s]);
            liste->setItem(z, s, zelle);
        }
        QTableWidgetItem* urteil = liste->item(z, 5);
        urteil->setBackground(QColor(u.wertung == Wertung::Richtig ? clLime : clRed));
        urteil->setForeground(Qt::black);
    }
    liste->resizeColumnsToContents();
    // Long texts are cut; the whole text is in the cell's tool tip.
    for (int s : {1, 2, 3, 4})
        liste->setColumnWidth(s, std::min(liste->columnWidth(s), 190));
    if (t.uebungen.empty()) {
        im_bild->clear();
        im_blatt->clear();
    } else {
        liste->setCurrentCell(0, 0);
        waehle(0);
    }
}

void TAuswertung::waehle(int zeile)
{
    if (zeile < 0 || zeile >= int(lauf.uebungen.size()))
        return;
    const Wiedergabe w = wiedergeben(lauf.uebungen[std::size_t(zeile)]);
    im_bild->setPixmap(QPixmap::fromImage(w.bild.bild()));
    im_blatt->setPixmap(QPixmap::fromImage(w.blatt.bild()));
    beschreibe(*this, w);
    lb_hinweis->setText(QString::fromUtf8(
        "Diese Aufgabe stammt aus einer anderen Linearo-Version; Bild und Lösungsweg können "
        "von damals abweichen."));
    lb_hinweis->setVisible(w.abweichend);
}
