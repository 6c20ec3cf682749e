#include "aufgaben.h"

// Not built yet: generates nothing.
void qsenkrechte(Aufgabe&, Zufallsquelle&, Tksys&, Loesungsblatt&) {}
