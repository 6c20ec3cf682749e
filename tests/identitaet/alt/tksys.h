#pragma once

// The coordinate system of one picture: scale, mapping between coordinates
// and pixels, and the drawing of grid, axes, numbers, lines and points.

#include "canvas.h"

#include <string>

struct TPunkt {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPunkt&, const TPunkt&) = default;
};

class Tksys {
public:
    explicit Tksys(TCanvas& bild);   // Create: divisions 30 px, scale 1 and 1

    int xnull = 0;
    int ynull = 0;
    int xabstand = 0;
    int yabstand = 0;
    int xteilung = 0;
    int yteilung = 0;
    int punktzahl = 0;
    TPunkt p1;
    TPunkt p2;
    double xmin = 0;
    double xmax = 0;
    TCanvas* img;

    void scale(int u, int v);
    void range(int x1, int y1, int x2, int y2);
    int xpi(double x) const;
    int ypi(double y) const;
    double xreal(int c) const;
    double yreal(int r) const;

    void show();
    void quadrant1(int u, int v, const std::string& xlabel, const std::string& ylabel);
    void gerade(double m, double n);
    void yparallele(double c);
    void Onepoint(int x, int y);
};
