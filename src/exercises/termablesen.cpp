#include "aufgaben.h"

// Not built yet: generates nothing.
void qtermablesen(Aufgabe&, Zufallsquelle&, Tksys&, int, int) {}
