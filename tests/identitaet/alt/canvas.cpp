/*
 * TCanvas keeps its picture in an RGB32 QImage and draws lines, rectangles and ellipses with its
 * own pixel routines; only text goes through QPainter. Each call reads the Pen, Brush and Font
 * fields as they stand at that moment, and stift holds the pen position that MoveTo, LineTo and
 * TextOut move. Each drawing call that reaches its end finishes with geaendert, which runs
 * OnChange if it is set. Reads outside the picture return white, and writes outside it are
 * dropped. Because drawing in pmNotXor can be undone by drawing the same shape again, the picking
 * code uses that mode to erase.
 */
#include "canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

QFont qtSchrift(const TFont& f)
{
    QFont schrift(QString::fromStdString(f.Name));
    schrift.setPixelSize(TCanvas::pixelGroesse(f.Size));
    schrift.setStyleStrategy(QFont::NoAntialias);
    // Whole-pixel glyph advances and no kerning, as the old platform drew:
    // a text is then exactly as wide as its pieces written one after another.
    schrift.setHintingPreference(QFont::PreferFullHinting);
    schrift.setKerning(false);
    return schrift;
}

} // namespace

// Each side is at least 1 pixel, so a zero or negative size still gives a usable image.
TCanvas::TCanvas(int breite, int hoehe)
    : bitmap(std::max(breite, 1), std::max(hoehe, 1), QImage::Format_RGB32)
{
    bitmap.fill(clWhite);
}

// Adding 36, half of 72, rounds to the nearest pixel: 10 pt gives (960 + 36) / 72 = 13 px.
int TCanvas::pixelGroesse(int punkte)
{
    // points at 96 dpi, rounded: 8 pt -> 11 px
    return (punkte * 96 + 36) / 72;
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height())
        return clWhite;
    // The top byte is forced on, so a value read back has the same form as a value setze writes
    // and compares equal to the colour constants.
    return bitmap.pixel(x, y) | 0xFF000000u;
}

void TCanvas::setze(int x, int y, TColor farbe, TPenMode modus)
{
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height())
        return;
    auto* zeile = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
    // The inverted XOR stays within the 24 colour bits. Blue on white gives ~(0x0000FF ^ 0xFFFFFF)
    // = 0x0000FF, and blue again gives ~(0x0000FF ^ 0x0000FF) = 0xFFFFFF, so the second draw
    // restores the pixel.
    if (modus == pmNotXor)
        zeile[x] = (~(farbe ^ zeile[x]) & 0x00FFFFFFu) | 0xFF000000u;
    else
        zeile[x] = farbe | 0xFF000000u;
}

void TCanvas::geaendert()
{
    if (OnChange)
        OnChange();
}

void TCanvas::MoveTo(int x, int y)
{
    stift = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    // The arithmetic is 64-bit because end points can be about 1e9 away (tksys pins values there),
    // and 2 * k * neben must not overflow.
    const std::int64_t x0 = stift.x(), y0 = stift.y();
    // The pen moves to the end point even when nothing is drawn: a clear pen or a zero length.
    stift = QPoint(x, y);
    if (Pen.Style == psClear)
        return;
    const std::int64_t dx = std::llabs(x - x0), dy = std::llabs(y - y0);
    const std::int64_t sx = x >= x0 ? 1 : -1, sy = y >= y0 ? 1 : -1;
    const bool xHaupt = dx >= dy;
    const std::int64_t schritte = xHaupt ? dx : dy;
    // Only k from 0 to schritte - 1 is drawn, so the start pixel is set and the end pixel is not.
    // A zero-length line also skips geaendert.
    if (schritte == 0)
        return;
    // Only the steps whose main coordinate lies inside the bitmap are walked,
    // so far-away end points cost nothing; the minor coordinate of step k is
    // computed in closed form, which keeps the pixels independent of clipping.
    const std::int64_t start = xHaupt ? x0 : y0;
    const std::int64_t richtung = xHaupt ? sx : sy;
    const std::int64_t grenze = xHaupt ? bitmap.width() : bitmap.height();
    std::int64_t kvon = 0, kbis = schritte;   // k in [kvon, kbis)
    // For a rising main coordinate, start + k must lie in [0, grenze). For a falling one, start -
    // k must lie there, which gives k >= start - grenze + 1 and k <= start.
    if (richtung > 0) {
        kvon = std::max<std::int64_t>(kvon, -start);
        kbis = std::min<std::int64_t>(kbis, grenze - start);
    } else {
        kvon = std::max<std::int64_t>(kvon, start - (grenze - 1));
        kbis = std::min<std::int64_t>(kbis, start + 1);
    }
    const std::int64_t neben = xHaupt ? dy : dx;
    for (std::int64_t k = kvon; k < kbis; ++k) {
        // This is k * neben / schritte rounded, with halves going up. The numerator is never
        // negative, because kvon >= 0. With neben 1 and schritte 2: k = 0 gives 2 / 4 = 0, and k =
        // 1 gives 4 / 4 = 1.
        const std::int64_t versatz = (2 * k * neben + schritte) / (2 * schritte);
        if (xHaupt)
            setze(int(x0 + sx * k), int(y0 + sy * versatz), Pen.Color, Pen.Mode);
        else
            setze(int(x0 + sx * versatz), int(y0 + sy * k), Pen.Color, Pen.Mode);
    }
    geaendert();
}

void TCanvas::spanne(int y, int xa, int xb, TColor farbe, TPenMode modus)
{
    // The span is half-open, [xa, xb), and is clipped to the row.
    xa = std::max(xa, 0);
    xb = std::min(xb, bitmap.width());
    if (y < 0 || y >= bitmap.height() || xa >= xb)
        return;
    auto* zeile = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
    if (modus == pmCopy) {
        // Any mode other than pmCopy takes the inverting loop below.
        std::fill(zeile + xa, zeile + xb, farbe | 0xFF000000u);
        return;
    }
    for (int x = xa; x < xb; ++x)
        zeile[x] = (~(farbe ^ zeile[x]) & 0x00FFFFFFu) | 0xFF000000u;
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    // After sorting the corners, the box covers x1 .. x2 - 1 and y1 .. y2 - 1.
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // Row by row in spans: clearing the whole picture happens on every exercise.
    const bool stift = Pen.Style == psSolid, pinsel = Brush.Style == bsSolid;
    // The outline uses the pen colour if the pen is solid. With a clear pen and a solid brush, it
    // uses the brush colour, so Rectangle(0, 0, 30, 20) then fills the whole box.
    auto rand = [&](int y, int xa, int xb) {
        if (stift)
            spanne(y, xa, xb, Pen.Color, Pen.Mode);
        else if (pinsel)
            spanne(y, xa, xb, Brush.Color, Pen.Mode);
    };
    for (int y = std::max(y1, 0); y < std::min(y2, bitmap.height()); ++y) {
        // The first and last rows, and any box at most 2 pixels wide, consist of outline only.
        if (y == y1 || y == y2 - 1 || x2 - x1 <= 2) {
            rand(y, x1, x2);
            continue;
        }
        rand(y, x1, x1 + 1);
        if (pinsel)
            spanne(y, x1 + 1, x2 - 1, Brush.Color, Pen.Mode);
        rand(y, x2 - 1, x2);
    }
    geaendert();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const int w = x2 - x1, h = y2 - y1;
    // An empty box draws nothing and does not run OnChange.
    if (w <= 0 || h <= 0)
        return;
    // A pixel belongs to the ellipse when its centre lies inside the ellipse
    // inscribed in the box; the outline is every such pixel with a neighbour
    // outside. A 5 x 5 box gives a ring of 12 pixels around a 3 x 3 fill.
    const double rx = w / 2.0, ry = h / 2.0;
    auto innen = [&](int px, int py) {
        // Pixels outside the box count as outside the ellipse, so pixels on the box edge become
        // outline.
        if (px < x1 || px >= x2 || py < y1 || py >= y2)
            return false;
        const double u = (px + 0.5 - x1 - rx) / rx, v = (py + 0.5 - y1 - ry) / ry;
        return u * u + v * v <= 1.0 + 1e-9;
    };
    for (int py = std::max(y1, 0); py < std::min(y2, bitmap.height()); ++py)
        for (int px = std::max(x1, 0); px < std::min(x2, bitmap.width()); ++px) {
            if (!innen(px, py))
                continue;
            // Only the four direct neighbours decide whether a pixel is outline.
            const bool rand = !innen(px - 1, py) || !innen(px + 1, py) || !innen(px, py - 1)
                || !innen(px, py + 1);
            if (rand && Pen.Style == psSolid)
                setze(px, py, Pen.Color, Pen.Mode);
            else if (!rand && Brush.Style == bsSolid)
                setze(px, py, Brush.Color, Pen.Mode);
        }
    geaendert();
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QFont schrift = qtSchrift(Font);
    const QFontMetrics fm(schrift);
    {
        // The painter is closed at the end of the block, before the pen moves and OnChange sees
        // the picture.
        QPainter p(&bitmap);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        // The background box is the text's advance wide and the font's height tall, and it is
        // filled before the glyphs are drawn.
        if (Brush.Style == bsSolid)
            p.fillRect(x, y, fm.horizontalAdvance(s), fm.height(), QColor::fromRgb(Brush.Color));
        p.setFont(schrift);
        p.setPen(QColor::fromRgb(Font.Color));
        // Here y is the top of the text, and the baseline lies one ascent below it.
        p.drawText(x, y + fm.ascent(), s);
    }
    // The pen ends at the right end of the text, still at the top y.
    stift = QPoint(x + fm.horizontalAdvance(s), y);
    geaendert();
}

int TCanvas::TextWidth(const std::string& text) const
{
    const QFontMetrics fm(qtSchrift(Font));
    return fm.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

int TCanvas::TextHeight(const std::string&) const
{
    // The height depends only on the font, not on the text.
    return QFontMetrics(qtSchrift(Font)).height();
}

void schriftenEinrichten()
{
    // This must run before any text is measured or drawn; the tests call it in initTestCase.
    for (const char* alt : {"Arial", "arial", "MS Sans Serif"})
        QFont::insertSubstitution(QString::fromLatin1(alt), QStringLiteral("Liberation Sans"));
}
