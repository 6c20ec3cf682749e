// Worked examples reproduced with a scripted random source: the draws asked
// for, the exercise text, the correct answer, every line of the worked
// solution with its write operation, and the figure against one drawn step
// by step.

#include "aufgaben.h"
#include "aufnahme.h"
#include "loesungsblatt.h"

#include <QtTest>

#include <functional>

namespace {

// One scripted run of a generator and everything it must leave behind; pruefe compares each field
// against what the generator produced.
struct Beispiel {
    const char* name;
    // The values the scripted source hands out, in draw order; in every row each lies below the
    // bound at the same position in grenzen, and pruefe requires all of them to be used.
    std::vector<int> skript;
    // The bound the generator must pass on each draw, in order; its length equals skript's in
    // every row, so an extra or missing draw changes this list and fails the comparison.
    std::vector<int> grenzen;
    std::string frage;
    // Expected answer text, compared character for character: a slope of 1 or -1 appears without
    // the digit and n = 0 is dropped, as in "y = -x" or "y = x+100".
    std::string ergebnis;
    // Expected writes as "operation|text" entries built with zeile, bruch, bruchzeile and
    // schreibe, so the split into write operations is checked as well as the wording.
    QStringList blatt;
    std::function<void(Tksys&)> figur;   // the expected drawing, step by step
    // Pen colour the picture must keep after the generator returns: black for two points, red
    // where g and P are drawn, lime for the value exercises.
    TColor stiftDanach;
};

using Generator = std::function<void(Aufgabe&, Zufallsquelle&, Tksys&, Blattausgabe&)>;

// Shared start of the two-point question; each row appends the points and the closing words.
const std::string frage2p = "Wie lautet die Gleichung der Geraden, die durch ";

// Five two-point cases. For the first, m = (5 - (-3)) : (2 - 0) = 8 : 2 = 4 and n = -3 - 4 · 0 =
// -3, giving "y = 4x-3"; the third reduces 5 : (-5) to -1 and, with n = -3 - (-1) · 3 = 0, prints
// "y = -x". The horizontal and vertical rows skip the slope and expect only three plain lines.
std::vector<Beispiel> zweiPunkte()
{
    return {
        {"Steigung: P(0|-3), Q(2|5)", {1, 9, 0, 2, 0, 22}, {10, 11, 5, 10, 20, 40},
         frage2p + "P(0|-3) und Q(2|5) verläuft, in Normalform?", "y = 4x-3",
         {bruchzeile("Zunächst muss die Steigung bestimmt werden."), schreibe("Es gilt: m = "),
          bruch("y2 - y1/x2 - x1"), schreibe(" = "), bruch("5 - (-3)/2 - 0"), bruchzeile(" = 4"),
          zeile("In der Normalform y = m · x + n ist noch n zu bestimmen."),
          zeile("Wir lösen nach n auf und setzen für x und y die Koordinaten von P ein,"),
          zeile("da P auf der Geraden liegen soll."), zeile("Also n = y - m · x = -3 - 4 · 0 = -3"),
          zeile("Die Lösung ist daher: y = 4x-3")},
         [](Tksys& ks) { ks.range(0, -3, 2, 5); ks.show(); ks.Onepoint(0, -3); ks.Onepoint(2, 5); },
         clBlack},
        // x2 first equals x1 and is drawn again
        {"Steigung 3/2: P(0|3), Q(4|9)", {4, 8, 1, 8, 0, 20, 22}, {10, 11, 5, 10, 20, 40, 40},
         frage2p + "P(0|3) und Q(4|9) verläuft, in Normalform?", "y = 3/2x+3",
         {bruchzeile("Zunächst muss die Steigung bestimmt werden."), schreibe("Es gilt: m = "),
          bruch("y2 - y1/x2 - x1"), schreibe(" = "), bruch("9 - 3/4 - 0"), bruchzeile(" = 3/2"),
          zeile("In der Normalform y = m · x + n ist noch n zu bestimmen."),
          zeile("Wir lösen nach n auf und setzen für x und y die Koordinaten von P ein,"),
          zeile("da P auf der Geraden liegen soll."), zeile("Also n = y - m · x = 3 - 3/2 · 0 = 3"),
          zeile("Die Lösung ist daher: y = 3/2x+3")},
         [](Tksys& ks) { ks.range(0, 3, 4, 9); ks.show(); ks.Onepoint(0, 3); ks.Onepoint(4, 9); },
         clBlack},
        {"Steigung -5/5 gekürzt", {9, 0, 4, 5, 3, 18}, {10, 11, 5, 10, 20, 40},
         frage2p + "P(3|-3) und Q(-2|2) verläuft, in Normalform?", "y = -x",
         {bruchzeile("Zunächst muss die Steigung bestimmt werden."), schreibe("Es gilt: m = "),
          bruch("y2 - y1/x2 - x1"), schreibe(" = "), bruch("2 - (-3)/-2 - 3"), bruchzeile(" = -1"),
          zeile("In der Normalform y = m · x + n ist noch n zu bestimmen."),
          zeile("Wir lösen nach n auf und setzen für x und y die Koordinaten von P ein,"),
          zeile("da P auf der Geraden liegen soll."), zeile("Also n = y - m · x = -3 - (-1) · 3 = 0"),
          zeile("Die Lösung ist daher: y = -x")},
         [](Tksys& ks) { ks.range(3, -3, -2, 2); ks.show(); ks.Onepoint(3, -3); ks.Onepoint(-2, 2); },
         clBlack},
        // zero numerator: the denominator 4 stays as drawn, so x is a multiple of 4
        {"waagerecht", {3, 5, 3, 2, 1, 19}, {10, 11, 5, 10, 20, 40},
         frage2p + "P(4|-3) und Q(-4|-3) verläuft, in Normalform?", "y = -3",
         {zeile("Die gesuchte Gerade ist eine Parallele zur x-Achse und hat die Form y = n,"),
          zeile("wobei n durch die y-Koordinaten von P und Q gegeben ist."),
          zeile("Die Lösung ist daher: y = -3")},
         [](Tksys& ks) { ks.range(4, -3, -4, -3); ks.show(); ks.Onepoint(4, -3); ks.Onepoint(-4, -3); },
         clBlack},
        // y2 first equals y1 and is drawn again
        {"senkrecht", {0, 2, 4, 7, 7, 50}, {10, 10, 20, 100, 100, 100},
         frage2p + "P(-12|7) und Q(-12|50) verläuft, in Normalform?", "x = -12",
         {zeile("Die gesuchte Gerade ist eine Parallele zur y-Achse und hat die Form x = c,"),
          zeile("wobei c durch die x-Koordinaten von P und Q gegeben ist."),
          zeile("Die Lösung ist daher: x = -12")},
         [](Tksys& ks) { ks.range(-12, 7, -12, 50); ks.show(); ks.Onepoint(-12, 7); ks.Onepoint(-12, 50); },
         clBlack},
    };
}

// Question pieces for parallels and perpendiculars: the prefix precedes g's equation and P, and
// one of the two suffixes closes the question.
const std::string frageP1 = "Gegeben ist die Gerade g mit ";
const std::string frageParallele = " Wie lautet die Gleichung der Parallelen zu g durch P in Normalform?";
const std::string frageSenkrechte = " Wie lautet die Gleichung der Senkrechten zu g durch P in Normalform?";

// Four parallel cases: oblique, oblique with negative px, horizontal and vertical g. For the
// first, n = 3 - (-2/3) · 6 = 3 + 4 = 7. The vertical row is the only one whose script starts with
// 0 and it has just five draws.
std::vector<Beispiel> parallelen()
{
    return {
        // np = ng is drawn again
        {"schräg: y = -2/3x+1, P(6|3)", {1, 3, 2, 6, 22, 101, 107}, {10, 11, 5, 11, 41, 201, 201},
         frageP1 + "y = -2/3x+1 und der Punkt P(6|3)." + frageParallele, "y = -2/3x+7",
         {zeile("Die angegebene Gleichung war: y = -2/3x+1"),
          zeile("Die gesuchte Parallele hat die gleiche Steigung m wie die gegebene Gerade."),
          zeile("In der Normalform y = m · x + n ist noch n zu bestimmen."),
          zeile("Wir lösen nach n auf und setzen für x und y die Koordinaten von P ein,"),
          zeile("da P auf der Geraden liegen soll."), zeile("Also n = y - m · x = 3 - (-2/3) · 6 = 7"),
          zeile("Die Lösung ist daher: y = -2/3x+7")},
         [](Tksys& ks) {
             // The expected figure draws the given line g with slope -2/3 and intercept 1, not the
             // answer, and marks P; range gets P's coordinates and two zeros, and the pen stays
             // red, matching stiftDanach.
             ks.range(6, 3, 0, 0); ks.show(); ks.img->Pen.Color = clRed;
             ks.gerade(-2.0 / 3, 1); ks.Onepoint(6, 3);
         },
         clRed},
        {"schräg, negatives px", {5, 6, 1, 0, 16, 90}, {10, 11, 5, 11, 41, 201},
         frageP1 + "y = 1/2x-5 und der Punkt P(-8|-14)." + frageParallele, "y = 1/2x-10",
         {zeile("Die angegebene Gleichung war: y = 1/2x-5"),
          zeile("Die gesuchte Parallele hat die gleiche Steigung m wie die gegebene Gerade."),
          zeile("In der Normalform y = m · x + n ist noch n zu bestimmen."),
          zeile("Wir lösen nach n auf und setzen für x und y die Koordinaten von P ein,"),
          zeile("da P auf der Geraden liegen soll."), zeile("Also n = y - m · x = -14 - 1/2 · (-8) = -10"),
          zeile("Die Lösung ist daher: y = 1/2x-10")},
         [](Tksys& ks) {
             ks.range(-8, -14, 0, 0); ks.show(); ks.img->Pen.Color = clRed;
             ks.gerade(0.5, -5); ks.Onepoint(-8, -14);
         },
         clRed},
        {"waagerecht", {5, 5, 1, 8, 17, 96}, {10, 11, 5, 11, 41, 201},
         frageP1 + "y = +3 und der Punkt P(-6|-4)." + frageParallele, "y = -4",
         {zeile("Die angegebene Gleichung war: y = +3"),
          zeile("Die gesuchte Parallele hat die gleiche Steigung m wie die gegebene Gerade."),
          zeile("Die gesuchte Gleichung ist also auch von der Form y = n,"),
          zeile("wobei n durch die y-Koordinate von P gegeben ist."), zeile("Die Lösung ist daher: y = -4")},
         [](Tksys& ks) {
             ks.range(-6, -4, 0, 0); ks.show(); ks.img->Pen.Color = clRed;
             ks.gerade(0, 3); ks.Onepoint(-6, -4);
         },
         clRed},
        // px = ng is drawn again
        {"senkrecht", {0, 60, 60, 130, 93}, {10, 201, 201, 201, 201},
         frageP1 + "x = -40 und der Punkt P(30|-7)." + frageParallele, "x = 30",
         {zeile("Die angegebene Gleichung war: x = -40"),
          zeile("Die gesuchte Parallele hat ebenfalls die Form x = c,"),
          zeile("wobei c durch die x-Koordinate von P gegeben ist."), zeile("Also: x = 30")},
         [](Tksys& ks) {
             ks.range(30, -7, 0, 0); ks.show(); ks.img->Pen.Color = clRed;
             // For a vertical g, yparallele takes g's x value -40 in place of a gerade call.
             ks.yparallele(-40); ks.Onepoint(30, -7);
         },
         clRed},
    };
}

// Builds the eight sheet lines for a perpendicular to an oblique g. steigung continues "m = -1 :
// ", so "(2/3) = -3/2" yields "m = -1 : (2/3) = -3/2"; nzeile completes the n calculation and
// loesung the final sentence.
QStringList senkrechteSchraeg(const char* g, const char* steigung, const char* nzeile, const char* loesung)
{
    return {zeile(std::string("Die angegebene Gleichung war: ") + g),
            zeile("Die Steigung der gesuchten Senkrechten ist der negative Kehrwert"),
            zeile(std::string("der gegebenen Steigung. Also m = -1 : ") + steigung),
            zeile("In der Normalform y = m · x + n ist noch n zu bestimmen."),
            zeile("Wir lösen nach n auf und setzen für x und y die Koordinaten von P ein,"),
            zeile("da P auf der Geraden liegen soll."), zeile(std::string("Also n = y - m · x = ") + nzeile),
            zeile(std::string("Die Lösung ist daher: ") + loesung)};
}

// Six perpendicular cases: four oblique slopes through senkrechteSchraeg, then a horizontal g,
// whose perpendicular is vertical, and a vertical g, whose perpendicular is horizontal. For the
// first, n = -5 - (-3/2) · 6 = -5 + 9 = 4.
std::vector<Beispiel> senkrechten()
{
    return {
        {"Steigung 2/3", {1, 7, 2, 4, 23, 104}, {10, 11, 5, 11, 41, 201},
         frageP1 + "y = 2/3x-1 und der Punkt P(6|-5)." + frageSenkrechte, "y = -3/2x+4",
         senkrechteSchraeg("y = 2/3x-1", "(2/3) = -3/2", "-5 - (-3/2) · 6 = 4", "y = -3/2x+4"),
         [](Tksys& ks) {
             ks.range(6, -5, 0, 0); ks.show(); ks.img->Pen.Color = clRed;
             ks.gerade(2.0 / 3, -1); ks.Onepoint(6, -5);
         },
         clRed},
        {"Steigung -2/3", {1, 3, 2, 5, 19, 99}, {10, 11, 5, 11, 41, 201},
         frageP1 + "y = -2/3x und der Punkt P(-2|-4)." + frageSenkrechte, "y = 3/2x-1",
         senkrechteSchraeg("y = -2/3x", "(-2/3) = 3/2", "-4 - 3/2 · (-2) = -1", "y = 3/2x-1"),
         [](Tksys& ks) {
             ks.range(-2, -4, 0, 0); ks.show(); ks.img->Pen.Color = clRed;
             ks.gerade(-2.0 / 3, 0); ks.Onepoint(-2, -4);
         },
         clRed},
        {"Steigung 2", {1, 7, 0, 10, 30, 100}, {10, 11, 5, 11, 41, 201},
         frageP1 + "y = 2x+5 und der Punkt P(20|-10)." + frageSenkrechte, "y = -1/2x",
         senkrechteSchraeg("y = 2x+5", "2 = -1/2", "-10 - (-1/2) · 20 = 0", "y = -1/2x"),
         [](Tksys& ks) {
             ks.range(20, -10, 0, 0); ks.show(); ks.img->Pen.Color = clRed;
             // The figure shows g itself (slope 2, intercept 5), while the answer y = -1/2x has n
             // = -10 - (-1/2) · 20 = 0 and so no constant.
             ks.gerade(2, 5); ks.Onepoint(20, -10);
         },
         clRed},
        {"Steigung -1", {1, 4, 0, 7, 0, 200}, {10, 11, 5, 11, 41, 201},
         frageP1 + "y = -x+2 und der Punkt P(-20|80)." + frageSenkrechte, "y = x+100",
         senkrechteSchraeg("y = -x+2", "(-1) = 1", "80 - 1 · (-20) = 100", "y = x+100"),
         [](Tksys& ks) {
             ks.range(-20, 80, 0, 0); ks.show(); ks.img->Pen.Color = clRed;
             // The perpendicular to slope -1 has slope 1, printed without the digit, and n = 80 -
             // 1 · (-20) = 100.
             ks.gerade(-1, 2); ks.Onepoint(-20, 80);
         },
         clRed},
        {"g waagerecht", {2, 5, 2, 9, 150, 30}, {10, 11, 5, 11, 201, 201},
         frageP1 + "y = +4 und der Punkt P(50|-70)." + frageSenkrechte, "x = 50",
         {zeile("Die angegebene Gleichung war: y = +4"),
          zeile("Die gesuchte Senkrechte ist parallel zur y-Achse,"), zeile("hat also die Form x = c,"),
          zeile("wobei c durch die x-Koordinate von P gegeben ist."), zeile("Die Lösung ist daher: x = 50")},
         [](Tksys& ks) {
             ks.range(50, -70, 0, 0); ks.show(); ks.img->Pen.Color = clRed;
             ks.gerade(0, 4); ks.Onepoint(50, -70);
         },
         clRed},
        {"g senkrecht", {0, 3, 103, 95}, {10, 201, 201, 201},
         frageP1 + "x = -97 und der Punkt P(3|-5)." + frageSenkrechte, "y = -5",
         {zeile("Die angegebene Gleichung war: x = -97"),
          zeile("Die gesuchte Senkrechte ist parallel zur x-Achse,"), zeile("hat also die Form y = c,"),
          zeile("wobei c durch die y-Koordinate von P gegeben ist."), zeile("Die Lösung ist daher: y = -5")},
         [](Tksys& ks) {
             ks.range(3, -5, 0, 0); ks.show(); ks.img->Pen.Color = clRed;
             // The horizontal answer y = -5 is not drawn; only g at x = -97 and P appear.
             ks.yparallele(-97); ks.Onepoint(3, -5);
         },
         clRed},
    };
}

// Prefix and the rearranged equation shared by the value exercises that solve for x.
const std::string frageW = "Gegeben ist die Gerade mit ";
const char* loeseNachX = "Wir lösen y = m · x + n nach x auf und erhalten x = (y - n) : m";

// Expected figure for a value exercise: range gets x0, y0 and two zeros, then the given line is
// drawn in lime, which is also the pen colour these rows expect afterwards.
std::function<void(Tksys&)> werteFigur(int x0, int y0, double m, double n)
{
    return [=](Tksys& ks) {
        ks.range(x0, y0, 0, 0); ks.show(); ks.img->Pen.Color = clLime; ks.gerade(m, n);
    };
}

// Ten value cases. The last draw in each script, under the bound 4, equals the number in the row's
// name and matches the question asked: 0 the x-axis crossing, 1 the y-intercept, 2 y for a given
// x, 3 x for a given y. For "Variante 3": x = (7 - 1) : (-3/4) = 6 · (-4/3) = -8.
std::vector<Beispiel> werte()
{
    const std::vector<int> g = {11, 11, 5, 11, 41, 4};   // with one zero numerator drawn again
    const std::vector<int> h = {11, 5, 11, 41, 4};
    return {
        {"Variante 0", {5, 7, 2, 0, 18, 0}, g,
         frageW + "y = 2/3x+4. Für welches x schneidet der Graph die x-Achse?", "-6",
         {zeile("Die angegebene Gleichung war: y = 2/3x+4"), zeile("Für y = 0 ist x zu berechnen."),
          zeile(loeseNachX), zeile("Also: x = ( 0 - 4 ) : (2/3) = -6")},
         werteFigur(-6, -9, 2.0 / 3, 4), clLime},
        {"Variante 0 durch den Ursprung", {6, 0, 8, 20, 0}, h,
         frageW + "y = x. Für welches x schneidet der Graph die x-Achse?", "0",
         {zeile("Die angegebene Gleichung war: y = x"), zeile("Für y = 0 ist x zu berechnen."),
          zeile("Offenbar ist dann auch x = 0.")},
         werteFigur(0, 3, 1, 0), clLime},
        {"Variante 0 negatives n", {9, 0, 3, 23, 0}, h,
         frageW + "y = 4x-12. Für welches x schneidet der Graph die x-Achse?", "3",
         {zeile("Die angegebene Gleichung war: y = 4x-12"), zeile("Für y = 0 ist x zu berechnen."),
          zeile(loeseNachX), zeile("Also: x = ( 0 - (-12) ) : 4 = 3")},
         werteFigur(3, 10, 4, -12), clLime},
        {"Variante 1", {8, 4, 3, 21, 1}, h,
         frageW + "y = 3/5x-2. Bei welchem y schneidet der Graph die y-Achse?", "-2",
         {zeile("Die angegebene Gleichung war: y = 3/5x-2"),
          zeile("Der gesuchte Wert ist die Konstante in der Gleichung. "),
          zeile("Sie bestimmt den Wert für x = 0. Also: -2")},
         werteFigur(5, 1, 0.6, -2), clLime},
        {"Variante 2", {4, 1, 8, 22, 2}, h,
         frageW + "y = -1/2x+3. Welcher y-Wert ergibt sich für x = 4?", "1",
         {zeile("Die angegebene Gleichung war: y = -1/2x+3"), zeile("Für x = 4 ist y zu berechnen."),
          zeile("y = -1/2 · 4 + 3 = 1")},
         werteFigur(4, 1, -0.5, 3), clLime},
        {"Variante 2 Steigung 1", {6, 0, 8, 16, 2}, h,
         frageW + "y = x+3. Welcher y-Wert ergibt sich für x = -4?", "-1",
         {zeile("Die angegebene Gleichung war: y = x+3"), zeile("Für x = -4 ist y zu berechnen."),
          zeile("y = -4 + 3 = -1")},
         werteFigur(-4, -1, 1, 3), clLime},
        {"Variante 2 Steigung -1 ohne n", {4, 0, 5, 17, 2}, h,
         frageW + "y = -x. Welcher y-Wert ergibt sich für x = -3?", "3",
         {zeile("Die angegebene Gleichung war: y = -x"), zeile("Für x = -3 ist y zu berechnen."),
          zeile("y = -1 · (-3) = 3")},
         werteFigur(-3, 3, -1, 0), clLime},
        {"Variante 2 negatives n", {7, 0, 1, 25, 2}, h,
         frageW + "y = 2x-4. Welcher y-Wert ergibt sich für x = 5?", "6",
         {zeile("Die angegebene Gleichung war: y = 2x-4"), zeile("Für x = 5 ist y zu berechnen."),
          zeile("y = 2 · 5 - 4 = 6")},
         werteFigur(5, 6, 2, -4), clLime},
        {"Variante 3", {2, 3, 6, 18, 3}, h,
         frageW + "y = -3/4x+1. Für welches x bekommt y den Wert 7?", "-8",
         {zeile("Die angegebene Gleichung war: y = -3/4x+1"), zeile("Für y = 7 ist x zu berechnen."),
          zeile(loeseNachX), zeile("Also: x = ( 7 - 1 ) : (-3/4) = -8")},
         werteFigur(-8, 7, -0.75, 1), clLime},
        {"Variante 3 ohne n", {9, 1, 5, 13, 3}, h,
         frageW + "y = 2x. Für welches x bekommt y den Wert -14?", "-7",
         {zeile("Die angegebene Gleichung war: y = 2x"), zeile("Für y = -14 ist x zu berechnen."),
          zeile("Wir dividieren auf beiden Seiten durch 2"), zeile("Also: x = -14 : 2 = -7")},
         werteFigur(-7, -14, 2, 0), clLime},
    };
}

// Registers the single int column "nr" and one row per example, tagged with its name. The test
// function rebuilds the vector and indexes it with nr, so the builder must return the same order
// on every call.
void tabelle(const std::vector<Beispiel>& beispiele)
{
    QTest::addColumn<int>("nr");
    for (int i = 0; i < int(beispiele.size()); ++i)
        QTest::newRow(beispiele[i].name) << i;
}

// Runs one example through the generator and checks all it leaves behind.
void pruefe(const Beispiel& b, const Generator& generator, bool zahlfrage)
{
    // Two full-size pictures: one for the generator, one for the expected figure drawn afterwards.
    Hauptbild bild;
    Hauptbild erwartet;
    // The scripted source replays b.skript and records each bound it is asked for.
    Skriptzufall z(b.skript);
    Aufnahme blatt;
    Aufgabe a;

    generator(a, z, bild.ks, blatt);

    // A failed scripted draw leaves its reason in fehlerText, which becomes the failure message.
    QVERIFY2(!z.fehler(), z.fehlerText().c_str());
    // Every scripted value must be consumed; leftovers mean the generator drew fewer times than
    // the row expects.
    QCOMPARE(z.rest(), std::size_t(0));
    // Order and size of the bounds together pin down which draws happened.
    QCOMPARE(z.grenzen(), b.grenzen);
    QCOMPARE(QString::fromStdString(a.frage), QString::fromStdString(b.frage));
    QCOMPARE(QString::fromStdString(a.ergebnis), QString::fromStdString(b.ergebnis));
    // The whole recorded sequence must match, so text moved from one write operation to another
    // fails even where the sheet would read the same.
    QCOMPARE(blatt.eintraege, b.blatt);
    // True only for the value exercises, as the callers pass it.
    QCOMPARE(a.zahlfrage, zahlfrage);
    // None of these generators asks the student to draw; zeichnen covers that kind of question.
    QVERIFY(!a.zeichenfrage);

    // The expected figure is drawn only after the generator ran, on its own picture, and the two
    // are compared pixel for pixel through bild().
    b.figur(erwartet.ks);
    QVERIFY(bild.canvas.bild() == erwartet.canvas.bild());
    // Pen colour the generator leaves behind; a generator that changed its pen after drawing would
    // fail here even with an equal picture.
    QCOMPARE(bild.canvas.Pen.Color, b.stiftDanach);
    // The expected figure's range call sets the same division, so this confirms the generator
    // scaled the system as the figure did.
    QCOMPARE(bild.ks.xteilung, erwartet.ks.xteilung);
}

} // namespace

// Qt Test class; each private slot with a _data partner runs once for every row its data function
// adds.
class Beispiele : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test function.
    void initTestCase() { schriftenEinrichten(); }

    // Data rows are indices into ::zweiPunkte(), which the test function calls again.
    void zweiPunkte_data() { tabelle(::zweiPunkte()); }
    void zweiPunkte()
    {
        QFETCH(int, nr);
        // The leading :: is needed because the member slot zweiPunkte hides the free function of
        // the same name; the lambda adapts q2punkte to the Generator signature.
        pruefe(::zweiPunkte()[nr],
               [](Aufgabe& a, Zufallsquelle& z, Tksys& ks, Blattausgabe& b) { q2punkte(a, z, ks, b); }, false);
    }

    void parallele_data() { tabelle(parallelen()); }
    void parallele()
    {
        QFETCH(int, nr);
        pruefe(parallelen()[nr],
               [](Aufgabe& a, Zufallsquelle& z, Tksys& ks, Blattausgabe& b) { qparallele(a, z, ks, b); }, false);
    }

    void senkrechte_data() { tabelle(senkrechten()); }
    void senkrechte()
    {
        QFETCH(int, nr);
        pruefe(senkrechten()[nr],
               [](Aufgabe& a, Zufallsquelle& z, Tksys& ks, Blattausgabe& b) { qsenkrechte(a, z, ks, b); }, false);
    }

    void werteMitGraph_data() { tabelle(werte()); }
    void werteMitGraph()
    {
        QFETCH(int, nr);
        // qwerte takes an extra flag, false here and true in werteOhneGraph, and the value
        // exercise is the only one expecting zahlfrage true.
        pruefe(werte()[nr],
               [](Aufgabe& a, Zufallsquelle& z, Tksys& ks, Blattausgabe& b) { qwerte(a, z, ks, b, false); }, true);
    }

    // Without the graph: the same exercise, the note instead of the line.
    void werteOhneGraph()
    {
        // Row 4 is "Variante 2": y = -1/2 · 4 + 3 = 1, with the same question, answer and sheet
        // lines as with the graph.
        const Beispiel b = werte()[4];
        Hauptbild bild;
        Hauptbild erwartet;
        Skriptzufall z(b.skript);
        Aufnahme blatt;
        Aufgabe a;
        bild.canvas.Pen.Color = clRed;
        // The flag true asks for the exercise without its graph; bounds and pen colour are not
        // compared in this test.
        qwerte(a, z, bild.ks, blatt, true);
        QVERIFY(!z.fehler());
        QCOMPARE(z.rest(), std::size_t(0));
        QCOMPARE(a.frage, b.frage);
        QCOMPARE(a.ergebnis, b.ergebnis);
        QCOMPARE(blatt.eintraege, b.blatt);
        QVERIFY(a.zahlfrage);

        // Expected: the same range(4, 1, 0, 0) that werteFigur(4, 1, …) uses, the empty system
        // shown, and the note written at (10, 10).
        erwartet.ks.range(4, 1, 0, 0);
        erwartet.ks.show();
        erwartet.canvas.TextOut(10, 10, "Es geht auch ohne Graph!");
        QVERIFY(bild.canvas.bild() == erwartet.canvas.bild());
        // Scans all 401 × 353 pixels for lime, the colour the graph is drawn in; QVERIFY leaves
        // the test at the first lime pixel.
        for (int y = 0; y < bild.canvas.Height(); ++y)
            for (int x = 0; x < bild.canvas.Width(); ++x)
                QVERIFY(bild.canvas.Pixel(x, y) != clLime);
    }

    // Reading the equation: both divisions, both kinds of line.
    void termablesen_data()
    {
        // d and e are the divisions handed to qtermablesen; the picture must end up scaled by
        // them.
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("e");
        QTest::addColumn<std::vector<int>>("skript");
        QTest::addColumn<std::vector<int>>("grenzen");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("n");
        QTest::addColumn<bool>("senkrecht");
        // Slanted lines take four draws under the bounds 10, 11, 5, 10 and vertical ones two under
        // 10, 10; both vertical rows start their script with 0.
        const std::vector<int> schraeg = {10, 11, 5, 10};
        const std::vector<int> senk = {10, 10};
        // m and n describe the expected line; for a vertical line n carries its x value, as in "x
        // = -80" with n = -80.
        QTest::newRow("1 und 1") << 1 << 1 << std::vector<int>{3, 7, 2, 4} << schraeg << "y = 2/3x-1"
                                 << 2.0 / 3 << -1.0 << false;
        QTest::newRow("x 50, y 1") << 50 << 1 << std::vector<int>{9, 6, 0, 5} << schraeg << "y = 1/50x"
                                   << 1.0 / 50 << 0.0 << false;
        QTest::newRow("x 5, y 2") << 5 << 2 << std::vector<int>{1, 9, 2, 2} << schraeg << "y = 8/15x-6"
                                  << 8.0 / 15 << -6.0 << false;
        QTest::newRow("waagerecht") << 1 << 2 << std::vector<int>{5, 5, 4, 3} << schraeg << "y = -4" << 0.0
                                    << -4.0 << false;
        // With divisions 20 and 10 the answer "y = 1/2x+40" has slope 0.5 and intercept 40.
        QTest::newRow("unteilbar: 10/20") << 20 << 10 << std::vector<int>{2, 6, 0, 9} << schraeg
                                          << "y = 1/2x+40" << 0.5 << 40.0 << false;
        QTest::newRow("x = 0") << 1 << 1 << std::vector<int>{0, 5} << senk << "x = 0" << 0.0 << 0.0 << true;
        QTest::newRow("x = -80") << 20 << 5 << std::vector<int>{0, 1} << senk << "x = -80" << 0.0 << -80.0
                                 << true;
    }
    void termablesen()
    {
        QFETCH(int, d);
        QFETCH(int, e);
        QFETCH(std::vector<int>, skript);
        QFETCH(std::vector<int>, grenzen);
        QFETCH(QString, ergebnis);
        QFETCH(double, m);
        QFETCH(double, n);
        QFETCH(bool, senkrecht);

        Hauptbild bild;
        Hauptbild erwartet;
        Skriptzufall z(skript);
        Aufgabe a;
        a.zeichnung = "y = x";
        // The generator draws into bild and sets the question; it gets no Blattausgabe, so no
        // sheet lines are checked.
        qtermablesen(a, z, bild.ks, d, e);

        QVERIFY(!z.fehler());
        QCOMPARE(z.rest(), std::size_t(0));
        QCOMPARE(z.grenzen(), grenzen);
        QCOMPARE(QString::fromStdString(a.frage),
                 QString("Wie lautet die Gleichung der dargestellten Geraden in Normalform? "));
        QCOMPARE(QString::fromStdString(a.ergebnis), ergebnis);
        QVERIFY(!a.zeichenfrage);
        QVERIFY(!a.zahlfrage);
        // The divisions must be exactly those passed in, not ones derived from a range as in the
        // other exercises.
        QCOMPARE(bild.ks.xteilung, d);
        QCOMPARE(bild.ks.yteilung, e);

        // scale(d, e) rebuilds the system the generator should have shown before drawing its line
        // in lime.
        erwartet.ks.scale(d, e);
        erwartet.ks.show();
        erwartet.canvas.Pen.Color = clLime;
        if (senkrecht)
            erwartet.ks.yparallele(n);
        else
            erwartet.ks.gerade(m, n);
        QVERIFY(bild.canvas.bild() == erwartet.canvas.bild());
    }

    // Drawing the line: state reset, both wordings, only the empty system.
    void zeichnen_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("e");
        QTest::addColumn<std::vector<int>>("skript");
        QTest::addColumn<std::vector<int>>("grenzen");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("ergebnis");
        // Slanted lines take five draws, the last under bound 2; in these rows 1 goes with the
        // wording "Gegeben ist die Gerade mit" and 0 with the wording that names slope and
        // y-intercept.
        const std::vector<int> schraeg = {10, 11, 5, 10, 2};
        const QString markiere = " Markiere zwei Punkte des Koordinatenrasters, durch die die Gerade verläuft!";
        QTest::newRow("Gleichung") << 1 << 1 << std::vector<int>{9, 3, 3, 2, 1} << schraeg
                                   << "Gegeben ist die Gerade mit y = -1/2x-3." + markiere << "y = -1/2x-3";
        QTest::newRow("Steigung 8/15") << 5 << 2 << std::vector<int>{4, 9, 2, 5, 0} << schraeg
                                       << "Gesucht wird eine Gerade mit der Steigung 8/15, die die y-Achse bei 0 schneidet."
                + markiere
                                       << "y = 8/15x";
        QTest::newRow("Steigung 0, negativ") << 1 << 1 << std::vector<int>{2, 5, 1, 2, 0} << schraeg
                                             << "Gesucht wird eine Gerade mit der Steigung 0, die die y-Achse bei -3 schneidet."
                + markiere
                                             << "y = -3";
        QTest::newRow("ganze Steigung") << 2 << 10 << std::vector<int>{1, 10, 4, 9, 0} << schraeg
                                        << "Gesucht wird eine Gerade mit der Steigung 5, die die y-Achse bei 40 schneidet."
                + markiere
                                        << "y = 5x+40";
        QTest::newRow("senkrecht") << 10 << 1 << std::vector<int>{0, 7} << std::vector<int>{10, 10}
                                   << "Gegeben ist die Gerade mit x = 20." + markiere << "x = 20";
    }
    void zeichnen()
    {
        QFETCH(int, d);
        QFETCH(int, e);
        QFETCH(std::vector<int>, skript);
        QFETCH(std::vector<int>, grenzen);
        QFETCH(QString, frage);
        QFETCH(QString, ergebnis);

        Hauptbild bild;
        Hauptbild erwartet;
        // Two points start marked, so the later check that punktzahl is 0 proves the generator
        // resets it.
        bild.ks.punktzahl = 2;
        Skriptzufall z(skript);
        Aufgabe a;
        // A leftover drawing text, which the generator must clear, as checked below.
        a.zeichnung = "y = x";
        qzeichnen(a, z, bild.ks, d, e);

        QVERIFY(!z.fehler());
        QCOMPARE(z.rest(), std::size_t(0));
        QCOMPARE(z.grenzen(), grenzen);
        QCOMPARE(QString::fromStdString(a.frage), frage);
        QCOMPARE(QString::fromStdString(a.ergebnis), ergebnis);
        QVERIFY(a.zeichenfrage);
        QVERIFY(!a.zahlfrage);
        QVERIFY(a.zeichnung.empty());
        QCOMPARE(bild.ks.punktzahl, 0);

        erwartet.ks.scale(d, e);
        erwartet.ks.show();
        // Only the empty scaled system is expected: the line is what the student draws, so nothing
        // else may appear.
        QVERIFY(bild.canvas.bild() == erwartet.canvas.bild());
    }

    // Through the real sheet: the lines land at the heights the layout gives.
    void aufDemLoesungsblatt()
    {
        // A real Loesungsblatt draws into its own 409 × 257 canvas; xpos and ypos show where the
        // next write would land.
        TCanvas blattbild(409, 257);
        Loesungsblatt blatt(blattbild);
        // loesche before each run starts the layout over, so each ypos counts only that run's
        // lines.
        blatt.loesche();
        Hauptbild bild;
        Aufgabe a;

        Skriptzufall z(::zweiPunkte()[0].skript);
        q2punkte(a, z, bild.ks, blatt);
        QCOMPARE(blatt.xpos, 10);
        // Two lines ending in a stacked fraction and five plain lines: 164 = 20 + 64 + 5 · 16, the
        // two fraction lines taking 64 pixels together.
        QCOMPARE(blatt.ypos, 164);   // lines at 20, 52, 84 … 148

        blatt.loesche();
        Skriptzufall z2(senkrechten()[0].skript);
        qsenkrechte(a, z2, bild.ks, blatt);
        // Eight plain lines at 16 pixels each after the start at 20.
        QCOMPARE(blatt.ypos, 20 + 8 * 16);

        blatt.loesche();
        Skriptzufall z3(parallelen()[3].skript);
        qparallele(a, z3, bild.ks, blatt);
        QCOMPARE(blatt.ypos, 20 + 4 * 16);

        blatt.loesche();
        Skriptzufall z4(werte()[4].skript);
        qwerte(a, z4, bild.ks, blatt, false);
        QCOMPARE(blatt.ypos, 20 + 3 * 16);
        // Besides the height, the run must have left something on the sheet.
        QVERIFY(!blatt.leer());
    }
};

// Creates the application and runs every slot of Beispiele; the moc include supplies the Q_OBJECT
// code for a class defined in this .cpp.
QTEST_MAIN(Beispiele)
#include "test_exercises_beispiele.moc"
