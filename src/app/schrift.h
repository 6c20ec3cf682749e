#pragma once

// The two fonts of the windows: the window font and the larger one of labels,
// buttons and the answer field.

#include "canvas.h"

#include <QFont>
#include <QString>

inline QFont fensterSchrift(int pixel = 11, const char* name = "MS Sans Serif")
{
    QFont f(schriftfamilie(name));
    f.setPixelSize(pixel);
    return f;
}
