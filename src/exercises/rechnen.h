#pragma once

// Small helpers the generators share.

#include <cmath>
#include <string>

namespace aufgabenhilfe {

// Nearest whole number, an exact half going to the even neighbour.
inline int nearest(double v) { return int(std::nearbyint(v)); }

inline std::string text(int v) { return std::to_string(v); }

} // namespace aufgabenhilfe
