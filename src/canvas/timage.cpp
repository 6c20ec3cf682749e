#include "timage.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(int breite, int hoehe, QWidget* parent) : QWidget(parent), Canvas(breite, hoehe)
{
    setFixedSize(breite, hoehe);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // One request covers every drawing until the repaint: a new exercise
    // draws some hundred times.
    Canvas.OnChange = [this] {
        if (!angefordert) {
            angefordert = true;
            update();
        }
    };
}

void TImage::paintEvent(QPaintEvent*)
{
    angefordert = false;
    QPainter p(this);
    p.drawImage(0, 0, Canvas.bild());
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
}
