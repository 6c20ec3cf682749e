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
#include "warteschlange.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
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

// Closing gives the writing thread a second to finish; what then still waits
// goes to the spool file, written on a thread of its own so that the window
// keeps answering. Past 1.5 s the student is told that the history is being
// saved; if not even the spool can be written, how many exercises are not
// saved and why, with the choice to wait (and try again) or close anyway.
class TForm1::Schliessen : public QObject {
public:
    static constexpr int frist = 1000;     // ms for the history itself
    static constexpr int hinweisAb = 1500; // ms until the note shows

    explicit Schliessen(TForm1& f) : QObject(&f), f(f)
    {
        uhr = new QTimer(this);
        uhr->setInterval(20);
        connect(uhr, &QTimer::timeout, this, [this] { pruefen(); });
    }
    ~Schliessen() override
    {
        if (faden) {
            faden->wait();
            delete faden;
        }
    }

    void beginnen()
    {
        f.aufzeichnung->anstossen();
        seit.start();
        uhr->start();
        pruefen();
    }

private:
    void pruefen()
    {
        if (!faden && f.aufzeichnung->wartend() == 0)
            return fertig();
        if (seit.elapsed() >= hinweisAb)
            hinweisZeigen();
        if (!faden && seit.elapsed() >= frist)
            ablegen();
    }

    void ablegen()
    {
        const Aufzeichnung::Ablage a = f.aufzeichnung->ablage();
        if (!a)
            return fertig();
        gut = false;
        fehler.clear();
        faden = QThread::create([this, a] { gut = a(&fehler, &notizen); });
        connect(faden, &QThread::finished, this, [this] { abgelegt(); }, Qt::QueuedConnection);
        faden->start();
    }

    void abgelegt()
    {
        faden->wait();
        delete faden;
        faden = nullptr;
        if (gut) {
            f.aufzeichnung->abgelegtSetzen();
            return fertig();
        }
        // The writing thread went on meanwhile and may have got everything in.
        if (f.aufzeichnung->wartend() == 0)
            return fertig();
        uhr->stop();
        hinweisWeg();
        fragen();
    }

    void hinweisZeigen()
    {
        if (hinweis)
            return;
        hinweis = new QProgressDialog(QString::fromUtf8("Der Verlauf wird gespeichert …"), QString(), 0, 0, &f);
        hinweis->setObjectName(QStringLiteral("verlaufWirdGespeichert"));
        hinweis->setWindowTitle(QStringLiteral("Verlauf"));
        hinweis->setCancelButton(nullptr);
        hinweis->setMinimumDuration(0);
        hinweis->setWindowModality(Qt::WindowModal);
        hinweis->show();
    }
    void hinweisWeg()
    {
        delete hinweis;
        hinweis = nullptr;
    }

    void fragen()
    {
        const int n = f.aufzeichnung->wartend();
        const QString wieviele = n == 1 ? QString::fromUtf8("1 Übung ist nicht gespeichert.")
                                        : QString::fromUtf8("%1 Übungen sind nicht gespeichert.").arg(n);
        const QString text = wieviele
            + QString::fromUtf8(" Der Verlauf lässt sich gerade nicht schreiben (die Datei ist gesperrt, "
                                "schreibgeschützt oder der Datenträger ist voll), und auch die Ersatzdatei "
                                "„%1“ nicht: %2.\n\nWenn du wartest, versucht Linearo es noch einmal. Wenn du "
                                "trotzdem schließt, gehen diese Übungen verloren.")
                  .arg(QDir::toNativeSeparators(Warteschlange(f.aufzeichnung->ort()).nebenpfad()),
                       fehler.isEmpty() ? QString::fromUtf8("unbekannter Fehler") : fehler);
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Verlauf"), text, QMessageBox::NoButton, &f);
        box->setObjectName(QStringLiteral("verlaufNichtGespeichert"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        QPushButton* warten = box->addButton(QStringLiteral("Warten"), QMessageBox::AcceptRole);
        QPushButton* trotzdem = box->addButton(QString::fromUtf8("Trotzdem schließen"), QMessageBox::DestructiveRole);
        box->setDefaultButton(warten);
        box->setEscapeButton(warten);
        connect(box, &QMessageBox::buttonClicked, this, [this, trotzdem](QAbstractButton* b) {
            if (b == trotzdem)
                fertig();
            else
                beginnen();
        });
        box->open();
    }

    void fertig()
    {
        uhr->stop();
        hinweisWeg();
        f.verlaufGesichert = true;
        f.schliessen = nullptr;
        deleteLater();
        // not from within closeEvent, where a second close does nothing
        QTimer::singleShot(0, &f, [w = &f] { w->close(); });
    }

    TForm1& f;
    QTimer* uhr;
    QElapsedTimer seit;
    QThread* faden = nullptr;
    QProgressDialog* hinweis = nullptr;
    // written by faden, read once it has finished
    bool gut = false;
    QString fehler;
    QStringList notizen;
};

void TForm1::closeEvent(QCloseEvent* event)
{
    if (verlaufGesichert || !aufzeichnung) {
        QMainWindow::closeEvent(event);
        return;
    }
    if (schliessen) {
        event->ignore();
        return;
    }
    // The running test ends here; its exercises go where the history is
    // (opened now if that had not happened yet).
    aufzeichnung->testEnde();
    if (aufzeichnung->zuletzt())
        verlaufBereitstellen();
    if (aufzeichnung->wartend() == 0) {
        verlaufGesichert = true;
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    schliessen = new Schliessen(*this);
    schliessen->beginnen();
}
