#include "aufgaben.h"

// Not built yet: generates nothing.
void q2punkte(Aufgabe&, Zufallsquelle&, Tksys&, Loesungsblatt&) {}
