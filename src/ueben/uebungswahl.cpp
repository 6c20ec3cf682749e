#include "uebungswahl.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int64_t tag = 24 * 60 * 60;

} // namespace

Uebungswahl::Uebungswahl(Lernstand& stand, Zufallsquelle& quelle, std::function<std::int64_t()> jetzt)
    : stand(stand), quelle(&quelle), jetzt(std::move(jetzt))
{
}

Zufallsquelle& Uebungswahl::zufall(int)
{
    return *quelle;
}

void Uebungswahl::neu()
{
    gewaehlt = 0;
    letzter = 0;
    zuletztGewaehlt = {};
    wiederholungen.clear();
    ergebnisse.clear();
    letzterNochmal = false;
    begruendung.clear();
}

double Uebungswahl::punkte(int typ, int zufallsanteil) const
{
    // Aiming a little higher while the last answers fell short of three in
    // four (and lower after a run of right ones) keeps the practice as a
    // whole near it, whatever the types the rules above bring in.
    double anpassung = 0;
    if (!ergebnisse.empty()) {
        const double anteil = double(std::count(ergebnisse.begin(), ergebnisse.end(), true)) / double(ergebnisse.size());
        anpassung = std::clamp(2 * (ziel - anteil), -0.15, 0.2);
    }
    double p = -std::fabs(stand.erwartung(typ) - (ziel + anpassung));
    // A day away is worth a tenth of a chance, three days and more the most.
    const std::int64_t geuebt = stand.geuebt(typ);
    const double tage = geuebt == 0 ? 3 : double(jetzt() - geuebt) / tag;
    if (tage >= 1)
        p += 0.1 * std::min(tage, 3.0);
    // Breaks ties without favouring a number.
    return p + zufallsanteil * 1e-6;
}

int Uebungswahl::typ(const Typliste& typen, int typanzahl, Zufallsquelle& z)
{
    // The one draw a replay expects to skip.
    const int wurf = z.Random(1 << 20);
    ++gewaehlt;

    std::vector<int> an;
    for (int i = 1; i <= typanzahl && i < int(typen.size()); ++i)
        if (typen[std::size_t(i)] >= 1 && typen[std::size_t(i)] <= 10)
            an.push_back(typen[std::size_t(i)]);
    if (an.empty()) {
        begruendung.clear();
        return typen[1];
    }
    std::vector<int> kandidaten;
    for (int t : an)
        if (t != letzter || an.size() == 1)
            kandidaten.push_back(t);

    int wahl = 0;
    bool nochmal = false;
    // A type that has waited four rounds through all types comes first, so
    // even with every type waiting at once none waits more than five.
    const int grenze = 4 * int(an.size()) - 1;
    int laengste = grenze;
    for (int t : kandidaten) {
        const int warten = gewaehlt - zuletztGewaehlt[std::size_t(t)];
        if (warten > laengste) {
            laengste = warten;
            wahl = t;
        }
    }
    if (wahl == 0) {
        for (auto it = wiederholungen.begin(); it != wiederholungen.end(); ++it) {
            if (it->faellig <= gewaehlt
                && std::find(kandidaten.begin(), kandidaten.end(), it->typ) != kandidaten.end()) {
                wahl = it->typ;
                nochmal = true;
                wiederholungen.erase(it);
                break;
            }
        }
    }
    if (wahl == 0) {
        double beste = -1e9;
        for (int t : kandidaten) {
            const double p = punkte(t, (wurf >> (t % 10)) & 1023);
            if (p > beste) {
                beste = p;
                wahl = t;
            }
        }
    }
    // A repeat of this type still waiting is served by this exercise.
    if (!nochmal) {
        const auto weg = std::find_if(wiederholungen.begin(), wiederholungen.end(),
                                      [&](const Wiederholung& w) { return w.typ == wahl; });
        if (weg != wiederholungen.end())
            wiederholungen.erase(weg);
    }
    letzter = wahl;
    letzterNochmal = nochmal;
    zuletztGewaehlt[std::size_t(wahl)] = gewaehlt;
    begruendung = grundFuer(wahl, nochmal);
    return wahl;
}

void Uebungswahl::gewertet(int typ, Wertung w)
{
    if (typ < 1 || typ > 10 || w == Wertung::Uebersprungen)
        return;
    stand.antwort(typ, w == Wertung::Richtig, jetzt(), false);
    ergebnisse.push_back(w == Wertung::Richtig);
    if (ergebnisse.size() > 20)
        ergebnisse.pop_front();
    // One more try for a wrong answer, not a chain of them for a type that
    // stays too hard.
    const bool warWiederholung = letzterNochmal && typ == letzter;
    const bool wartet = std::any_of(wiederholungen.begin(), wiederholungen.end(),
                                    [&](const Wiederholung& x) { return x.typ == typ; });
    if (w == Wertung::Falsch && !warWiederholung && !wartet)
        wiederholungen.push_back({typ, gewaehlt + wiederholung});
}

std::string Uebungswahl::grundFuer(int typ, bool nochmal) const
{
    std::string t = "Übung: " + kurzname(typ) + " — ";
    if (nochmal)
        return t + "noch einmal, mit neuen Zahlen";
    const auto& letzte = stand.zuletzt(typ);
    if (letzte.empty())
        return t + "noch nicht geübt";
    const std::int64_t tage = (jetzt() - stand.geuebt(typ)) / tag;
    if (tage >= 2)
        return t + "seit " + std::to_string(tage) + " Tagen nicht geübt";
    const int richtig = int(std::count(letzte.begin(), letzte.end(), true));
    return t + "zuletzt " + std::to_string(richtig) + " von " + std::to_string(letzte.size()) + " richtig";
}
