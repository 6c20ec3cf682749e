#include "canvas.h"

#include <QChar>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// glatt: smooth edges, for the picture drawn larger.
QFont qtSchrift(const std::string& name, int pixel, bool glatt = false)
{
    QFont schrift(schriftfamilie(name));
    schrift.setPixelSize(pixel);
    schrift.setStyleStrategy(glatt ? QFont::PreferAntialias : QFont::NoAntialias);
    // Whole-pixel glyph advances and no kerning, as the old platform drew:
    // a text is then exactly as wide as its pieces written one after another.
    // Drawn larger, the advances of the small size would space the larger
    // letters unevenly ("Als o"): there the font's own advances hold, and
    // Qt places each letter to a quarter of a device pixel.
    schrift.setHintingPreference(glatt ? QFont::PreferVerticalHinting : QFont::PreferFullHinting);
    schrift.setKerning(false);
    return schrift;
}

QFont qtSchrift(const TFont& f)
{
    return qtSchrift(f.Name, TCanvas::pixelGroesse(f.Size));
}

// Text is drawn from glyphs laid out once per font: each glyph keeps the
// pixels Qt sets for it (as runs on its rows) and its advance. A text whose
// characters and neighbouring pairs were all checked against Qt's own drawing
// is then written glyph after glyph; any other text goes through Qt as before.

struct Lauf {
    int dy;   // row below the top of the text box
    int xa;   // columns [xa, xb) from the pen position
    int xb;
};

struct Punkt {
    std::int16_t dy;
    std::int16_t dx;
};

// An enlarged glyph as Qt draws it with its origin at one quarter of a
// device pixel: its pixels from the device pixel the origin lies in, on the
// baseline.
struct Viertel {
    std::vector<Punkt> punkte;
    // how much of each the glyph covers, and its colour then on the ground
    std::vector<std::uint8_t> deckung;
    std::vector<QRgb> farben;
    // each of them from the origin, in an image with rows versatzZeile pixels apart
    mutable std::vector<qsizetype> versatz;
    mutable qsizetype versatzZeile = 0;
    // the pixels lie in [xa, xb) x [ya, yb) from the origin
    int xa = 0, xb = 0, ya = 0, yb = 0;
    // all of that rectangle row after row, the glyph on the ground
    std::vector<QRgb> kachel;
};

struct Glyphe {
    bool bekannt = false;
    bool brauchbar = false;
    int vorschub = 0;   // logical pixels; enlarged in 64ths of one
    std::vector<Lauf> laeufe;
    std::vector<Punkt> punkte;   // the same pixels one by one, for text away from the edges
    std::array<Viertel, 4> viertel;   // enlarged
};

struct Schriftsatz {
    std::string name;
    int pixel = 0;
    // Enlarged (smooth, for the large picture) sx times across and sy times
    // down, its glyphs in farbe on grund; their pixels are then device
    // pixels, advances and heights stay logical.
    bool gross = false;
    double sx = 1;
    double sy = 1;
    QRgb farbe = clBlack;
    QRgb grund = clWhite;
    int hoehe = 0;
    int oberlaenge = 0;
    // How far the pixels of any usable glyph reach beyond the text box.
    int oben = 0;
    int unten = 0;
    int links = 0;
    int rechts = 0;   // beyond the advance
    std::array<Glyphe, 256> latin;
    std::unordered_map<char32_t, Glyphe> weitere;
    std::vector<std::uint8_t> latinPaare;   // 256 x 256: 0 unchecked, 1 fits, 2 does not
    std::unordered_map<std::uint64_t, std::uint8_t> weiterePaare;
    std::unordered_set<std::string> qtTexte;   // fitting pairs, and still Qt draws them otherwise
};

// Every cache of the canvas is the drawing thread's own: the class
// evaluation makes exercises on pictures of its own on every core.
std::vector<std::unique_ptr<Schriftsatz>>& schriftsaetze()
{
    thread_local std::vector<std::unique_ptr<Schriftsatz>> alle;
    return alle;
}

thread_local Schriftsatz* zuletzt = nullptr;

QFont qtSchrift(const Schriftsatz& s)
{
    return qtSchrift(s.name, s.pixel, s.gross);
}

// Enlarged sets for this many scales and colours at most (the picture, the
// sheet and the review's pictures each take a few; the sheet's, with most
// glyphs, up to about a megabyte at a full-HD window's factor): a window
// dragged larger passes through a new size at every step.
constexpr std::size_t grosseSaetzeHoechstens = 32;

// The set for the bitmap, or one enlarged; nullptr when that is not there
// yet and anlegen is false.
Schriftsatz* schriftsatz(const std::string& name, int pixel, bool gross, double sx, double sy, QRgb farbe,
                         QRgb grund, bool anlegen)
{
    const auto passt = [&](const Schriftsatz& s) {
        return s.pixel == pixel && s.gross == gross && s.sx == sx && s.sy == sy && s.farbe == farbe
            && s.grund == grund && s.name == name;
    };
    if (zuletzt && passt(*zuletzt))
        return zuletzt;
    auto& alle = schriftsaetze();
    for (auto& s : alle)
        if (passt(*s))
            return zuletzt = s.get();
    if (!anlegen)
        return nullptr;
    if (gross && std::count_if(alle.begin(), alle.end(), [](const auto& s) { return s->gross; })
            >= std::ptrdiff_t(grosseSaetzeHoechstens)) {
        std::erase_if(alle, [](const auto& s) { return s->gross; });
        zuletzt = nullptr;
    }
    auto neu = std::make_unique<Schriftsatz>();
    neu->name = name;
    neu->pixel = pixel;
    neu->gross = gross;
    neu->sx = sx;
    neu->sy = sy;
    neu->farbe = farbe;
    neu->grund = grund;
    const QFontMetrics fm(qtSchrift(name, pixel));
    neu->hoehe = fm.height();
    neu->oberlaenge = fm.ascent();
    alle.push_back(std::move(neu));
    return zuletzt = alle.back().get();
}

Schriftsatz& schriftsatz(const std::string& name, int pixel)
{
    return *schriftsatz(name, pixel, false, 1, 1, clBlack, clWhite, true);
}

Schriftsatz& schriftsatz(const TFont& f)
{
    return schriftsatz(f.Name, TCanvas::pixelGroesse(f.Size));
}

// The device row the painter scaled by s puts a baseline at the logical v on.
std::int64_t glyphZeile(std::int64_t v, double s)
{
    return std::int64_t(std::floor(double(v) * s + 0.5));
}

// Colour src laid over dst where a glyph covers the share a/255 of it, as
// Qt's raster engine blends text.
QRgb mische(QRgb dst, QRgb src, std::uint32_t a)
{
    const auto mal = [](std::uint32_t x, std::uint32_t a) {
        std::uint32_t t = (x & 0xFF00FFu) * a;
        t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
        x = ((x >> 8) & 0xFF00FFu) * a;
        x = (x + ((x >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
        return x | t;
    };
    const std::uint32_t s = mal(src | 0xFF000000u, a);
    return (s + mal(dst, 255 - (s >> 24))) | 0xFF000000u;
}

void schriftsaetzeVergessen()
{
    zuletzt = nullptr;
    schriftsaetze().clear();
}

// Qt's drawing of t in farbe on grund, its box's top-left corner at the
// logical point (rand, rand) of a margin wide enough for any glyph that stays
// near its box; enlarged, all of it drawn at the set's scale.
QImage qtBild(const Schriftsatz& s, const QFont& schrift, const QString& t, int vorschub, QRgb farbe, QRgb grund,
              double x = -1)
{
    const int rand = s.hoehe + 2;
    if (x < 0)
        x = rand;
    QImage bild(int(std::ceil((std::max(vorschub, 0) + 2 * rand) * s.sx)),
                int(std::ceil((s.hoehe + 2 * rand) * s.sy)), QImage::Format_RGB32);
    bild.fill(grund);
    {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, s.gross);
        if (s.gross)
            p.scale(s.sx, s.sy);
        p.setFont(schrift);
        p.setPen(QColor::fromRgb(farbe));
        p.drawText(QPointF(x, rand + s.oberlaenge), t);
    }
    return bild;
}

QImage qtBild(const Schriftsatz& s, const QFont& schrift, const QString& t, int vorschub)
{
    return qtBild(s, schrift, t, vorschub, s.farbe, s.grund);
}

// Where Qt lays an enlarged glyph whose pen stands at x 64ths of a logical
// pixel: the device column, and the quarter of it.
struct Lage {
    std::int64_t spalte;
    int viertel;
};

Lage glyphLage(std::int64_t x, double s)
{
    // on 64ths of a device pixel, cut off, and one more to be sure to lie in
    // the quarter
    const double geraet = double(x) * s;
    const std::int64_t v = std::int64_t(geraet < 0 ? std::ceil(geraet) : std::floor(geraet)) + 1;
    return {v >> 6, int((v & 63) >> 4)};
}

// An enlarged glyph's pixels with its origin at quarter q of a device pixel,
// with how much it covers each: drawn black on white, that share is what is
// missing of the white. False when that does not give exactly what Qt draws
// in the set's colours, or a pixel lies at the edge of the scratch image.
bool qtDeckung(const Schriftsatz& s, const QFont& schrift, const QString& t, int vorschub, int q, Viertel& g)
{
    const int rand = s.hoehe + 2;
    // The pen on 64ths of a logical pixel, as Qt keeps it, at the first of
    // them in that quarter.
    const std::int64_t ox = std::int64_t(std::floor(rand * s.sx)) + 1, oy = glyphZeile(rand + s.oberlaenge, s.sy);
    std::int64_t stift = std::int64_t(std::floor((double(ox) + q / 4.0) * 64 / s.sx));
    Lage lage = glyphLage(stift, s.sx);
    while (lage.spalte < ox || (lage.spalte == ox && lage.viertel < q))
        lage = glyphLage(++stift, s.sx);
    if (lage.spalte != ox || lage.viertel != q)
        return false;   // no pen position falls in that quarter
    const double x = double(stift) / 64;
    const QImage maske = qtBild(s, schrift, t, vorschub + 2, clBlack, clWhite, x);
    const QImage bunt = qtBild(s, schrift, t, vorschub + 2, s.farbe, s.grund, x);
    for (int y = 0; y < maske.height(); ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(maske.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(bunt.constScanLine(y));
        for (int x = 0; x < maske.width(); ++x) {
            const QRgb w = m[x] | 0xFF000000u;
            if (w == clWhite) {
                if ((b[x] | 0xFF000000u) != s.grund)
                    return false;
                continue;
            }
            const std::uint32_t a = 255 - qRed(w);
            if (qGreen(w) != qRed(w) || qBlue(w) != qRed(w) || (b[x] | 0xFF000000u) != mische(s.grund, s.farbe, a))
                return false;   // coloured edges, or another way of blending
            if (y == 0 || y == maske.height() - 1 || x == 0 || x == maske.width() - 1)
                return false;
            g.punkte.push_back({std::int16_t(y - oy), std::int16_t(x - ox)});
            g.deckung.push_back(std::uint8_t(a));
            g.farben.push_back(b[x] | 0xFF000000u);
        }
    }
    return true;
}

// The pixels Qt sets for t, as runs from the top-left corner of its box.
// False when they cannot be taken as a mask: a pixel in another colour than
// the pen's, or one at the edge of the scratch image.
bool qtLaeufe(const Schriftsatz& s, const QFont& schrift, const QString& t, int vorschub, Glyphe& g)
{
    const int rand = s.hoehe + 2;
    const QImage bild = qtBild(s, schrift, t, vorschub);
    g.laeufe.clear();
    for (int y = 0; y < bild.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width();) {
            const QRgb p = zeile[x] | 0xFF000000u;
            if (p == s.grund) {
                ++x;
                continue;
            }
            if (y == 0 || y == bild.height() - 1 || x == 0 || x == bild.width() - 1)
                return false;
            if (p != s.farbe)
                return false;
            const int anfang = x;
            while (x < bild.width() && (zeile[x] | 0xFF000000u) == s.farbe)
                ++x;
            if (x == bild.width())
                return false;
            g.laeufe.push_back({y - rand, anfang - rand, x - rand});
        }
    }
    return true;
}

// Characters of left-to-right scripts that stand on their own: no marks,
// controls, joiners or right-to-left letters, which Qt shapes in context.
bool einfachesZeichen(char32_t z)
{
    if (z > 0xFFFF)
        return false;
    const QChar c{char16_t(z)};
    switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
    case QChar::Separator_Space:
        break;
    default:
        return false;
    }
    switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        break;
    default:
        return false;
    }
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
        return true;
    default:
        return false;
    }
}

QString zeichentext(char32_t z)
{
    return QString(QChar(char16_t(z)));
}

// The rectangle around an enlarged glyph's pixels, and all of it on the ground.
void umrahmen(const Schriftsatz& s, Viertel& v)
{
    if (v.punkte.empty())
        return;
    v.xa = v.ya = std::numeric_limits<int>::max();
    v.xb = v.yb = std::numeric_limits<int>::min();
    for (const Punkt& p : v.punkte) {
        v.xa = std::min<int>(v.xa, p.dx);
        v.xb = std::max<int>(v.xb, p.dx + 1);
        v.ya = std::min<int>(v.ya, p.dy);
        v.yb = std::max<int>(v.yb, p.dy + 1);
    }
    const int b = v.xb - v.xa;
    v.kachel.assign(std::size_t(b) * std::size_t(v.yb - v.ya), s.grund);
    for (std::size_t i = 0; i < v.punkte.size(); ++i)
        v.kachel[std::size_t(v.punkte[i].dy - v.ya) * b + std::size_t(v.punkte[i].dx - v.xa)] = v.farben[i];
}

const Glyphe& glyphe(Schriftsatz& s, char32_t z)
{
    Glyphe& g = z < 256 ? s.latin[z] : s.weitere[z];
    if (g.bekannt)
        return g;
    g.bekannt = true;
    if (!einfachesZeichen(z))
        return g;
    const QFont schrift = qtSchrift(s);
    const QString t = zeichentext(z);
    if (s.gross) {
        const double vorschub = QFontMetricsF(schrift).horizontalAdvance(t);
        g.vorschub = int(std::lround(vorschub * 64));
        g.brauchbar = true;
        for (int q = 0; q < 4 && g.brauchbar; ++q) {
            g.brauchbar = qtDeckung(s, schrift, t, int(std::ceil(vorschub)), q, g.viertel[q]);
            umrahmen(s, g.viertel[q]);
        }
        return g;
    }
    g.vorschub = QFontMetrics(schrift).horizontalAdvance(t);
    g.brauchbar = qtLaeufe(s, schrift, t, g.vorschub, g);
    if (!g.brauchbar)
        return g;
    for (const Lauf& l : g.laeufe) {
        s.oben = std::max(s.oben, -l.dy);
        s.unten = std::max(s.unten, l.dy + 1 - s.hoehe);
        s.links = std::max(s.links, -l.xa);
        s.rechts = std::max(s.rechts, l.xb - g.vorschub);
        for (int x = l.xa; x < l.xb; ++x)
            g.punkte.push_back({std::int16_t(l.dy), std::int16_t(x)});
    }
    return g;
}

// Whether Qt draws t exactly as the glyphs one after another.
bool wieQt(const Schriftsatz& s, const QString& t, const std::vector<const Glyphe*>& glyphen, int breite)
{
    const QFont schrift = qtSchrift(s);
    const int rand = s.hoehe + 2;
    if (s.gross) {
        if (std::lround(QFontMetricsF(schrift).horizontalAdvance(t) * 64) != breite)
            return false;
        const QImage qt = qtBild(s, schrift, t, breite / 64 + 2);
        QImage eigen(qt.size(), QImage::Format_RGB32);
        eigen.fill(s.grund);
        const std::int64_t oy = glyphZeile(rand + s.oberlaenge, s.sy);
        std::int64_t stiftX = rand * 64;
        for (const Glyphe* g : glyphen) {
            const Lage lage = glyphLage(stiftX, s.sx);
            const Viertel& v = g->viertel[lage.viertel];
            for (std::size_t i = 0; i < v.deckung.size(); ++i) {
                const std::int64_t x = lage.spalte + v.punkte[i].dx, y = oy + v.punkte[i].dy;
                if (x < 0 || y < 0 || x >= eigen.width() || y >= eigen.height())
                    return false;
                QRgb& ziel = reinterpret_cast<QRgb*>(eigen.scanLine(int(y)))[x];
                ziel = mische(ziel, s.farbe, v.deckung[i]);
            }
            stiftX += g->vorschub;
        }
        return qt == eigen;
    }
    if (QFontMetrics(schrift).horizontalAdvance(t) != breite)
        return false;
    const QImage qt = qtBild(s, schrift, t, breite);
    QImage eigen(qt.size(), QImage::Format_RGB32);
    eigen.fill(s.grund);
    int stiftX = rand;
    for (const Glyphe* g : glyphen) {
        for (const Lauf& l : g->laeufe) {
            auto* zeile = reinterpret_cast<QRgb*>(eigen.scanLine(rand + l.dy));
            std::fill(zeile + stiftX + l.xa, zeile + stiftX + l.xb, s.farbe);
        }
        stiftX += g->vorschub;
    }
    return qt == eigen;
}

std::uint8_t& paarStand(Schriftsatz& s, char32_t a, char32_t b)
{
    if (a < 256 && b < 256) {
        if (s.latinPaare.empty()) [[unlikely]]
            s.latinPaare.assign(256 * 256, 0);
        return s.latinPaare[a * 256 + b];
    }
    return s.weiterePaare[(std::uint64_t(a) << 32) | b];
}

QString alsText(const char32_t* z, std::size_t n)
{
    QString t;
    for (std::size_t i = 0; i < n; ++i)
        t += QChar(char16_t(z[i]));
    return t;
}

// The next code point of UTF-8 text; false on anything malformed or beyond
// the BMP.
inline bool naechstes(const unsigned char*& p, const unsigned char* ende, char32_t& z)
{
    const unsigned c = *p;
    if (c < 0x80) {
        z = c;
        ++p;
        return true;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        if (ende - p < 2 || (p[1] & 0xC0) != 0x80)
            return false;
        z = ((c & 0x1F) << 6) | (p[1] & 0x3F);
        p += 2;
        return true;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (ende - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
            return false;
        z = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        p += 3;
        return z >= 0x800 && (z < 0xD800 || z > 0xDFFF);
    }
    return false;
}

void zerlegen(const std::string& text, std::vector<char32_t>& aus)
{
    aus.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* ende = p + text.size();
    char32_t z = 0;
    while (p < ende && naechstes(p, ende, z))
        aus.push_back(z);
}

// A text with a pair of neighbours not seen before is compared with Qt's
// drawing once; when it fits, so do all its pairs, and each differing pair is
// sought out so that later texts with it go straight to Qt.
bool neuePaarePruefen(Schriftsatz& s, const std::string& text, const std::vector<const Glyphe*>& glyphen,
                      int breite)
{
    thread_local std::vector<char32_t> zeichen;
    zerlegen(text, zeichen);
    if (wieQt(s, alsText(zeichen.data(), zeichen.size()), glyphen, breite)) {
        for (std::size_t i = 1; i < zeichen.size(); ++i)
            paarStand(s, zeichen[i - 1], zeichen[i]) = 1;
        return true;
    }
    bool allePassen = true;
    for (std::size_t i = 1; i < zeichen.size(); ++i) {
        std::uint8_t& stand = paarStand(s, zeichen[i - 1], zeichen[i]);
        if (stand == 0)
            stand = wieQt(s, alsText(&zeichen[i - 1], 2), {glyphen[i - 1], glyphen[i]},
                          glyphen[i - 1]->vorschub + glyphen[i]->vorschub) ? 1 : 2;
        allePassen &= stand == 1;
    }
    if (allePassen) {
        // Bounded. A text forgotten alone would be drawn from its fitting
        // pairs, wrongly; so what is known of the pairs goes with it, and
        // every text is compared with Qt's drawing anew.
        if (s.qtTexte.size() >= 2000) {
            s.qtTexte.clear();
            std::fill(s.latinPaare.begin(), s.latinPaare.end(), std::uint8_t(0));
            s.weiterePaare.clear();
        }
        s.qtTexte.insert(text);
    }
    return false;
}

// The glyphs of text in s, or false when Qt must draw it.
bool setzen(Schriftsatz& s, const std::string& text, std::vector<const Glyphe*>& glyphen, int& breite)
{
    glyphen.clear();
    breite = 0;
    bool neuesPaar = false;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* ende = p + text.size();
    char32_t vorher = 0;
    for (bool erstes = true; p < ende; erstes = false) {
        char32_t z = 0;
        if (!naechstes(p, ende, z))
            return false;
        const Glyphe& g = z < 256 && s.latin[z].bekannt ? s.latin[z] : glyphe(s, z);
        if (!g.brauchbar)
            return false;
        if (!erstes) {
            const std::uint8_t stand = vorher < 256 && z < 256 && !s.latinPaare.empty()
                ? s.latinPaare[vorher * 256 + z]
                : paarStand(s, vorher, z);
            if (stand == 2)
                return false;
            neuesPaar |= stand == 0;
        }
        glyphen.push_back(&g);
        breite += g.vorschub;
        vorher = z;
    }
    if (!s.qtTexte.empty() && s.qtTexte.count(text))
        return false;
    return !neuesPaar || neuePaarePruefen(s, text, glyphen, breite);
}

std::vector<const Glyphe*>& glyphenpuffer()
{
    thread_local std::vector<const Glyphe*> puffer;
    return puffer;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels to a store where the processor has them: the large picture
// and sheet are cleared on every exercise.
__attribute__((target("avx2"))) std::int64_t fuelleAcht(QRgb* p, std::int64_t n, QRgb farbe)
{
    using Acht = std::uint32_t __attribute__((vector_size(32)));
    const Acht v = {farbe, farbe, farbe, farbe, farbe, farbe, farbe, farbe};
    std::int64_t i = 0;
    for (; i + 64 <= n; i += 64) {
        std::memcpy(p + i, &v, sizeof v);
        std::memcpy(p + i + 8, &v, sizeof v);
        std::memcpy(p + i + 16, &v, sizeof v);
        std::memcpy(p + i + 24, &v, sizeof v);
        std::memcpy(p + i + 32, &v, sizeof v);
        std::memcpy(p + i + 40, &v, sizeof v);
        std::memcpy(p + i + 48, &v, sizeof v);
        std::memcpy(p + i + 56, &v, sizeof v);
    }
    for (; i + 8 <= n; i += 8)
        std::memcpy(p + i, &v, sizeof v);
    return i;   // pixels filled
}

const bool achtBreit = [] {
    __builtin_cpu_init();   // this runs before main
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// Four pixels to a store: clearing the picture and the sheet is most of the
// pixels an exercise touches. memset is left the short rows: on long ones it
// goes over to a string store, which is one instruction per byte to callgrind.
void fuelle(QRgb* p, std::int64_t n, QRgb farbe)
{
    if (farbe == 0xFFFFFFFFu && n < 512) {
        std::memset(p, 0xFF, std::size_t(n) * sizeof(QRgb));
        return;
    }
#if defined(__x86_64__) && defined(__GNUC__)
    if (n >= 256 && achtBreit) {
        const std::int64_t fertig = fuelleAcht(p, n, farbe);
        p += fertig;
        n -= fertig;
    }
#endif
    using Vier = std::uint32_t __attribute__((vector_size(16)));
    const Vier v = {farbe, farbe, farbe, farbe};
    for (; n >= 16; n -= 16, p += 16) {
        std::memcpy(p, &v, sizeof v);
        std::memcpy(p + 4, &v, sizeof v);
        std::memcpy(p + 8, &v, sizeof v);
        std::memcpy(p + 12, &v, sizeof v);
    }
    for (; n >= 4; n -= 4, p += 4)
        std::memcpy(p, &v, sizeof v);
    for (; n > 0; --n)
        *p++ = farbe;
}

// A short row of pixels, four to a move.
inline void kopiere(QRgb* ziel, const QRgb* quelle, int n)
{
    for (; n >= 4; n -= 4, ziel += 4, quelle += 4)
        std::memcpy(ziel, quelle, 4 * sizeof(QRgb));
    for (; n > 0; --n)
        *ziel++ = *quelle++;
}

QRgb nichtXor(QRgb farbe, QRgb alt)
{
    return (~(farbe ^ alt) & 0x00FFFFFFu) | 0xFF000000u;
}

// The pixels the painter sets for a ring of one size at one scale, the fill
// and the outline apart, from the device pixel at or above and left of the
// top-left corner of its box; kept for small rings, which picking and the
// marked points draw again and again. Between whole factors they depend on
// where that corner falls inside its device pixel.
struct Ring {
    bool bekannt = false;
    bool brauchbar = false;
    std::vector<Punkt> fuellung;
    std::vector<Punkt> rand;
};

struct Ringart {
    int b, h;
    bool stift, pinsel;
    double sx, sy;
    double lageX, lageY;   // the corner's place inside its device pixel
    auto operator<=>(const Ringart&) const = default;
};

// Rings of this many kinds at most: sizes, scales and places inside a pixel.
constexpr std::size_t ringeHoechstens = 4096;

std::map<Ringart, Ring>& ringe()
{
    thread_local std::map<Ringart, Ring> alle;
    return alle;
}

// [xa, xb) x [ya, yb) of an image b x h pixels large, clipped to it.
void flaeche(QRgb* bits, qsizetype zeilenlaenge, int b, int h, std::int64_t xa, std::int64_t ya, std::int64_t xb,
             std::int64_t yb, TColor farbe, TPenMode modus)
{
    xa = std::max<std::int64_t>(xa, 0);
    ya = std::max<std::int64_t>(ya, 0);
    xb = std::min<std::int64_t>(xb, b);
    yb = std::min<std::int64_t>(yb, h);
    if (xa >= xb || ya >= yb)
        return;
    if (modus == pmCopy && xa == 0 && xb == zeilenlaenge) {
        // whole rows lie one after another: the clearing of the picture
        fuelle(bits + ya * zeilenlaenge, (yb - ya) * zeilenlaenge, farbe | 0xFF000000u);
        return;
    }
    const bool schmal = xb - xa <= 4;   // an upright line: its rows are too short for fuelle
    if (modus == pmCopy && xb - xa == 2) {
        // an upright line at twice the size, both pixels of a row in one store
        const std::uint64_t zwei = (std::uint64_t(farbe | 0xFF000000u) << 32) | (farbe | 0xFF000000u);
        for (QRgb* zeile = bits + ya * zeilenlaenge + xa; ya < yb; ++ya, zeile += zeilenlaenge)
            std::memcpy(zeile, &zwei, sizeof zwei);
        return;
    }
    for (QRgb* zeile = bits + ya * zeilenlaenge; ya < yb; ++ya, zeile += zeilenlaenge) {
        if (modus == pmCopy && schmal)
            for (std::int64_t x = xa; x < xb; ++x)
                zeile[x] = farbe | 0xFF000000u;
        else if (modus == pmCopy)
            fuelle(zeile + xa, xb - xa, farbe | 0xFF000000u);
        else
            for (std::int64_t x = xa; x < xb; ++x)
                zeile[x] = nichtXor(farbe, zeile[x]);
    }
}

} // namespace

TCanvas::TCanvas(int b, int h)
    : bitmap(std::max(b, 1), std::max(h, 1), QImage::Format_RGB32),
      breite(bitmap.width()),
      hoehe(bitmap.height()),
      zeilenlaenge(bitmap.bytesPerLine() / qsizetype(sizeof(QRgb)))
{
    bitmap.fill(clWhite);
}

QRgb* TCanvas::pixel()
{
    return reinterpret_cast<QRgb*>(bitmap.bits());
}

int TCanvas::pixelGroesse(int punkte)
{
    // points at 96 dpi, rounded: 8 pt -> 11 px
    return (punkte * 96 + 36) / 72;
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= breite || y >= hoehe)
        return clWhite;
    return bitmap.pixel(x, y) | 0xFF000000u;
}

void TCanvas::setze(int x, int y, TColor farbe, TPenMode modus)
{
    if (x < 0 || y < 0 || x >= breite || y >= hoehe)
        return;
    QRgb& p = pixel()[y * zeilenlaenge + x];
    p = modus == pmNotXor ? nichtXor(farbe, p) : farbe | 0xFF000000u;
}

void TCanvas::geaendert()
{
    ++stand;
    if (OnChange)
        OnChange();
}

void TCanvas::MoveTo(int x, int y)
{
    stift = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const std::int64_t x0 = stift.x(), y0 = stift.y();
    stift = QPoint(x, y);
    if (Pen.Style == psClear || blind)
        return;
    if (x0 == x && y0 == y)
        return;
    merke(Zug::Linie, int(x0), int(y0), x, y);
    // Grid and axes are level or upright: their pixels are one span.
    if (y0 == y) {
        if (x > x0)
            spanne(pixel(), y, x0, x, Pen.Color, Pen.Mode);
        else
            spanne(pixel(), y, std::int64_t(x) + 1, x0 + 1, Pen.Color, Pen.Mode);
        geaendert();
        return;
    }
    if (x0 == x) {
        if (y > y0)
            saeule(x, y0, y, Pen.Color, Pen.Mode);
        else
            saeule(x, std::int64_t(y) + 1, y0 + 1, Pen.Color, Pen.Mode);
        geaendert();
        return;
    }
    const std::int64_t dx = std::llabs(x - x0), dy = std::llabs(y - y0);
    const std::int64_t sx = x >= x0 ? 1 : -1, sy = y >= y0 ? 1 : -1;
    const bool xHaupt = dx >= dy;
    const std::int64_t schritte = xHaupt ? dx : dy;
    // Only the steps whose main coordinate lies inside the bitmap are walked,
    // so far-away end points cost nothing; the minor coordinate of step k is
    // round(k * neben / schritte), a half rounding up, kept as quotient and
    // remainder from the first step on, which keeps the pixels independent
    // of clipping.
    const std::int64_t start = xHaupt ? x0 : y0;
    const std::int64_t richtung = xHaupt ? sx : sy;
    const std::int64_t grenze = xHaupt ? breite : hoehe;
    std::int64_t kvon = 0, kbis = schritte;   // k in [kvon, kbis)
    if (richtung > 0) {
        kvon = std::max<std::int64_t>(kvon, -start);
        kbis = std::min<std::int64_t>(kbis, grenze - start);
    } else {
        kvon = std::max<std::int64_t>(kvon, start - (grenze - 1));
        kbis = std::min<std::int64_t>(kbis, start + 1);
    }
    if (kvon < kbis) {
        const std::int64_t neben = xHaupt ? dy : dx;
        const std::int64_t nenner = 2 * schritte, zuwachs = 2 * neben;
        const std::int64_t zaehler = 2 * kvon * neben + schritte;
        std::int64_t versatz = zaehler / nenner, rest = zaehler % nenner;
        QRgb* bits = pixel();
        const QRgb farbe = Pen.Color | 0xFF000000u;
        const bool notxor = Pen.Mode == pmNotXor;
        for (std::int64_t k = kvon; k < kbis; ++k) {
            const std::int64_t px = xHaupt ? x0 + sx * k : x0 + sx * versatz;
            const std::int64_t py = xHaupt ? y0 + sy * versatz : y0 + sy * k;
            if (px >= 0 && py >= 0 && px < breite && py < hoehe) {
                QRgb& p = bits[py * zeilenlaenge + px];
                p = notxor ? nichtXor(farbe, p) : farbe;
            }
            rest += zuwachs;
            if (rest >= nenner) {
                rest -= nenner;
                ++versatz;
            }
        }
    }
    geaendert();
}

void TCanvas::spanne(QRgb* bits, std::int64_t y, std::int64_t xa, std::int64_t xb, TColor farbe, TPenMode modus)
{
    xa = std::max<std::int64_t>(xa, 0);
    xb = std::min<std::int64_t>(xb, breite);
    if (y < 0 || y >= hoehe || xa >= xb)
        return;
    QRgb* zeile = bits + y * zeilenlaenge;
    if (modus == pmCopy) {
        fuelle(zeile + xa, xb - xa, farbe | 0xFF000000u);
        return;
    }
    for (std::int64_t x = xa; x < xb; ++x)
        zeile[x] = nichtXor(farbe, zeile[x]);
}

void TCanvas::saeule(std::int64_t x, std::int64_t ya, std::int64_t yb, TColor farbe, TPenMode modus)
{
    ya = std::max<std::int64_t>(ya, 0);
    yb = std::min<std::int64_t>(yb, hoehe);
    if (x < 0 || x >= breite || ya >= yb)
        return;
    QRgb* p = pixel() + ya * zeilenlaenge + x;
    if (modus == pmCopy) {
        const QRgb f = farbe | 0xFF000000u;
        for (std::int64_t y = ya; y < yb; ++y, p += zeilenlaenge)
            *p = f;
        return;
    }
    for (std::int64_t y = ya; y < yb; ++y, p += zeilenlaenge)
        *p = nichtXor(farbe, *p);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (blind)
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // Row by row in spans: clearing the whole picture happens on every exercise.
    // The outline is the pen's; without a pen, the brush draws it too.
    const bool stift = Pen.Style == psSolid, pinsel = Brush.Style == bsSolid;
    if (pinsel && Pen.Mode == pmCopy && x1 <= 0 && y1 <= 0 && x2 >= breite && y2 >= hoehe) {
        // Nothing drawn before shows any more.
        zuege.clear();
        zuegeVoll = false;
        zuegeDecken = true;
        hochGezeichnet = 0;
    }
    merke(Zug::Rechteck, x1, y1, x2, y2);
    const std::int64_t ya = std::max(y1, 0), yb = std::min(y2, hoehe);
    if (ya < yb && (stift || pinsel)) {
        QRgb* bits = pixel();
        const TColor rand = stift ? Pen.Color : Brush.Color;
        const bool schmal = std::int64_t(x2) - x1 <= 2;
        const bool linksSichtbar = x1 >= 0 && x1 < breite;
        const bool rechtsSichtbar = x2 - 1 >= 0 && std::int64_t(x2) - 1 < breite;
        const std::int64_t ia = std::max<std::int64_t>(std::int64_t(x1) + 1, 0);
        const std::int64_t ib = std::min<std::int64_t>(std::int64_t(x2) - 1, breite);
        const bool innen = pinsel && ia < ib;
        const bool notxor = Pen.Mode == pmNotXor;
        const QRgb randfarbe = rand | 0xFF000000u, innenfarbe = Brush.Color | 0xFF000000u;
        for (std::int64_t y = ya; y < yb; ++y) {
            if (y == y1 || y == std::int64_t(y2) - 1 || schmal) {
                spanne(bits, y, x1, x2, rand, Pen.Mode);
                continue;
            }
            QRgb* zeile = bits + y * zeilenlaenge;
            if (linksSichtbar)
                zeile[x1] = notxor ? nichtXor(rand, zeile[x1]) : randfarbe;
            if (innen) {
                if (notxor)
                    for (std::int64_t x = ia; x < ib; ++x)
                        zeile[x] = nichtXor(Brush.Color, zeile[x]);
                else
                    fuelle(zeile + ia, ib - ia, innenfarbe);
            }
            if (rechtsSichtbar)
                zeile[x2 - 1] = notxor ? nichtXor(rand, zeile[x2 - 1]) : randfarbe;
        }
    }
    geaendert();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (blind)
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const int w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0)
        return;
    merke(Zug::Ellipse, x1, y1, x2, y2);
    // A pixel belongs to the ellipse when its centre lies inside the ellipse
    // inscribed in the box; the outline is every such pixel with a neighbour
    // outside. A 5 x 5 box gives a ring of 12 pixels around a 3 x 3 fill.
    const double rx = w / 2.0, ry = h / 2.0;
    auto innen = [&](int px, int py) {
        if (px < x1 || px >= x2 || py < y1 || py >= y2)
            return false;
        const double u = (px + 0.5 - x1 - rx) / rx, v = (py + 0.5 - y1 - ry) / ry;
        return u * u + v * v <= 1.0 + 1e-9;
    };
    for (int py = std::max(y1, 0); py < std::min(y2, hoehe); ++py)
        for (int px = std::max(x1, 0); px < std::min(x2, breite); ++px) {
            if (!innen(px, py))
                continue;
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
    if (blind) {
        stift = QPoint(x + TextWidth(text), y);
        return;
    }
    Schriftsatz& s = schriftsatz(Font);
    auto& glyphen = glyphenpuffer();
    int textbreite = 0;
    if (!setzen(s, text, glyphen, textbreite)) {
        qtText(x, y, text);
        return;
    }
    merkeText(x, y, textbreite, s.hoehe, text);
    QRgb* bits = pixel();
    const QRgb farbe = Font.Color | 0xFF000000u;
    const std::int64_t links = std::int64_t(x) - s.links, rechts = std::int64_t(x) + textbreite + s.rechts;
    const std::int64_t oben = std::int64_t(y) - s.oben, unten = std::int64_t(y) + s.hoehe + s.unten;
    if (links >= 0 && oben >= 0 && rechts <= breite && unten <= hoehe) {
        // Box and glyphs lie inside: no pixel needs clipping.
        QRgb* basis = bits + std::int64_t(y) * zeilenlaenge + x;
        if (Brush.Style == bsSolid)
            for (int dy = 0; dy < s.hoehe; ++dy)
                fuelle(basis + dy * zeilenlaenge, textbreite, Brush.Color | 0xFF000000u);
        for (const Glyphe* g : glyphen) {
            for (const Punkt& p : g->punkte)
                basis[p.dy * zeilenlaenge + p.dx] = farbe;
            basis += g->vorschub;
        }
    } else {
        if (Brush.Style == bsSolid)
            for (int dy = 0; dy < s.hoehe; ++dy)
                spanne(bits, std::int64_t(y) + dy, x, std::int64_t(x) + textbreite, Brush.Color, pmCopy);
        std::int64_t stiftX = x;
        for (const Glyphe* g : glyphen) {
            for (const Lauf& l : g->laeufe) {
                const std::int64_t py = std::int64_t(y) + l.dy;
                if (py < 0 || py >= hoehe)
                    continue;
                std::int64_t xa = std::max<std::int64_t>(stiftX + l.xa, 0);
                const std::int64_t xb = std::min<std::int64_t>(stiftX + l.xb, breite);
                for (QRgb* p = bits + py * zeilenlaenge + xa; xa < xb; ++xa)
                    *p++ = farbe;
            }
            stiftX += g->vorschub;
        }
    }
    stift = QPoint(x + textbreite, y);
    geaendert();
}

void TCanvas::qtText(int x, int y, const std::string& text)
{
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QFont schrift = qtSchrift(Font);
    const QFontMetrics fm(schrift);
    merkeText(x, y, fm.horizontalAdvance(s), fm.height(), text);
    {
        QPainter p(&bitmap);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        if (Brush.Style == bsSolid)
            p.fillRect(x, y, fm.horizontalAdvance(s), fm.height(), QColor::fromRgb(Brush.Color));
        p.setFont(schrift);
        p.setPen(QColor::fromRgb(Font.Color));
        p.drawText(x, y + fm.ascent(), s);
    }
    stift = QPoint(x + fm.horizontalAdvance(s), y);
    geaendert();
}

// Enough for any exercise, its picking included; a student clicking on and
// on must not make the list grow without end.
constexpr std::size_t zuegeHoechstens = 20000;

void TCanvas::merke(Zug::Art art, int x1, int y1, int x2, int y2)
{
    if (zuegeVoll)
        return;
    if (zuege.size() >= zuegeHoechstens) {
        zuegeVoll = true;
        return;
    }
    Zug& z = zuege.emplace_back();
    z.art = art;
    z.x1 = x1;
    z.y1 = y1;
    z.x2 = x2;
    z.y2 = y2;
    z.pen = Pen;
    z.brush = Brush;
}

void TCanvas::merkeText(int x, int y, int b, int h, const std::string& text)
{
    merke(Zug::Text, x, y, x + b, y + h);
    if (zuegeVoll)
        return;
    Zug& z = zuege.back();
    z.text = text;
    z.schrift = Font.Name;
    z.schriftgroesse = Font.Size;
    z.schriftfarbe = Font.Color;
}

const QImage& TCanvas::abbild(QSize groesse)
{
    groesse = groesse.expandedTo(QSize(1, 1));
    // Glyphs for a new size between whole factors are laid out only once it
    // was drawn whole: a window dragged larger passes through a new one at
    // every step.
    const bool neueGroesse = hoch.size() != groesse;
    if (zuegeVoll) {
        hoch = bitmap.scaled(groesse, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        hochGezeichnet = 0;
        deckeGilt = false;
        return hoch;
    }
    if (hoch.size() != groesse) {
        hoch = QImage(groesse, QImage::Format_RGB32);
        hochGezeichnet = 0;
        deckeGilt = false;
        if (!zuegeDecken || zuege.empty())
            hoch.fill(clWhite);
    }
    if (hochGezeichnet < zuege.size()) {
        // a picture cleared whole is painted over by its first operation anyway
        if (hochGezeichnet == 0 && !zuegeDecken) {
            hoch.fill(clWhite);
            deckeGilt = false;
        }
        massX = double(groesse.width()) / breite;
        massY = double(groesse.height()) / hoehe;
        const int k = groesse.width() / breite;
        ganzK = groesse == QSize(k * breite, k * hoehe) ? k : 0;
        satzAnlegen = !neueGroesse || ganzK > 0;
        // (glyph and ring pixels are kept as 16-bit offsets)
        const bool selbst = abbildAbkuerzen && massX >= 1 && massY >= 1 && massX <= 16 && massY <= 16;
        QRgb* bits = selbst ? reinterpret_cast<QRgb*>(hoch.bits()) : nullptr;
        grenze = hoch.rect();
        // Begun only for what the own code leaves to it.
        std::optional<QPainter> p;
        const auto maler = [&]() -> QPainter& {
            if (!p) {
                p.emplace(&hoch);
                p->scale(massX, massY);
            }
            return *p;
        };
        for (std::size_t i = hochGezeichnet; i < zuege.size(); ++i) {
            const Zug& z = zuege[i];
            if (i == 0 && zuegeDecken) {
                // The same clearing as last time: outside what was drawn on it
                // since, the picture still shows it.
                grenze = selbst && deckeGilt && gleich(z, decke) ? schmutz : hoch.rect();
                if (!grenze.isEmpty() && (!selbst || !abbildSelbst(z, bits, maler)))
                    abbildZeichnen(z, maler());
                grenze = hoch.rect();
                decke = z;
                deckeGilt = selbst;
                schmutz = QRect();
                continue;
            }
            schmutz |= geraeteKasten(z, groesse);
            if (!selbst || !abbildSelbst(z, bits, maler))
                abbildZeichnen(z, maler());
        }
        hochGezeichnet = zuege.size();
    }
    return hoch;
}

// Logical pixel (x, y) is the square from (x, y) to (x + 1, y + 1); a pen one
// logical pixel wide along the centres covers the same pixels as the bitmap.
void TCanvas::abbildZeichnen(const Zug& z, QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    // Text is always copied, whatever the pen's mode.
    p.setCompositionMode(z.pen.Mode == pmNotXor && z.art != Zug::Text ? QPainter::RasterOp_NotSourceXorDestination
                                                                       : QPainter::CompositionMode_SourceOver);
    QPen stift(QColor::fromRgb(z.pen.Color), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (z.pen.Style == psClear)
        stift = Qt::NoPen;
    const QBrush pinsel = z.brush.Style == bsSolid ? QBrush(QColor::fromRgb(z.brush.Color)) : QBrush();
    switch (z.art) {
    case Zug::Linie: {
        // the end pixel left out: from the near edge of the first to that of the last
        const double dx = z.x2 - z.x1, dy = z.y2 - z.y1;
        const double schritte = std::max(std::abs(dx), std::abs(dy));
        const QPointF halb(dx / schritte / 2, dy / schritte / 2);
        p.setPen(stift);
        p.drawLine(QPointF(z.x1 + 0.5, z.y1 + 0.5) - halb, QPointF(z.x2 + 0.5, z.y2 + 0.5) - halb);
        break;
    }
    case Zug::Rechteck: {
        const QRectF kasten(z.x1, z.y1, z.x2 - z.x1, z.y2 - z.y1);
        if (z.pen.Style == psClear) {
            if (z.brush.Style == bsSolid)
                p.fillRect(kasten, pinsel);
            break;
        }
        if (z.brush.Style == bsSolid && kasten.width() > 2 && kasten.height() > 2)
            p.fillRect(kasten.adjusted(1, 1, -1, -1), pinsel);
        p.setPen(stift);
        p.setBrush(Qt::NoBrush);
        p.drawRect(kasten.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    }
    case Zug::Ellipse: {
        const QRectF kasten(z.x1, z.y1, z.x2 - z.x1, z.y2 - z.y1);
        if (z.brush.Style == bsSolid && kasten.width() > 2 && kasten.height() > 2) {
            p.setPen(Qt::NoPen);
            p.setBrush(pinsel);
            p.drawEllipse(kasten.adjusted(1, 1, -1, -1));
        }
        p.setPen(stift);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(kasten.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    }
    case Zug::Text:
        if (z.brush.Style == bsSolid)
            p.fillRect(QRectF(z.x1, z.y1, z.x2 - z.x1, z.y2 - z.y1), pinsel);
        abbildText(z, p);
        break;
    }
}

void TCanvas::abbildText(const Zug& z, QPainter& p)
{
    const int pixel = pixelGroesse(z.schriftgroesse);
    const int oberlaenge = schriftsatz(z.schrift, pixel).oberlaenge;
    const QFont schrift = qtSchrift(z.schrift, pixel, true);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setFont(schrift);
    p.setPen(QColor::fromRgb(z.schriftfarbe));
    p.drawText(QPointF(z.x1, z.y1 + oberlaenge), QString::fromUtf8(z.text.data(), qsizetype(z.text.size())));
}

bool TCanvas::gleich(const Zug& a, const Zug& b)
{
    return a.art == b.art && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2
        && a.pen.Color == b.pen.Color && a.pen.Mode == b.pen.Mode && a.pen.Style == b.pen.Style
        && a.brush.Color == b.brush.Color && a.brush.Style == b.brush.Style;
}

// Where z may change the picture drawn at the size groesse: its box, a text's
// widened for glyphs reaching beyond it (and for the smooth font's layout,
// which may run a little longer), and a logical pixel more all round.
QRect TCanvas::geraeteKasten(const Zug& z, QSize groesse) const
{
    std::int64_t xa = std::min(z.x1, z.x2), xb = std::max(z.x1, z.x2) + 1;
    std::int64_t ya = std::min(z.y1, z.y2), yb = std::max(z.y1, z.y2) + 1;
    const std::int64_t rand = z.art == Zug::Text ? (yb - ya) + 1 : 1;
    const std::int64_t seitlich = z.art == Zug::Text ? rand + (xb - xa) / 4 : rand;
    const double sx = double(groesse.width()) / breite, sy = double(groesse.height()) / hoehe;
    const auto geraet = [](std::int64_t v, double s, int grenze) {
        return int(std::clamp<double>(std::floor(double(v) * s), 0, grenze));
    };
    const int x1 = geraet(xa - seitlich, sx, groesse.width()), x2 = geraet(xb + seitlich + 1, sx, groesse.width());
    const int y1 = geraet(ya - rand, sy, groesse.height()), y2 = geraet(yb + rand + 1, sy, groesse.height());
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

namespace {

// The device edge the painter fills up to for the logical coordinate v
// scaled by s: the pixels whose centres lie beyond it. A rectangle's edge is
// where it falls; a pen's outline is first laid on 64ths of a pixel, and a
// centre on it then lies inside.
std::int64_t kante(std::int64_t v, double s, bool strich)
{
    if (!strich)
        return std::int64_t(std::floor(double(v) * s + 0.5));
    return (std::int64_t(std::floor(double(v) * s * 64 + 0.5)) + 32) >> 6;
}

} // namespace

std::int64_t TCanvas::kanteX(std::int64_t v, bool strich) const
{
    return ganzK > 0 ? ganzK * v : kante(v, massX, strich);
}

std::int64_t TCanvas::kanteY(std::int64_t v, bool strich) const
{
    return ganzK > 0 ? ganzK * v : kante(v, massY, strich);
}

// A text in its box, from glyphs Qt drew enlarged and laid over the picture
// as Qt lays them, each where Qt puts it; false when Qt must draw it (a glyph
// or pair that does not fit, or no glyphs laid out for this size yet).
bool TCanvas::abbildGlyphen(const Zug& z, QRgb* bits)
{
    const std::int64_t bildB = hoch.width(), bildH = hoch.height();
    const std::int64_t xa = kanteX(z.x1, false), ya = kanteY(z.y1, false);
    const std::int64_t xb = kanteX(z.x2, false), yb = kanteY(z.y2, false);
    if (xb <= -bildB || xa >= 2 * bildB || yb <= -bildH || ya >= 2 * bildH)
        return false;   // far away: left to Qt, which draws nothing of it
    // glyphs made ready for the box's colour, or for white without a box
    const QRgb grund = z.brush.Style == bsSolid ? z.brush.Color | 0xFF000000u : clWhite;
    Schriftsatz* s = schriftsatz(z.schrift, pixelGroesse(z.schriftgroesse), true, massX, massY,
                                 z.schriftfarbe | 0xFF000000u, grund, satzAnlegen);
    if (!s)
        return false;
    auto& glyphen = glyphenpuffer();
    int textbreite = 0;
    if (!setzen(*s, z.text, glyphen, textbreite))
        return false;
    const qsizetype zeile = hoch.bytesPerLine() / qsizetype(sizeof(QRgb));
    const std::int64_t grundlinie = glyphZeile(std::int64_t(z.y1) + s->oberlaenge, massY);
    const QRgb farbe = s->farbe;
    // Where the box was just filled, and no glyph before reached, a glyph
    // lies on the ground it was made ready for.
    const bool kasten = z.brush.Style == bsSolid;
    const std::int64_t kl = std::max<std::int64_t>(xa, 0), kr = std::min(xb, bildB);
    const std::int64_t ko = std::max<std::int64_t>(ya, 0), ku = std::min(yb, bildH);
    std::int64_t bisher = kl;   // right of the glyphs so far
    std::int64_t stiftX = std::int64_t(z.x1) * 64;
    for (const Glyphe* g : glyphen) {
        const Lage lage = glyphLage(stiftX, massX);
        const Viertel& v = g->viertel[lage.viertel];
        const std::int64_t ox = lage.spalte;
        stiftX += g->vorschub;
        const std::uint8_t* deckung = v.deckung.data();
        const QRgb* gefaerbt = v.farben.data();
        const bool frei = kasten && ox + v.xa >= bisher && ox + v.xb <= kr && grundlinie + v.ya >= ko
            && grundlinie + v.yb <= ku;
        bisher = std::max(bisher, ox + v.xb);
        if (!frei && (ox + v.xa < 0 || ox + v.xb > bildB || grundlinie + v.ya < 0 || grundlinie + v.yb > bildH)) {
            for (const Punkt& p : v.punkte) {
                const std::int64_t x = ox + p.dx, y = grundlinie + p.dy;
                if (x >= 0 && x < bildB && y >= 0 && y < bildH) {
                    QRgb& ziel = bits[y * zeile + x];
                    ziel = ziel == grund ? *gefaerbt : mische(ziel, farbe, *deckung);
                }
                ++deckung;
                ++gefaerbt;
            }
            continue;
        }
        QRgb* ursprung = bits + grundlinie * zeile + ox;
        if (frei) {
            // Its rectangle lies on nothing but the ground: copied whole, row by row.
            const int b = v.xb - v.xa;
            const QRgb* quelle = v.kachel.data();
            for (QRgb* ziel = ursprung + v.ya * zeile + v.xa; quelle != v.kachel.data() + v.kachel.size();
                 quelle += b, ziel += zeile)
                kopiere(ziel, quelle, b);
            continue;
        }
        auto& versatz = v.versatz;
        if (v.versatzZeile != zeile || versatz.size() != v.punkte.size()) {
            versatz.clear();
            for (const Punkt& p : v.punkte)
                versatz.push_back(p.dy * zeile + p.dx);
            v.versatzZeile = zeile;
        }
        for (const qsizetype w : versatz) {
            QRgb& ziel = ursprung[w];
            ziel = ziel == grund ? *gefaerbt : mische(ziel, farbe, *deckung);
            ++deckung;
            ++gefaerbt;
        }
    }
    ++gelegt;
    return true;
}

// The painter's pen one logical pixel wide along the pixel centres covers
// the device pixels whose centres lie in the bitmap's pixel, scaled (see
// kante for the edges); so do its rectangles on whole coordinates. At a
// whole factor k those are exactly k x k squares.
bool TCanvas::abbildSelbst(const Zug& z, QRgb* bits, const std::function<QPainter&()>& maler)
{
    const qsizetype zeile = hoch.bytesPerLine() / qsizetype(sizeof(QRgb));
    const std::int64_t gx = grenze.x(), gy = grenze.y();
    const auto fuellen = [&](std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb, TColor farbe,
                             TPenMode modus, bool strich) {
        flaeche(bits + gy * zeile + gx, zeile, grenze.width(), grenze.height(), kanteX(xa, strich) - gx,
                kanteY(ya, strich) - gy, kanteX(xb, strich) - gx, kanteY(yb, strich) - gy, farbe, modus);
    };
    const std::int64_t x1 = z.x1, y1 = z.y1, x2 = z.x2, y2 = z.y2;
    switch (z.art) {
    case Zug::Linie:
        if (z.pen.Style == psClear)
            return true;
        if (y1 == y2) {
            fuellen(std::min(x1, x2 + 1), y1, std::max(x2, x1 + 1), y1 + 1, z.pen.Color, z.pen.Mode, true);
            return true;
        }
        if (x1 == x2) {
            fuellen(x1, std::min(y1, y2 + 1), x1 + 1, std::max(y2, y1 + 1), z.pen.Color, z.pen.Mode, true);
            return true;
        }
        return false;
    case Zug::Rechteck:
        if (z.pen.Style == psClear) {
            if (z.brush.Style == bsSolid)
                fuellen(x1, y1, x2, y2, z.brush.Color, z.pen.Mode, false);
            return true;
        }
        if (x2 - x1 <= 2 || y2 - y1 <= 2)
            return false;
        if (z.brush.Style == bsSolid)
            fuellen(x1 + 1, y1 + 1, x2 - 1, y2 - 1, z.brush.Color, z.pen.Mode, false);
        fuellen(x1, y1, x2, y1 + 1, z.pen.Color, z.pen.Mode, true);
        fuellen(x1, y2 - 1, x2, y2, z.pen.Color, z.pen.Mode, true);
        fuellen(x1, y1 + 1, x1 + 1, y2 - 1, z.pen.Color, z.pen.Mode, true);
        fuellen(x2 - 1, y1 + 1, x2, y2 - 1, z.pen.Color, z.pen.Mode, true);
        return true;
    case Zug::Text:
        // always copied, whatever the pen's mode
        if (z.brush.Style == bsSolid)
            fuellen(x1, y1, x2, y2, z.brush.Color, pmCopy, false);
        if (!abbildGlyphen(z, bits))
            abbildText(z, maler());
        return true;
    case Zug::Ellipse:
        return abbildRing(z, bits);
    }
    return false;
}

// Qt draws a ring alike wherever its corner stands at the same place inside
// a device pixel: the painter's outline is the same there, moved by whole
// pixels.
bool TCanvas::abbildRing(const Zug& z, QRgb* bits)
{
    const int w = z.x2 - z.x1, h = z.y2 - z.y1;
    if (w <= 0 || h <= 0 || w > 64 || h > 64)
        return false;
    const bool stift = z.pen.Style == psSolid, pinsel = z.brush.Style == bsSolid;
    const double ecke[] = {double(z.x1) * massX, double(z.y1) * massY};
    const std::int64_t x0 = std::int64_t(std::floor(ecke[0])), y0 = std::int64_t(std::floor(ecke[1]));
    const Ringart art{w, h, stift, pinsel, massX, massY, ecke[0] - double(x0), ecke[1] - double(y0)};
    auto& alle = ringe();
    if (alle.size() >= ringeHoechstens && !alle.count(art))
        alle.clear();
    Ring& ring = alle[art];
    if (!ring.bekannt) {
        ring.bekannt = true;
        // what one part of the ring sets, drawn in place and moved by whole device pixels
        const auto teil = [&](bool mitStift, std::vector<Punkt>& punkte) {
            const int rand = 2 + int(std::ceil(std::max(massX, massY)));
            QImage bild(int(std::ceil((w + 2) * massX)) + 2 * rand, int(std::ceil((h + 2) * massY)) + 2 * rand,
                        QImage::Format_RGB32);
            bild.fill(clWhite);
            Zug t = z;
            t.pen = {clBlack, pmCopy, mitStift ? psSolid : psClear};
            t.brush = {clBlack, mitStift ? bsClear : bsSolid};
            {
                QPainter p(&bild);
                p.translate(double(rand - x0), double(rand - y0));
                p.scale(massX, massY);
                abbildZeichnen(t, p);
            }
            punkte.clear();
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x) {
                    const QRgb f = bild.pixel(x, y) | 0xFF000000u;
                    if (f == clWhite)
                        continue;
                    if (f != clBlack || x == 0 || y == 0 || x == bild.width() - 1 || y == bild.height() - 1)
                        return false;
                    punkte.push_back({std::int16_t(y - rand), std::int16_t(x - rand)});
                }
            return true;
        };
        ring.brauchbar = (!pinsel || teil(false, ring.fuellung)) && (!stift || teil(true, ring.rand));
    }
    if (!ring.brauchbar)
        return false;
    const qsizetype zeile = hoch.bytesPerLine() / qsizetype(sizeof(QRgb));
    const auto setze = [&](const std::vector<Punkt>& punkte, TColor farbe) {
        for (const Punkt& p : punkte) {
            const std::int64_t x = x0 + p.dx, y = y0 + p.dy;
            if (x < 0 || y < 0 || x >= hoch.width() || y >= hoch.height())
                continue;
            QRgb& ziel = bits[y * zeile + x];
            ziel = z.pen.Mode == pmNotXor ? nichtXor(farbe, ziel) : farbe | 0xFF000000u;
        }
    };
    setze(ring.fuellung, z.brush.Color);
    setze(ring.rand, z.pen.Color);
    return true;
}

int TCanvas::TextWidth(const std::string& text) const
{
    Schriftsatz& s = schriftsatz(Font);
    auto& glyphen = glyphenpuffer();
    int textbreite = 0;
    if (setzen(s, text, glyphen, textbreite))
        return textbreite;
    const QFontMetrics fm(qtSchrift(Font));
    return fm.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

int TCanvas::TextHeight(const std::string&) const
{
    return schriftsatz(Font).hoehe;
}

namespace {

const char* const alteNamen[] = { "Arial", "arial", "MS Sans Serif" };
const char* const ersatzfamilie = "Liberation Sans";

} // namespace

QString schriftfamilie(const std::string& name)
{
    for (const char* alt : alteNamen)
        if (name == alt)
            return QString::fromLatin1(ersatzfamilie);
    return QString::fromStdString(name);
}

void schriftenEinrichten()
{
    for (const char* alt : alteNamen)
        QFont::insertSubstitution(QString::fromLatin1(alt), QString::fromLatin1(ersatzfamilie));
    // Glyphs laid out before belong to the fonts as they were.
    schriftsaetzeVergessen();
}
