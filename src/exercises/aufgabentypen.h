#pragma once

// Which generator each exercise type 1 to 10 calls, and the divisions it
// draws first. The main window and the replay of a recorded exercise both go
// through here, so a replay draws in exactly the order the exercise did.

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
