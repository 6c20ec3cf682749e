/*
 * Keeps, per type 1 .. 10, a rating, a difficulty, the recent outcomes, the last practice time and
 * the right answers in timed tests. The constructor seeds the difficulties from vorgabe, antwort
 * moves rating and difficulty by the prediction error, ausTests replays the history through
 * antwort, and stufe derives the level from the outcome window.
 */
#include "lernstand.h"

#include "uebung.h"

#include <algorithm>
#include <cmath>

namespace {

// The first guesses of how hard each type is, drawing with unequal axes and
// the constructions above reading and values; answers move them slowly.
constexpr double vorgabe[11] = {0, -0.5, 0, -0.5, 0, 0.3, 0.3, 0.6, -0.3, 0, 0.6};

} // namespace

// Slot 0 keeps difficulty 0.
Lernstand::Lernstand()
{
    for (int typ = 1; typ <= 10; ++typ)
        typen[std::size_t(typ)].schwere = vorgabe[typ];
}

Lernstand::Eintrag& Lernstand::eintrag(int typ)
{
    // An out-of-range type reads slot 0, so no accessor indexes past the array; antwort refuses
    // such types, so slot 0 keeps its defaults.
    return typen[std::size_t(typ >= 1 && typ <= 10 ? typ : 0)];
}

const Lernstand::Eintrag& Lernstand::eintrag(int typ) const
{
    return typen[std::size_t(typ >= 1 && typ <= 10 ? typ : 0)];
}

double Lernstand::erwartung(int typ) const
{
    const Eintrag& e = eintrag(typ);
    // For example, with schwere 0.6 and koennen 0 this gives 1 / (1 + e^0.6), about 0.35.
    return 1 / (1 + std::exp(e.schwere - e.koennen));
}

void Lernstand::antwort(int typ, bool richtig, std::int64_t zeit, bool imTest)
{
    if (typ < 1 || typ > 10)
        return;
    Eintrag& e = eintrag(typ);
    // The error uses the prediction from before this answer.
    const double fehler = (richtig ? 1.0 : 0.0) - erwartung(typ);
    // Large steps while little is known, smaller ones later, never so small
    // that the rating stops following the student.
    const double k = std::max(0.25, 1.0 / std::sqrt(1.0 + e.anzahl));
    e.koennen += k * fehler;
    // The difficulty moves the other way, at a twentieth of the base rate, so it shifts far more
    // slowly than the rating.
    e.schwere -= 0.05 * fehler;
    ++e.anzahl;
    e.letzte.push_back(richtig);
    if (int(e.letzte.size()) > fenster)
        e.letzte.pop_front();
    // max keeps the newest time even when answers arrive out of order.
    e.zeit = std::max(e.zeit, zeit);
    if (imTest && richtig)
        ++e.imTest;
}

void Lernstand::ausTests(const std::vector<Testlauf>& tests)
{
    for (const Testlauf& t : tests) {
        // A test without a valid start counts its exercises from 0.
        const std::int64_t beginn = t.beginn.isValid() ? t.beginn.toSecsSinceEpoch() : 0;
        for (const Uebung& u : t.uebungen) {
            if (u.wertung == Wertung::Uebersprungen)
                continue;
            // Skipped exercises are not counted, and only tests that are not practice count as
            // timed.
            antwort(u.typ, u.wertung == Wertung::Richtig, beginn + std::int64_t(u.sekunden), !t.ueben);
        }
    }
}

Stufe Lernstand::stufe(int typ) const
{
    const Eintrag& e = eintrag(typ);
    if (e.anzahl == 0)
        return Stufe::Neu;
    const int richtig = int(std::count(e.letzte.begin(), e.letzte.end(), true));
    // Sure requires a full window of 5 with at least 4 right.
    if (int(e.letzte.size()) < fenster || richtig < fenster - 1)
        return Stufe::Angefangen;
    return e.imTest >= 2 ? Stufe::Gemeistert : Stufe::Sicher;
}

std::string stufentext(Stufe s)
{
    switch (s) {
    case Stufe::Neu: return "";
    case Stufe::Angefangen: return "angefangen";
    case Stufe::Sicher: return "sicher";
    case Stufe::Gemeistert: return "gemeistert";
    }
    return "";
}

std::string kurzname(int typ)
{
    switch (typ) {
    case 1: return "Ablesen";
    case 2: return "Ablesen, verschiedene Achsen";
    case 3: return "Zeichnen";
    case 4: return "Zeichnen, verschiedene Achsen";
    case 5: return "Zwei Punkte";
    case 6: return "Parallele";
    case 7: return "Senkrechte";
    case 8: return "x- und y-Werte mit Graph";
    case 9: return "x- und y-Werte ohne Graph";
    case 10: return "Anwendungen";
    // Other numbers fall back to typname.
    default: return typname(typ);
    }
}
