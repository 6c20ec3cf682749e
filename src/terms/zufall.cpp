#include "zufall.h"

#include <chrono>

Uhrzufall::Uhrzufall()
    : engine(static_cast<unsigned>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count()))
{
}

Uhrzufall::Uhrzufall(unsigned saat) : engine(saat) {}

int Uhrzufall::Random(int n)
{
    // uniform_int_distribution(0, -1) would be undefined.
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int> verteilung(0, n - 1);
    return verteilung(engine);
}

Skriptzufall::Skriptzufall(std::initializer_list<int> w) : werte(w) {}

Skriptzufall::Skriptzufall(std::vector<int> w) : werte(std::move(w)) {}

void Skriptzufall::dazu(std::initializer_list<int> w)
{
    werte.insert(werte.end(), w);
}

int Skriptzufall::Random(int n)
{
    gefragt.push_back(n);
    if (naechster >= werte.size()) {
        if (fehlertext.empty())
            fehlertext = "Skript erschöpft beim Zug " + std::to_string(gefragt.size())
                + " (Grenze " + std::to_string(n) + ")";
        return 0;
    }
    const int wert = werte[naechster++];
    const bool passt = n <= 0 ? wert == 0 : (wert >= 0 && wert < n);
    if (!passt && fehlertext.empty())
        fehlertext = "Zug " + std::to_string(gefragt.size()) + ": Wert "
            + std::to_string(wert) + " liegt nicht unter der Grenze " + std::to_string(n);
    return wert;
}
