#include "tksys.h"
