#include "aufzeichnung.h"

#include "aufgabe.h"
#include "tksys.h"

#include <algorithm>

Aufzeichnung::Aufzeichnung(QObject* parent) : QObject(parent)
{
    nochmal.setSingleShot(true);
    nochmal.setInterval(30'000);
    connect(&nochmal, &QTimer::timeout, this, [this] { nachholen(); });
}

Aufzeichnung::~Aufzeichnung()
{
    testEnde();
    nachholen();
}

void Aufzeichnung::setzeHistorie(std::unique_ptr<Historie> h)
{
    hist = std::move(h);
    if (!hist)
        return;
    hist->melde = [this](const QString& t) { sage(t); };
    hist->oeffne();
    nachholen();
}

void Aufzeichnung::sage(const QString& text)
{
    if (gesagt.contains(text))
        return;
    gesagt.insert(text);
    emit meldung(text);
}

void Aufzeichnung::neuerTest(int testdauer)
{
    testEnde();
    laenge = testdauer;
    laufend.reset();
    beendet = false;
}

void Aufzeichnung::erzeugt(int typ, std::vector<int> zuege, const Aufgabe& a, const Tksys& ks,
                           int blattbreite, int blatthoehe)
{
    if (beendet)
        return;
    if (!laufend) {
        laufend = std::make_shared<Testlauf>();
        laufend->beginn = QDateTime::currentDateTimeUtc();
        laufend->testdauer = laenge;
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
    if (laufend->uebungen.empty())
        tests.push_back(laufend);
    laufend->uebungen.push_back(std::move(u));
    laufend->dauer = seitBeginn.elapsed() / 1000.0;
    nachholen();
}

void Aufzeichnung::testEnde()
{
    offen = false;
    if (beendet)
        return;
    beendet = true;
    if (laufend && !laufend->uebungen.empty()) {
        laufend->dauer = seitBeginn.elapsed() / 1000.0;
        if (hist && laufend->id != 0 && !hist->nurLesen())
            hist->dauerSchreiben(*laufend);
    }
    nachholen();
}

bool Aufzeichnung::nachholen()
{
    if (!hist)
        return true;
    bool alles = true;
    for (auto& t : tests) {
        for (std::size_t i = 0; i < t->uebungen.size() && alles; ++i) {
            Uebung& u = t->uebungen[i];
            if (u.gespeichert)
                continue;
            if (hist->schreibe(*t, i))
                u.gespeichert = true;
            else
                alles = false;
        }
    }
    if (!alles && !hist->nurLesen())
        nochmal.start();
    if (!alles && !hist->nurLesen() && !nichtGespeichertGesagt) {
        nichtGespeichertGesagt = true;
        sage(QString::fromUtf8(
            "Der Verlauf kann im Moment nicht gespeichert werden (die Datei ist gesperrt, "
            "schreibgeschützt oder der Datenträger ist voll). Du kannst weiterüben: Linearo "
            "behält deine Tests und speichert sie, sobald es wieder geht."));
    }
    return alles;
}

const Testlauf* Aufzeichnung::aktueller() const
{
    return laufend && !laufend->uebungen.empty() ? laufend.get() : nullptr;
}

const Testlauf* Aufzeichnung::zuletzt() const
{
    return tests.empty() ? nullptr : tests.back().get();
}

std::vector<Testlauf> Aufzeichnung::alleTests()
{
    nachholen();
    std::vector<Testlauf> alle;
    if (hist)
        alle = hist->alle();
    for (const auto& t : tests) {
        // This run's own copy is complete, also where the history lacks a part.
        auto gleich = std::find_if(alle.begin(), alle.end(),
                                   [&](const Testlauf& a) { return t->id != 0 && a.id == t->id; });
        if (gleich != alle.end())
            *gleich = *t;
        else
            alle.push_back(*t);
    }
    std::stable_sort(alle.begin(), alle.end(),
                     [](const Testlauf& a, const Testlauf& b) { return a.beginn < b.beginn; });
    return alle;
}
