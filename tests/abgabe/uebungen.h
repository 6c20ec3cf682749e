#pragma once

// Exercises for hand-in tests as the main window records them: real
// generators drawing from pcg32, so that a replay can be checked.

#include "aufgabe.h"
#include "aufgabentypen.h"
#include "loesungsblatt.h"
#include "tksys.h"
#include "uebung.h"
#include "zufall.h"

// A real exercise of the type, drawn by pcg32, as the main window records it.
inline Uebung erzeugt(int typ, int nummer, std::uint64_t saat)
{
    Uebung u;
    u.nummer = nummer;
    u.typ = typ;
    u.saat = saat;
    u.bildbreite = 401;
    u.bildhoehe = 353;
    u.blattbreite = 480;
    u.blatthoehe = 400;
    TCanvas bild(u.bildbreite, u.bildhoehe), blatt(u.blattbreite, u.blatthoehe);
    bild.Font.Name = "arial";
    blatt.Font.Name = "arial";
    Tksys ks(bild);
    Loesungsblatt lb(blatt);
    lb.loesche();
    Pcgzufall pcg(saat);
    Aufnahmezufall zufall(pcg);
    Aufgabe a;
    Blattaufgaben(a, zufall, ks, lb).erzeuge(typ);
    u.zuege = {typ - 1};
    u.zuege.insert(u.zuege.end(), zufall.zuege.begin(), zufall.zuege.end());
    u.frage = a.frage;
    u.ergebnis = a.ergebnis;
    u.xteilung = ks.xteilung;
    u.yteilung = ks.yteilung;
    return u;
}

