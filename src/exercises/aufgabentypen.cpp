#include "aufgabentypen.h"

bool Aufgabentypen::erzeuge(int typ)
{
    switch (typ) {
    case 1:
        termablesen(1, 1);
        return true;
    case 2: {
        const int yteilung = teilung();
        const int xteilung = teilung();
        termablesen(xteilung, yteilung);
        return true;
    }
    case 3:
        zeichnen(1, 1);
        return true;
    case 4: {
        const int yteilung = teilung();
        const int xteilung = teilung();
        zeichnen(xteilung, yteilung);
        return true;
    }
    case 5:
        zweipunkte();
        return true;
    case 6:
        parallele();
        return true;
    case 7:
        senkrechte();
        return true;
    case 8:
        werte(false);
        return true;
    case 9:
        werte(true);
        return true;
    case 10:
        anwendung();
        return true;
    default:
        return false;
    }
}
