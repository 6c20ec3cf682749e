#pragma once

// The course of one test without a window: its state, the score, the clock
// ticks, the choice of each exercise and its source of chance, and what it
// reports for the record. The main window shows this state and forwards the
// student's actions here.
//
// What differs between kinds of test is handed in as small parts: how the
// next exercise is chosen (Aufgabenwahl), whether and how the time runs out
// (Zeitregel) and what becomes of the record (Mitschrift, whose testEnde is
// the end of a test). The generators and the clock stay outside as well, so
// the whole course runs in a test with a scripted source and scripted ticks.

#include "aufgabe.h"
#include "bewertung.h"
#include "uebung.h"

#include <QObject>

#include <array>
#include <string>
#include <vector>

// The enabled exercise types: slots 1 .. 12 (slot 0 unused), the first
// typanzahl of them in use.
using Typliste = std::array<int, 13>;

// How the next exercise is chosen.
class Aufgabenwahl {
public:
    virtual ~Aufgabenwahl() = default;
    // The source exercise `nummer` of the test (counted from 1) draws from,
    // the draw of its type included.
    virtual Zufallsquelle& zufall(int nummer) = 0;
    // The type among the enabled ones, or 0 for none. It takes exactly one
    // draw from z: a replay skips the first draw of an exercise.
    virtual int typ(const Typliste& typen, int typanzahl, Zufallsquelle& z) = 0;
    // An exercise of that type was counted (or skipped).
    virtual void gewertet(int typ, Wertung w)
    {
        (void)typ;
        (void)w;
    }
};

// Every enabled type with the same chance, one source for the whole test.
class Gleichwahl final : public Aufgabenwahl {
public:
    explicit Gleichwahl(Zufallsquelle* quelle = nullptr) : quelle(quelle) {}
    void setzeQuelle(Zufallsquelle& q) { quelle = &q; }
    Zufallsquelle& zufall(int nummer) override;
    int typ(const Typliste& typen, int typanzahl, Zufallsquelle& z) override;

private:
    Zufallsquelle* quelle;
};

// Whether and how the time runs out.
class Zeitregel {
public:
    virtual ~Zeitregel() = default;
    // Milliseconds from one tick to the next in a test of that many seconds.
    virtual int intervall(int testdauer) const = 0;
    // The tick that ends the test; 0 when the time never runs out.
    virtual int takte() const = 0;
};

// The time bar: one column a tick, the test over when the bar is full.
class Zeitbalken final : public Zeitregel {
public:
    static constexpr int breite = 180;
    int intervall(int testdauer) const override { return testdauer * 1000 / breite; }
    int takte() const override { return breite; }
};

// Makes the exercise of a type from a source of chance: the generators, on
// whatever picture and sheet the caller keeps.
class Aufgabenerzeuger {
public:
    virtual ~Aufgabenerzeuger() = default;
    virtual void erzeuge(int typ, Zufallsquelle& z) = 0;
};

// The clock whose ticks come back as Ablauf::takt.
class Uhr {
public:
    virtual ~Uhr() = default;
    virtual void stelle(int intervall) = 0;
    virtual void starte() = 0;
    virtual void halte() = 0;
};

// What the test tells its record.
class Mitschrift {
public:
    virtual ~Mitschrift() = default;
    virtual void neuerTest(int testdauer) = 0;
    // Generated from these draws, the type's first.
    virtual void erzeugt(int typ, std::vector<int> zuege) = 0;
    // The open exercise counted as number `nummer`.
    virtual void gewertet(int nummer, Wertung w) = 0;
    // The time ran out; the open exercise is not counted.
    virtual void testEnde() = 0;
};

enum class Zustand { Bereit, Offen, Beantwortet, ZeitUm };
enum class Antwortart { Text, Zahl, Zeichnung };

class Ablauf : public QObject {
    Q_OBJECT
public:
    Ablauf(Aufgabe& aufgabe, Aufgabenwahl& wahl, const Zeitregel& zeit, Aufgabenerzeuger& erzeuger,
           Uhr& uhr, Mitschrift& mitschrift);

    // The running test.
    Zustand zustand = Zustand::Bereit;
    int fragenzahl = 0;        // the n of "r von n" the open exercise will count as
    int testdauer = 300;       // seconds
    bool beantwortet = false;  // no shown exercise waits to be counted
    Typliste typen{};
    int typanzahl = 0;
    int richtig = 0;           // the r of "r von n"
    int takte = 0;             // clock ticks so far
    bool gestartet = false;    // "Start" was pressed in this test
    std::string stand;         // the score as shown, built before fragenzahl moves on

    // "Neuer Test": back to Ready, for a test of testdauer seconds.
    void neuerTest();
    // "Start"/"weiter": skips an open exercise and generates the next.
    void weiter();
    // "OK": grades the answer with the evaluator of the answer mode and
    // applies the verdict.
    Urteil ok(const std::string& antwort, bool blattLeer);
    Urteil bewerte(const std::string& antwort, bool blattLeer) const;
    Antwortart antwortart() const;
    // Counts the open exercise with the verdict; false when it stays open.
    bool urteilAnwenden(const Urteil& u, Antwortart art);
    // One tick of the clock; true when it ended the time.
    bool takt();

    // Rebuilds typen and typanzahl from an[1] .. an[10]; slots behind the new
    // count keep what they held.
    void fragentypen(const std::array<bool, 11>& an);
    // Generates one exercise of a chosen type, unrecorded.
    void erzeugeFrage();

    bool weiterAn() const { return zustand != Zustand::ZeitUm; }
    bool okAn() const { return zustand == Zustand::Offen; }
    // Enter clicks "OK" while an exercise waits for its answer, else "weiter".
    bool okStandard() const { return !beantwortet; }
    const char* weiterText() const { return gestartet ? "weiter" : "Start"; }
    // A drawing exercise waits for its points.
    bool zeichnungOffen() const { return aufgabe.zeichenfrage && zustand == Zustand::Offen; }

    // Another kind of test from the next neuerTest on: its choice and time rule.
    void umstellen(Aufgabenwahl& w, const Zeitregel& z)
    {
        wahl = &w;
        zeit = &z;
    }
    // Another choice, timed as usual.
    void umstellen(Aufgabenwahl& w) { umstellen(w, grundzeit); }
    // Back to the parts it was made with.
    void grundform() { umstellen(grundwahl, grundzeit); }
    // The time never runs out: a practice, not a test.
    bool ohneZeit() const { return zeit->takte() <= 0; }

signals:
    // The time just ran out; comes before the record hears of it, so the
    // window shows the end first.
    void zeitUm();

private:
    int erzeugeFrage(Zufallsquelle& z);
    void zeigeStand();

    Aufgabe& aufgabe;
    Aufgabenwahl& grundwahl;
    const Zeitregel& grundzeit;
    Aufgabenwahl* wahl;
    const Zeitregel* zeit;
    Aufgabenerzeuger& erzeuger;
    Uhr& uhr;
    Mitschrift& mitschrift;
    int erzeugte = 0;          // exercises generated in this test
    int offenerTyp = 0;        // type of the exercise last generated
};
