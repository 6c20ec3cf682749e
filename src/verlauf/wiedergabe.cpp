#include "wiedergabe.h"

#include "aufgaben.h"
#include "aufgabentypen.h"
#include "bewertung.h"
#include "bildtext.h"
#include "loesungsblatt.h"
#include "picking.h"
#include "tksys.h"

#include <algorithm>

Wiedergabe wiedergeben(const Uebung& u)
{
    Wiedergabe w(std::max(1, u.bildbreite), std::max(1, u.bildhoehe), std::max(1, u.blattbreite),
                 std::max(1, u.blatthoehe));
    // The live picture and sheet are set to this font before their first use.
    w.bild.Font.Name = "arial";
    w.blatt.Font.Name = "arial";
    Tksys ks(w.bild);
    Loesungsblatt blatt(w.blatt);
    blatt.loesche();

    // The first draw picked the type; the generator starts after it.
    std::vector<int> rest;
    if (!u.zuege.empty())
        rest.assign(u.zuege.begin() + 1, u.zuege.end());
    Wiederholzufall zufall(rest);
    Aufgabe& a = w.aufgabe;

    try {
        if (!Blattaufgaben(a, zufall, ks, blatt).erzeuge(u.typ)) {
            w.abweichend = true;
            return w;
        }
    } catch (const Wiederholzufall::Erschoepft&) {
        w.abweichend = true;
        return w;
    }
    w.abweichend = zufall.rest() != 0 || a.frage != u.frage
        || a.ergebnis != u.ergebnis;
    w.blattLeer = blatt.leer();

    // The student's picks toggle by not-xor, so the picture depends only on
    // the points that stayed picked, not on the order of the clicks.
    if (a.zeichenfrage && u.punkte.size() >= 2) {
        ks.p1 = {u.punkte[0], u.punkte[1]};
        markiere(ks, ks.p1);
        if (u.punkte.size() >= 4) {
            ks.p2 = {u.punkte[2], u.punkte[3]};
            markiere(ks, ks.p2);
            std::string zeichnung;
            zeichneGerade(ks, zeichnung);
        }
    }
    if (a.zeichenfrage && u.wertung == Wertung::Falsch)
        richtigeGeradeZeichnen(ks, u.ergebnis);
    w.bildtext = bildbeschreibung(ks, true);
    w.blatttext = blatt.inWorten();
    return w;
}
