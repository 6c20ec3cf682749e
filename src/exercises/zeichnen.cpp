#include "aufgaben.h"

// Not built yet: generates nothing.
void qzeichnen(Aufgabe&, Zufallsquelle&, Tksys&, int, int) {}
