#pragma once

// Word problems about quantities that grow or shrink linearly: the values,
// the texts, the graph and the worked solution of one application exercise.
// The values and texts need no window system; drawing and writing go through
// the optional Tksys and Blattausgabe, so each can be left out.

#include "aufgabe.h"
#include "blattausgabe.h"

#include <limits>
#include <string>

class Zufallsquelle;
class Tksys;
class Loesungsblatt;

// Real in general format with four significant digits, trailing zeros and a
// bare separator removed. The first form uses the user's locale (a comma on
// German systems, a point elsewhere).
std::string zahltext(double x);
std::string zahltext(double x, char trenner);

// The whole number nearest to zaehler / nenner (both positive), a half
// going to the even neighbour.
int ganzeNullstelle(int zaehler, int nenner);

// x with at most the given number of decimals, trailing zeros removed.
std::string festtext(double x, int stellen, char trenner);

// "y=" slope "x+" n, without blanks; slope 1 and -1 give "x" and "-x".
std::string formeltext(double m, double n);
std::string formeltext(double m, double n, char trenner);

// The decimal separator of the user's locale, ',' or '.'.
char systemtrenner();

struct Szenario {
    int richtung;          // -1 falling, +1 rising
    int xteilung;          // value of one x division
    int yteilung;          // value of one y division
    const char* xachse;    // axis labels, blanks included
    const char* yachse;
};

inline constexpr int szenarienzahl = 7;
const Szenario& szenario(int nr);

// Variants (0..17) a scenario never asks: form = k / 6, kind = k % 6.
bool varianteAusgeschlossen(int szenarioNr, int variante);

// Everything one application exercise is made of, alive during one call.
struct Anwendungskontext {
    Anwendungskontext(Zufallsquelle& zufall, char trenner, Tksys* ks = nullptr,
                      Blattausgabe* blatt = nullptr)
        : zufall(zufall), trenner(trenner), ks(ks), blatt(blatt) {}

    Zufallsquelle& zufall;
    char trenner;
    Tksys* ks;                // graph, if given
    Blattausgabe* blatt;    // worked solution, if given

    int szenarioNr = 0;
    int variante = 0;
    int form = 0;   // 0 words, 1 equation, 2 measurements
    int art = 0;    // 0 start value, 1 zero, 2 y at x3, 3 x for y3, 4 rate, 5 equation

    double gittersteigung = 0;
    double gitterabschnitt = 0;
    double m = 0;
    double n = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;

    std::string mtext, ntext, ratetext, formel;
    std::string x1text, y1text, x2text, y2text, x3text, y3text;

    std::string frage;
    std::string ergebnis;
    bool zahlfrage = false;
    // The zero of a falling quantity as the fraction nullstelleZaehler /
    // nullstelleNenner; ergebnis can only show it rounded.
    int nullstelleZaehler = 0;
    int nullstelleNenner = 1;
    double genauerWert = std::numeric_limits<double>::quiet_NaN();

    // Draws scenario and variant, then everything else; fills frage,
    // ergebnis and zahlfrage.
    void erzeuge();

    void erzeugeWerte(int richtung, int xteilung, int yteilung,
                      const std::string& xachse, const std::string& yachse);
    void zeichneKoordinatensystem(int xteilung, int yteilung,
                                  const std::string& xachse, const std::string& yachse);
    void zeichneGraph();
    void schreibeLoesung();

    std::string aussagetext() const;
    std::string fragetext() const;
};

// The generator writing its worked solution through any Blattausgabe (the
// program's version passes the real sheet).
void qanwendung(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Blattausgabe& blatt);
