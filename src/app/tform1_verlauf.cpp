// The main window's side of the review and the history: it reports each
// exercise to the Aufzeichnung and opens the two windows.

#include "tform1.h"

#include "aufzeichnung.h"
#include "mitwachsen.h"
#include "tauswertung.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tksys.h"
#include "tverlauf.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <utility>

void TForm1::verlaufEinrichten()
{
    Auswertung1 = menuBar()->addAction(QStringLiteral("Aus&wertung"));
    connect(Auswertung1, &QAction::triggered, this, [this] { AuswertungClick(); });
    Verlauf1 = menuBar()->addAction(QStringLiteral("&Verlauf"));
    connect(Verlauf1, &QAction::triggered, this, [this] { VerlaufClick(); });
    aufzeichnung = std::make_unique<Aufzeichnung>();
    connect(aufzeichnung.get(), &Aufzeichnung::meldung, this, [this](const QString& t) { verlaufMelden(t); });
}

void TForm1::verlaufOeffnen(const QString& pfad)
{
    aufzeichnung->setzeHistorie(std::make_unique<Historie>(pfad));
}

namespace {

// Calls back once, after the first paint of the watched window.
class NachErstemBild : public QObject {
public:
    NachErstemBild(QWidget* fenster, std::function<void()> dann)
        : QObject(fenster), dann(std::move(dann))
    {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o == parent()) {
            o->removeEventFilter(this);
            // queued: the picture reaches the screen first
            QTimer::singleShot(0, this, [this] {
                dann();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> dann;
};

} // namespace

// SQLite and its Qt driver take longer to load than the window to appear,
// and nothing needs them before the first exercise is counted.
void TForm1::verlaufOeffnenNachZeigen(const QString& pfad)
{
    verlaufPfad = pfad;
    new NachErstemBild(this, [this] { verlaufBereitstellen(); });
}

void TForm1::verlaufBereitstellen()
{
    if (!verlaufPfad.isEmpty())
        verlaufOeffnen(std::exchange(verlaufPfad, QString()));
}

// Told without stopping anything: the test goes on while the note is up.
void TForm1::verlaufMelden(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Verlauf"), text,
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("verlaufMeldung"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

// What the running test reports goes to the Aufzeichnung together with what
// only the window knows: the picture and sheet it was drawn on and the answer.
class TForm1::Protokoll final : public Mitschrift {
public:
    explicit Protokoll(TForm1& f) : f(f) {}

    void neuerTest(int testdauer) override
    {
        if (!f.aufzeichnung)
            return;
        if (f.codetestLaeuft())
            f.aufzeichnung->neuerTest(testdauer, false, f.codetest->code, f.codetest->schueler, f.codetest->klasse);
        else
            f.aufzeichnung->neuerTest(testdauer, f.ablauf.ohneZeit());
    }
    void erzeugt(int typ, std::vector<int> zuege) override
    {
        if (!f.aufzeichnung)
            return;
        const TCanvas* blatt = f.Fm_loesung ? &f.Fm_loesung->Image1->Canvas : nullptr;
        f.aufzeichnung->erzeugt(typ, std::move(zuege), f, *f.ks, blatt ? blatt->Width() : 0,
                                blatt ? blatt->Height() : 0, f.codewahl ? f.codewahl->letzteSaat() : std::nullopt);
    }
    void gewertet(int nummer, Wertung w) override
    {
        if (!f.aufzeichnung)
            return;
        const std::string antwort = f.zeichnung.empty() ? f.ed_antwort->text().toStdString() : f.zeichnung;
        f.aufzeichnung->gewertet(nummer, w, antwort, *f.ks);
    }
    // A test with counted exercises shows its review when the time is up.
    void testEnde() override
    {
        if (!f.aufzeichnung)
            return;
        f.aufzeichnung->testEnde();
        if (f.aufzeichnung->aktueller()) {
            // A sheet still open would keep the review behind it and out of
            // reach; the review shows its exercise's worked solution too.
            if (f.Fm_loesung && f.Fm_loesung->isVisible())
                f.Fm_loesung->reject();
            f.AuswertungClick();
        }
    }

private:
    TForm1& f;
};

std::unique_ptr<Mitschrift> TForm1::protokollMachen()
{
    return std::make_unique<Protokoll>(*this);
}

namespace {

// The review window, made when first needed; it grows with the main window.
TAuswertung& auswertungsfenster(TForm1& f)
{
    if (!f.Auswertung) {
        f.Auswertung = new TAuswertung(&f);
        mitwachsenLassen(f, *f.Auswertung);
    }
    return *f.Auswertung;
}

} // namespace

void TForm1::AuswertungClick()
{
    auswertungsfenster(*this);
    if (const Testlauf* t = aufzeichnung->zuletzt())
        Auswertung->zeige(*t);
    else
        Auswertung->zeige(Testlauf{});
    Auswertung->show();
    Auswertung->raise();
    Auswertung->activateWindow();
}

void TForm1::VerlaufClick()
{
    verlaufBereitstellen();
    if (!VerlaufFenster) {
        VerlaufFenster = new TVerlauf(*aufzeichnung, this);
        connect(VerlaufFenster, &TVerlauf::oeffnen, this, [this](const Testlauf& t) {
            auswertungsfenster(*this);
            Auswertung->zeige(t);
            Auswertung->show();
            Auswertung->raise();
        });
    }
    VerlaufFenster->aktualisiere();
    VerlaufFenster->show();
    VerlaufFenster->raise();
}
