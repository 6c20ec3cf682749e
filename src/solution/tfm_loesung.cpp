#include "tfm_loesung.h"
