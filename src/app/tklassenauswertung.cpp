#include "tklassenauswertung.h"

#include "mitwachsen.h"
#include "tabelle.h"
#include "tauswertung.h"
#include "tform1.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString qt(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString dateiname(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

constexpr int vorspalten = 3;   // class, name, score

QString anteil(const Anteilstand& a)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    return QStringLiteral("%1 von %2 (%3 %)")
        .arg(a.richtig)
        .arg(a.anzahl)
        .arg(de.toString(a.anzahl ? 100.0 * a.richtig / a.anzahl : 0.0, 'f', 0));
}

QString falsche(const Anteilstand& a)
{
    QStringList t;
    for (const auto& [text, n] : a.haeufigFalsch)
        t << QStringLiteral("„%1“ (%2×)").arg(text.empty() ? QStringLiteral("leer") : qt(text)).arg(n);
    return t.join(QStringLiteral(", "));
}

} // namespace

QString urteilszeichen(Wertung w)
{
    switch (w) {
    case Wertung::Richtig: return QString::fromUtf8("✓");
    case Wertung::Falsch: return QString::fromUtf8("✗");
    case Wertung::Uebersprungen: break;
    }
    return QString::fromUtf8("–");
}

TKlassenauswertung::TKlassenauswertung(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Klassenauswertung"));
    setObjectName(QStringLiteral("Klassenauswertung"));

    bt_ordner = new QPushButton(QString::fromUtf8("&Ordner wählen…"), this);
    bt_dateien = new QPushButton(QString::fromUtf8("&Dateien wählen…"), this);
    bt_export = new QPushButton(QString::fromUtf8("&Exportieren…"), this);
    bt_export->setEnabled(false);
    lb_kopf = new QLabel(QString::fromUtf8("Noch keine Abgaben geladen."), this);
    lb_kopf->setTextFormat(Qt::PlainText);
    lb_kopf->setWordWrap(true);

    tabelle = new QTableWidget(0, vorspalten, this);
    tabelle->setAccessibleName(QStringLiteral("Abgaben der Klasse"));
    tabelleEinrichten(tabelle);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectItems);
    tabelle->setTabKeyNavigation(false);
    tabelle->setItemDelegate(new Urteilsfarbe(tabelle));
    tabelleKopf();
    connect(tabelle, &QTableWidget::cellActivated, this, [this](int z, int s) { waehle(z, s); });
    connect(tabelle, &QTableWidget::cellClicked, this, [this](int z, int s) { waehle(z, s); });

    uebersicht = new QTableWidget(0, 3, this);
    uebersicht->setAccessibleName(QString::fromUtf8("Anteil richtig je Aufgabe und Aufgabentyp"));
    uebersicht->setHorizontalHeaderLabels({QStringLiteral("Aufgabe"), QStringLiteral("Richtig"),
                                           QString::fromUtf8("Häufigste falsche Antworten")});
    tabelleEinrichten(uebersicht);
    uebersicht->setSortingEnabled(false);
    uebersicht->setTabKeyNavigation(false);
    uebersicht->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    uebersicht->setWordWrap(true);

    ausgelassen = new QPlainTextEdit(this);
    ausgelassen->setReadOnly(true);
    ausgelassen->setAccessibleName(QStringLiteral("Nicht gewertete Dateien"));
    ausgelassen->setTabChangesFocus(true);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(bt_ordner);
    knoepfe->addWidget(bt_dateien);
    knoepfe->addStretch();
    knoepfe->addWidget(bt_export);
    auto* unten = new QSplitter(Qt::Horizontal, this);
    unten->addWidget(uebersicht);
    unten->addWidget(ausgelassen);
    unten->setStretchFactor(0, 3);
    unten->setStretchFactor(1, 2);
    auto* teile = new QSplitter(Qt::Vertical, this);
    teile->addWidget(tabelle);
    teile->addWidget(unten);
    teile->setStretchFactor(0, 3);
    teile->setStretchFactor(1, 2);
    auto* alles = new QVBoxLayout(this);
    alles->addLayout(knoepfe);
    alles->addWidget(lb_kopf);
    alles->addWidget(teile, 1);
    resize(1100, 720);

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    connect(bt_ordner, &QPushButton::clicked, this, [this, start] {
        const QString ordner = QFileDialog::getExistingDirectory(this, QString::fromUtf8("Ordner mit Abgaben wählen"), start);
        if (!ordner.isEmpty())
            lade(abgabedateien(ordner));
    });
    connect(bt_dateien, &QPushButton::clicked, this, [this, start] {
        const QStringList dateien = QFileDialog::getOpenFileNames(
            this, QString::fromUtf8("Abgaben wählen"), start,
            QStringLiteral("Linearo-Abgaben (*%1);;Alle Dateien (*)").arg(QLatin1String(abgabeEndung)));
        if (!dateien.isEmpty())
            lade(dateien);
    });
    connect(bt_export, &QPushButton::clicked, this, [this] { exportieren(); });
}

void TKlassenauswertung::lade(const QStringList& dateien)
{
    k = klasseAuswerten(dateien);
    zeige();
}

void TKlassenauswertung::tabelleKopf()
{
    tabelle->setColumnCount(vorspalten + k.spalten);
    QStringList kopf{QStringLiteral("Klasse"), QStringLiteral("Name"), QStringLiteral("Richtig")};
    for (int n = 1; n <= k.spalten; ++n)
        kopf << QString::number(n);
    tabelle->setHorizontalHeaderLabels(kopf);
}

void TKlassenauswertung::zeige()
{
    if (k.zeilen.empty())
        lb_kopf->setText(QString::fromUtf8("Keine lesbare Abgabe gefunden."));
    else
        lb_kopf->setText(QString::fromUtf8("Testcode %1: %2 Abgaben. Eine Aufgabe wählen (Klick oder "
                                           "Eingabetaste), um sie mit Bild und Lösungsweg zu sehen.")
                             .arg(k.code)
                             .arg(k.zeilen.size()));
    bt_export->setEnabled(!k.zeilen.empty());

    tabelle->setSortingEnabled(false);
    tabelle->clear();
    tabelleKopf();
    tabelle->setRowCount(int(k.zeilen.size()));
    for (int z = 0; z < int(k.zeilen.size()); ++z) {
        const Testlauf& t = k.zeilen[std::size_t(z)].abgabe.test;
        auto* klasse = new Zelle(qt(t.klasse));
        klasse->setData(Qt::UserRole, z);
        tabelle->setItem(z, 0, klasse);
        tabelle->setItem(z, 1, new Zelle(qt(t.schueler)));
        tabelle->setItem(z, 2, new Zelle(QStringLiteral("%1 von %2").arg(t.richtig()).arg(t.anzahl()),
                                         t.richtig()));
        for (int n = 1; n <= k.spalten; ++n) {
            const auto w = Klassenauswertung::wertung(k.zeilen[std::size_t(z)].abgabe, n);
            auto* c = new Zelle(w ? urteilszeichen(*w) : QString(), w ? int(*w) : -1);
            if (w) {
                c->setBackground(QColor(urteilsfarbe(*w)));
                c->setForeground(Qt::black);
                c->setTextAlignment(Qt::AlignCenter);
                const QString wort = qt(wertungstext(*w));
                c->setToolTip(wort);
                c->setData(Qt::AccessibleTextRole, QStringLiteral("Aufgabe %1: %2").arg(n).arg(wort));
            }
            tabelle->setItem(z, vorspalten + n - 1, c);
        }
    }
    // with the sort mark shown, so the widths leave room for it
    tabelle->setSortingEnabled(true);
    tabelle->resizeColumnsToContents();

    uebersicht->setRowCount(int(k.jeAufgabe.size() + k.jeTyp.size()));
    int z = 0;
    auto zeile = [this, &z](const QString& was, const Anteilstand& a) {
        uebersicht->setItem(z, 0, new Zelle(was));
        uebersicht->setItem(z, 1, new Zelle(anteil(a)));
        uebersicht->setItem(z, 2, new Zelle(falsche(a)));
        ++z;
    };
    for (const Anteilstand& a : k.jeAufgabe)
        zeile(QStringLiteral("Aufgabe %1").arg(a.schluessel), a);
    for (const Anteilstand& a : k.jeTyp)
        zeile(QStringLiteral("Typ: ") + qt(typname(a.schluessel)), a);
    // Long type names wrap rather than take the wrong answers' room.
    const QAbstractItemView* ansicht = uebersicht;
    uebersicht->setColumnWidth(0, std::min(ansicht->sizeHintForColumn(0), 260));
    uebersicht->resizeColumnToContents(1);
    uebersicht->resizeRowsToContents();

    QStringList text;
    for (const Abgelehnt& a : k.abgelehnt)
        text << QString::fromUtf8("Nicht gelesen: %1 – %2").arg(dateiname(a.datei), a.grund);
    for (const Doppelt& d : k.doppelt)
        text << QString::fromUtf8("Derselbe Test zweimal: gezeigt %1, nicht gezeigt %2")
                    .arg(dateiname(d.behalten), dateiname(d.verworfen));
    for (const Abgabe& a : k.andereCodes)
        text << QString::fromUtf8("Anderer Testcode %1: %2 (%3)")
                    .arg(qt(a.test.code), dateiname(a.datei), qt(a.test.schueler));
    if (text.isEmpty())
        text << QString::fromUtf8("Alle Dateien gewertet.");
    ausgelassen->setPlainText(text.join(QLatin1Char('\n')));
}

void TKlassenauswertung::waehle(int zeile, int spalte)
{
    const QTableWidgetItem* kopf = tabelle->item(zeile, 0);
    const int nummer = spalte - vorspalten + 1;
    if (!kopf || nummer < 1)
        return;
    const int i = kopf->data(Qt::UserRole).toInt();
    if (i < 0 || i >= int(k.zeilen.size()) || !Klassenauswertung::wertung(k.zeilen[std::size_t(i)].abgabe, nummer))
        return;
    const Testlauf& t = k.zeilen[std::size_t(i)].abgabe.test;
    if (!Auswertung) {
        Auswertung = new TAuswertung(this);
        // the teacher reads a student's answers, not "yours"
        Auswertung->liste->horizontalHeaderItem(3)->setText(QStringLiteral("Antwort"));
        if (auto* haupt = qobject_cast<TForm1*>(parentWidget()))
            mitwachsenLassen(*haupt, *Auswertung);
    }
    Auswertung->setWindowTitle(QString::fromUtf8("Auswertung – %1").arg(qt(t.schueler)));
    Auswertung->zeige(t);
    for (int r = 0; r < Auswertung->liste->rowCount(); ++r) {
        const int u = Auswertung->liste->item(r, 0)->data(Qt::UserRole).toInt();
        if (t.uebungen[std::size_t(u)].nummer == nummer) {
            // the review replays the exercise as its current row changes
            Auswertung->liste->setCurrentCell(r, 0);
            break;
        }
    }
    Auswertung->show();
    Auswertung->raise();
}

void TKlassenauswertung::exportieren()
{
    const QString vorschlag = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("Klassenauswertung.csv"));
    const QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Klassenauswertung exportieren"),
                                                      vorschlag, QStringLiteral("CSV-Dateien (*.csv)"));
    if (pfad.isEmpty())
        return;
    if (!klassenCsvSchreiben(pfad, k)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Exportieren"),
                        QString::fromUtf8("Die Datei „%1“ konnte nicht geschrieben werden.").arg(dateiname(pfad)),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}
