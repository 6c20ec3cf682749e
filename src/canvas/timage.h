#pragma once

// The picture control: a fixed-size widget that shows its canvas and reports
// mouse presses in picture pixels.

#include "canvas.h"

#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
public:
    TImage(int breite, int hoehe, QWidget* parent = nullptr);

    TCanvas Canvas;
    int Tag = 0;

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool angefordert = false;   // a repaint is asked for and has not begun
};
