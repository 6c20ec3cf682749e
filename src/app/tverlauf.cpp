#include "tverlauf.h"

#include "aufzeichnung.h"
#include "tauswertung.h"
#include "zugang_fenster.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

QColor typfarbe(int typ)
{
    static const QColor farben[] = {
        QColor(0, 114, 178),  QColor(230, 159, 0), QColor(0, 158, 115), QColor(204, 121, 167),
        QColor(86, 180, 233), QColor(213, 94, 0),  QColor(0, 0, 0),     QColor(160, 140, 0),
        QColor(128, 128, 128), QColor(120, 60, 160)};
    return farben[std::clamp(typ, 1, 10) - 1];
}

TDiagramm::TDiagramm(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(520, 300);
    setAccessibleName(QString::fromUtf8("Anteil richtiger Antworten je Aufgabentyp"));
}

void TDiagramm::setzeDaten(std::vector<Reihe> r, std::vector<QDateTime> zeiten)
{
    reihen = std::move(r);
    testzeiten = std::move(zeiten);
    update();
}

void TDiagramm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QFontMetrics fm = p.fontMetrics();
    const int zeile = fm.height();
    const int legende = zeile * int(std::max<std::size_t>(reihen.size(), 1)) + 8;
    const QRect feld(fm.horizontalAdvance(QStringLiteral("100 %")) + 12, 2 * zeile + 6,
                     width() - fm.horizontalAdvance(QStringLiteral("100 %")) - 30,
                     height() - 3 * zeile - 16 - legende);
    p.drawText(4, zeile, QString::fromUtf8("Anteil richtig je Aufgabentyp"));
    if (feld.height() < 20 || feld.width() < 20)
        return;
    for (int prozent = 0; prozent <= 100; prozent += 25) {
        const int y = feld.bottom() - feld.height() * prozent / 100;
        p.setPen(prozent == 0 ? Qt::black : QColor(210, 210, 210));
        p.drawLine(feld.left(), y, feld.right(), y);
        p.setPen(Qt::black);
        p.drawText(QRect(0, y - zeile / 2, feld.left() - 6, zeile), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 %").arg(prozent));
    }
    if (testzeiten.empty()) {
        p.drawText(feld, Qt::AlignCenter, QString::fromUtf8("Noch keine Tests gespeichert."));
        return;
    }
    const int n = int(testzeiten.size());
    auto xVon = [&](const QDateTime& t) {
        const int i = int(std::lower_bound(testzeiten.begin(), testzeiten.end(), t) - testzeiten.begin());
        return n == 1 ? feld.center().x() : feld.left() + feld.width() * i / (n - 1);
    };
    p.setPen(Qt::black);
    const QString erster = testzeiten.front().toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
    const QString letzter = testzeiten.back().toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
    p.drawText(feld.left(), feld.bottom() + zeile + 2, erster);
    if (n > 1)
        p.drawText(feld.right() - fm.horizontalAdvance(letzter), feld.bottom() + zeile + 2, letzter);

    p.setRenderHint(QPainter::Antialiasing);
    int ly = feld.bottom() + 2 * zeile + 8;
    for (const Reihe& r : reihen) {
        const QColor farbe = typfarbe(r.typ);
        p.setPen(QPen(farbe, 2));
        p.setBrush(farbe);
        QPointF vorher;
        for (std::size_t i = 0; i < r.punkte.size(); ++i) {
            const Anteil& a = r.punkte[i];
            const QPointF pt(xVon(a.zeit), feld.bottom() - double(feld.height()) * a.richtig / std::max(1, a.anzahl));
            if (i > 0)
                p.drawLine(vorher, pt);
            p.drawEllipse(pt, 3, 3);
            vorher = pt;
        }
        p.fillRect(QRect(feld.left(), ly - zeile + 4, 16, zeile - 6), farbe);
        p.setPen(Qt::black);
        p.drawText(feld.left() + 22, ly, QString::fromStdString(typname(r.typ)));
        ly += zeile;
    }
}

TVerlauf::TVerlauf(Aufzeichnung& aufzeichnung, QWidget* parent)
    : QWidget(parent, Qt::Window), aufz(aufzeichnung)
{
    setWindowTitle(QStringLiteral("Verlauf"));
    setObjectName(QStringLiteral("Verlauf"));

    liste = new QTableWidget(0, 4, this);
    liste->setHorizontalHeaderLabels({QStringLiteral("Beginn"), QStringLiteral("Dauer"),
                                      QStringLiteral("Ergebnis"), QStringLiteral("Anteil richtig")});
    liste->setAccessibleName(QStringLiteral("Bisherige Tests"));
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->verticalHeader()->hide();
    connect(liste, &QTableWidget::cellDoubleClicked, this, [this] { oeffneGewaehlten(); });

    diagramm = new TDiagramm(this);
    bt_oeffnen = new QPushButton(QString::fromUtf8("In der Auswertung öffnen"), this);
    bt_export = new QPushButton(QString::fromUtf8("Exportieren…"), this);
    connect(bt_oeffnen, &QPushButton::clicked, this, [this] { oeffneGewaehlten(); });
    connect(bt_export, &QPushButton::clicked, this, [this] { exportClick(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(bt_oeffnen);
    knoepfe->addStretch();
    knoepfe->addWidget(bt_export);
    auto* links = new QVBoxLayout;
    links->addWidget(liste);
    links->addLayout(knoepfe);
    auto* alles = new QHBoxLayout(this);
    alles->addLayout(links, 2);
    alles->addWidget(diagramm, 3);
    resize(1100, 520);
    tastenEinrichten(*this);
}

void TVerlauf::aktualisiere()
{
    alle = aufz.alleTests();
    const QLocale de(QLocale::German, QLocale::Germany);
    liste->clearContents();
    liste->setRowCount(int(alle.size()));
    std::vector<QDateTime> zeiten;
    // Newest first in the list: that is the one a student looks for.
    for (int z = 0; z < int(alle.size()); ++z) {
        const Testlauf& t = alle[alle.size() - 1 - std::size_t(z)];
        const int anzahl = int(t.uebungen.size());
        const int sek = int(t.dauer + 0.5);
        const QString zellen[] = {
            zeitText(t.beginn), QStringLiteral("%1:%2 min").arg(sek / 60).arg(sek % 60, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1 von %2").arg(t.richtig()).arg(anzahl),
            de.toString(anzahl ? 100.0 * t.richtig() / anzahl : 0.0, 'f', 0) + QStringLiteral(" %")};
        for (int s = 0; s < 4; ++s)
            liste->setItem(z, s, new QTableWidgetItem(zellen[s]));
    }
    for (const Testlauf& t : alle)
        zeiten.push_back(t.beginn);
    liste->resizeColumnsToContents();
    if (!alle.empty())
        liste->setCurrentCell(0, 0);
    bt_oeffnen->setEnabled(!alle.empty());
    diagramm->setzeDaten(anteileJeTyp(alle), std::move(zeiten));
}

void TVerlauf::oeffneGewaehlten()
{
    const int z = liste->currentRow();
    if (z < 0 || z >= int(alle.size()))
        return;
    emit oeffnen(alle[alle.size() - 1 - std::size_t(z)]);
}

bool TVerlauf::exportiere(const QString& pfad)
{
    return csvSchreiben(pfad, alle);
}

void TVerlauf::exportClick()
{
    const QString vorschlag = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("linearo-verlauf.csv"));
    const QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Exportieren"), vorschlag,
                                                      QStringLiteral("CSV-Dateien (*.csv)"));
    if (pfad.isEmpty())
        return;
    if (!exportiere(pfad)) {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Exportieren"),
                                    QString::fromUtf8("„%1“ konnte nicht geschrieben werden.")
                                        .arg(QDir::toNativeSeparators(pfad)),
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
}
