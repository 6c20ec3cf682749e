/*
 * Loads a class's hand-in files, picked as a folder or as single files, and evaluates them into
 * the evaluation k. It can also match k against a loaded class list, then shows everything in one
 * window. Every load follows the same order: empty the model, replace k or the list, recompute the
 * matching in abgleichen, then rebuild all views in zeige. Klassenmodell, behind a sorting proxy,
 * shows one row per hand-in plus one per listed student without one. A side table shows the share
 * right per exercise and per type, and a text lists the files not counted. Clicking an exercise
 * cell opens TAuswertung on that answer, and the solutions built by klassenschluessel can be saved
 * as PDF or printed.
 */
#include "tklassenauswertung.h"

#include "blattdruck.h"
#include "mitwachsen.h"
#include "sicherdatei.h"
#include "tabelle.h"
#include "tauswertung.h"
#include "tform1.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

// Converts with the string's explicit size, so the conversion does not stop at a zero byte inside
// the string.
QString qt(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Shows a path with the platform's own separators, for use in messages and the list of files not
// counted.
QString dateiname(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// Fixed columns come before the exercise columns, and column s at or after them shows exercise s -
// vorspalten + 1.
constexpr int vorspalten = Klassenmodell::vorspalten;
// Own role for the sort key, because Qt::UserRole already carries the row's index into the
// evaluation (or -1 for a student without a hand-in).
constexpr int sortierwert = Qt::UserRole + 1;

// Sorts by a cell's value where it has one ("10" after "9"), else by text.
class Klassensortierung : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Both cells need a sort key; if either lacks one, the displayed texts are compared. For
    // example, "10 von 12" against "9 von 12" compares the keys 10 and 9, so 9 comes first,
    // whereas the text alone would put "10" first.
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        const QVariant x = a.data(sortierwert), y = b.data(sortierwert);
        if (x.isValid() && y.isValid())
            return QVariant::compare(x, y) == QPartialOrdering::Less;
        return a.data().toString().localeAwareCompare(b.data().toString()) < 0;
    }
};

// At most so many names in a sentence; the table shows them all.
QString namensliste(const QStringList& namen)
{
    // With 15 names the result is the first 12, comma-separated, then "und 3 weitere".
    constexpr qsizetype hoechstens = 12;
    if (namen.size() <= hoechstens)
        return namen.join(QStringLiteral(", "));
    return QString::fromUtf8("%1 und %2 weitere").arg(namen.mid(0, hoechstens).join(QStringLiteral(", ")))
        .arg(namen.size() - hoechstens);
}

// Rounds the percentage to whole numbers in German format; 7 of 9 gives 77.8, shown as "7 von 9
// (78 %)". A count of zero shows 0 % instead of dividing by zero.
QString anteil(const Anteilstand& a)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    return QStringLiteral("%1 von %2 (%3 %)")
        .arg(a.richtig)
        .arg(a.anzahl)
        .arg(de.toString(a.anzahl ? 100.0 * a.richtig / a.anzahl : 0.0, 'f', 0));
}

// Keeps the order of haeufigFalsch, quoting each wrong answer with its count, and names an empty
// answer "leer" so it stays visible.
QString falsche(const Anteilstand& a)
{
    QStringList t;
    for (const auto& [text, n] : a.haeufigFalsch)
        t << QStringLiteral("„%1“ (%2×)").arg(text.empty() ? QStringLiteral("leer") : qt(text)).arg(n);
    return t.join(QStringLiteral(", "));
}

} // namespace

// Wertung::Uebersprungen, and any value not listed, falls through to the dash.
QString urteilszeichen(Wertung w)
{
    switch (w) {
    case Wertung::Richtig: return QString::fromUtf8("✓");
    case Wertung::Falsch: return QString::fromUtf8("✗");
    case Wertung::Uebersprungen: break;
    }
    return QString::fromUtf8("–");
}

// Holds the evaluation and list only as pointers, so both must outlive the model until the next
// setze; the callers therefore clear it with null pointers before replacing either. The status
// texts are built once here, so data() and the column measuring just read them.
void Klassenmodell::setze(const Klassenauswertung* auswertung, const Klassenliste* l, std::vector<int> ohneAbgabe,
                          std::vector<bool> nichtAufListe)
{
    beginResetModel();
    k = auswertung;
    liste = l;
    // The indices in ohneAbgabe point into liste->namen, which data() reads, so they are dropped
    // when there is no list.
    fehlende = liste ? std::move(ohneAbgabe) : std::vector<int>{};
    // One status text per hand-in row; the rows of students without a hand-in get theirs directly
    // in data().
    stati.assign(k ? k->zeilen.size() : 0, QString());
    for (int z = 0; k && z < int(k->zeilen.size()); ++z) {
        const Klassenzeile& r = k->zeilen[std::size_t(z)];
        QStringList t;
        if (r.veraendert()) {
            QStringList nummern;
            for (int n : r.abweichendeNummern())
                nummern << QString::number(n);
            t << (nummern.isEmpty() ? QString::fromUtf8("verändert")
                                    : QString::fromUtf8("verändert: Aufgabe %1").arg(nummern.join(QStringLiteral(", "))));
        }
        if (r.nameDoppelt)
            t << QStringLiteral("Name doppelt");
        // A replaced attempt keeps its row but is marked as not counted.
        if (r.versuche > 1)
            t << QStringLiteral("Versuch %1 von %2").arg(r.versuch).arg(r.versuche)
                     + (r.ersetzt ? QString::fromUtf8(", nicht gezählt") : QString());
        // nichtAufListe may be shorter than the rows, for example empty when the model is cleared,
        // so the index is checked first.
        if (std::size_t(z) < nichtAufListe.size() && nichtAufListe[std::size_t(z)])
            t << QStringLiteral("nicht auf der Liste");
        stati[std::size_t(z)] = t.join(QString::fromUtf8(" · "));
    }
    endResetModel();
}

QString Klassenmodell::status(int zeile) const
{
    return zeile >= 0 && zeile < int(stati.size()) ? stati[std::size_t(zeile)] : QString();
}

int Klassenmodell::rowCount(const QModelIndex& p) const
{
    // A flat table: hand-in rows first, then one row per listed student without a hand-in.
    return p.isValid() || !k ? 0 : int(k->zeilen.size() + fehlende.size());
}

int Klassenmodell::columnCount(const QModelIndex& p) const
{
    // The fixed columns plus k->spalten exercise columns; without an evaluation there are still
    // fixed columns but no rows.
    return p.isValid() ? 0 : vorspalten + (k ? k->spalten : 0);
}

// Only the horizontal display text is set here; exercise columns are numbered from 1, so column
// vorspalten reads "1".
QVariant Klassenmodell::headerData(int s, Qt::Orientation o, int rolle) const
{
    if (o != Qt::Horizontal || rolle != Qt::DisplayRole)
        return QAbstractTableModel::headerData(s, o, rolle);
    switch (s) {
    case 0: return QStringLiteral("Klasse");
    case 1: return QStringLiteral("Name");
    case 2: return QStringLiteral("Richtig");
    case 3: return QStringLiteral("Status");
    }
    return QString::number(s - vorspalten + 1);
}

QVariant Klassenmodell::data(const QModelIndex& i, int rolle) const
{
    if (!k || !i.isValid() || i.row() >= rowCount())
        return {};
    const int z = i.row();
    const int s = i.column();
    // Rows past the hand-ins map to fehlende in order: row zeilen.size() + 2 shows fehlende[2].
    if (z >= int(k->zeilen.size())) {
        // a listed student without a hand-in
        const Listenname& n = liste->namen[std::size_t(fehlende[std::size_t(z) - k->zeilen.size()])];
        switch (rolle) {
        case Qt::DisplayRole:
            return s == 0 ? n.klasse : s == 1 ? n.anzeige() : s == 3 ? QStringLiteral("nicht abgegeben") : QString();
        // -1 here makes waehle ignore clicks on these rows, and the sort key -1 in the score
        // column places them next to the hand-ins with 0 right.
        case Qt::UserRole: return -1;
        case sortierwert: return s == 2 ? QVariant(-1) : QVariant();
        case Qt::ForegroundRole: return QBrush(Qt::darkGray);
        }
        return {};
    }
    const Klassenzeile& r = k->zeilen[std::size_t(z)];
    const Testlauf& t = r.abgabe.test;
    // Answered for every column, so waehle can find the hand-in behind a sorted proxy row from its
    // first column.
    if (rolle == Qt::UserRole)
        return z;
    if (s < vorspalten) {
        switch (rolle) {
        case Qt::DisplayRole:
            switch (s) {
            case 0: return qt(t.klasse);
            case 1: return qt(t.schueler);
            case 2: return QStringLiteral("%1 von %2").arg(t.richtig()).arg(t.anzahl());
            default: return status(z);
            }
        case sortierwert: return s == 2 ? QVariant(t.richtig()) : QVariant();
        case Qt::ForegroundRole:
            // what does not count stands back
            return r.zaehlt() ? QVariant() : QVariant(QBrush(Qt::darkGray));
        case Qt::ToolTipRole:
            // Each deviation becomes one line, prefixed with its exercise number only when that
            // number is positive.
            if (s == 3 && r.veraendert()) {
                QStringList g;
                for (const Abweichung& a : r.abweichungen)
                    g << (a.nummer > 0 ? QStringLiteral("Aufgabe %1: %2").arg(a.nummer).arg(a.grund) : a.grund);
                return g.join(QLatin1Char('\n'));
            }
            return {};
        }
        return {};
    }
    // An exercise missing from this hand-in has no wertung: its cell stays empty and sorts with
    // key -1.
    const int n = s - vorspalten + 1;
    const auto w = Klassenauswertung::wertung(r.abgabe, n);
    switch (rolle) {
    case Qt::DisplayRole: return w ? urteilszeichen(*w) : QString();
    // Cells with a wertung sort by the enum value of their verdict.
    case sortierwert: return w ? int(*w) : -1;
    }
    // Colour, alignment and tooltips apply only to cells that have a wertung.
    if (!w)
        return {};
    switch (rolle) {
    case Qt::BackgroundRole: return QBrush(QColor(urteilsfarbe(*w)));
    // Fixed black text against the verdict's background colour.
    case Qt::ForegroundRole: return QBrush(Qt::black);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::ToolTipRole: return qt(wertungstext(*w));
    case Qt::AccessibleTextRole: return QStringLiteral("Aufgabe %1: %2").arg(n).arg(qt(wertungstext(*w)));
    }
    return {};
}

// A top-level window that still has a parent. Lösungen and Exportieren stay disabled until zeige
// finds something to use them on.
TKlassenauswertung::TKlassenauswertung(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Klassenauswertung"));
    setObjectName(QStringLiteral("Klassenauswertung"));

    bt_ordner = new QPushButton(QString::fromUtf8("&Ordner wählen…"), this);
    bt_dateien = new QPushButton(QString::fromUtf8("&Dateien wählen…"), this);
    bt_liste = new QPushButton(QString::fromUtf8("&Klassenliste laden…"), this);
    bt_loesungen = new QPushButton(QString::fromUtf8("&Lösungen"), this);
    bt_loesungen->setEnabled(false);
    bt_export = new QPushButton(QString::fromUtf8("&Exportieren…"), this);
    bt_export->setEnabled(false);
    lb_kopf = new QLabel(QString::fromUtf8("Noch keine Abgaben geladen."), this);
    lb_kopf->setTextFormat(Qt::PlainText);
    lb_kopf->setWordWrap(true);
    lb_liste = new QLabel(this);
    lb_liste->setTextFormat(Qt::PlainText);
    lb_liste->setWordWrap(true);
    lb_liste->hide();

    // The view shows the proxy, so rows from its signals are proxy rows, which waehle maps back
    // through Qt::UserRole.
    model = new Klassenmodell(this);
    sortierung = new Klassensortierung(this);
    sortierung->setSourceModel(model);
    tabelle = new QTableView(this);
    tabelle->setModel(sortierung);
    tabelle->setAccessibleName(QStringLiteral("Abgaben der Klasse"));
    tabelleEinrichten(tabelle);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectItems);
    tabelle->setTabKeyNavigation(false);
    tabelle->setItemDelegate(new Urteilsfarbe(tabelle));
    // Rows of one height need not be measured one by one.
    tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both signals lead to the same handler, so keyboard activation and a click open the same
    // review.
    connect(tabelle, &QTableView::activated, this, [this](const QModelIndex& i) { waehle(i.row(), i.column()); });
    connect(tabelle, &QTableView::clicked, this, [this](const QModelIndex& i) { waehle(i.row(), i.column()); });

    // Filled row by row in zeige; sorting stays off so the exercises keep their order, followed by
    // the types.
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
    knoepfe->addWidget(bt_liste);
    knoepfe->addStretch();
    knoepfe->addWidget(bt_loesungen);
    knoepfe->addWidget(bt_export);
    // The hand-in table sits above the lower part in a 3:2 ratio; below, the summary sits beside
    // the text of files not counted, also 3:2.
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
    alles->addWidget(lb_liste);
    alles->addWidget(teile, 1);
    resize(1100, 720);

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    // The documents folder is captured by value and used as the starting folder of all three file
    // dialogs.
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    connect(bt_ordner, &QPushButton::clicked, this, [this, start] {
        const QString ordner = QFileDialog::getExistingDirectory(this, QString::fromUtf8("Ordner mit Abgaben wählen"), start);
        if (!ordner.isEmpty())
            ladeOrdner(ordner);
    });
    connect(bt_dateien, &QPushButton::clicked, this, [this, start] {
        const QStringList dateien = QFileDialog::getOpenFileNames(
            this, QString::fromUtf8("Abgaben wählen"), start,
            QStringLiteral("Linearo-Abgaben (*%1);;Alle Dateien (*)").arg(QLatin1String(abgabeEndung)));
        if (!dateien.isEmpty())
            lade(dateien);
    });
    connect(bt_liste, &QPushButton::clicked, this, [this, start] {
        const QString pfad = QFileDialog::getOpenFileName(
            this, QStringLiteral("Klassenliste laden"), start,
            QStringLiteral("Klassenlisten (*.csv *.txt);;Alle Dateien (*)"));
        if (!pfad.isEmpty())
            ladeListe(pfad);
    });
    // The Lösungen button opens a menu offering either a PDF file or the print dialog.
    auto* loesungen = new QMenu(bt_loesungen);
    loesungen->addAction(QString::fromUtf8("Als &PDF speichern…"), this, [this] {
        const QString vorschlag = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                      .filePath(QString::fromUtf8("Lösungen.pdf"));
        const QString pfad = QFileDialog::getSaveFileName(this, QString::fromUtf8("Lösungen als PDF speichern"),
                                                          vorschlag, QStringLiteral("PDF (*.pdf)"));
        if (!pfad.isEmpty())
            loesungenSpeichern(pfad);
    });
    loesungen->addAction(QString::fromUtf8("&Drucken…"), this, [this] { loesungenDrucken(); });
    bt_loesungen->setMenu(loesungen);
    connect(bt_export, &QPushButton::clicked, this, [this] { exportieren(); });
    // With an empty evaluation this shows the "nothing loaded" state and leaves the two buttons
    // disabled.
    zeige();
}

void TKlassenauswertung::lade(const QStringList& dateien)
{
    // the model must not read the old evaluation while it is replaced
    model->setze(nullptr, nullptr, {}, {});
    // Then the list matching is redone before zeige, which reads abgleich, gruppe and aktiv.
    k = klasseAuswerten(dateien);
    abgleichen();
    zeige();
}

void TKlassenauswertung::ladeOrdner(const QString& ordner)
{
    model->setze(nullptr, nullptr, {}, {});
    k = ordnerAuswerten(ordner);
    abgleichen();
    zeige();
}

// The file is read before the model is cleared. A failed read leaves no list at all, dropping any
// list loaded earlier. The return value tells the caller whether a list is now loaded.
bool TKlassenauswertung::ladeListe(const QString& pfad)
{
    Klassenlistenlesung l = klassenlisteLesenDatei(pfad);
    model->setze(nullptr, nullptr, {}, {});
    liste = std::move(l.liste);
    listenname = QFileInfo(pfad).fileName();
    // said in the window, where it stays until the next list
    listenfehler = liste ? QString()
                         : QString::fromUtf8("Die Klassenliste „%1“ wurde nicht geladen: %2")
                               .arg(dateiname(pfad), l.grund);
    abgleichen();
    zeige();
    return bool(liste);
}

// Rebuilds the matching from scratch, so a stale result from an earlier evaluation or list never
// survives. Without a list, gruppe is only zeros and zeige does not use it.
void TKlassenauswertung::abgleichen()
{
    abgleich = {};
    aktiv = {};
    nurKlassen.clear();
    gruppe.assign(k.zeilen.size(), 0);
    if (!liste)
        return;
    // one name per student, from the first of their attempts
    std::vector<Abgabename> namen;
    std::map<int, int> gruppen;   // student of the evaluation -> hand-in name
    // Groups rows by the evaluation's student number: rows of students 5, 7, 5 give gruppe 0, 1, 0
    // and two names, taken from the first row of each.
    for (std::size_t z = 0; z < k.zeilen.size(); ++z) {
        const Klassenzeile& r = k.zeilen[z];
        const auto [it, neu] = gruppen.emplace(r.schueler, int(namen.size()));
        if (neu)
            namen.push_back({qt(r.abgabe.test.schueler), qt(r.abgabe.test.klasse)});
        gruppe[z] = it->second;
    }
    // a year group's list counts only the classes that handed in
    aktiv = klassenDerAbgaben(*liste, namen, &nurKlassen);
    // zuAbgabe has one entry per name in aktiv and zuListe one per hand-in name; a negative entry
    // means no match.
    abgleich = listeAbgleichen(aktiv, namen);
}

// Rebuilds every view from k, the list and the matching, so it must follow abgleichen whenever
// either of them changes.
void TKlassenauswertung::zeige()
{
    if (k.zeilen.empty()) {
        // Any rejected file, other test code or a set code shows that a load took place, which
        // tells an unreadable load apart from none.
        lb_kopf->setText(QString::fromUtf8(k.abgelehnt.empty() && k.andereCodes.empty() && k.code.isEmpty()
                                               ? "Noch keine Abgaben geladen."
                                               : "Keine lesbare Abgabe gefunden."));
    } else {
        QString kopf = QString::fromUtf8("Testcode %1: %2 Abgaben").arg(k.code).arg(k.zeilen.size());
        // The count of counted hand-ins is added only when it differs from the number of rows, for
        // example when attempts were replaced.
        if (k.gezaehlt() != int(k.zeilen.size()))
            kopf += QString::fromUtf8(", davon %1 gezählt").arg(k.gezaehlt());
        lb_kopf->setText(kopf + QString::fromUtf8(". Eine Aufgabe wählen (Klick oder Eingabetaste), um sie mit "
                                                  "Bild und Lösungsweg zu sehen."));
    }
    bt_export->setEnabled(!k.zeilen.empty());
    // Solutions need at least one counted hand-in, the same condition klassenschluessel checks.
    bt_loesungen->setEnabled(k.gezaehlt() > 0);

    std::vector<int> ohneAbgabe;
    std::vector<bool> fremdeZeile(k.zeilen.size(), false);
    QStringList fehlen, fremd;
    if (liste) {
        // Each list name without a hand-in becomes both an extra row and a name in the "Nicht
        // abgegeben" text.
        for (std::size_t i = 0; i < abgleich.zuAbgabe.size(); ++i) {
            if (abgleich.zuAbgabe[i] < 0) {
                ohneAbgabe.push_back(int(i));
                fehlen << aktiv.namen[i].anzeige();
            }
        }
        // A student not on the list is named once, however many attempts they made, while every
        // one of their rows is marked. Two attempts give two marked rows and one name.
        std::vector<bool> genannt(abgleich.zuListe.size(), false);
        for (std::size_t z = 0; z < k.zeilen.size(); ++z) {
            const auto g = std::size_t(gruppe[z]);
            if (g >= abgleich.zuListe.size() || abgleich.zuListe[g] >= 0)
                continue;
            fremdeZeile[z] = true;
            if (!genannt[g])
                fremd << qt(k.zeilen[z].abgabe.test.schueler);
            genannt[g] = true;
        }
    }
    // aktiv is passed rather than the whole list, because the indices in ohneAbgabe point into
    // aktiv.namen.
    model->setze(&k, liste ? &aktiv : nullptr, std::move(ohneAbgabe), std::move(fremdeZeile));
    spaltenbreiten();

    if (liste) {
        // With 28 names and 3 of them missing, this reads "25 von 28 abgegeben".
        const int da = int(aktiv.namen.size()) - int(fehlen.size());
        const QString name = nurKlassen.isEmpty()
            ? QString::fromUtf8("„%1“").arg(listenname)
            : QString::fromUtf8("„%1“ (%2 %3)")
                  .arg(listenname, nurKlassen.size() == 1 ? QStringLiteral("Klasse") : QStringLiteral("Klassen"),
                       nurKlassen.join(QStringLiteral(", ")));
        QString t = QString::fromUtf8("Klassenliste %1: %2 von %3 abgegeben.").arg(name).arg(da).arg(aktiv.namen.size());
        if (!fehlen.isEmpty())
            t += QString::fromUtf8(" Nicht abgegeben: %1.").arg(namensliste(fehlen));
        if (!fremd.isEmpty())
            t += QString::fromUtf8(" Nicht auf der Liste: %1.").arg(namensliste(fremd));
        lb_liste->setText(t);
    }
    // The label shows either the list's summary or, only when no list is loaded, the reason the
    // last one failed; with neither it is hidden.
    lb_liste->setVisible(liste || !listenfehler.isEmpty());
    if (!liste && !listenfehler.isEmpty())
        lb_liste->setText(listenfehler);

    // clearContents deletes the old items; the rows for exercises come first, then those for
    // types.
    uebersicht->clearContents();
    uebersicht->setRowCount(int(k.jeAufgabe.size() + k.jeTyp.size()));
    int z = 0;
    // Each call fills the next row and advances z.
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
    // With no remarks, this says that all files were counted, or stays empty when nothing was
    // loaded.
    if (text.isEmpty())
        text << QString::fromUtf8(k.zeilen.empty() ? "" : "Alle Dateien gewertet.");
    ausgelassen->setPlainText(text.join(QLatin1Char('\n')));
}

// As wide as the widest text of each column, every row measured: the view's
// own measure asks the delegate for a thousand rows of every column, which
// for a year group's table takes longer than all else.
void TKlassenauswertung::spaltenbreiten()
{
    // The header's size hint is the minimum width. Fixed columns measure the text of every source
    // row, while exercise columns can only show one of three signs, so those three are measured.
    // The proxy does not filter, so source and view columns line up.
    const QFontMetrics fm(tabelle->font());
    // the item's text margins as the style lays them out, and the grid line
    const int rand = 2 * (tabelle->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabelle) + 1)
        + (tabelle->showGrid() ? 1 : 0);
    const QHeaderView* kopf = tabelle->horizontalHeader();
    for (int s = 0; s < model->columnCount(); ++s) {
        int b = kopf->sectionSizeHint(s);
        if (s < vorspalten) {
            for (int z = 0; z < model->rowCount(); ++z)
                b = std::max(b, fm.horizontalAdvance(model->index(z, s).data().toString()) + rand);
        } else {
            for (const Wertung w : {Wertung::Richtig, Wertung::Falsch, Wertung::Uebersprungen})
                b = std::max(b, fm.horizontalAdvance(urteilszeichen(w)) + rand);
        }
        tabelle->setColumnWidth(s, b);
    }
}

void TKlassenauswertung::waehle(int zeile, int spalte)
{
    // zeile and spalte are proxy positions. Fixed columns give a number below 1, and clicks there
    // are ignored.
    const int nummer = spalte - vorspalten + 1;
    if (zeile < 0 || zeile >= sortierung->rowCount() || nummer < 1)
        return;
    const int i = sortierung->index(zeile, 0).data(Qt::UserRole).toInt();
    // Rows of students without a hand-in carry -1, and exercises without a wertung have nothing to
    // review, so both return here.
    if (i < 0 || i >= int(k.zeilen.size()) || !Klassenauswertung::wertung(k.zeilen[std::size_t(i)].abgabe, nummer))
        return;
    const Testlauf& t = k.zeilen[std::size_t(i)].abgabe.test;
    // The review window is created on first use and then reused for every later choice.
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
        // Column 0 of each review row holds, in Qt::UserRole, the index into t.uebungen; the first
        // row with the chosen exercise number is selected.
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

void TKlassenauswertung::meldung(const QString& titel, const QString& text)
{
    // Plain text, so file names and reasons in the message are not read as rich text; exec() makes
    // the box modal.
    QMessageBox box(QMessageBox::Warning, titel, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Cancelling the dialog writes nothing; a failed write shows a warning naming the file.
void TKlassenauswertung::exportieren()
{
    const QString vorschlag = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("Klassenauswertung.csv"));
    const QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Klassenauswertung exportieren"),
                                                      vorschlag, QStringLiteral("CSV-Dateien (*.csv)"));
    if (pfad.isEmpty())
        return;
    if (!klassenCsvSchreiben(pfad, k))
        meldung(QStringLiteral("Exportieren"),
                QString::fromUtf8("Die Datei „%1“ konnte nicht geschrieben werden.").arg(dateiname(pfad)));
}

// Returns true only when a non-empty PDF was written. If no versions were built, the message shows
// klassenschluessel's reason. fehler is also handed to sicherSchreiben by pointer.
bool TKlassenauswertung::loesungenSpeichern(const QString& pfad)
{
    const Klassenschluessel s = klassenschluessel(k);
    const QByteArray pdf = s.versionen.empty() ? QByteArray() : blattPdf(s.einstellung, s.versionen);
    QString fehler = s.fehler;
    if (!pdf.isEmpty() && sicherSchreiben(pfad, pdf, &fehler))
        return true;
    meldung(QString::fromUtf8("Lösungen"),
            QString::fromUtf8("Die Lösungen konnten nicht gespeichert werden: %1").arg(fehler));
    return false;
}

// The solutions are checked before the print dialog, so no printer is asked for when there is
// nothing to print.
void TKlassenauswertung::loesungenDrucken()
{
    const Klassenschluessel s = klassenschluessel(k);
    if (s.versionen.empty()) {
        meldung(QString::fromUtf8("Lösungen"), s.fehler);
        return;
    }
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(QString::fromUtf8("Lösungen %1").arg(k.code));
    QPrintDialog dialog(&drucker, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!Blattdruck(s.einstellung, s.versionen).drucke(drucker))
        meldung(QString::fromUtf8("Lösungen"), QString::fromUtf8("Der Drucker konnte nicht angesprochen werden."));
}

// Produces either an error and no versions, when the code cannot be read or no hand-in counts, or
// settings plus versions. A shared test gives one version with worked solutions. Tests where each
// student has their own numbers give one version per counted hand-in, with answers only.
Klassenschluessel klassenschluessel(const Klassenauswertung& k)
{
    Klassenschluessel s;
    const Codelesung c = testcodeLesen(k.code.toStdString());
    if (!c.ok()) {
        s.fehler = QString::fromUtf8("Der Testcode „%1“ lässt sich nicht lesen: %2").arg(k.code, qt(c.meldung));
        return s;
    }
    if (k.gezaehlt() == 0) {
        s.fehler = QString::fromUtf8("Keine Abgabe wird gezählt; es gibt keine Aufgaben für Lösungen.");
        return s;
    }
    Blatteinstellung& e = s.einstellung;
    e.code = c.code;
    e.nurLoesungen = true;
    e.titel = "Testcode " + k.code.toStdString();
    if (!c.code.eigeneZahlen) {
        // the same exercises for all: once, with the worked solutions
        e.anzahl = std::min(k.spalten, schluesselAnzahlMax);
        e.loesungswege = true;
        s.versionen.push_back({0, codeaufgaben(c.code, 0, e.anzahl), {}});
        return s;
    }
    // each student's own numbers: their exercises, answers without the ways
    e.loesungswege = false;
    // e.anzahl is raised to the largest exercise count; versions with 10, 12 and 11 exercises give
    // at least 12.
    for (const Klassenzeile& r : k.zeilen) {
        if (!r.zaehlt())
            continue;
        const Testlauf& t = r.abgabe.test;
        Blattversion v;
        v.index = int(s.versionen.size());
        std::string wer = t.klasse;
        // two students of one name told apart by when they started
        if (r.nameDoppelt)
            wer += (wer.empty() ? "" : ", ") + ("Beginn " + t.beginn.toLocalTime().toString(QStringLiteral("dd.MM. HH:mm")).toStdString());
        // The version is titled with the name alone, or with the name followed by class and start
        // time in parentheses when either is present.
        v.name = wer.empty() ? t.schueler : t.schueler + " (" + wer + ")";
        for (const Uebung& u : t.uebungen) {
            std::optional<Blattaufgabe> b = blattaufgabeVon(u);
            // When blattaufgabeVon gives nothing, the task is rebuilt from the record's own
            // number, type, question and result.
            if (!b) {
                // a record the generator no longer makes: its own text
                b = Blattaufgabe{};
                b->nummer = u.nummer;
                b->typ = u.typ;
                b->frage = u.frage;
                b->ergebnis = u.ergebnis;
            }
            v.aufgaben.push_back(std::move(*b));
        }
        e.anzahl = std::max(e.anzahl, int(v.aufgaben.size()));
        s.versionen.push_back(std::move(v));
    }
    return s;
}
