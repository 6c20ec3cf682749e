#include "aufgaben.h"

// Worked solutions of the application exercises: not built yet.
