#pragma once

// The two fonts of the windows: the window font and the larger one of labels,
// buttons, the answer field and the exercise text. Their texts are laid out
// without OpenType shaping, so without kerning, as the canvas writes: shaping
// the exercise text alone was half the work of every new exercise.

#include "canvas.h"

#include <QFont>
#include <QString>

inline QFont fensterSchrift(int pixel = 11, const char* name = "MS Sans Serif")
{
    QFont f(schriftfamilie(name));
    f.setPixelSize(pixel);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}
