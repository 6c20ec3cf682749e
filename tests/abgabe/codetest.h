#pragma once

// A student's code test as the main window runs it: the code's choice gives
// each exercise its source and type, the real generators draw, the answers
// (right, wrong, skipped or a drawn line picked on the picture) are graded by
// the program's own evaluators and recorded as the history records them.
// Shared by the class tests and the benchmark of loading a year group.

#include "ablauf.h"
#include "aufgabentypen.h"
#include "bewertung.h"
#include "codewahl.h"
#include "loesungsblatt.h"
#include "picking.h"
#include "terms.h"
#include "tksys.h"
#include "uebung.h"
#include "zufall.h"

#include <QDateTime>

#include <cmath>
#include <optional>
#include <string>

inline Testcode beispielcode(bool eigeneZahlen, int minuten = 10, std::uint64_t saat = 123456789)
{
    Testcode c;
    for (int typ = 1; typ <= 10; ++typ)
        c.typen[std::size_t(typ)] = true;
    c.minuten = minuten;
    c.eigeneZahlen = eigeneZahlen;
    c.saat = saat;
    return c;
}

// Two grid points of the picture a line through which is (richtig) or is not
// the exercise's; picked by mouse clicks at their pixels.
inline bool zeichne(Tksys& ks, const std::string& ergebnis, bool richtig, std::string& zeichnung)
{
    double a = 0, b = 0, c = 0;
    if (!gleichungLesen(ergebnis, a, b, c))
        return false;
    const auto aufGerade = [&](const TPunkt& p) {
        const double x = ks.xreal(p.x), y = ks.yreal(p.y);
        return b == 0 ? std::fabs(x - c) < 1e-9 : std::fabs(y - (a * x + c)) < 1e-9;
    };
    std::vector<TPunkt> auf, neben;
    for (int i = -20; i <= 20; ++i)
        for (int j = -20; j <= 20; ++j) {
            const TPunkt p{ks.xnull + i * ks.xabstand, ks.ynull + j * ks.yabstand};
            if (p.x > 4 && p.y > 4 && p.x < ks.img->Width() - 4 && p.y < ks.img->Height() - 4)
                (aufGerade(p) ? auf : neben).push_back(p);
        }
    TPunkt p1, p2;
    if (richtig && auf.size() >= 2)
        p1 = auf.front(), p2 = auf.back();
    else if (!richtig && !auf.empty() && !neben.empty())
        p1 = auf.front(), p2 = neben[neben.size() / 2];
    else
        return false;
    rasterKlick(ks, true, zeichnung, p1.x, p1.y);
    rasterKlick(ks, true, zeichnung, p2.x, p2.y);
    return ks.punktzahl == 2 && (zeichenbewertung(zeichnung, ergebnis).ausgang == Ausgang::Richtig) == richtig;
}

// `anzahl` exercises; each right with probability richtig/100, else skipped
// one time in five, else wrong. schuelersaat counts with "Eigene Zahlen".
inline Testlauf codetestSpielen(const Testcode& code, std::uint64_t schuelersaat, const std::string& name,
                                const std::string& klasse, const QDateTime& beginn, int anzahl, int richtig,
                                Pcgzufall& z)
{
    Testlauf t;
    t.code = testcodeSchreiben(code);
    t.schueler = name;
    t.klasse = klasse;
    t.beginn = beginn;
    t.testdauer = code.minuten * 60;
    Typliste typen{};
    int typanzahl = 0;
    for (int typ = 1; typ <= 10; ++typ)
        if (code.typen[std::size_t(typ)])
            typen[std::size_t(++typanzahl)] = typ;
    Codewahl wahl(code, schuelersaat);
    TCanvas bild(401, 353), blatt(480, 400);
    bild.Font.Name = "arial";
    blatt.Font.Name = "arial";
    for (int n = 1; n <= anzahl; ++n) {
        Tksys ks(bild);
        Loesungsblatt lb(blatt);
        lb.loesche();
        Aufnahmezufall aufnahme(wahl.zufall(n));
        Aufgabe a;
        const int typ = wahl.typ(typen, typanzahl, aufnahme);
        Blattaufgaben(a, aufnahme, ks, lb).erzeuge(typ);
        Uebung u;
        u.nummer = n;
        u.typ = typ;
        u.zuege = aufnahme.zuege;
        u.frage = a.frage;
        u.ergebnis = a.ergebnis;
        u.xteilung = ks.xteilung;
        u.yteilung = ks.yteilung;
        u.bildbreite = bild.Width();
        u.bildhoehe = bild.Height();
        u.blattbreite = blatt.Width();
        u.blatthoehe = blatt.Height();
        u.saat = wahl.letzteSaat();
        u.sekunden = 3 + z.Random(18) + z.Random(10) / 10.0;
        const bool weiss = z.Random(100) < richtig;
        if (!weiss && z.Random(5) == 0) {
            u.wertung = Wertung::Uebersprungen;
        } else {
            Urteil urteil;
            if (a.zeichenfrage) {
                std::string zeichnung;
                if (!zeichne(ks, a.ergebnis, weiss, zeichnung))
                    zeichne(ks, a.ergebnis, !weiss, zeichnung);
                u.antwort = zeichnung;
                u.punkte = {ks.p1.x, ks.p1.y, ks.p2.x, ks.p2.y};
                urteil = zeichenbewertung(zeichnung, a.ergebnis);
            } else {
                u.antwort = weiss ? a.ergebnis : a.zahlfrage ? "-9999" : "y = 17x + 3";
                urteil = a.zahlfrage ? zahlbewertung(u.antwort, a.ergebnis, lb.leer(), a.genauerWert)
                                     : textbewertung(u.antwort, a.ergebnis, lb.leer());
            }
            u.wertung = urteil.ausgang == Ausgang::Richtig ? Wertung::Richtig : Wertung::Falsch;
        }
        t.dauer += u.sekunden;
        t.uebungen.push_back(std::move(u));
    }
    t.dauer = std::min(t.dauer, double(t.testdauer));
    return t;
}
