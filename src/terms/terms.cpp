#include "terms.h"
// Built by the numbers-and-texts work; see terms.h.
