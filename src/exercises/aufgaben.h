#pragma once

// The exercise generators. Each draws its random values from zufall, redraws
// the picture through ks, fills the exercise and writes its worked solution
// on the sheet (where the exercise has one).

#include "aufgabe.h"
#include "blattausgabe.h"

class Zufallsquelle;
class Tksys;
class Loesungsblatt;

void qtermablesen(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, int xteilung, int yteilung);
void qzeichnen(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, int xteilung, int yteilung);
void q2punkte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Loesungsblatt& blatt);
void qparallele(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Loesungsblatt& blatt);
void qsenkrechte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Loesungsblatt& blatt);
void qwerte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Loesungsblatt& blatt, bool ohneGraph);
void qanwendung(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Loesungsblatt& blatt);

// The same generators writing through any Blattausgabe (the versions above
// pass the real sheet).
void q2punkte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Blattausgabe& blatt);
void qparallele(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Blattausgabe& blatt);
void qsenkrechte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Blattausgabe& blatt);
void qwerte(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Blattausgabe& blatt, bool ohneGraph);
