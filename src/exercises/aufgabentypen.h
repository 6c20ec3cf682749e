#pragma once

#include "blattausgabe.h"

#include <optional>

// Which generator each exercise type 1 to 10 calls, and the divisions it
// draws first. The main window and the replay of a recorded exercise both go
// through here, so a replay draws in exactly the order the exercise did.

struct Aufgabe;
class Loesungsblatt;
class Tksys;
class Zufallsquelle;

class Aufgabentypen {
public:
    virtual ~Aufgabentypen() = default;

    // Calls the generator of the type, drawing the divisions first where the
    // type has them; false for a type that does not exist.
    bool erzeuge(int typ);

protected:
    // One of the divisions 1, 2, 5, 10, 20, 50, drawn at random.
    virtual int teilung() = 0;
    virtual void termablesen(int xteilung, int yteilung) = 0;
    virtual void zeichnen(int xteilung, int yteilung) = 0;
    virtual void zweipunkte() = 0;
    virtual void parallele() = 0;
    virtual void senkrechte() = 0;
    virtual void werte(bool ohneGraph) = 0;
    virtual void anwendung() = 0;
};

// Picks one of the divisions 1, 2, 5, 10, 20, 50, as the dispatch does.
int teilungWaehlen(Zufallsquelle& zufall);

// The types' generators on a picture and sheet the caller keeps (a replay,
// a table of exercises made without a window).
class Blattaufgaben : public Aufgabentypen {
public:
    Blattaufgaben(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Loesungsblatt& blatt)
        : a(a), zufall(zufall), ks(ks), adapter(std::in_place, blatt), blatt(*adapter)
    {
    }
    Blattaufgaben(const Blattaufgaben&) = delete;
    Blattaufgaben& operator=(const Blattaufgaben&) = delete;
    // The worked solution goes through any Blattausgabe (a recorder).
    Blattaufgaben(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Blattausgabe& blatt)
        : a(a), zufall(zufall), ks(ks), blatt(blatt)
    {
    }

protected:
    int teilung() override;
    void termablesen(int x, int y) override;
    void zeichnen(int x, int y) override;
    void zweipunkte() override;
    void parallele() override;
    void senkrechte() override;
    void werte(bool ohneGraph) override;
    void anwendung() override;

private:
    Aufgabe& a;
    Zufallsquelle& zufall;
    Tksys& ks;
    std::optional<Blattausgabeadapter> adapter;
    Blattausgabe& blatt;
};
