#include "tform1.h"

#include "aufgaben.h"
#include "aufgabentypen.h"
#include "aufzeichnung.h"
#include "picking.h"
#include "schrift.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tksys.h"
#include "tlabel.h"
#include "tmemo.h"
#include "tokbottomdlg.h"
#include "tokbottomdlg1.h"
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

#include <limits>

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
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    };
    QString r;
    r.reserve(s.size() + 16);
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        r += c;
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

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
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

    for (QPushButton* b : {Bt_ok, bt_next, bt_loesung})
        b->setAutoDefault(false);
    connect(Bt_ok, &QPushButton::clicked, this, [this] { Bt_okClick(); });
    connect(bt_next, &QPushButton::clicked, this, [this] { bt_nextClick(); });
    connect(bt_loesung, &QPushButton::clicked, this, [this] { bt_loesungClick(); });

    setTabOrder(Memo1, ed_antwort);
    setTabOrder(ed_antwort, Bt_ok);
    setTabOrder(Bt_ok, bt_next);
    setTabOrder(bt_next, bt_loesung);

    setzeStandard(bt_next);

    Timer1 = new QTimer(this);
    // A coarse timer comes a few milliseconds late on every tick, which over
    // 180 ticks stretches the test by more than half a second.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    bungszeit1 = menuBar()->addMenu(QStringLiteral("&Neuer Test"));
    N5Minuten1 = bungszeit1->addAction(QStringLiteral("5 Minuten"));
    N10Minuten1 = bungszeit1->addAction(QStringLiteral("10 Minuten"));
    N15Minuten1 = bungszeit1->addAction(QStringLiteral("15 Minuten"));
    N5Minuten1->setData(5);
    N10Minuten1->setData(10);
    N15Minuten1->setData(15);
    for (QAction* a : {N5Minuten1, N10Minuten1, N15Minuten1})
        connect(a, &QAction::triggered, this, [this, a] { Neu1Click(a); });
    Schwierigkeitswahl1 = menuBar()->addAction(QStringLiteral("&Aufgabentypen"));
    connect(Schwierigkeitswahl1, &QAction::triggered, this, [this] { Schwierigkeitswahl1Click(); });
    hilfe = menuBar()->addAction(QStringLiteral("&Eingabehinweise"));
    connect(hilfe, &QAction::triggered, this, [this] { hilfeClick(); });
    verlaufEinrichten();

    // The old outer size of 652 x 422 left the bottom row cut off below the
    // menu bar: restored, the window shows every component, and never less.
    flaeche->setMinimumSize(flaecheBreite, flaecheHoehe);
    setMinimumSize(minimumSizeHint());
    resize(minimumSize());

    FormCreate();
    zugangEinrichten();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    eigenerZufall = std::make_unique<Uhrzufall>();
    zufall = eigenerZufall.get();
    testdauer = 300;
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
    neuerTest();
    setWindowState(windowState() | Qt::WindowMaximized);
    Image1->Canvas.Font.Name = "arial";
    ks->show();
    fragentypen();
}

void TForm1::setzeStandard(QPushButton* knopf)
{
    if (standard)
        standard->setDefault(false);
    standard = knopf;
    if (standard)
        standard->setDefault(true);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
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
    beantwortet = true;
    bt_next->setEnabled(true);
    Bt_ok->setEnabled(false);
    Timer1->setInterval(testdauer * 1000 / im_zeit->width());
    Timer1->stop();
    im_zeit->Tag = 0;
    im_zeit->Canvas.Rectangle(0, 0, 180, 30);
    setzeStandard(bt_next);
    fragenzahl = 1;
    bt_next->setText(QStringLiteral("Start"));
    bt_next->setFocus();
    lb_richtig->Tag = 0;
    lb_richtig->setText(QStringLiteral("0 von 0"));
    lb_bewertung->hide();
    Memo1->clear();
    ed_antwort->setText(QString());
    lb_correct->hide();
    fragentypen();
    zugangAktualisieren();
    aufzeichnung->neuerTest(testdauer);
}

void TForm1::Neu1Click(QAction* Sender)
{
    if (!Sender)
        return;
    testdauer = Sender->data().toInt() * 60;
    neuerTest();
}

void TForm1::Timer1Timer()
{
    TCanvas& c = im_zeit->Canvas;
    const int t = im_zeit->Tag;
    c.MoveTo(t, 0);
    c.LineTo(t, 30);
    im_zeit->Tag = t + 1;
    if (im_zeit->Tag == im_zeit->width()) {
        bt_next->setEnabled(false);
        Bt_ok->setEnabled(false);
        Memo1->clear();
        Memo1->appendPlainText(QString::fromUtf8("Die Zeit ist abgelaufen."));
        lb_bewertung->hide();
        lb_correct->hide();
        ed_antwort->setText(QString());
        // the answer field and the picture take nothing more
        if (ed_antwort->hasFocus() || Image1->hasFocus())
            Memo1->setFocus();
        zeitUmAufzeichnen();
    }
    zugangAktualisieren();
}

void TForm1::zeigeStand()
{
    lb_richtig->setText(QString::number(lb_richtig->Tag) + QStringLiteral(" von ") +
                        QString::number(fragenzahl));
}

void TForm1::bt_nextClick()
{
    if (Fm_loesung)
        Fm_loesung->loesche();
    zeichenfrage = false;
    zahlfrage = false;
    genauerWert = std::numeric_limits<double>::quiet_NaN();
    if (!Timer1->isActive()) {
        verlaufBereitstellen();
        Timer1->start();
        bt_next->setText(QStringLiteral("weiter"));
    }
    if (!beantwortet)
        wertungAufzeichnen(Wertung::Uebersprungen);
    frageErzeugenAufgezeichnet();
    if (!beantwortet) {
        zeigeStand();
        ++fragenzahl;
    }
    beantwortet = false;
    Memo1->clear();
    Memo1->appendPlainText(ungetrennt(qt(frage)));
    // setText, unlike clear, drops the field's undo history; kept, it held
    // every keystroke of the whole session.
    ed_antwort->setText(QString());
    ed_antwort->setFocus();
    Bt_ok->setEnabled(true);
    setzeStandard(Bt_ok);
    lb_bewertung->hide();
    lb_correct->hide();
    bt_loesung->hide();
    rasterCursor = {};
    zugangAktualisieren();
}

bool TForm1::blattLeer() const
{
    return !Fm_loesung || Fm_loesung->leer();
}

void TForm1::Bt_okClick()
{
    if (zeichenfrage)
        urteilAnwenden(zeichenbewertung(zeichnung, ergebnis), Antwortart::Zeichnung);
    else if (zahlfrage)
        urteilAnwenden(zahlbewertung(ed_antwort->text().toStdString(), ergebnis, blattLeer(),
                                     genauerWert),
                       Antwortart::Zahl);
    else
        urteilAnwenden(textbewertung(ed_antwort->text().toStdString(), ergebnis, blattLeer()),
                       Antwortart::Text);
    // a drawing still open goes on in the picture
    if (zeichnungOffen())
        Image1->setFocus();
    zugangAktualisieren();
}

void TForm1::urteilAnwenden(const Urteil& u, Antwortart art)
{
    lb_bewertung->setText(qt(u.bewertung));
    lb_bewertung->setzeFarbe(u.farbe);
    lb_bewertung->adjustSize();
    lb_bewertung->show();

    if (u.ausgang == Ausgang::Hinweis) {
        if (u.antwortFokus)
            ed_antwort->setFocus();
        return;
    }
    wertungAufzeichnen(u.ausgang == Ausgang::Richtig ? Wertung::Richtig : Wertung::Falsch);

    if (u.ausgang == Ausgang::Richtig) {
        ++lb_richtig->Tag;
    } else {
        lb_correct->setText(qt(u.korrekt));
        lb_correct->adjustSize();
        lb_correct->show();
        if (u.loesungAnbieten)
            bt_loesung->show();
        if (art == Antwortart::Zeichnung)
            richtigeGeradeZeichnen(*ks, ergebnis);
    }

    switch (art) {
    case Antwortart::Text:
        break;
    case Antwortart::Zahl:
        zahlfrage = false;
        break;
    case Antwortart::Zeichnung:
        zeichenfrage = false;
        zeichnung.clear();
        break;
    }
    zeigeStand();
    beantwortet = true;
    Bt_ok->setEnabled(false);
    setzeStandard(bt_next);
    ++fragenzahl;
}

void TForm1::bt_loesungClick()
{
    if (Fm_loesung)
        Fm_loesung->exec();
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
    if (OKBottomDlg)
        OKBottomDlg->exec();
    fragentypen();
}

bool TForm1::zeichnungOffen() const
{
    // After the time is up or a new test, the old picture takes no more points.
    return zeichenfrage && !beantwortet && Bt_ok->isEnabled();
}

void TForm1::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    rasterKlick(*ks, zeichnungOffen(), zeichnung, X, Y);
    zugangAktualisieren();
}

void TForm1::fragentypen()
{
    if (!OKBottomDlg)
        return;
    typanzahl = 0;
    for (int typ = 1; typ <= 10; ++typ) {
        if (OKBottomDlg->typBox(typ)->isChecked()) {
            ++typanzahl;
            typen[typanzahl] = typ;
        }
    }
}

int TForm1::zufallAuswahl(std::initializer_list<int> werte)
{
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

void TForm1::erzeugeFrage()
{
    const int i = zufall->Random(typanzahl);
    if (i < 0 || i + 1 >= int(typen.size()))
        return;
    Fensteraufgaben(*this).erzeuge(typen[i + 1]);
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
