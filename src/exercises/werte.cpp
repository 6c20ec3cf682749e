#include "aufgaben.h"

// Not built yet: generates nothing.
void qwerte(Aufgabe&, Zufallsquelle&, Tksys&, Loesungsblatt&, bool) {}
