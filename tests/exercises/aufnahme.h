#pragma once

// Test helpers: a sheet that records which text went through which write
// operation, a random source that logs what it handed out, and a main picture
// with its coordinate system.

#include "blattausgabe.h"
#include "canvas.h"
#include "tksys.h"
#include "zufall.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Each write becomes one entry "operation|text".
class Aufnahme final : public Blattausgabe {
public:
    QStringList eintraege;

    void schreibe(const std::string& t) override { dazu("schreibe", t); }
    void schreibeBruch(const std::string& t) override { dazu("schreibeBruch", t); }
    void schreibeZeile(const std::string& t) override { dazu("schreibeZeile", t); }
    void schreibeBruchzeile(const std::string& t) override { dazu("schreibeBruchzeile", t); }

    // The texts alone, in order.
    QStringList texte() const
    {
        QStringList l;
        for (const QString& e : eintraege)
            l << e.section('|', 1);
        return l;
    }

private:
    void dazu(const char* op, const std::string& t)
    {
        eintraege << QString::fromUtf8(op) + '|' + QString::fromUtf8(t);
    }
};

inline QString zeile(const char* t) { return "schreibeZeile|" + QString::fromUtf8(t); }
inline QString zeile(const std::string& t) { return "schreibeZeile|" + QString::fromStdString(t); }
inline QString bruchzeile(const char* t) { return "schreibeBruchzeile|" + QString::fromUtf8(t); }
inline QString bruch(const char* t) { return "schreibeBruch|" + QString::fromUtf8(t); }
inline QString schreibe(const char* t) { return "schreibe|" + QString::fromUtf8(t); }

// A seeded source that keeps every (bound, value) it handed out.
class Protokollzufall final : public Zufallsquelle {
public:
    explicit Protokollzufall(unsigned saat) : basis(saat) {}
    int Random(int n) override
    {
        const int v = basis.Random(n);
        protokoll.emplace_back(n, v);
        return v;
    }
    std::vector<std::pair<int, int>> protokoll;

private:
    Uhrzufall basis;
};

// The main picture of 401 x 353 pixels with its coordinate system.
// A tiny picture serves where only the texts matter: the generators' values
// and texts do not depend on the picture's size, and clearing it is cheap.
struct Hauptbild {
    TCanvas canvas;
    Tksys ks{canvas};
    explicit Hauptbild(bool gross = true) : canvas(gross ? 401 : 1, gross ? 353 : 1) { canvas.Font.Name = "Arial"; }
};

inline std::vector<int> grenzenVon(const Skriptzufall& z) { return z.grenzen(); }
