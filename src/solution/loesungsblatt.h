#pragma once

// The worked-solution sheet: text written line by line on a canvas, with
// stacked fractions.

#include "canvas.h"

#include <cstdint>
#include <string>

class Loesungsblatt {
public:
    explicit Loesungsblatt(TCanvas& bild);

    int xpos = 0;
    int ypos = 0;

    void loesche();
    bool leer() const;
    void schreibe(const std::string& t);
    void schreibeZeile(const std::string& t);
    void schreibeBruchzeile(const std::string& t);
    void schreibeBruch(const std::string& t);
    int bruchbreite(const std::string& t) const;
    void zeichneBruch(int x, int y, const std::string& t);

    TCanvas& canvas() { return *bild; }

    // What the sheet says, line by line, for a screen reader; a stacked
    // fraction reads "(zähler) / (nenner)".
    const std::string& inWorten() const { return worte; }

private:
    TCanvas* bild;
    std::string worte;
    // The canvas's count and the fill right after the last clearing.
    bool geloescht = false;
    std::uint64_t standGeloescht = 0;
    TColor farbeGeloescht = clWhite;
};
