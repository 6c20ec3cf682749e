#pragma once

// Linearo's icon at every size it is drawn in, compiled into the program.

#include <QIcon>

QIcon programmSymbol();
