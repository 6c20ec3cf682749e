/*
 * Maps exercise types 1 to 10 onto the virtual generator calls. Blattaufgaben forwards each call
 * to its q generator with the exercise, random source, picture and sheet it keeps.
 */
#include "aufgabentypen.h"

#include "aufgaben.h"
#include "anwendung.h"
#include "zufall.h"

#include <algorithm>

bool Aufgabentypen::erzeuge(int typ)
{
    switch (typ) {
    case 1:
        termablesen(1, 1);
        return true;
    case 2: {
        // The y division is drawn before the x division. Separate named constants fix that order,
        // which two draws as arguments of one call would leave unspecified.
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

int teilungWaehlen(Zufallsquelle& zufall)
{
    static constexpr int teilungen[] = {1, 2, 5, 10, 20, 50};
    const int j = zufall.Random(6);
    // The clamp keeps the index inside the six-entry table whatever Random returns.
    return teilungen[std::clamp(j, 0, 5)];
}

int Blattaufgaben::teilung() { return teilungWaehlen(zufall); }
void Blattaufgaben::termablesen(int x, int y) { qtermablesen(a, zufall, ks, x, y); }
void Blattaufgaben::zeichnen(int x, int y) { qzeichnen(a, zufall, ks, x, y); }
void Blattaufgaben::zweipunkte() { q2punkte(a, zufall, ks, blatt); }
void Blattaufgaben::parallele() { qparallele(a, zufall, ks, blatt); }
void Blattaufgaben::senkrechte() { qsenkrechte(a, zufall, ks, blatt); }
void Blattaufgaben::werte(bool ohneGraph) { qwerte(a, zufall, ks, blatt, ohneGraph); }
void Blattaufgaben::anwendung() { qanwendung(a, zufall, ks, blatt); }
