#include "aufzeichnung.h"

#include "aufgabe.h"
#include "tksys.h"
#include "warteschlange.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <optional>

// The writing side: owns the history's writing connection and the exercises
// not yet in it, in the order they were counted. Everything here runs on the
// writing thread; what the window must know goes back queued.
class Schreiber : public QObject {
public:
    struct Auftrag {
        int lauf = 0;              // the test's number in Aufzeichnung::tests; below 0 from a spool
        Testlauf kopf;             // without exercises
        std::optional<Uebung> u;   // else the test's duration only
        bool nachtrag = false;     // from a spool: may be in the history already
        int erledigt = -1;         // else: the spool file of this index is all in
    };

    Schreiber(std::unique_ptr<Historie> h, Aufzeichnung* a) : hist(std::move(h)), aufz(a) {}

    void start()
    {
        nochmal = new QTimer(this);
        nochmal->setSingleShot(true);
        nochmal->setInterval(30'000);
        connect(nochmal, &QTimer::timeout, this, [this] { abarbeiten(); });
        hist->oeffne();
        nachtragen();
        abarbeiten();
    }
    void stopp()
    {
        abarbeiten();
        delete nochmal;
        nochmal = nullptr;
        hist.reset();
    }
    void neu(Auftrag a)
    {
        auftraege.push_back(std::move(a));
        abarbeiten();
    }

    // What an earlier run left in the spool goes first, in its order.
    void nachtragen()
    {
        Warteschlange w(hist->pfad());
        w.melde = hist->melde;
        posten = w.lesen();
        std::deque<Auftrag> vorn;
        int lauf = 0;
        for (std::size_t p = 0; p < posten.size(); ++p) {
            for (const Testlauf& t : posten[p].tests) {
                Auftrag kopf;
                kopf.lauf = --lauf;
                kopf.kopf = t;
                kopf.kopf.uebungen.clear();
                kopf.nachtrag = true;
                for (const Uebung& u : t.uebungen) {
                    Auftrag a = kopf;
                    a.u = u;
                    vorn.push_back(std::move(a));
                }
                vorn.push_back(std::move(kopf));
            }
            Auftrag fertig;
            fertig.erledigt = int(p);
            vorn.push_back(std::move(fertig));
        }
        auftraege.insert(auftraege.begin(), std::make_move_iterator(vorn.begin()),
                         std::make_move_iterator(vorn.end()));
    }

    // Writes in order until something fails; true when nothing is left.
    bool abarbeiten()
    {
        if (!hist)
            return auftraege.empty();
        while (!auftraege.empty()) {
            if (aufgegeben)
                return false;
            // A newer file is only read: this run stays in memory.
            if (hist->nurLesen()) {
                auftraege.clear();
                QMetaObject::invokeMethod(aufz, [z = aufz] { z->verworfen = true; }, Qt::QueuedConnection);
                break;
            }
            Auftrag& a = auftraege.front();
            if (a.erledigt >= 0) {
                Warteschlange(hist->pfad()).erledigt(posten[std::size_t(a.erledigt)]);
                auftraege.pop_front();
                continue;
            }
            a.kopf.id = ids.count(a.lauf) ? ids[a.lauf] : 0;
            bool gut;
            if (a.u) {
                gut = hist->schreibe(a.kopf, *a.u, a.nachtrag);
                if (gut) {
                    ids[a.lauf] = a.kopf.id;
                    if (a.lauf > 0)
                        QMetaObject::invokeMethod(aufz, [z = aufz, l = a.lauf, n = a.u->nummer, id = a.kopf.id] {
                            z->gespeichert(l, n, id);
                        }, Qt::QueuedConnection);
                }
            } else {
                // A test none of whose exercises is written has its duration with the first.
                gut = a.kopf.id == 0 || hist->dauerSchreiben(a.kopf);
            }
            if (!gut) {
                if (nochmal)
                    nochmal->start();
                QMetaObject::invokeMethod(aufz, [z = aufz] { z->nichtGespeichert(); }, Qt::QueuedConnection);
                return false;
            }
            auftraege.pop_front();
        }
        return true;
    }

    std::unique_ptr<Historie> hist;
    // Set from the window's thread once what waits is in the spool.
    std::atomic<bool> aufgegeben{false};

private:
    Aufzeichnung* aufz;
    std::deque<Auftrag> auftraege;
    std::vector<Warteschlange::Posten> posten;
    std::map<int, qint64> ids;   // lauf → the test's row
    QTimer* nochmal = nullptr;   // retries what the history could not take
};

Aufzeichnung::Aufzeichnung(QObject* parent) : QObject(parent)
{
}

Aufzeichnung::~Aufzeichnung()
{
    // Nobody is told anything any more: the window may be half gone.
    disconnect(this, &Aufzeichnung::meldung, nullptr, nullptr);
    testEnde();
    if (schreiber) {
        QMetaObject::invokeMethod(schreiber, [s = schreiber] { s->stopp(); }, Qt::BlockingQueuedConnection);
        faden.quit();
        faden.wait();
        // What the thread wrote on the way is known here before the spool.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        // Ended without the window's closing (the session ends): what still
        // waits is not dropped either.
        const Ablage a = ablage();
        delete schreiber;
        schreiber = nullptr;
        if (a)
            a(nullptr, nullptr);
    }
}

void Aufzeichnung::setzeHistorie(std::unique_ptr<Historie> h)
{
    if (!h || schreiber)
        return;
    // The windows read on their own thread: a lock held elsewhere costs them
    // a few milliseconds and a retry from the event loop, never a freeze.
    leser = std::make_unique<Historie>(h->pfad(), 5);
    leser->nurLeser = true;
    h->melde = [this](const QString& t) {
        QMetaObject::invokeMethod(this, [this, t] { sage(t); }, Qt::QueuedConnection);
    };
    schreiber = new Schreiber(std::move(h), this);
    schreiber->moveToThread(&faden);
    faden.setObjectName(QStringLiteral("Verlauf schreiben"));
    faden.start();
    QMetaObject::invokeMethod(schreiber, [s = schreiber] { s->start(); }, Qt::QueuedConnection);
    // What was counted before the history came goes in now.
    for (const auto& [l, t] : tests)
        for (const Uebung& u : t->uebungen)
            if (!u.gespeichert)
                schicke(l, *t, &u);
}

QString Aufzeichnung::ort() const
{
    return leser ? leser->pfad() : QString();
}

void Aufzeichnung::schicke(int lauf, const Testlauf& t, const Uebung* u)
{
    if (!schreiber)
        return;
    Schreiber::Auftrag a;
    a.lauf = lauf;
    a.kopf.beginn = t.beginn;
    a.kopf.dauer = t.dauer;
    a.kopf.testdauer = t.testdauer;
    a.kopf.ueben = t.ueben;
    a.kopf.code = t.code;
    a.kopf.schueler = t.schueler;
    a.kopf.klasse = t.klasse;
    if (u)
        a.u = *u;
    QMetaObject::invokeMethod(schreiber, [s = schreiber, a = std::move(a)]() mutable { s->neu(std::move(a)); },
                              Qt::QueuedConnection);
}

void Aufzeichnung::gespeichert(int lauf, int nummer, qint64 id)
{
    const auto it = tests.find(lauf);
    if (it == tests.end())
        return;
    Testlauf& t = *it->second;
    t.id = id;
    for (Uebung& u : t.uebungen)
        if (u.nummer == nummer)
            u.gespeichert = true;
    aufraeumen();
}

// A test the history holds completely is read from there when asked for;
// only the last stays here for the review, so a long session does not pile
// up its exercises.
void Aufzeichnung::aufraeumen()
{
    for (auto it = tests.begin(); it != tests.end();) {
        const Testlauf& t = *it->second;
        const bool ganz = std::all_of(t.uebungen.begin(), t.uebungen.end(),
                                      [](const Uebung& u) { return u.gespeichert; });
        if (ganz && it->second != laufend && std::next(it) != tests.end())
            it = tests.erase(it);
        else
            ++it;
    }
}

void Aufzeichnung::nichtGespeichert()
{
    if (nichtGespeichertGesagt)
        return;
    nichtGespeichertGesagt = true;
    sage(QString::fromUtf8(
        "Der Verlauf kann im Moment nicht gespeichert werden (die Datei ist gesperrt, "
        "schreibgeschützt oder der Datenträger ist voll). Du kannst weiterüben: Linearo "
        "behält deine Tests und speichert sie, sobald es wieder geht."));
}

void Aufzeichnung::sage(const QString& text)
{
    if (gesagt.contains(text))
        return;
    gesagt.insert(text);
    emit meldung(text);
}

void Aufzeichnung::neuerTest(int testdauer, bool uebung, std::string code, std::string schueler,
                             std::string klasse)
{
    testEnde();
    laenge = testdauer;
    kopf.ueben = uebung;
    kopf.code = std::move(code);
    kopf.schueler = std::move(schueler);
    kopf.klasse = std::move(klasse);
    laufend.reset();
    beendet = false;
}

void Aufzeichnung::erzeugt(int typ, std::vector<int> zuege, const Aufgabe& a, const Tksys& ks,
                           int blattbreite, int blatthoehe, std::optional<std::uint64_t> saat)
{
    if (beendet)
        return;
    if (!laufend) {
        laufend = std::make_shared<Testlauf>();
        laufend->beginn = QDateTime::currentDateTimeUtc();
        laufend->testdauer = laenge;
        laufend->ueben = kopf.ueben;
        laufend->code = kopf.code;
        laufend->schueler = kopf.schueler;
        laufend->klasse = kopf.klasse;
        seitBeginn.start();
    }
    offene = Uebung{};
    offene.typ = typ;
    offene.zuege = std::move(zuege);
    offene.frage = a.frage;
    offene.ergebnis = a.ergebnis;
    offene.xteilung = ks.xteilung;
    offene.yteilung = ks.yteilung;
    offene.bildbreite = ks.img->Width();
    offene.bildhoehe = ks.img->Height();
    offene.blattbreite = blattbreite;
    offene.blatthoehe = blatthoehe;
    offene.saat = saat;
    offen = true;
    seitErzeugung.start();
}

void Aufzeichnung::gewertet(int nummer, Wertung w, const std::string& antwort, const Tksys& ks)
{
    if (!offen || !laufend)
        return;
    offen = false;
    Uebung u = std::move(offene);
    u.nummer = nummer;
    u.wertung = w;
    u.antwort = antwort;
    u.sekunden = seitErzeugung.elapsed() / 1000.0;
    const bool zeichnen = u.typ == 3 || u.typ == 4;
    if (zeichnen && ks.punktzahl >= 1)
        u.punkte = {ks.p1.x, ks.p1.y};
    if (zeichnen && ks.punktzahl >= 2)
        u.punkte.insert(u.punkte.end(), {ks.p2.x, ks.p2.y});
    if (laufend->uebungen.empty()) {
        lauf = ++laeufe;
        tests[lauf] = laufend;
        aufraeumen();
    }
    laufend->uebungen.push_back(std::move(u));
    laufend->dauer = seitBeginn.elapsed() / 1000.0;
    schicke(lauf, *laufend, &laufend->uebungen.back());
}

void Aufzeichnung::testEnde()
{
    offen = false;
    if (beendet)
        return;
    beendet = true;
    if (laufend && !laufend->uebungen.empty()) {
        laufend->dauer = seitBeginn.elapsed() / 1000.0;
        schicke(lauf, *laufend, nullptr);
    }
}

bool Aufzeichnung::nachholen()
{
    if (!schreiber)
        return true;
    bool alles = false;
    QMetaObject::invokeMethod(schreiber, [s = schreiber, &alles] { alles = s->abarbeiten(); },
                              Qt::BlockingQueuedConnection);
    // What the thread sent back on the way is known here before returning.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return alles;
}

std::vector<Testlauf> Aufzeichnung::ungespeichert() const
{
    std::vector<Testlauf> offen;
    for (const auto& [l, t] : tests) {
        Testlauf z = *t;
        z.uebungen.clear();
        for (const Uebung& u : t->uebungen)
            if (!u.gespeichert)
                z.uebungen.push_back(u);
        if (!z.uebungen.empty())
            offen.push_back(std::move(z));
    }
    return offen;
}

int Aufzeichnung::wartend() const
{
    if (!schreiber || verworfen || abgelegt)
        return 0;
    int n = 0;
    for (const Testlauf& t : ungespeichert())
        n += int(t.uebungen.size());
    return n;
}

void Aufzeichnung::anstossen()
{
    if (schreiber)
        QMetaObject::invokeMethod(schreiber, [s = schreiber] { s->abarbeiten(); }, Qt::QueuedConnection);
}

Aufzeichnung::Ablage Aufzeichnung::ablage() const
{
    if (!schreiber || verworfen || abgelegt)
        return {};
    std::vector<Testlauf> offen = ungespeichert();
    if (offen.empty())
        return {};
    // Copies only: it may run on another thread.
    return [pfad = ort(), offen = std::move(offen)](QString* fehler, QStringList* notizen) {
        Warteschlange w(pfad);
        w.melde = [notizen](const QString& t) {
            if (notizen)
                notizen->append(t);
        };
        return w.ablegen(offen, fehler);
    };
}

void Aufzeichnung::abgelegtSetzen()
{
    abgelegt = true;
    if (schreiber)
        schreiber->aufgegeben = true;
}

bool Aufzeichnung::ablegen(QString* fehler)
{
    const Ablage a = ablage();
    if (!a)
        return true;
    QStringList notizen;
    const bool gut = a(fehler, &notizen);
    for (const QString& n : notizen)
        sage(n);
    if (gut)
        abgelegtSetzen();
    return gut;
}

bool Aufzeichnung::lesenGesperrt() const
{
    return gesperrtGelesen;
}

const Testlauf* Aufzeichnung::aktueller() const
{
    return laufend && !laufend->uebungen.empty() ? laufend.get() : nullptr;
}

const Testlauf* Aufzeichnung::zuletzt() const
{
    return tests.empty() ? nullptr : tests.rbegin()->second.get();
}

std::vector<Testlauf> Aufzeichnung::alleTests()
{
    std::vector<Testlauf> alle;
    if (leser)
        alle = leser->uebersicht();
    gesperrtGelesen = leser && leser->besetzt();
    for (const auto& [l, t] : tests) {
        // This run's own record is complete, also where the history lacks a
        // part (or has not heard of it yet): it stands for the history's.
        Testlauf z;
        z.id = t->id;
        z.beginn = t->beginn;
        z.dauer = t->dauer;
        z.testdauer = t->testdauer;
        z.ueben = t->ueben;
        z.code = t->code;
        z.schueler = t->schueler;
        z.klasse = t->klasse;
        z.uebersicht = true;
        z.gezaehlt = t->anzahl();
        z.richtigGezaehlt = t->richtig();
        z.jeTyp = t->typstaende();
        auto gleich = std::find_if(alle.begin(), alle.end(), [&](const Testlauf& a) {
            return (t->id != 0 && a.id == t->id) || a.beginn == t->beginn;
        });
        if (gleich != alle.end())
            *gleich = std::move(z);
        else
            alle.push_back(std::move(z));
    }
    std::stable_sort(alle.begin(), alle.end(),
                     [](const Testlauf& a, const Testlauf& b) { return a.beginn < b.beginn; });
    return alle;
}

Testlauf Aufzeichnung::vollstaendig(const Testlauf& t)
{
    gesperrtGelesen = false;
    for (const auto& [l, eigen] : tests)
        if ((t.id != 0 && eigen->id == t.id) || eigen->beginn == t.beginn)
            return *eigen;
    Testlauf z = t;
    // Listed before the writer gave it its id, and since left to the history.
    if (z.id == 0 && leser) {
        for (const Testlauf& h : leser->uebersicht())
            if (h.beginn == z.beginn)
                z.id = h.id;
        gesperrtGelesen = leser->besetzt();
        if (gesperrtGelesen)
            return z;
    }
    if (leser && !leser->uebungenLaden(z)) {
        z.uebungen.clear();
        gesperrtGelesen = leser->besetzt();
    }
    z.uebersicht = false;
    return z;
}
