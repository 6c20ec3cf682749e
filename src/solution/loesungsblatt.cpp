#include "loesungsblatt.h"
