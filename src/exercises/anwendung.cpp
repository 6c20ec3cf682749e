#include "aufgaben.h"

// Not built yet: generates nothing.
void qanwendung(Aufgabe&, Zufallsquelle&, Tksys&, Loesungsblatt&) {}
