/*
 * Shows a TCanvas in a fixed-size widget and turns input into canvas terms. A repaint draws the
 * canvas bitmap as it is at scale 1 on a plain screen, otherwise the canvas's sharp redrawing at
 * device size, then the focus ring on top in canvas coordinates. Canvas changes are gathered into
 * one update request. Mouse presses are mapped to canvas pixels, and key presses reach the keyDown
 * receiver before the parent.
 */
#include "timage.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

class Bildzugang : public QAccessibleWidget {
public:
    explicit Bildzugang(TImage* b) : QAccessibleWidget(b, b->rolle) {}
    // Reads rolle on each query, so a change made before the first query is seen.
    QAccessible::Role role() const override { return static_cast<TImage*>(widget())->rolle; }
};

QAccessibleInterface* bildZugang(const QString& klasse, QObject* o)
{
    if (klasse == QLatin1String("TImage"))
        if (auto* b = qobject_cast<TImage*>(o))
            return new Bildzugang(b);
    return nullptr;
}

} // namespace

TImage::TImage(int breite, int hoehe, QWidget* parent) : QWidget(parent), Canvas(breite, hoehe)
{
    // The static initializer installs the factory once per process, at the first TImage.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(bildZugang);
        return true;
    }();
    (void)eingerichtet;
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
    // Cleared first, so a change made after this repaint starts asks for another.
    angefordert = false;
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    if (faktor == 1 && dpr == 1) {
        p.drawImage(0, 0, Canvas.bild());
    } else {
        const QSize geraet(qRound(width() * dpr), qRound(height() * dpr));
        p.drawImage(QRectF(rect()), Canvas.abbild(geraet));
        // The scaled painter lets the ring below be given in canvas pixels; at factor 2 its radius
        // 7 covers 14 widget pixels.
        p.scale(width() / double(Canvas.Width()), height() / double(Canvas.Height()));
    }
    if (cursorPixel && hasFocus()) {
        // Orange stands apart from every colour the drawing code uses.
        const QPoint c = *cursorPixel;
        p.setPen(QPen(QColor(255, 128, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 7, 7);
        p.drawLine(c + QPoint(-11, 0), c + QPoint(-8, 0));
        p.drawLine(c + QPoint(8, 0), c + QPoint(11, 0));
        p.drawLine(c + QPoint(0, -11), c + QPoint(0, -8));
        p.drawLine(c + QPoint(0, 8), c + QPoint(0, 11));
    }
}

void TImage::setzeMassstab(double massstab)
{
    // The negated test also turns away NaN.
    if (!(massstab > 0) || massstab == faktor)
        return;
    faktor = massstab;
    setFixedSize(qRound(Canvas.Width() * faktor), qRound(Canvas.Height() * faktor));
    update();
}

QPoint TImage::bildpunkt(QPointF pos) const
{
    if (faktor == 1)
        return pos.toPoint();
    // floor gives the canvas pixel a point lies in; at factor 2, x 5.5 becomes pixel 2.
    return QPoint(int(std::floor(pos.x() * Canvas.Width() / width())),
                  int(std::floor(pos.y() * Canvas.Height() / height())));
}

void TImage::setzeCursor(std::optional<QPoint> pixel)
{
    if (pixel == cursorPixel)
        return;
    cursorPixel = pixel;
    update();
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = bildpunkt(event->position());
    emit mouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TImage::keyPressEvent(QKeyEvent* event)
{
    // Ignored first, so the event stays with the widget only if a receiver accepts it.
    event->ignore();
    emit keyDown(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

void TImage::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repaints so the cursor ring shows or hides with the focus.
    update();
}

void TImage::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
