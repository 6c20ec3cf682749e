/*
 * Runs the course of one test. neuerTest resets to Bereit and sets the clock. weiter counts an
 * unanswered exercise as skipped and generates the next one. ok grades through bewerte, and
 * urteilAnwenden counts the verdict. takt counts ticks until the time rule's last. Each exercise
 * draws from the source that wahl->zufall returns for its running number, and the draws go to the
 * record. antwortart reads the answer mode from flags of the shared Aufgabe, which weiter clears
 * before generating.
 */
#include "ablauf.h"

#include "fehlerbild.h"

#include <limits>
#include <utility>

Zufallsquelle& Gleichwahl::zufall(int)
{
    return *quelle;
}

int Gleichwahl::typ(const Typliste& typen, int typanzahl, Zufallsquelle& z)
{
    // Slot 0 of typen is unused, so draw i picks slot i + 1. Example: typen[1..3] = 2, 5, 7 and a
    // draw of 1 give type 5. An index outside the array gives 0.
    const int i = z.Random(typanzahl);
    if (i < 0 || i + 1 >= int(typen.size()))
        return 0;
    return typen[std::size_t(i) + 1];
}

Ablauf::Ablauf(Aufgabe& aufgabe, Aufgabenwahl& wahl, const Zeitregel& zeit, Aufgabenerzeuger& erzeuger,
               Uhr& uhr, Mitschrift& mitschrift)
    : aufgabe(aufgabe), grundwahl(wahl), grundzeit(zeit), wahl(&wahl), zeit(&zeit), erzeuger(erzeuger), uhr(uhr),
      mitschrift(mitschrift)
{
}

void Ablauf::neuerTest()
{
    // beantwortet starts true so the first "Start" counts nothing as skipped. The clock interval
    // comes from the current time rule: the time bar with 300 s gives 300 * 1000 / 180 = 1666 ms.
    beantwortet = true;
    zustand = Zustand::Bereit;
    uhr.stelle(zeit->intervall(testdauer));
    uhr.halte();
    gestartet = false;
    takte = 0;
    fragenzahl = 1;
    richtig = 0;
    stand = "0 von 0";
    erzeugte = 0;
    mitschrift.neuerTest(testdauer);
}

void Ablauf::zeigeStand()
{
    stand = std::to_string(richtig) + " von " + std::to_string(fragenzahl);
}

void Ablauf::weiter()
{
    // "weiter" is disabled then; a call from elsewhere must not reopen the test.
    if (!weiterAn())
        return;
    // Clearing the flags first leaves the answer mode to what the next generation sets.
    aufgabe.zeichenfrage = false;
    aufgabe.zahlfrage = false;
    aufgabe.genauerWert = std::numeric_limits<double>::quiet_NaN();
    if (!gestartet) {
        gestartet = true;
        if (zeit->takte() > 0)
            uhr.starte();
    }
    // The skip is recorded with the previous exercise's type before offenerTyp is overwritten
    // below.
    if (!beantwortet) {
        mitschrift.gewertet(fragenzahl, Wertung::Uebersprungen);
        wahl->gewertet(offenerTyp, Wertung::Uebersprungen);
    }

    Aufnahmezufall aufnahme(wahl->zufall(++erzeugte));
    const int typ = erzeugeFrage(aufnahme);
    offenerTyp = typ;
    mitschrift.erzeugt(typ, std::move(aufnahme.zuege));

    // The skipped exercise still counts in the score: with 2 right, the stand reads "2 von 3"
    // before fragenzahl moves to 4.
    if (!beantwortet) {
        zeigeStand();
        ++fragenzahl;
    }
    beantwortet = false;
    zustand = Zustand::Offen;
}

void Ablauf::erzeugeFrage()
{
    // This advances erzeugte like weiter but records nothing and leaves offenerTyp unchanged.
    erzeugeFrage(wahl->zufall(++erzeugte));
}

int Ablauf::erzeugeFrage(Zufallsquelle& z)
{
    const int typ = wahl->typ(typen, typanzahl, z);
    erzeuger.erzeuge(typ, z);
    return typ;
}

Antwortart Ablauf::antwortart() const
{
    if (aufgabe.zeichenfrage)
        return Antwortart::Zeichnung;
    if (aufgabe.zahlfrage)
        return Antwortart::Zahl;
    return Antwortart::Text;
}

Urteil Ablauf::bewerte(const std::string& antwort, bool blattLeer) const
{
    Urteil u;
    switch (antwortart()) {
    case Antwortart::Zeichnung:
        u = zeichenbewertung(aufgabe.zeichnung, aufgabe.ergebnis);
        break;
    case Antwortart::Zahl:
        u = zahlbewertung(antwort, aufgabe.ergebnis, blattLeer, aufgabe.genauerWert);
        break;
    case Antwortart::Text:
        u = textbewertung(antwort, aufgabe.ergebnis, blattLeer);
        break;
    }
    if (u.ausgang == Ausgang::Falsch)
        u.fehler = fehlerbild(aufgabe, aufgabe.zeichenfrage ? aufgabe.zeichnung : antwort);
    return u;
}

Urteil Ablauf::ok(const std::string& antwort, bool blattLeer)
{
    const Antwortart art = antwortart();
    const Urteil u = bewerte(antwort, blattLeer);
    urteilAnwenden(u, art);
    return u;
}

bool Ablauf::urteilAnwenden(const Urteil& u, Antwortart art)
{
    // A hint leaves the exercise open. Outside Offen, such as after the time ran out, nothing is
    // counted.
    if (u.ausgang == Ausgang::Hinweis || zustand != Zustand::Offen)
        return false;
    const Wertung w = u.ausgang == Ausgang::Richtig ? Wertung::Richtig : Wertung::Falsch;
    mitschrift.gewertet(fragenzahl, w);
    wahl->gewertet(offenerTyp, w);
    if (u.ausgang == Ausgang::Richtig)
        ++richtig;
    // Clearing the flag makes antwortart fall back to Text until the next exercise is generated.
    switch (art) {
    case Antwortart::Text:
        break;
    case Antwortart::Zahl:
        aufgabe.zahlfrage = false;
        break;
    case Antwortart::Zeichnung:
        aufgabe.zeichenfrage = false;
        aufgabe.zeichnung.clear();
        break;
    }
    zeigeStand();
    beantwortet = true;
    zustand = Zustand::Beantwortet;
    ++fragenzahl;
    return true;
}

bool Ablauf::takt()
{
    // The clock runs from "Start" on; a stray tick before it counts nothing.
    if (!gestartet)
        return false;
    ++takte;
    // Later ticks run past the end and never meet it again.
    if (zeit->takte() <= 0 || takte != zeit->takte())
        return false;
    // The state changes before the signal, so a slot already sees weiterAn() and okAn() as false.
    zustand = Zustand::ZeitUm;
    emit zeitUm();
    mitschrift.testEnde();
    return true;
}

void Ablauf::fragentypen(const std::array<bool, 11>& an)
{
    typanzahl = 0;
    // Enabled types are packed into slots 1 .. typanzahl in rising order. Example: an[2] and an[5]
    // give typen[1] = 2, typen[2] = 5 and typanzahl 2.
    for (int typ = 1; typ <= 10; ++typ) {
        if (an[std::size_t(typ)]) {
            ++typanzahl;
            typen[std::size_t(typanzahl)] = typ;
        }
    }
}
