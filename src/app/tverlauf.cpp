/*
 * Shows the stored tests from Aufzeichnung in the "Verlauf" window: a sortable table on the left
 * and, on the right, one chart per exercise type of the share answered correctly, test by test.
 * Testliste does not copy the tests. It points to TVerlauf's vector alle and sorts only a vector
 * of indexes into it, so every reread passes alle back to it through setzeTests. TDiagramm
 * computes one Plan of rectangles and points from its size and data, and both painting and
 * tooltips use it, so a tooltip hit matches the drawing. While the file is locked, rereading and
 * opening retry through two 100 ms single-shot timers and the loading label is shown; export
 * instead waits inline with the window still answering.
 */
#include "tverlauf.h"

#include "aufzeichnung.h"
#include "historie.h"
#include "tabelle.h"
#include "tauswertung.h"
#include "zugang_fenster.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <QHelpEvent>
#include <QScrollArea>
#include <QToolTip>

#include <algorithm>
#include <cmath>

// Types 1 to 10 each get a fixed colour. Any other value is clamped, so 0 takes type 1's colour
// and 12 takes type 10's.
QColor typfarbe(int typ)
{
    static const QColor farben[] = {
        QColor(0, 114, 178),  QColor(230, 159, 0), QColor(0, 158, 115), QColor(204, 121, 167),
        QColor(86, 180, 233), QColor(213, 94, 0),  QColor(110, 70, 20), QColor(160, 140, 0),
        QColor(128, 128, 128), QColor(120, 60, 160)};
    return farben[std::clamp(typ, 1, 10) - 1];
}

namespace {

constexpr int saum = 4;
constexpr int kleinsteFeldhoehe = 40;
// Below twice this width the charts stand in one column; it is also the minimum width the chart
// asks for.
constexpr int kleinsteSpaltenbreite = 300;

QString prozentText(int prozent)
{
    return QStringLiteral("%1 %").arg(prozent);
}

// Every `schritt`-th test gets its date and time, and the newest always:
// as many as fit side by side.
std::vector<int> beschriftet(int n, double abstand, int textbreite)
{
    std::vector<int> i;
    if (n <= 0)
        return i;
    // schritt is how many tests lie between labels, so that labels textbreite + 8 px wide do not
    // overlap. Example: with abstand 20 and textbreite 52, ceil(60 / 20) = 3, which gives labels
    // at 0, 3, 6 and so on. With no spacing (a single test), schritt is n and only test 0 is
    // labelled.
    const int schritt = abstand <= 0 ? n : std::max(1, int(std::ceil((textbreite + 8) / abstand)));
    for (int t = 0; t < n; t += schritt)
        i.push_back(t);
    // Adds the newest label and drops the last regular one if it would collide. Example: n = 9 and
    // schritt 3 give 0, 3, 6; 6 lies only 40 px from 8 (< 60), so it goes; 3 lies 100 px away, so
    // 8 is added: 0, 3, 8.
    if (i.back() != n - 1) {
        if ((n - 1 - i.back()) * abstand < textbreite + 8 && i.size() > 1)
            i.pop_back();
        if (i.empty() || (n - 1 - i.back()) * abstand >= textbreite + 8)
            i.push_back(n - 1);
    }
    return i;
}

} // namespace

TDiagramm::TDiagramm(QWidget* parent) : QWidget(parent), leertext(QString::fromUtf8("Noch keine Tests gespeichert."))
{
    setAccessibleName(QString::fromUtf8("Anteil richtiger Antworten je Aufgabentyp"));
    // Height follows width, so the scroll area can give the chart the height its width needs and
    // scroll vertically.
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
}

void TDiagramm::setzeDaten(std::vector<Reihe> r, std::vector<QDateTime> zeiten)
{
    reihen = std::move(r);
    testzeiten = std::move(zeiten);
    updateGeometry();
    update();
}

void TDiagramm::setzeHinweis(const QString& text)
{
    // The same text again causes no repaint.
    if (text == leertext)
        return;
    leertext = text;
    // Painted only without tests: a full chart is not painted anew for it.
    if (testzeiten.empty() || reihen.empty())
        update();
}

int TDiagramm::spalten(int breite) const
{
    // Two columns only when there are at least two series and the width is at least 600 px.
    return reihen.size() > 1 && breite >= 2 * kleinsteSpaltenbreite ? 2 : 1;
}

// Titles of up to two lines and every chart at least 40 px high; below that
// the window scrolls.
int TDiagramm::heightForWidth(int breite) const
{
    const int zeile = fontMetrics().height();
    const int sp = spalten(breite);
    // Rows are rounded up: three series in two columns need two rows.
    const int reihenzahl = int((reihen.size() + std::size_t(sp) - 1) / std::size_t(sp));
    // Header line + 9, then per row two title lines, half a line, a 40 px chart and 13 px, then
    // two axis lines + 10. Example with a 16 px line and two rows: 25 + 2 * 93 + 42 = 253.
    return zeile + 9 + reihenzahl * (2 * zeile + zeile / 2 + kleinsteFeldhoehe + 13) + 2 * zeile + 10;
}

QSize TDiagramm::minimumSizeHint() const
{
    // The hint asks for the height at two-column width; a narrower window gets its taller height
    // through heightForWidth.
    return {kleinsteSpaltenbreite, heightForWidth(2 * kleinsteSpaltenbreite)};
}

TDiagramm::Plan TDiagramm::plan() const
{
    Plan p;
    const QFontMetrics fm = fontMetrics();
    const int zeile = fm.height();
    p.kopf = QRect(saum, 2, width() - 2 * saum, zeile + 4);
    const int oben = p.kopf.bottom() + 4;
    // Without tests or series the plan holds only the header and the note rectangle. paintEvent
    // recognises this case by hinweis not being null.
    if (testzeiten.empty() || reihen.empty()) {
        p.hinweis = QRect(0, oben, width(), std::max(zeile, height() - oben));
        return p;
    }

    const int n = int(testzeiten.size());
    const int sp = spalten(width());
    const int reihenzahl = int((reihen.size() + std::size_t(sp) - 1) / std::size_t(sp));
    const int spaltenbreite = (width() - 2 * saum) / sp;
    const int achsenhoehe = 2 * zeile + 10;
    // The height left under the header, minus the two-line date axis, is split evenly among the
    // rows, with at least 1 px each.
    const int teilhoehe = std::max(1, (height() - oben - achsenhoehe) / reihenzahl);
    // Room at the left for the widest label, "100 %", plus 8 px.
    const int links = fm.horizontalAdvance(prozentText(100)) + 8;

    // One title height for all, so the charts of a row line up.
    int titelhoehe = zeile;
    for (const Reihe& r : reihen)
        titelhoehe = std::max(titelhoehe, fm.boundingRect(QRect(0, 0, spaltenbreite - 2 * saum, 10 * zeile),
                                                          Qt::TextWordWrap, QString::fromStdString(typname(r.typ)))
                                              .height());

    // Tests are spaced evenly by index, not by time, inside an 8 px inset; a single test is
    // centred. Example: left 50, width 216, n = 11 puts test 5 at 50 + 8 + 200 * 5 / 10 = 158.
    auto xVon = [&](const QRect& feld, int i) {
        const int innen = 8;
        return n == 1 ? double(feld.center().x())
                      : feld.left() + innen + double(feld.width() - 2 * innen) * i / (n - 1);
    };
    // Finds a point's column through its time. This needs testzeiten in ascending order; a point
    // whose time equals a test's start lands in that test's column.
    auto testVon = [&](const QDateTime& t) {
        return int(std::lower_bound(testzeiten.begin(), testzeiten.end(), t) - testzeiten.begin());
    };

    for (std::size_t j = 0; j < reihen.size(); ++j) {
        const Reihe& r = reihen[j];
        const int x0 = saum + int(j % std::size_t(sp)) * spaltenbreite;
        const int y0 = oben + int(j / std::size_t(sp)) * teilhoehe;
        Teil t;
        t.typ = r.typ;
        t.titel = QString::fromStdString(typname(r.typ));
        t.titelfeld = QRect(x0 + saum, y0, spaltenbreite - 2 * saum, titelhoehe);
        // "100 %" stands half a line above the chart, below the title.
        t.feld = QRect(x0 + links, y0 + titelhoehe + zeile / 2 + 2, spaltenbreite - links - 3 * saum,
                       std::max(1, teilhoehe - titelhoehe - zeile / 2 - 12));
        for (const Anteil& a : r.punkte) {
            // An anzahl of 0 counts as 1, so such a point shows 0 % instead of dividing by zero.
            const double anteil = double(a.richtig) / std::max(1, a.anzahl);
            // 0 % is the bottom edge and 100 % the top. Example: 3 of 4 right in a field 101 px
            // high lies 75 px above the bottom.
            t.punkte.emplace_back(xVon(t.feld, testVon(a.zeit)), t.feld.bottom() - (t.feld.height() - 1) * anteil);
        }
        p.teile.push_back(std::move(t));
    }

    // Date and time under every column: tests of one day differ by the time.
    const int textbreite = std::max(fm.horizontalAdvance(QStringLiteral("00.00.00")),
                                    fm.horizontalAdvance(QStringLiteral("00:00")));
    const int ay = oben + reihenzahl * teilhoehe;
    // Labels are made once per column, from the first row's charts, and placed below the last row.
    // Every chart in a column shares its x positions, so one set serves them all.
    for (int s = 0; s < std::min<int>(sp, int(p.teile.size())); ++s) {
        const QRect& feld = p.teile[std::size_t(s)].feld;
        const double abstand = n > 1 ? (xVon(feld, 1) - xVon(feld, 0)) : 0;
        for (int i : beschriftet(n, abstand, textbreite)) {
            const QDateTime lokal = testzeiten[std::size_t(i)].toLocalTime();
            const int x = int(std::lround(xVon(feld, i)));
            // Keeps a label near the edge inside the widget instead of cutting it off.
            const int l = std::clamp(x - textbreite / 2, 0, std::max(0, width() - textbreite));
            p.achse.push_back({i, x, lokal.toString(QStringLiteral("dd.MM.yy")) + QLatin1Char('\n')
                                      + lokal.toString(QStringLiteral("HH:mm")),
                               QRect(l, ay + 4, textbreite, 2 * zeile)});
        }
    }
    return p;
}

void TDiagramm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The plan is recomputed on every paint from the current size and data, exactly as the tooltip
    // handler does.
    const Plan plan = this->plan();
    p.setPen(Qt::black);
    p.drawText(plan.kopf, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("Anteil richtig je Aufgabentyp"));
    if (!plan.hinweis.isNull()) {
        // No grid under the note: nothing to read yet.
        p.drawText(plan.hinweis, Qt::AlignCenter, leertext);
        return;
    }

    const QColor gitter(220, 220, 220);
    const QColor nulllinie(150, 150, 150);
    const int zeile = p.fontMetrics().height();
    for (const Teil& t : plan.teile) {
        p.setPen(Qt::black);
        p.drawText(t.titelfeld, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignBottom, t.titel);
        const QRect& f = t.feld;
        p.setPen(gitter);
        // Vertical grid lines are drawn only at labelled tests inside this chart; labels that
        // belong to the other column fall outside its x range.
        for (const Achsentext& a : plan.achse)
            if (a.x >= f.left() && a.x <= f.right())
                p.drawLine(a.x, f.top(), a.x, f.bottom());
        for (int prozent : {50, 100})
            p.drawLine(f.left(), f.bottom() - (f.height() - 1) * prozent / 100, f.right(),
                       f.bottom() - (f.height() - 1) * prozent / 100);
        // The 0 % line in grey, not black: a course along it stays visible.
        p.setPen(nulllinie);
        p.drawLine(f.left(), f.bottom(), f.right(), f.bottom());
        p.drawLine(f.left(), f.top(), f.left(), f.bottom());
        p.setPen(Qt::black);
        const int lb = f.left() - 4;
        p.drawText(QRect(0, f.bottom() - zeile / 2, lb, zeile), Qt::AlignRight | Qt::AlignVCenter, prozentText(0));
        p.drawText(QRect(0, f.top() - zeile / 2, lb, zeile), Qt::AlignRight | Qt::AlignVCenter, prozentText(100));

        // Antialiasing, pen and brush are set per chart; restore returns to the plain state for
        // the next chart and the axis texts.
        p.save();
        // Years of tests put hundreds of points on a pixel column: rings would
        // only smear the line there, and smoothing it took longer than all else.
        const bool dicht = t.punkte.size() > 1
                           && (t.punkte.back().x() - t.punkte.front().x()) / double(t.punkte.size() - 1) < 3;
        p.setRenderHint(QPainter::Antialiasing, !dicht);
        const QColor farbe = typfarbe(t.typ);
        p.setPen(QPen(farbe, 2));
        for (std::size_t i = 1; i < t.punkte.size(); ++i)
            p.drawLine(t.punkte[i - 1], t.punkte[i]);
        if (!dicht) {
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(farbe);
            for (const QPointF& pt : t.punkte)
                p.drawEllipse(pt, 4, 4);
        }
        p.restore();
    }

    p.setPen(Qt::black);
    for (const Achsentext& a : plan.achse)
        p.drawText(a.feld, Qt::AlignHCenter | Qt::AlignTop, a.text);
}

// The exact numbers of a point, when the pointer rests on it.
bool TDiagramm::event(QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    // The first point within 6 px of the pointer wins. Plan parts and series share the index j
    // because plan() builds the parts from reihen in order; both sizes are checked while they are
    // walked together.
    const QPoint wo = static_cast<QHelpEvent*>(e)->pos();
    const Plan plan = this->plan();
    for (std::size_t j = 0; j < plan.teile.size() && j < reihen.size(); ++j) {
        const Teil& t = plan.teile[j];
        for (std::size_t i = 0; i < t.punkte.size() && i < reihen[j].punkte.size(); ++i) {
            if (QLineF(t.punkte[i], wo).length() > 6)
                continue;
            const Anteil& a = reihen[j].punkte[i];
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(),
                               QStringLiteral("%1\n%2: %3 von %4 richtig")
                                   .arg(t.titel, zeitText(a.zeit))
                                   .arg(a.richtig)
                                   .arg(a.anzahl),
                               this);
            return true;
        }
    }
    // The pointer is not near any point: a tooltip left over from an earlier point is hidden.
    QToolTip::hideText();
    e->ignore();
    return true;
}

// Stores the pointer, not a copy, so the vector must stay alive and unchanged while the model uses
// it; null gives an empty table. The order is reset to 0, 1, 2 …, and the last column and
// direction are applied again, so a reread keeps the sort.
void Testliste::setzeTests(const std::vector<Testlauf>* tests)
{
    beginResetModel();
    alle = tests;
    reihenfolge.resize(alle ? alle->size() : 0);
    for (std::size_t i = 0; i < reihenfolge.size(); ++i)
        reihenfolge[i] = int(i);
    endResetModel();
    sort(sortspalte, sortfolge);
}

// Maps a view row to an index into the tests, or -1 outside the rows.
int Testliste::test(int zeile) const
{
    return zeile >= 0 && zeile < int(reihenfolge.size()) ? reihenfolge[std::size_t(zeile)] : -1;
}

// A linear search of the order: it returns the row that currently shows test number test, or -1.
int Testliste::zeile(int test) const
{
    const auto wo = std::find(reihenfolge.begin(), reihenfolge.end(), test);
    return wo == reihenfolge.end() ? -1 : int(wo - reihenfolge.begin());
}

int Testliste::rowCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : int(reihenfolge.size());
}

int Testliste::columnCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : spalten;
}

QString Testliste::text(const Testlauf& t, int spalte) const
{
    switch (spalte) {
    case 0:
        return zeitText(t.beginn);
    case 1: {
        // Seconds are rounded, for example 125.6 s becomes 126, which shows as "2:06 min".
        const int sek = int(schluessel(t, 1));
        return QStringLiteral("%1:%2 min").arg(sek / 60).arg(sek % 60, 2, 10, QLatin1Char('0'));
    }
    case 2:
        return QStringLiteral("%1 von %2").arg(t.richtig()).arg(t.anzahl());
    case 4:
        return QString::fromStdString(t.code);
    default:
        // Column 3 comes here: the share right, rounded to whole percent in German format, so 7 of
        // 9 (77.8) shows as "78 %".
        return QLocale(QLocale::German, QLocale::Germany).toString(schluessel(t, 3), 'f', 0) + QStringLiteral(" %");
    }
}

double Testliste::schluessel(const Testlauf& t, int spalte)
{
    switch (spalte) {
    case 0:
        // Sort keys: column 0 is the start in milliseconds. Column 4, the code, is sorted as text
        // in sort(); here it would fall to the percentage.
        return double(t.beginn.toMSecsSinceEpoch());
    case 1:
        return double(int(t.dauer + 0.5));
    case 2:
        return t.richtig();
    default: {
        const int anzahl = t.anzahl();
        // A test without exercises counts as 0 %.
        return anzahl ? 100.0 * t.richtig() / anzahl : 0.0;
    }
    }
}

QVariant Testliste::data(const QModelIndex& index, int rolle) const
{
    const int i = test(index.row());
    if (!alle || i < 0 || i >= int(alle->size()) || index.column() < 0 || index.column() >= spalten)
        return {};
    const Testlauf& t = (*alle)[std::size_t(i)];
    if (rolle == Qt::DisplayRole)
        return text(t, index.column());
    // UserRole is the test's index in the vector, unaffected by sorting.
    if (rolle == Qt::UserRole)
        return i;
    return {};
}

QVariant Testliste::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    static const char* const koepfe[spalten] = {"Beginn", "Dauer", "Ergebnis", "Anteil richtig", "Testcode"};
    if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole || abschnitt < 0 || abschnitt >= spalten)
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    return QString::fromLatin1(koepfe[abschnitt]);
}

void Testliste::sort(int spalte, Qt::SortOrder folge)
{
    if (spalte < 0 || spalte >= spalten)
        return;
    sortspalte = spalte;
    sortfolge = folge;
    // With no tests, column and order are still kept, so the next setzeTests sorts by them.
    if (!alle)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as the current row, are remembered by their test before reordering
    // and moved to that test's new row afterwards, so the selection follows the test.
    const QModelIndexList vorher = persistentIndexList();
    std::vector<int> testVorher;
    for (const QModelIndex& i : vorher)
        testVorher.push_back(test(i.row()));
    // Stable, as a click on a header sorted the rows before: equal values keep
    // the order they had.
    const auto ordne = [&](const auto& k) {
        std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) {
            return folge == Qt::AscendingOrder ? k[std::size_t(a)] < k[std::size_t(b)]
                                               : k[std::size_t(b)] < k[std::size_t(a)];
        });
    };
    if (spalte == 4) {
        std::vector<std::string> k;
        for (const Testlauf& t : *alle)
            k.push_back(t.code);
        ordne(k);
    } else {
        std::vector<double> k;
        for (const Testlauf& t : *alle)
            k.push_back(schluessel(t, spalte));
        ordne(k);
    }
    // The inverse of the order: for each test index, its new row.
    std::vector<int> zeileVon(reihenfolge.size());
    for (std::size_t z = 0; z < reihenfolge.size(); ++z)
        zeileVon[std::size_t(reihenfolge[z])] = int(z);
    QModelIndexList nachher;
    for (int j = 0; j < vorher.size(); ++j) {
        const int t = testVorher[std::size_t(j)];
        // A persistent index that pointed to no test becomes invalid.
        nachher.push_back(t < 0 ? QModelIndex() : index(zeileVon[std::size_t(t)], vorher[j].column()));
    }
    changePersistentIndexList(vorher, nachher);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

TVerlauf::TVerlauf(Aufzeichnung& aufzeichnung, QWidget* parent)
    : QWidget(parent, Qt::Window), aufz(aufzeichnung)
{
    setWindowTitle(QStringLiteral("Verlauf"));
    setObjectName(QStringLiteral("Verlauf"));

    zeilen = new Testliste(this);
    liste = new QTableView(this);
    liste->setModel(zeilen);
    liste->setAccessibleName(QStringLiteral("Bisherige Tests"));
    tabelleEinrichten(liste);
    // Newest first: that is the one a student looks for.
    liste->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    // Widths are set from the texts once per reading: fitting them to their
    // contents on every layout asked each of thousands of rows for its size.
    liste->horizontalHeader()->setStretchLastSection(true);
    connect(liste, &QTableView::doubleClicked, this, [this] { oeffneGewaehlten(); });

    // The chart gets no parent here; setWidget makes the scroll area its parent.
    diagramm = new TDiagramm;
    diagrammrolle = new QScrollArea(this);
    diagrammrolle->setWidget(diagramm);
    // Together with heightForWidth, this makes the chart follow the area's width and scroll
    // vertically when rows do not fit.
    diagrammrolle->setWidgetResizable(true);
    diagrammrolle->setFrameShape(QFrame::NoFrame);
    // Tab goes from the list to its buttons; the frame only scrolls.
    diagrammrolle->setFocusPolicy(Qt::NoFocus);
    bt_oeffnen = new QPushButton(QString::fromUtf8("In der Auswertung öffnen"), this);
    bt_export = new QPushButton(QString::fromUtf8("Exportieren…"), this);
    connect(bt_oeffnen, &QPushButton::clicked, this, [this] { oeffneGewaehlten(); });
    connect(bt_export, &QPushButton::clicked, this, [this] { exportClick(); });
    // Nothing to open or export until the history has been read.
    bt_oeffnen->setEnabled(false);
    bt_export->setEnabled(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(bt_oeffnen);
    knoepfe->addStretch();
    knoepfe->addWidget(bt_export);
    lb_ort = new QLabel(this);
    lb_ort->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lb_ort->setWordWrap(true);
    lb_laden = new QLabel(QString::fromUtf8("Verlauf wird geladen…"), this);
    lb_laden->setObjectName(QStringLiteral("verlaufLaedt"));
    // Its room stays: showing it must not lay out and paint the whole window anew.
    QSizePolicy platz = lb_laden->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    lb_laden->setSizePolicy(platz);
    lb_laden->hide();
    // Single-shot retry of aktualisiere every 100 ms while the file is locked; nochmalOeffnen does
    // the same for opening. laedt() is true while either timer is waiting.
    nochmalLesen = new QTimer(this);
    nochmalLesen->setSingleShot(true);
    nochmalLesen->setInterval(100);
    connect(nochmalLesen, &QTimer::timeout, this, [this] { aktualisiere(); });
    nochmalOeffnen = new QTimer(this);
    nochmalOeffnen->setSingleShot(true);
    nochmalOeffnen->setInterval(100);
    connect(nochmalOeffnen, &QTimer::timeout, this, [this] { oeffneGewaehlten(); });
    auto* links = new QVBoxLayout;
    links->addWidget(lb_laden);
    links->addWidget(liste);
    links->addLayout(knoepfe);
    links->addWidget(lb_ort);
    auto* alles = new QHBoxLayout(this);
    // The list and the charts share the width 2 : 3.
    alles->addLayout(links, 2);
    alles->addWidget(diagrammrolle, 3);
    resize(1100, 520);
    tastenEinrichten(*this);
}

void TVerlauf::ladenZeigen(bool ja)
{
    // Returns when the label already shows the requested state: visible for true, hidden for
    // false.
    if (ja != lb_laden->isHidden())
        return;
    lb_laden->setVisible(ja);
    // While waiting, the chart's empty note says the same thing as the label; otherwise it goes
    // back to the default note.
    diagramm->setzeHinweis(ja ? lb_laden->text() : QString::fromUtf8("Noch keine Tests gespeichert."));
    if (ja)
        lb_laden->setAccessibleDescription(lb_laden->text());
}

bool TVerlauf::laedt() const
{
    return nochmalLesen->isActive() || nochmalOeffnen->isActive();
}

void TVerlauf::aktualisiere()
{
    std::vector<Testlauf> gelesen = aufz.alleTests();
    // The tests are read first and the lock is checked afterwards: if the lock was held, what was
    // read is discarded and the old rows stay.
    if (aufz.lesenGesperrt()) {
        // What was shown stays until the file can be read.
        ladenZeigen(true);
        nochmalLesen->start();
        return;
    }
    nochmalLesen->stop();
    // The loading label stays only if an open is still waiting.
    ladenZeigen(nochmalOeffnen->isActive());
    alle = std::move(gelesen);
    const QString ort = aufz.ort();
    if (ort.isEmpty()) {
        lb_ort->setText(QString::fromUtf8("Der Verlauf wird nicht gespeichert."));
    } else {
        const QString ordner = QFileInfo(ort).absolutePath();
        const auto art = Historie::dateisystemVon(ordner);
        // A network drive is named only when the folder's file system can be determined and counts
        // as network.
        lb_ort->setText(QString::fromUtf8(art && Historie::netzwerk(*art)
                                              ? "Gespeichert in „%1“ (auf einem Netzlaufwerk)"
                                              : "Gespeichert in „%1“")
                            .arg(QDir::toNativeSeparators(ort)));
    }
    // alle was replaced just above, so the model must receive it again before any row is read.
    zeilen->setzeTests(&alle);
    spaltenbreiten();
    std::vector<QDateTime> zeiten;
    for (const Testlauf& t : alle)
        zeiten.push_back(t.beginn);
    if (!alle.empty())
        liste->setCurrentIndex(zeilen->index(0, 0));
    bt_oeffnen->setEnabled(!alle.empty());
    bt_export->setEnabled(!alle.empty());
    // The series from anteileJeTyp, with every test's start time as an x position.
    diagramm->setzeDaten(anteileJeTyp(alle), std::move(zeiten));
}

void TVerlauf::spaltenbreiten()
{
    QHeaderView* kopf = liste->horizontalHeader();
    // The last column stretches and is skipped. Instead of asking thousands of rows for their
    // size, this measures only up to four of the texts with the most characters in each column.
    for (int s = 0; s + 1 < zeilen->columnCount(); ++s) {
        // A column's texts differ only in how many digits they have, so the
        // longest of them are the widest; every start has the same length.
        const std::size_t proben = s == 0 ? std::min<std::size_t>(1, alle.size()) : alle.size();
        qsizetype laengste = -1;
        std::vector<int> breiteste;
        for (std::size_t i = 0; i < proben; ++i) {
            const qsizetype n = zeilen->text(alle[i], s).size();
            if (n > laengste) {
                laengste = n;
                breiteste.clear();
            }
            // Up to four ties are measured, because equally long texts can differ in glyph width.
            if (n == laengste && breiteste.size() < 4)
                breiteste.push_back(int(i));
        }
        int breite = kopf->sectionSizeHint(s);
        for (int i : breiteste)
            breite = std::max(breite, liste->sizeHintForIndex(zeilen->index(zeilen->zeile(i), s)).width());
        kopf->resizeSection(s, breite);
    }
}

void TVerlauf::oeffneGewaehlten()
{
    // The current row is mapped through the sort order to an index into alle.
    const int i = zeilen->test(liste->currentIndex().row());
    if (i < 0 || i >= int(alle.size()))
        return;
    // Asks aufz for the complete test; if the file was locked, the result is dropped and the open
    // is retried in 100 ms.
    Testlauf t = aufz.vollstaendig(alle[std::size_t(i)]);
    if (aufz.lesenGesperrt()) {
        ladenZeigen(true);
        nochmalOeffnen->start();
        return;
    }
    nochmalOeffnen->stop();
    ladenZeigen(nochmalLesen->isActive());
    // The loading label stays only if a reread is still waiting.
    emit oeffnen(t);
}

bool TVerlauf::exportiere(const QString& pfad)
{
    // The maximum is the number of tests; the dialog appears only after 300 ms. autoReset is off,
    // so reaching the maximum does not reset it before writing ends.
    QProgressDialog fortschritt(QString::fromUtf8("Der Verlauf wird exportiert …"),
                                QStringLiteral("Abbrechen"), 0, int(alle.size()), this);
    fortschritt.setWindowTitle(QStringLiteral("Exportieren"));
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(300);
    fortschritt.setAutoReset(false);
    // One test at a time, with the window kept answering between them; a
    // test the file's lock keeps back is waited for (answering still), never
    // written without its exercises.
    bool abgebrochen = false;
    // csvSchreiben gets one callback that supplies each complete test and one that reports
    // progress; the progress callback returns false once Abbrechen was pressed.
    const bool gut = csvSchreiben(
        pfad, alle,
        [this, &fortschritt, &abgebrochen](const Testlauf& t) {
            Testlauf voll = aufz.vollstaendig(t);
            // While the lock holds, events are processed in 20 ms slices for about 100 ms, then
            // the read is tried again; Abbrechen ends the wait.
            while (aufz.lesenGesperrt() && !fortschritt.wasCanceled()) {
                fortschritt.setLabelText(QString::fromUtf8("Verlauf wird geladen…"));
                QElapsedTimer pause;
                pause.start();
                while (pause.elapsed() < 100 && !fortschritt.wasCanceled())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                voll = aufz.vollstaendig(t);
            }
            fortschritt.setLabelText(QString::fromUtf8("Der Verlauf wird exportiert …"));
            // Still locked after the loop means the wait was cancelled, so the test returned here
            // is not complete.
            abgebrochen = abgebrochen || aufz.lesenGesperrt();
            return voll;
        },
        [&fortschritt](std::size_t fertig, std::size_t) {
            fortschritt.setValue(int(fertig));
            return !fortschritt.wasCanceled();
        });
    // Cancelled while the last test waited: that file is not a whole export.
    if (gut && abgebrochen) {
        // The partial file is deleted and false is returned, so exportClick also shows its warning
        // in this case.
        QFile::remove(pfad);
        return false;
    }
    return gut;
}

void TVerlauf::exportClick()
{
    // Suggests a fixed file name in the user's documents folder.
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
        // Opened without blocking, and deletes itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
}
