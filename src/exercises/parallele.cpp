#include "aufgaben.h"

// Not built yet: generates nothing.
void qparallele(Aufgabe&, Zufallsquelle&, Tksys&, Loesungsblatt&) {}
