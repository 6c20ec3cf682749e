#pragma once

// The picture control: a fixed-size widget that shows its canvas and reports
// mouse presses in picture pixels.

#include "canvas.h"

#include <QAccessible>
#include <QWidget>

#include <optional>

class TImage : public QWidget {
    Q_OBJECT
public:
    TImage(int breite, int hoehe, QWidget* parent = nullptr);

    TCanvas Canvas;
    int Tag = 0;

    // The keyboard cursor: a ring around a picture pixel, painted over the
    // canvas image while the picture has the focus and never drawn into the
    // canvas, so the canvas pixels stay exactly what the drawing code made.
    void setzeCursor(std::optional<QPoint> pixel);
    std::optional<QPoint> cursor() const { return cursorPixel; }

    // Shown massstab times as large (1: exactly the canvas's pixels); mouse
    // presses are still reported in canvas pixels.
    void setzeMassstab(double massstab);
    double massstab() const { return faktor; }
    // The canvas pixel under a point of the widget.
    QPoint bildpunkt(QPointF pos) const;

    // What the picture is to assistive technology (set before it is first asked).
    QAccessible::Role rolle = QAccessible::Graphic;

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The receiver accepts the keys it handles; the others go on to the parent.
    void keyDown(QKeyEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::optional<QPoint> cursorPixel;
    double faktor = 1;
    bool angefordert = false;   // a repaint is asked for and has not begun
};
