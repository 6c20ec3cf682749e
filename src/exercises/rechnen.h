#pragma once

// Small helpers the generators share.

#include <cmath>
#include <string>

class Blattausgabe;
class Tksys;

namespace aufgabenhilfe {

// Nearest whole number, an exact half going to the even neighbour.
inline int nearest(double v) { return int(std::nearbyint(v)); }

inline std::string text(int v) { return std::to_string(v); }

// The given line g in red (x = ng for kind 0, else y = m·x + ng) and the
// point P, on a freshly scaled picture around P.
void zeichneGundP(Tksys& ks, int kind, double m, int ng, int px, int py);

// The four sheet lines that solve y = m·x + n for n with the point P(x|y).
void schreibeAchsenabschnitt(Blattausgabe& blatt, int x, int y, const std::string& mtext, int n);

} // namespace aufgabenhilfe
