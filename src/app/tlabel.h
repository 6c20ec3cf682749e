#pragma once

// A label that carries an integer for the program's own use, as every
// component of the old platform did.

#include <QColor>
#include <QLabel>

class TLabel : public QLabel {
public:
    using QLabel::QLabel;
    int Tag = 0;

    void setzeFarbe(QRgb farbe)
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor::fromRgb(farbe));
        p.setColor(QPalette::WindowText, Qt::black);
        setPalette(p);
        setAutoFillBackground(true);
    }
    QRgb farbe() const { return palette().color(QPalette::Window).rgb(); }
};
