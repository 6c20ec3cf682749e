#pragma once

// A drawing surface with the habits of the old Windows canvas, on a QImage:
// a line leaves out its end pixel; a rectangle or ellipse from (x1, y1) to
// (x2, y2) covers x1 .. x2-1 and y1 .. y2-1; text stands with its top-left
// corner at the point, on an opaque box in the brush colour when the brush is
// solid; the pen draws in copy or not-xor mode; nothing is antialiased.
// Pen, brush and font are plain state that stays as the last drawer left it.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPainter;

using TColor = QRgb;

inline constexpr TColor clWhite = 0xFFFFFFFFu;
inline constexpr TColor clSilver = 0xFFC0C0C0u;
inline constexpr TColor clBlack = 0xFF000000u;
inline constexpr TColor clRed = 0xFFFF0000u;
inline constexpr TColor clLime = 0xFF00FF00u;
inline constexpr TColor clBlue = 0xFF0000FFu;

enum TPenMode { pmCopy, pmNotXor };
enum TPenStyle { psSolid, psClear };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    TPenMode Mode = pmCopy;
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;            // points of the old platform; 8 pt are 11 pixels here
    TColor Color = clBlack;
};

class TCanvas {
public:
    TCanvas(int breite, int hoehe);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    int Width() const { return breite; }
    int Height() const { return hoehe; }
    const QImage& bild() const { return bitmap; }
    TColor Pixel(int x, int y) const;   // clWhite outside the bitmap

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return stift; }
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const std::string& text);   // UTF-8
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    // Draws nothing: sizes, pen position and text measures only, for an
    // exercise made again just for its numbers (the class evaluation).
    bool blind = false;

    // Called after every drawing operation (a widget repaints on it).
    std::function<void()> OnChange;
    // Counts the drawing operations so far: unchanged means the same pixels.
    std::uint64_t Stand() const { return stand; }

    static int pixelGroesse(int punkte);

    // The picture drawn anew at the size groesse (in device pixels) as a
    // scaled painter draws it: the same lines, rings and texts on the same
    // pixels of the logical grid, sharp instead of an enlarged bitmap. Kept and brought
    // up to date operation by operation; every operation since the picture
    // was last cleared whole is remembered for a new size.
    const QImage& abbild(QSize groesse);
    // abbild fills level and upright lines, rectangles and text boxes itself
    // and lays texts from glyphs, pixel for pixel what the painter makes of
    // them; false sends everything through the painter (to compare the two).
    bool abbildAbkuerzen = true;
    // Texts abbild laid from glyphs so far, not through the painter.
    std::uint64_t gelegteTexte() const { return gelegt; }

private:
    struct Zug {
        enum Art : std::uint8_t { Linie, Rechteck, Ellipse, Text } art;
        int x1, y1, x2, y2;   // a text: its box
        TPen pen;
        TBrush brush;
        std::string text;
        std::string schrift;
        int schriftgroesse = 0;
        TColor schriftfarbe = clBlack;
    };
    void merke(Zug::Art art, int x1, int y1, int x2, int y2);
    void merkeText(int x, int y, int b, int h, const std::string& text);
    void abbildZeichnen(const Zug& z, QPainter& p);
    void abbildText(const Zug& z, QPainter& p);
    bool abbildGlyphen(const Zug& z, QRgb* bits);
    bool abbildRing(const Zug& z, QRgb* bits);
    bool abbildSelbst(const Zug& z, QRgb* bits, const std::function<QPainter&()>& maler);
    // where the painter's edge for the logical v falls, of a fill or a pen's outline
    std::int64_t kanteX(std::int64_t v, bool strich) const;
    std::int64_t kanteY(std::int64_t v, bool strich) const;
    // the scale abbild draws at; ganzK the factor when it is a whole one, else 0
    double massX = 1;
    double massY = 1;
    int ganzK = 1;
    bool satzAnlegen = false;   // glyphs may be laid out for this size
    std::uint64_t gelegt = 0;
    std::vector<Zug> zuege;
    bool zuegeVoll = false;   // too many since the last clearing: abbild scales the bitmap
    bool zuegeDecken = false;   // the first of them covers the whole picture
    QImage hoch;
    std::size_t hochGezeichnet = 0;
    // The clearing last drawn whole into hoch, and where hoch changed since.
    Zug decke{};
    bool deckeGilt = false;
    QRect schmutz;
    QRect grenze;   // what abbildSelbst may fill
    static bool gleich(const Zug& a, const Zug& b);
    QRect geraeteKasten(const Zug& z, QSize groesse) const;

    QRgb* pixel();   // the first row, after any copy of the bitmap was parted from it
    void setze(int x, int y, TColor farbe, TPenMode modus);
    void spanne(QRgb* bits, std::int64_t y, std::int64_t xa, std::int64_t xb, TColor farbe, TPenMode modus);   // x in [xa, xb)
    void saeule(std::int64_t x, std::int64_t ya, std::int64_t yb, TColor farbe, TPenMode modus);   // y in [ya, yb)
    void qtText(int x, int y, const std::string& text);
    void geaendert();

    QImage bitmap;
    int breite;
    int hoehe;
    qsizetype zeilenlaenge;   // pixels from one row to the next
    std::uint64_t stand = 0;
    QPoint stift;
};

// Liberation Sans stands in for "Arial" and "MS Sans Serif", which Linux lacks.
void schriftenEinrichten();

// The installed family that stands in for a font name of the old platform
// ("Arial", "MS Sans Serif"); other names are returned as they are. Naming it
// directly spares Qt a search for fallback fonts per name at start-up.
QString schriftfamilie(const std::string& name);
