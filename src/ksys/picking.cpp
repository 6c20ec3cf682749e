#include "picking.h"
