/*
 * Implements the main window of the exercise program: it places widgets at fixed positions, builds
 * the menus and a precise timer, and hands the running of each test to ablauf. It constructs
 * ablauf with itself, a generator, a clock and a record. Button clicks, Enter and timer ticks call
 * into ablauf; afterwards knoepfeZeigen, zeigeStand and the labels copy its state onto the screen.
 * Exercises are made by Erzeuger, which lends a random source to the window's q* functions for the
 * length of one exercise. The active types come from the code test while one runs, otherwise from
 * the type dialog. The first showing of the window starts the first test.
 */
#include "tform1.h"

#include "abgabemenue.h"
#include "aufgaben.h"
#include "aufgabentypen.h"
#include "aufzeichnung.h"
#include "mitwachsen.h"
#include "picking.h"
#include "schrift.h"
#include "tarbeitsblatt.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tksys.h"
#include "tlabel.h"
#include "tmemo.h"
#include "tokbottomdlg.h"
#include "tokbottomdlg1.h"
#include "uebenmenue.h"
#include "zufall.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <utility>

namespace {

QString qt(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Qt may wrap a line after "|", which splits a point such as P(89|87), or
// at the blanks of "y = 3/4x-5". A word joiner after "|" and no-break
// spaces in "y = " keep each point and each equation on one line.
// One scan, no regular expression: it runs on every new exercise.
QString ungetrennt(const QString& s)
{
    // word characters as the former "\b" of a QRegularExpression saw them: ASCII only
    const auto wortzeichen = [](QChar c) {
        // Only ASCII letters, digits and '_' count as word characters. So "(y = 3" is joined,
        // while "2y = 3" is left alone because '2' is a word character.
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    };
    QString r;
    // The extra 16 characters leave room for inserted joiners; a longer result simply grows the
    // string.
    r.reserve(s.size() + 16);
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        r += c;
        // U+2060, the word joiner, forbids a line break right after the '|'.
        if (c == QLatin1Char('|')) {
            r += QChar(0x2060);
        } else if ((c == QLatin1Char('x') || c == QLatin1Char('y')) && i + 3 < n
                   && s[i + 1] == QLatin1Char(' ') && s[i + 2] == QLatin1Char('=')
                   && s[i + 3] == QLatin1Char(' ') && (i == 0 || !wortzeichen(s[i - 1]))) {
            r += QChar(0x00A0);
            r += QLatin1Char('=');
            r += QChar(0x00A0);
            i += 3;
        }
    }
    return r;
}

} // namespace

// The generators draw on ks and the sheet, from the source the test hands them.
class TForm1::Erzeuger final : public Aufgabenerzeuger {
public:
    explicit Erzeuger(TForm1& f) : f(f) {}
    void erzeuge(int typ, Zufallsquelle& z) override;

private:
    TForm1& f;
};

class TForm1::Zeitgeber final : public Uhr {
public:
    explicit Zeitgeber(TForm1& f) : f(f) {}
    // Maps the test's clock onto Timer1: setting the interval, starting and stopping.
    void stelle(int intervall) override { f.Timer1->setInterval(intervall); }
    void starte() override { f.Timer1->start(); }
    void halte() override { f.Timer1->stop(); }

private:
    TForm1& f;
};

// ablauf receives references to *erzeuger and *uhr and to *protokoll. These members are built in
// declaration order, so they must be declared before ablauf for those references to point at
// finished objects.
TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent),
      erzeuger(std::make_unique<Erzeuger>(*this)),
      uhr(std::make_unique<Zeitgeber>(*this)),
      protokoll(protokollMachen()),
      ablauf(*this, gleichwahl, zeitbalken, *erzeuger, *uhr, *protokoll)
{
    setWindowTitle(QStringLiteral("Linearo"));
    setFont(fensterSchrift());
    move(6, 154);

    flaeche = new QWidget(this);
    setCentralWidget(flaeche);

    const QFont gross = fensterSchrift(16);

    Image1 = new TImage(401, 353, flaeche);
    Image1->move(8, 0);
    connect(Image1, &TImage::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
                Image1MouseDown(b, s, x, y);
            });

    Memo1 = new TMemo(flaeche);
    Memo1->setGeometry(432, 0, 177, 249);
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setFont(fensterSchrift(16, "Arial"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    im_zeit = new TImage(180, 30, flaeche);
    im_zeit->move(432, 264);

    bt_loesung = new QPushButton(QString::fromUtf8("&Lösung"), flaeche);
    bt_loesung->setGeometry(432, 304, 81, 49);
    bt_loesung->setFont(gross);
    bt_loesung->hide();

    // Builds a fixed 97×25 label in the large font, centred and lime, as used for the count of
    // right answers and its caption.
    auto festesLabel = [&](int x, int y, const char* text) {
        auto* l = new TLabel(QString::fromUtf8(text), flaeche);
        l->setGeometry(x, y, 97, 25);
        l->setFont(gross);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setzeFarbe(clLime);
        return l;
    };
    lb_richtig = festesLabel(520, 304, "");
    Label1 = festesLabel(520, 328, "richtig");

    ed_antwort = new QLineEdit(flaeche);
    ed_antwort->setGeometry(8, 376, 137, 28);
    ed_antwort->setFont(gross);
    ed_antwort->setMaxLength(200);   // far beyond any answer; the history stores what is typed

    Bt_ok = new QPushButton(QStringLiteral("OK"), flaeche);
    Bt_ok->setGeometry(160, 376, 57, 33);
    Bt_ok->setFont(gross);

    bt_next = new QPushButton(QStringLiteral("Start"), flaeche);
    bt_next->setGeometry(232, 376, 89, 33);
    bt_next->setFont(gross);

    lb_bewertung = new TLabel(flaeche);
    lb_bewertung->move(344, 384);
    lb_bewertung->setFont(gross);
    lb_bewertung->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lb_bewertung->hide();

    lb_correct = new TLabel(flaeche);
    lb_correct->move(448, 384);
    lb_correct->setFont(gross);
    lb_correct->hide();

    // Two lines of the window's font fit between the verdict and the bottom.
    lb_fehler = new TLabel(flaeche);
    // The width runs from x 344 to 8 pixels before the right edge of the area, which is
    // flaecheBreite wide.
    lb_fehler->setGeometry(344, 408, flaecheBreite - 344 - 8, 30);
    lb_fehler->setWordWrap(true);
    lb_fehler->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lb_fehler->hide();

    // With autoDefault off, a button does not become the default just by taking the focus. Only
    // setzeStandard picks the button that Enter clicks.
    for (QPushButton* b : {Bt_ok, bt_next, bt_loesung})
        b->setAutoDefault(false);
    connect(Bt_ok, &QPushButton::clicked, this, [this] { Bt_okClick(); });
    connect(bt_next, &QPushButton::clicked, this, [this] { bt_nextClick(); });
    connect(bt_loesung, &QPushButton::clicked, this, [this] { bt_loesungClick(); });
    connect(&ablauf, &Ablauf::zeitUm, this, [this] { zeitUmZeigen(); });

    // Tab goes from the memo to the answer field, OK, "Start"/"weiter" and the solution button, in
    // that order.
    setTabOrder(Memo1, ed_antwort);
    setTabOrder(ed_antwort, Bt_ok);
    setTabOrder(Bt_ok, bt_next);
    setTabOrder(bt_next, bt_loesung);

    // Before a test has begun, Enter clicks "Start".
    setzeStandard(bt_next);

    Timer1 = new QTimer(this);
    // A coarse timer comes a few milliseconds late on every tick, which over
    // 180 ticks stretches the test by more than half a second.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Each duration action carries its minutes in data(), which Neu1Click reads back.
    bungszeit1 = menuBar()->addMenu(QStringLiteral("&Neuer Test"));
    N5Minuten1 = bungszeit1->addAction(QStringLiteral("5 Minuten"));
    N10Minuten1 = bungszeit1->addAction(QStringLiteral("10 Minuten"));
    N15Minuten1 = bungszeit1->addAction(QStringLiteral("15 Minuten"));
    N5Minuten1->setData(5);
    N10Minuten1->setData(10);
    N15Minuten1->setData(15);
    for (QAction* a : {N5Minuten1, N10Minuten1, N15Minuten1})
        connect(a, &QAction::triggered, this, [this, a] { Neu1Click(a); });
    codemenueEinrichten();
    Schwierigkeitswahl1 = menuBar()->addAction(QStringLiteral("&Aufgabentypen"));
    connect(Schwierigkeitswahl1, &QAction::triggered, this, [this] { Schwierigkeitswahl1Click(); });
    hilfe = menuBar()->addAction(QStringLiteral("&Eingabehinweise"));
    connect(hilfe, &QAction::triggered, this, [this] { hilfeClick(); });
    verlaufEinrichten();
    Ueben1 = uebenEinrichten(*this);
    arbeitsblattmenueEinrichten(this, [this] { return OKBottomDlg; });
    abgabemenueEinrichten(*this);
    Mitwachsen1 = ansichtmenueEinrichten(*this);

    // The old outer size of 652 x 422 left the bottom row cut off below the
    // menu bar: restored, the window shows every component, and never less.
    flaeche->setMinimumSize(flaecheBreite, flaecheHoehe);
    // The window's minimum size is taken from its size hint after the central area's minimum has
    // been set, and the window opens at exactly that size.
    setMinimumSize(minimumSizeHint());
    resize(minimumSize());

    // FormCreate runs after the widgets exist, because the coordinate system draws on Image1's
    // canvas.
    FormCreate();
    zugangEinrichten();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    // The window's own random source is installed first. The default length is 300 seconds, which
    // is 5 minutes.
    eigenerZufall = std::make_unique<Uhrzufall>();
    setzeZufall(*eigenerZufall);
    ablauf.testdauer = 300;
    ks = std::make_unique<Tksys>(Image1->Canvas);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first showing starts a test; coming back from a dialog does not.
    if (!aktiviert) {
        aktiviert = true;
        FormActivate();
    }
}

void TForm1::FormActivate()
{
    // Starts the first test; the window is then maximised and the coordinate system drawn.
    neuerTest();
    setWindowState(windowState() | Qt::WindowMaximized);
    Image1->Canvas.Font.Name = "arial";
    ks->show();
    fragentypen();
}

void TForm1::setzeStandard(QPushButton* knopf)
{
    // Choosing the current button again does nothing. Otherwise the old button loses its default
    // flag, so at most one button is drawn as the default.
    if (knopf == standard)
        return;
    if (standard)
        standard->setDefault(false);
    standard = knopf;
    if (standard)
        standard->setDefault(true);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter behave the same. The key is accepted even when the chosen button is
    // disabled, so it never reaches QMainWindow.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (standard && standard->isEnabled())
            standard->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TForm1::neuerTest()
{
    ablauf.neuerTest();
    // im_zeit->Tag mirrors ablauf.takte. The 180×30 rectangle clears the time bar.
    im_zeit->Tag = ablauf.takte;
    im_zeit->Canvas.Rectangle(0, 0, 180, 30);
    knoepfeZeigen();
    bt_next->setFocus();
    zeigeStand();
    lb_bewertung->hide();
    Memo1->clear();
    ed_antwort->setText(QString());
    lb_correct->hide();
    lb_fehler->hide();
    fragentypen();
    zugangAktualisieren();
}

void TForm1::Neu1Click(QAction* Sender)
{
    // Without an action there is nothing to do. Otherwise the length in minutes becomes seconds,
    // so 10 gives 600. The code test is dropped, and a fresh test starts with the types from the
    // dialog.
    if (!Sender)
        return;
    ablauf.testdauer = Sender->data().toInt() * 60;
    ablauf.grundform();
    ohneCode();
    neuerTest();
}

// Enabled buttons, the button Enter clicks and the caption of "Start"/"weiter",
// as the running test stands.
void TForm1::knoepfeZeigen()
{
    bt_next->setEnabled(ablauf.weiterAn());
    Bt_ok->setEnabled(ablauf.okAn());
    setzeStandard(ablauf.okStandard() ? Bt_ok : bt_next);
    bt_next->setText(QString::fromLatin1(ablauf.weiterText()));
}

void TForm1::zeigeStand()
{
    lb_richtig->Tag = ablauf.richtig;
    lb_richtig->setText(qt(ablauf.stand));
}

void TForm1::Timer1Timer()
{
    // no clock runs before "Start"
    if (!ablauf.gestartet)
        return;
    // Each tick draws a vertical line at column takte before ablauf.takt moves the count on, so
    // the bar fills from left to right.
    TCanvas& c = im_zeit->Canvas;
    const int t = ablauf.takte;
    c.MoveTo(t, 0);
    c.LineTo(t, 30);
    ablauf.takt();
    im_zeit->Tag = ablauf.takte;
    zugangAktualisieren();
}

// Before the record hears of the end, which may open the review.
void TForm1::zeitUmZeigen()
{
    // Runs on ablauf's zeitUm signal and turns every control to the state after the end of the
    // test.
    im_zeit->Tag = ablauf.takte;
    knoepfeZeigen();
    Memo1->clear();
    Memo1->appendPlainText(QString::fromUtf8("Die Zeit ist abgelaufen."));
    lb_bewertung->hide();
    lb_correct->hide();
    lb_fehler->hide();
    ed_antwort->setText(QString());
    // the answer field and the picture take nothing more
    if (ed_antwort->hasFocus() || Image1->hasFocus())
        Memo1->setFocus();
}

void TForm1::bt_nextClick()
{
    // Does nothing when ablauf does not allow going on; the same check decides whether the button
    // is enabled.
    if (!ablauf.weiterAn())
        return;
    if (Fm_loesung)
        Fm_loesung->loesche();
    // The history is prepared only once, before the first exercise of a test.
    if (!ablauf.gestartet)
        verlaufBereitstellen();
    ablauf.weiter();
    zeigeStand();
    Memo1->clear();
    // The question text goes through ungetrennt, so points and equations are not split across
    // lines in the memo.
    Memo1->appendPlainText(ungetrennt(qt(frage)));
    // setText, unlike clear, drops the field's undo history; kept, it held
    // every keystroke of the whole session.
    ed_antwort->setText(QString());
    ed_antwort->setFocus();
    knoepfeZeigen();
    lb_bewertung->hide();
    lb_correct->hide();
    lb_fehler->hide();
    bt_loesung->hide();
    // rasterCursor is reset so a new exercise does not start from the previous exercise's cursor
    // position.
    rasterCursor = {};
    zugangAktualisieren();
}

bool TForm1::blattLeer() const
{
    // A missing solution form counts as an empty sheet.
    return !Fm_loesung || Fm_loesung->leer();
}

void TForm1::Bt_okClick()
{
    if (!ablauf.okAn())
        return;
    // The answer kind is read before bewerte and passed along with its verdict.
    const Antwortart art = ablauf.antwortart();
    urteilAnwenden(ablauf.bewerte(ed_antwort->text().toStdString(), blattLeer()), art);
    // a drawing still open goes on in the picture
    if (zeichnungOffen())
        Image1->setFocus();
    zugangAktualisieren();
}

void TForm1::urteilAnwenden(const Urteil& u, Antwortart art)
{
    // The verdict label is shown in every case. When ablauf.urteilAnwenden returns false, only the
    // focus may move back to the answer field; the count and the buttons stay as they were.
    lb_bewertung->setText(qt(u.bewertung));
    lb_bewertung->setzeFarbe(u.farbe);
    lb_bewertung->adjustSize();
    lb_bewertung->show();

    if (!ablauf.urteilAnwenden(u, art)) {
        if (u.antwortFokus)
            ed_antwort->setFocus();
        return;
    }
    // For a wrong answer, the correct value is shown, the error text only when there is one, and
    // the solution button when it is offered. For a drawing, the correct line is also drawn from
    // ergebnis.
    if (u.ausgang == Ausgang::Falsch) {
        lb_correct->setText(qt(u.korrekt));
        lb_correct->adjustSize();
        lb_correct->show();
        lb_fehler->setText(qt(u.fehler));
        lb_fehler->setVisible(!u.fehler.empty());
        if (u.loesungAnbieten)
            bt_loesung->show();
        if (art == Antwortart::Zeichnung)
            richtigeGeradeZeichnen(*ks, ergebnis);
    }
    zeigeStand();
    knoepfeZeigen();
}

void TForm1::bt_loesungClick()
{
    if (Fm_loesung)
        Fm_loesung->exec();
    // Focus returns to "weiter" after the solution closes, so Enter can move on.
    if (bt_next->isEnabled())
        bt_next->setFocus();
}

void TForm1::hilfeClick()
{
    if (OKBottomDlg1)
        OKBottomDlg1->exec();
}

void TForm1::Schwierigkeitswahl1Click()
{
    // During a code test the types are fixed, so the dialog is not opened and the lock is shown
    // instead.
    if (codetestLaeuft()) {
        codeSperreZeigen();
        return;
    }
    if (OKBottomDlg)
        OKBottomDlg->exec();
    // The choice is read again after the dialog closes, so it applies from the next exercise.
    fragentypen();
}

bool TForm1::zeichnungOffen() const
{
    // After the time is up or a new test, the old picture takes no more points.
    return ablauf.zeichnungOffen();
}

void TForm1::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    // rasterKlick receives whether a drawing is still open, so clicks on an old picture change
    // nothing.
    rasterKlick(*ks, zeichnungOffen(), zeichnung, X, Y);
    zugangAktualisieren();
}

void TForm1::fragentypen()
{
    if (codetestLaeuft()) {
        // The code test's types take the place of the dialog's.
        ablauf.fragentypen(codetest->einstellung.typen);
        return;
    }
    if (!OKBottomDlg)
        return;
    std::array<bool, 11> an{};
    // an is indexed by type number; slot 0 stays false.
    for (int typ = 1; typ <= 10; ++typ)
        an[std::size_t(typ)] = OKBottomDlg->typBox(typ)->isChecked();
    ablauf.fragentypen(an);
}

int TForm1::zufallAuswahl(std::initializer_list<int> werte)
{
    // A result outside 0 to n−1 falls back to the first value. For {1, 2, 5, 10, 20, 50}, j = 3
    // gives 10.
    const int j = zufall->Random(int(werte.size()));
    if (j < 0 || j >= int(werte.size()))
        return *werte.begin();
    return *(werte.begin() + j);
}

namespace {

// The types' generators as the window runs them (its own, which tests replace).
class Fensteraufgaben : public Aufgabentypen {
public:
    explicit Fensteraufgaben(TForm1& f) : f(f) {}

protected:
    int teilung() override { return f.zufallAuswahl({1, 2, 5, 10, 20, 50}); }
    void termablesen(int x, int y) override { f.qtermablesen(x, y); }
    void zeichnen(int x, int y) override { f.qzeichnen(x, y); }
    void zweipunkte() override { f.q2punkte(); }
    void parallele() override { f.qparallele(); }
    void senkrechte() override { f.qsenkrechte(); }
    void werte(bool ohneGraph) override { f.qwerte(ohneGraph); }
    void anwendung() override { f.qanwendung(); }

private:
    TForm1& f;
};

} // namespace

void TForm1::Erzeuger::erzeuge(int typ, Zufallsquelle& z)
{
    // Installs the test's random source for one exercise and then restores the previous one, so
    // the window's own draws are unaffected afterwards.
    Zufallsquelle* vorher = std::exchange(f.zufall, &z);
    Fensteraufgaben(f).erzeuge(typ);
    f.zufall = vorher;
}

void TForm1::erzeugeFrage()
{
    ablauf.erzeugeFrage();
}

void TForm1::qtermablesen(int xteilung, int yteilung)
{
    ::qtermablesen(*this, *zufall, *ks, xteilung, yteilung);
}

void TForm1::qzeichnen(int xteilung, int yteilung)
{
    ::qzeichnen(*this, *zufall, *ks, xteilung, yteilung);
}

void TForm1::q2punkte()
{
    // These types also write a worked solution onto Fm_loesung's sheet; without the form, nothing
    // is generated for them.
    if (Fm_loesung)
        ::q2punkte(*this, *zufall, *ks, Fm_loesung->blatt);
}

void TForm1::qparallele()
{
    if (Fm_loesung)
        ::qparallele(*this, *zufall, *ks, Fm_loesung->blatt);
}

void TForm1::qsenkrechte()
{
    if (Fm_loesung)
        ::qsenkrechte(*this, *zufall, *ks, Fm_loesung->blatt);
}

void TForm1::qwerte(bool ohneGraph)
{
    if (Fm_loesung)
        ::qwerte(*this, *zufall, *ks, Fm_loesung->blatt, ohneGraph);
}

void TForm1::qanwendung()
{
    if (Fm_loesung)
        ::qanwendung(*this, *zufall, *ks, Fm_loesung->blatt);
}
