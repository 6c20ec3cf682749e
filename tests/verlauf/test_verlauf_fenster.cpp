// The review and history windows through the main window: the review opens
// by itself when the time is up, lists the counted exercises with their
// verdicts and shows the picture as it was; the history lists the tests,
// opens any of them in the review and exports them; a history that cannot be
// written is told without stopping the test.

#include "aufzeichnung.h"
#include "historie.h"
#include "programm.h"
#include "tauswertung.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tlabel.h"
#include "tokbottomdlg.h"
#include "tverlauf.h"
#include "warteschlange.h"
#include "wiedergabe.h"
#include "zufall.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Lauf {
    Uhrzufall zufall{11};
    Programm programm;
    TForm1& f = *programm.Form1;

    explicit Lauf(QList<int> typen, const QString& verlauf = {})
    {
        f.setzeZufall(zufall);
        if (!verlauf.isEmpty())
            f.verlaufOeffnen(verlauf);
        programm.zeige();
        for (int t = 1; t <= 10; ++t)
            programm.OKBottomDlg->typBox(t)->setChecked(typen.contains(t));
        f.fragentypen();
    }
    // 0 right, 1 wrong, 2 skipped (counted by the next "weiter")
    void uebung(int art)
    {
        f.bt_next->click();
        if (art == 2)
            return;
        const QString falsch = f.zahlfrage ? QStringLiteral("12345") : QStringLiteral("y = 99x");
        f.ed_antwort->setText(art == 0 ? QString::fromStdString(f.ergebnis) : falsch);
        f.Bt_ok->click();
    }
    void zeitUm()
    {
        for (int i = 0; i < 180; ++i)
            f.Timer1Timer();
    }
};

QString zelle(const QTableView* t, int z, int s)
{
    return t->model()->index(z, s).data().toString();
}

int zeilen(const QTableView* t)
{
    return t->model()->rowCount();
}

void waehle(QTableView* t, int z)
{
    t->setCurrentIndex(t->model()->index(z, 0));
}

QImage rgb(const QImage& i)
{
    return i.convertToFormat(QImage::Format_RGB32);
}

// Pixels of exactly this colour within r.
int pixel(const QImage& bild, const QRect& r, QRgb farbe)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += bild.pixel(x, y) == farbe;
    return n;
}

void klickeKopf(QTableView* t, int spalte)
{
    QHeaderView* k = t->horizontalHeader();
    QTest::mouseClick(k->viewport(), Qt::LeftButton, {},
                      QPoint(k->sectionViewportPosition(spalte) + k->sectionSize(spalte) / 2, k->height() / 2));
}

QList<int> spalteAlsZahlen(const QTableView* t, int s)
{
    QList<int> z;
    for (int r = 0; r < zeilen(t); ++r)
        z << zelle(t, r, s).toInt();
    return z;
}

} // namespace

class TestVerlaufFenster : public QObject {
    Q_OBJECT
private slots:
    void menue();
    void typnamenWieImDialog();
    void auswertungBeiZeitende();
    void verlaufUndExport();
    void meldungHaeltNichtAuf();
    void oeffnetNachDemZeigen_data();
    void oeffnetNachDemZeigen();
    void diagrammJeTyp();
    void zeitachse_data();
    void zeitachse();
    void leererVerlauf();
    void keinLoesungsweg_data();
    void keinLoesungsweg();
    void ganzeTexte();
    void sortieren();
    void urteilBleibtSichtbar();
    void kleinesFensterRollt();
    void zeitUmBeiOffenemLoesungsweg();
};

void TestVerlaufFenster::menue()
{
    Lauf l({1});
    QStringList texte;
    for (QAction* a : l.f.menuBar()->actions())
        texte << a->text();
    QCOMPARE(texte, (QStringList{QStringLiteral("&Neuer Test"), QStringLiteral("&Aufgabentypen"),
                                 QStringLiteral("&Eingabehinweise"), QStringLiteral("Aus&wertung"),
                                 QStringLiteral("&Verlauf"), QString::fromUtf8("Ü&ben"), QStringLiteral("A&rbeitsblatt"),
                                 QStringLiteral("Ab&gabe"), QStringLiteral("Ans&icht"), QStringLiteral("&Hilfe")}));
    // Before any counted exercise the review opens empty.
    l.f.Auswertung1->trigger();
    QVERIFY(l.f.Auswertung && l.f.Auswertung->isVisible());
    QCOMPARE(l.f.Auswertung->liste->rowCount(), 0);
}

// The review names each type by its check box in the selection dialog.
void TestVerlaufFenster::typnamenWieImDialog()
{
    Programm p;
    TOKBottomDlg& d = *p.OKBottomDlg;
    for (int t = 1; t <= 10; ++t) {
        QString kopf;
        if (t <= 2)
            kopf = d.Label2->text();
        else if (t <= 4)
            kopf = d.Label3->text();
        else if (t == 8 || t == 9)
            kopf = d.Label1->text();
        if (!kopf.isEmpty() && !kopf.endsWith(QLatin1Char(':')))
            kopf += QLatin1Char(':');
        const QString erwartet = kopf.isEmpty() ? d.typBox(t)->text() : kopf + QLatin1Char(' ') + d.typBox(t)->text();
        QCOMPARE(QString::fromStdString(typname(t)), erwartet);
    }
}

void TestVerlaufFenster::auswertungBeiZeitende()
{
    Lauf l({5, 8});
    l.uebung(0);
    l.uebung(1);
    const QImage falschesBild = l.f.Image1->Canvas.bild().copy();
    const QImage falschesBlatt = l.programm.Fm_loesung->Image1->Canvas.bild().copy();
    const std::string falscheFrage = l.f.frage;
    l.uebung(2);
    l.uebung(0);
    l.f.bt_next->click();   // open when the time runs out: not counted
    QVERIFY(!l.f.Auswertung || !l.f.Auswertung->isVisible());
    l.zeitUm();

    TAuswertung* a = l.f.Auswertung;
    QVERIFY(a);
    QVERIFY(a->isVisible());
    QVERIFY(!a->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(a->isWindow());
    QCOMPARE(a->windowTitle(), QStringLiteral("Auswertung"));
    QCOMPARE(l.f.lb_richtig->text(), QStringLiteral("2 von 4"));

    const QTableWidget* t = a->liste;
    QCOMPARE(t->rowCount(), 4);
    const QStringList urteile{QStringLiteral("stimmt!"), QStringLiteral("falsch!"),
                              QString::fromUtf8("übersprungen"), QStringLiteral("stimmt!")};
    for (int z = 0; z < 4; ++z) {
        QCOMPARE(zelle(t, z, 0), QString::number(z + 1));
        QCOMPARE(zelle(t, z, 5), urteile[z]);
        QCOMPARE(t->item(z, 5)->background().color().rgb(), z == 0 || z == 3 ? clLime : z == 1 ? clRed : clSilver);
        QVERIFY(zelle(t, z, 1) == QString::fromStdString(typname(5))
                || zelle(t, z, 1) == QString::fromStdString(typname(8)));
        QVERIFY(!zelle(t, z, 2).isEmpty());
        QVERIFY(!zelle(t, z, 4).isEmpty());
    }
    QCOMPARE(zelle(t, 0, 3), zelle(t, 0, 4));
    QVERIFY(zelle(t, 1, 3) == QStringLiteral("y = 99x") || zelle(t, 1, 3) == QStringLiteral("12345"));
    QCOMPARE(zelle(t, 1, 2), QString::fromStdString(falscheFrage));
    QCOMPARE(zelle(t, 2, 3), QString());

    a->liste->setCurrentCell(1, 0);
    QCOMPARE(rgb(a->im_bild->pixmap().toImage()), rgb(falschesBild));
    QCOMPARE(rgb(a->im_blatt->pixmap().toImage()), rgb(falschesBlatt));
    QVERIFY(a->lb_hinweis->isHidden());

    // A new test leaves the finished one in the review until it counts something.
    l.f.N10Minuten1->trigger();
    l.f.Auswertung1->trigger();
    QCOMPARE(a->liste->rowCount(), 4);
    // A test that counted nothing does not open it when its time is up.
    a->hide();
    l.f.bt_next->click();
    l.zeitUm();
    QVERIFY(a->isHidden());
}

void TestVerlaufFenster::verlaufUndExport()
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("verlauf.sqlite"));
    {
        Lauf l({8}, pfad);
        l.uebung(0);
        l.uebung(1);
        l.zeitUm();
        l.f.N5Minuten1->trigger();
        l.uebung(0);
    }
    Lauf l({1}, pfad);
    l.f.Verlauf1->trigger();
    TVerlauf* v = l.f.VerlaufFenster;
    QVERIFY(v && v->isVisible());
    QCOMPARE(v->windowTitle(), QStringLiteral("Verlauf"));
    QVERIFY2(v->lb_ort->text().contains(QDir::toNativeSeparators(pfad)), qPrintable(v->lb_ort->text()));
    QCOMPARE(zeilen(v->liste), 2);
    QCOMPARE(zelle(v->liste, 0, 2), QStringLiteral("1 von 1"));   // newest first
    QCOMPARE(zelle(v->liste, 1, 2), QStringLiteral("1 von 2"));
    QCOMPARE(zelle(v->liste, 1, 3), QStringLiteral("50 %"));
    QCOMPARE(v->diagramm->daten().size(), std::size_t(1));
    QCOMPARE(v->diagramm->daten()[0].punkte.size(), std::size_t(2));

    waehle(v->liste, 1);
    v->bt_oeffnen->click();
    QVERIFY(l.f.Auswertung && l.f.Auswertung->isVisible());
    QCOMPARE(l.f.Auswertung->liste->rowCount(), 2);
    QCOMPARE(zelle(l.f.Auswertung->liste, 1, 5), QStringLiteral("falsch!"));

    const QString csv = ordner.filePath(QStringLiteral("lehrer.csv"));
    QVERIFY(v->exportiere(csv));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().trimmed().split('\n');
    QCOMPARE(zeilen.size(), 4);
    QVERIFY(zeilen[1].contains(";stimmt!;"));
    QVERIFY(zeilen[2].contains(";falsch!;"));
}

// A history that cannot be written is told in a window that does not wait:
// the test goes on, and the review still has every exercise.
void TestVerlaufFenster::meldungHaeltNichtAuf()
{
    QTemporaryDir ordner;
    const QString sperre = ordner.filePath(QStringLiteral("daten"));
    QFile datei(sperre);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.close();
    // What waits at the end goes to the temporary folder: this test's own.
    const QByteArray altesTmp = qgetenv("TMPDIR");
    QVERIFY(QDir().mkpath(ordner.filePath(QStringLiteral("tmp"))));
    qputenv("TMPDIR", QFile::encodeName(ordner.filePath(QStringLiteral("tmp"))));
    const auto zurueck = qScopeGuard([&altesTmp] {
        if (altesTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", altesTmp);
    });
    {
    Lauf l({8}, sperre + QStringLiteral("/verlauf.sqlite"));
    l.uebung(0);
    QTRY_COMPARE(l.f.findChildren<QMessageBox*>(QStringLiteral("verlaufMeldung")).size(), 1);
    QList<QMessageBox*> boxen = l.f.findChildren<QMessageBox*>(QStringLiteral("verlaufMeldung"));
    QVERIFY(boxen[0]->isVisible());
    QVERIFY(boxen[0]->text().contains(QStringLiteral("nicht gespeichert")));
    QVERIFY(!QApplication::activeModalWidget());
    l.uebung(1);
    l.uebung(0);
    QCOMPARE(l.f.findChildren<QMessageBox*>(QStringLiteral("verlaufMeldung")).size(), 1);
    QCOMPARE(l.f.lb_richtig->text(), QStringLiteral("2 von 3"));
    l.zeitUm();
    QCOMPARE(l.f.Auswertung->liste->rowCount(), 3);
    }
    // the program ended without closing its window: the three are not dropped
    QFile w(Warteschlange::ersatzpfad());
    QVERIFY(w.open(QIODevice::ReadOnly));
    const auto gewartet = warteschlange::ausJson(w.readAll());
    QVERIFY(gewartet && gewartet->size() == 1);
    QCOMPARE(gewartet->at(0).uebungen.size(), std::size_t(3));
}

// The history file opens after the window's first picture, or earlier when
// a test starts or the history is asked for; what was counted goes in.
void TestVerlaufFenster::oeffnetNachDemZeigen_data()
{
    QTest::addColumn<QString>("anlass");
    QTest::newRow("erstes Bild") << QStringLiteral("bild");
    QTest::newRow("Start") << QStringLiteral("start");
    QTest::newRow("Verlauf") << QStringLiteral("verlauf");
}

void TestVerlaufFenster::oeffnetNachDemZeigen()
{
    QFETCH(QString, anlass);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("verlauf.sqlite"));
    {
        Uhrzufall zufall{5};
        Programm p;
        TForm1& f = *p.Form1;
        f.setzeZufall(zufall);
        for (int t = 1; t <= 10; ++t)
            p.OKBottomDlg->typBox(t)->setChecked(t == 8);
        f.fragentypen();
        f.verlaufOeffnenNachZeigen(pfad);
        p.zeige();
        QVERIFY(!f.aufzeichnung->historie());   // the picture comes first
        if (anlass == QLatin1String("bild")) {
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QTRY_VERIFY(f.aufzeichnung->historie());
        } else if (anlass == QLatin1String("start")) {
            f.bt_nextClick();
            QVERIFY(f.aufzeichnung->historie());
        } else {
            f.Verlauf1->trigger();
            QVERIFY(f.aufzeichnung->historie());
        }
        QTRY_VERIFY(QFile::exists(pfad));
        if (anlass != QLatin1String("start"))
            f.bt_nextClick();
        f.ed_antwort->setText(QString::fromStdString(f.ergebnis));
        f.Bt_okClick();
    }
    Historie h(pfad);
    h.oeffne();
    const std::vector<Testlauf> tests = h.alle();
    QCOMPARE(tests.size(), std::size_t(1));
    QCOMPARE(tests[0].uebungen.size(), std::size_t(1));
}

// Five types all at 0 % and two at the same share: each type in its own
// chart, titled with its whole name, every point in its colour on top.
void TestVerlaufFenster::diagrammJeTyp()
{
    const QDateTime t0(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC);
    const std::vector<QDateTime> zeiten{t0, t0.addSecs(1800), t0.addSecs(3600)};
    std::vector<Reihe> reihen;
    for (int typ : {1, 3, 4, 7, 9})
        reihen.push_back({typ, {{zeiten[0], 0, 2}, {zeiten[1], 0, 1}, {zeiten[2], 0, 3}}});
    for (int typ : {5, 6})
        reihen.push_back({typ, {{zeiten[0], 1, 2}, {zeiten[2], 2, 2}}});

    TDiagramm d;
    d.resize(640, 500);
    d.setzeDaten(reihen, zeiten);
    const QImage bild = rgb(d.grab().toImage());
    const TDiagramm::Plan plan = d.plan();
    QCOMPARE(plan.teile.size(), reihen.size());
    QVERIFY(plan.hinweis.isNull());
    const QFontMetrics fm = d.fontMetrics();
    QSet<QRgb> farben;
    for (std::size_t i = 0; i < plan.teile.size(); ++i) {
        const TDiagramm::Teil& t = plan.teile[i];
        QCOMPARE(t.typ, reihen[i].typ);
        QCOMPARE(t.titel, QString::fromStdString(typname(t.typ)));
        // the title fits its place in at most two lines
        const QRect braucht = fm.boundingRect(t.titelfeld, Qt::TextWordWrap, t.titel);
        QVERIFY2(braucht.height() <= t.titelfeld.height() && braucht.width() <= t.titelfeld.width(), qPrintable(t.titel));
        QVERIFY(t.titelfeld.height() <= 2 * fm.height());
        QVERIFY(d.rect().contains(t.titelfeld) && d.rect().contains(t.feld));
        QVERIFY(t.feld.height() >= 40);
        for (std::size_t j = 0; j < plan.teile.size(); ++j)
            if (j != i) {
                QVERIFY(!t.feld.intersects(plan.teile[j].feld));
                QVERIFY(!t.titelfeld.intersects(plan.teile[j].feld));
            }
        QCOMPARE(t.punkte.size(), reihen[i].punkte.size());
        const QRgb farbe = typfarbe(t.typ).rgb();
        QVERIFY(qGray(farbe) > 40);   // not the black of an axis
        farben.insert(farbe);
        for (const QPointF& p : t.punkte) {
            QVERIFY(t.feld.adjusted(0, 0, 1, 1).contains(p.toPoint()));
            QCOMPARE(bild.pixel(p.toPoint()), farbe);
        }
    }
    QCOMPARE(farben.size(), int(reihen.size()));
    // 0 % at the bottom, 100 % at the top
    QCOMPARE(int(plan.teile[0].punkte[0].y()), plan.teile[0].feld.bottom());
    QVERIFY(plan.teile[6].punkte[1].y() <= plan.teile[6].feld.top() + 1);

    // All ten types in a small window: the charts keep their height and
    // scroll, never sideways.
    Lauf l({1});
    l.f.Verlauf1->trigger();
    TVerlauf* v = l.f.VerlaufFenster;
    for (int typ : {8, 10})
        reihen.push_back({typ, {{zeiten[1], 1, 3}}});
    reihen.push_back({2, {{zeiten[2], 3, 3}}});
    v->diagramm->setzeDaten(reihen, zeiten);
    for (const QSize groesse : {QSize(1100, 520), QSize(760, 380)}) {
        v->resize(groesse);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        QTRY_COMPARE(v->size(), groesse);
        QCOMPARE(v->diagramm->plan().teile.size(), std::size_t(10));
        for (const TDiagramm::Teil& t : v->diagramm->plan().teile)
            QVERIFY(t.feld.height() >= 40);
        QVERIFY(v->diagramm->width() <= v->diagrammrolle->viewport()->width());
    }
    QVERIFY(v->diagrammrolle->verticalScrollBar()->maximum() > 0);
}

// The time axis tells the tests apart by date and time, and its labels
// never run into each other, however many tests there are.
void TestVerlaufFenster::zeitachse_data()
{
    QTest::addColumn<int>("tests");
    QTest::addColumn<int>("abstandSek");
    QTest::addColumn<int>("breite");
    QTest::newRow("drei an einem Tag") << 3 << 1500 << 640;
    QTest::newRow("einer") << 1 << 0 << 640;
    QTest::newRow("zweihundert") << 200 << 1700 << 640;
    QTest::newRow("schmal") << 40 << 86400 << 320;
}

void TestVerlaufFenster::zeitachse()
{
    QFETCH(int, tests);
    QFETCH(int, abstandSek);
    QFETCH(int, breite);
    const QDateTime t0(QDate(2026, 12, 14), QTime(8, 5), Qt::LocalTime);
    std::vector<QDateTime> zeiten;
    Reihe a{2, {}}, b{8, {}};
    for (int i = 0; i < tests; ++i) {
        zeiten.push_back(t0.addSecs(qint64(i) * abstandSek).toUTC());
        a.punkte.push_back({zeiten.back(), i % 3, 2});
        if (i % 2)
            b.punkte.push_back({zeiten.back(), 1, 1});
    }
    TDiagramm d;
    d.resize(breite, 400);
    d.setzeDaten({a, b}, zeiten);
    const TDiagramm::Plan plan = d.plan();

    QSet<int> beschriftet;
    for (const TDiagramm::Achsentext& t : plan.achse) {
        const QDateTime zeit = zeiten[std::size_t(t.test)].toLocalTime();
        QCOMPARE(t.text, zeit.toString(QStringLiteral("dd.MM.yy")) + QLatin1Char('\n')
                             + zeit.toString(QStringLiteral("HH:mm")));
        QVERIFY(d.rect().contains(t.feld));
        beschriftet.insert(t.test);
        for (const TDiagramm::Achsentext& u : plan.achse)
            QVERIFY(&t == &u || !t.feld.intersects(u.feld));
        for (const TDiagramm::Teil& teil : plan.teile)
            QVERIFY(!t.feld.intersects(teil.feld));
    }
    QVERIFY(beschriftet.contains(0));
    QVERIFY(beschriftet.contains(tests - 1));
    if (tests == 3)
        QCOMPARE(beschriftet.size(), 3);
    if (tests > 3)
        QVERIFY(beschriftet.size() >= 3);
}

// Before the first test: the note alone, no grid line through it, and
// nothing to export.
void TestVerlaufFenster::leererVerlauf()
{
    QTemporaryDir ordner;
    Lauf l({8}, ordner.filePath(QStringLiteral("verlauf.sqlite")));
    l.f.Verlauf1->trigger();
    TVerlauf* v = l.f.VerlaufFenster;
    QVERIFY(!v->bt_export->isEnabled());
    QVERIFY(!v->bt_oeffnen->isEnabled());
    // the history may still be being made by the writer on a busy machine
    QTRY_VERIFY(!v->laedt());
    QVERIFY(!v->bt_export->isEnabled());
    QVERIFY(!v->bt_oeffnen->isEnabled());

    TDiagramm& d = *v->diagramm;
    const QImage bild = rgb(d.grab().toImage());
    const QRect hinweis = d.plan().hinweis;
    QVERIFY(!hinweis.isNull());
    int textpunkte = 0;
    for (int y = 0; y < bild.height(); ++y) {
        int dunkel = 0;
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 250;
        QVERIFY2(dunkel < bild.width() / 3, qPrintable(QString::number(y)));
        if (hinweis.contains(bild.width() / 2, y))
            textpunkte += dunkel;
    }
    QVERIFY(textpunkte > 50);

    l.uebung(0);
    l.zeitUm();
    l.f.Verlauf1->trigger();
    QVERIFY(v->bt_export->isEnabled());
    QVERIFY(d.plan().hinweis.isNull());
}

// The reading and drawing types write no worked solution; the review says so
// where it would stand.
void TestVerlaufFenster::keinLoesungsweg_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<bool>("ohne");
    for (int t : {1, 2, 3, 4, 5, 10})
        QTest::newRow(qPrintable(QStringLiteral("Typ %1").arg(t))) << t << (t <= 4);
}

void TestVerlaufFenster::keinLoesungsweg()
{
    QFETCH(int, typ);
    QFETCH(bool, ohne);
    Lauf l({typ});
    l.uebung(2);   // skipped, so counted whatever the kind of answer
    l.uebung(2);
    l.zeitUm();
    const TAuswertung* a = l.f.Auswertung;
    QVERIFY(a && a->isVisible());
    if (ohne) {
        QCOMPARE(a->im_blatt->text(), QString::fromUtf8("Zu diesem Aufgabentyp gibt es keinen Lösungsweg."));
        QVERIFY(a->im_blatt->pixmap().isNull());
        // in the sheet's place and size
        QVERIFY(a->im_blatt->width() >= l.programm.Fm_loesung->Image1->Canvas.Width());
    } else {
        QVERIFY(a->im_blatt->text().isEmpty());
        QVERIFY(!a->im_blatt->pixmap().isNull());
    }
}

// Every text whole: long ones wrap in their column, the rows grow, and the
// columns take the table's width.
void TestVerlaufFenster::ganzeTexte()
{
    Lauf l({2, 4, 10});
    for (int i = 0; i < 8; ++i)
        l.uebung(i % 3);
    l.zeitUm();
    TAuswertung* a = l.f.Auswertung;
    a->resize(1260, 660);
    QVERIFY(QTest::qWaitForWindowExposed(a));
    QTableWidget* t = a->liste;
    QCOMPARE(t->textElideMode(), Qt::ElideNone);
    const QFontMetrics fm(t->font());
    int breite = 0;
    for (int s = 0; s < t->columnCount(); ++s)
        breite += t->columnWidth(s);
    QCOMPARE(breite, t->viewport()->width());
    bool langerText = false;
    for (int z = 0; z < t->rowCount(); ++z)
        for (int s = 1; s <= 4; ++s) {
            const QString text = zelle(t, z, s);
            const QRect platz(0, 0, t->columnWidth(s) - 8, 100000);
            const QRect braucht = fm.boundingRect(platz, Qt::TextWordWrap, text);
            QVERIFY2(braucht.height() <= t->rowHeight(z) && braucht.width() <= platz.width(), qPrintable(text));
            langerText = langerText || fm.horizontalAdvance(text) > t->columnWidth(s);
        }
    QVERIFY(langerText);   // some text did need more than one line
}

// A click on a header sorts by that column's value; the chosen row still
// shows its own exercise, and "Verlauf" opens the test that was chosen.
void TestVerlaufFenster::sortieren()
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("verlauf.sqlite"));
    Lauf l({5, 8}, pfad);
    for (int i = 0; i < 11; ++i)
        l.uebung(i % 3);
    l.zeitUm();
    TAuswertung* a = l.f.Auswertung;
    QTableWidget* t = a->liste;
    a->show();
    QVERIFY(QTest::qWaitForWindowExposed(a));
    QList<int> nr = spalteAlsZahlen(t, 0);
    QCOMPARE(nr, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    klickeKopf(t, 0);
    QCOMPARE(spalteAlsZahlen(t, 0), (QList<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));

    klickeKopf(t, 5);
    QStringList urteile;
    for (int z = 0; z < t->rowCount(); ++z)
        urteile << zelle(t, z, 5);
    QCOMPARE(urteile.first(), QStringLiteral("falsch!"));
    QCOMPARE(urteile.last(), QString::fromUtf8("übersprungen"));
    QVERIFY(std::is_sorted(urteile.begin(), urteile.end(), [](const QString& x, const QString& y) {
        const QStringList folge{QStringLiteral("falsch!"), QStringLiteral("stimmt!"), QString::fromUtf8("übersprungen")};
        return folge.indexOf(x) < folge.indexOf(y);
    }));

    for (int z : {0, 6, 10}) {
        t->setCurrentCell(z, 1);
        const int n = zelle(t, z, 0).toInt();
        QCOMPARE(zelle(t, z, 2), QString::fromStdString(a->test().uebungen[std::size_t(n - 1)].frage));
        const Wiedergabe w = wiedergeben(a->test().uebungen[std::size_t(n - 1)]);
        QCOMPARE(rgb(a->im_bild->pixmap().toImage()), rgb(w.bild.bild()));
    }

    // two more tests of 1 and 2 exercises
    for (int n : {1, 2}) {
        l.f.N5Minuten1->trigger();
        for (int i = 0; i < n; ++i)
            l.uebung(0);
        l.zeitUm();
    }
    l.f.Verlauf1->trigger();
    TVerlauf* v = l.f.VerlaufFenster;
    QVERIFY(QTest::qWaitForWindowExposed(v));
    QCOMPARE(zelle(v->liste, 0, 2), QStringLiteral("2 von 2"));   // newest first
    klickeKopf(v->liste, 2);
    QCOMPARE(zelle(v->liste, 0, 2), QStringLiteral("1 von 1"));
    QCOMPARE(zelle(v->liste, 2, 2), QStringLiteral("4 von 11"));
    waehle(v->liste, 2);
    v->bt_oeffnen->click();
    QCOMPARE(a->liste->rowCount(), 11);
    waehle(v->liste, 0);
    v->bt_oeffnen->click();
    QCOMPARE(a->liste->rowCount(), 1);
}

// A selected row keeps its verdict's colour; a skipped exercise has a grey
// of its own, neither right nor wrong.
void TestVerlaufFenster::urteilBleibtSichtbar()
{
    Lauf l({8});
    l.uebung(0);
    l.uebung(1);
    l.uebung(2);
    l.uebung(0);
    l.zeitUm();
    TAuswertung* a = l.f.Auswertung;
    QVERIFY(QTest::qWaitForWindowExposed(a));
    QTableWidget* t = a->liste;
    const QRgb farben[] = {clLime, clRed, clSilver};
    for (int z = 0; z < 3; ++z) {
        t->setCurrentCell(z, 0);
        QVERIFY(t->selectionModel()->isRowSelected(z, {}));
        const QImage bild = rgb(t->viewport()->grab().toImage());
        const QRect zelleR = t->visualRect(t->model()->index(z, 5));
        const int anteil = 100 * pixel(bild, zelleR, farben[z]) / (zelleR.width() * zelleR.height());
        QVERIFY2(anteil >= 40, qPrintable(QString::number(anteil)));
        // the row still reads as selected: the highlight frames the cell
        const QRgb markiert = t->palette().color(QPalette::Highlight).rgb();
        QVERIFY(pixel(bild, zelleR, markiert) > 0);
    }
    QCOMPARE(zelle(t, 2, 5), QString::fromUtf8("übersprungen"));
    QCOMPARE(t->item(2, 5)->background().color().rgb(), clSilver);
}

// A small window scrolls picture and worked solution; neither is cut.
void TestVerlaufFenster::kleinesFensterRollt()
{
    Lauf l({10});
    l.uebung(1);
    l.zeitUm();
    TAuswertung* a = l.f.Auswertung;
    a->resize(520, 320);
    QVERIFY(QTest::qWaitForWindowExposed(a));
    QTRY_VERIFY(a->width() <= 600 && a->height() <= 360);
    for (const QLabel* b : {a->im_bild, a->im_blatt}) {
        const QSize ganz = b->pixmap().deviceIndependentSize().toSize();
        QVERIFY(!ganz.isEmpty());
        QVERIFY2(b->width() >= ganz.width() && b->height() >= ganz.height(), qPrintable(b->accessibleName()));
    }
    QScrollBar* senkrecht = a->bildrolle->verticalScrollBar();
    QVERIFY(senkrecht->maximum() > 0);
    senkrecht->setValue(senkrecht->maximum());
    const QRect sichtbar = a->bildrolle->viewport()->rect();
    const QPoint blattUnten = a->im_blatt->mapTo(a->bildrolle->viewport(), a->im_blatt->rect().bottomLeft());
    QVERIFY(sichtbar.contains(QPoint(sichtbar.left(), blattUnten.y())));
}

// The time runs out while the worked solution is open: the sheet makes way
// and the review comes up where the student can use it.
void TestVerlaufFenster::zeitUmBeiOffenemLoesungsweg()
{
    Lauf l({5});
    l.uebung(1);
    QVERIFY(l.f.bt_loesung->isVisible());
    bool nochModal = false;
    QTimer::singleShot(0, &l.f, [&] {
        QCOMPARE(QApplication::activeModalWidget(), l.programm.Fm_loesung);
        l.zeitUm();
    });
    // Should the sheet stay, it is closed after a while so the test ends.
    QTimer::singleShot(3000, &l.f, [&] {
        nochModal = l.programm.Fm_loesung->isVisible();
        l.programm.Fm_loesung->reject();
    });
    l.f.bt_loesung->click();
    QVERIFY(!nochModal);
    QVERIFY(!l.programm.Fm_loesung->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    TAuswertung* a = l.f.Auswertung;
    QVERIFY(a && a->isVisible());
    QCOMPARE(a->liste->rowCount(), 1);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(a));
}

QTEST_MAIN(TestVerlaufFenster)
#include "test_verlauf_fenster.moc"
