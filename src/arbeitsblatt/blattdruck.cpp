/*
 * Lays out and paints a worksheet and its key onto a paged paint device, and makes PDFs of them
 * whose bytes depend only on the settings. seiten() measures every block with hoehe() and stacks
 * the blocks into pages; drucke() sets up the page, calls seiten() and then maleTeil() for each
 * block, adding a footer to each page. Pictures map screen pixels to millimetres through
 * ausschnitt, mmJePixel and aufPapier, and Masse turns millimetres into device units. Heights and
 * painting both use fonts measured on the same device, so hoehe() and maleTeil() must keep the
 * same spacing or blocks overlap. blattPdf writes through QPdfWriter into memory, and festeAngaben
 * then overwrites the varying document information and moves the cross-reference offsets.
 */
#include "blattdruck.h"

#include "canvas.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// 210 - 25 - 15 = 170 mm between the margins.
constexpr double inhaltBreite = blattBreite - randLinks - randRechts;
constexpr double luecke = 6;             // between exercises
constexpr double antwortzeile = 10;
constexpr double ergebniszeile = 6;

// The explicit length keeps every byte of s, embedded zeros included.
QString qs(const std::string& s) { return QString::fromUtf8(s.c_str(), qsizetype(s.size())); }

// Exercises of types 3 and 4 get no answer line, both in hoehe() and in maleTeil().
bool zeichentyp(int typ) { return typ == 3 || typ == 4; }

// The family goes through schriftfamilie, which maps the old names such as Arial to the substitute
// family.
QFont schrift(double punkte, bool fett = false)
{
    QFont f(schriftfamilie("Arial"));
    f.setPointSizeF(punkte);
    f.setBold(fett);
    // Shaping would only kern; the PDF's text stays plain for readers.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

} // namespace

// Fonts and their measures on the device; f device units per millimetre.
struct Blattdruck::Masse {
    // f is device units per mm: at the PDF's 1200 dpi, 1200 / 25.4 ≈ 47.24. The metrics are taken
    // on g, so widths match what the device will draw.
    explicit Masse(QPaintDevice& g)
        : f(g.logicalDpiX() / 25.4),
          titel(schrift(16, true)),
          text(schrift(11)),
          fett(schrift(11, true)),
          zahl(schrift(8)),
          blatt(schrift(10)),
          fuss(schrift(8)),
          mText(text, &g),
          mZahl(zahl, &g),
          mBlatt(blatt, &g),
          mTitel(titel, &g)
    {
    }
    double f;
    QFont titel, text, fett, zahl, blatt, fuss;
    QFontMetricsF mText, mZahl, mBlatt, mTitel;

    // d goes from mm to device units and mm goes back; all layout values in this file are mm.
    double d(double mm) const { return mm * f; }
    QPointF d(double x, double y) const { return {x * f, y * f}; }
    double mm(double einheiten) const { return einheiten / f; }
    double breite(const QFontMetricsF& m, const QString& t) const { return mm(m.horizontalAdvance(t)); }
    double umbruchHoehe(const QFontMetricsF& m, const QString& t, double breiteMm) const
    {
        // The 1e9 height keeps wrapping limited by the width alone; the wrapped height returns in
        // mm.
        return mm(m.boundingRect(QRectF(0, 0, d(breiteMm), 1e9), Qt::TextWordWrap, t).height());
    }
    // Text with its top-left corner at (x, y) mm.
    void schreibe(QPainter& p, const QFontMetricsF& m, double x, double y, const QString& t) const
    {
        // drawText takes a baseline, so the ascent is added to put the text's top at y.
        p.drawText(QPointF(d(x), d(y) + m.ascent()), t);
    }
};

Blattdruck::Blattdruck(Blatteinstellung einstellung, std::vector<Blattversion> versionen)
    : e(std::move(einstellung)), vs(std::move(versionen))
{
}

// sx and sy are pixels per 5 mm square, with two squares to each division. Example: xabstand 40
// gives sx 20; with xnull 135 and breite 400, links = floor(135/20)*20 = 120 and rechts =
// floor(265/20)*20 = 260, so the rectangle starts at x 15 and is 380 wide, its edges on grid lines
// through the origin.
QRectF Blattdruck::ausschnitt(const Blattbild& b)
{
    const double sx = double(b.xabstand) / kaestchenJeTeilung, sy = double(b.yabstand) / kaestchenJeTeilung;
    const double links = std::floor(b.xnull / sx) * sx, rechts = std::floor((b.breite - b.xnull) / sx) * sx;
    const double oben = std::floor(b.ynull / sy) * sy, unten = std::floor((b.hoehe - b.ynull) / sy) * sy;
    return {b.xnull - links, b.ynull - oben, links + rechts, oben + unten};
}

// The screen's y grows downwards, so y is subtracted from ynull; both axes use the one scale s.
QPointF Blattdruck::aufPapier(const Blattbild& b, const QRectF& r, double x, double y)
{
    const double s = mmJePixel(b);
    const QRectF a = ausschnitt(b);
    const double px = b.xnull + x * b.xabstand / b.xteilung;
    const double py = b.ynull - y * b.yabstand / b.yteilung;
    return {r.left() + (px - a.left()) * s, r.top() + (py - a.top()) * s};
}

// Each height has to agree with what maleTeil draws in that block.
double Blattdruck::hoehe(const Masse& m, const Blattteil& t, int version) const
{
    switch (t.art) {
    case Blattteil::Kopf:
        // 10 mm for a title, 12 for the line of fields, 4 of gap: 26 mm with a title, 16 without.
        return (e.titel.empty() ? 0 : 10) + 12 + 4;
    case Blattteil::Schluesselkopf:
        return 14;
    case Blattteil::Aufgabe: {
        const Blattaufgabe& a = vs[std::size_t(version)].aufgaben[std::size_t(t.aufgabe)];
        // The wrapped question plus 3 mm before the picture or answer line.
        double h = m.umbruchHoehe(m.mText, qs(a.frage), inhaltBreite - bildEinzug) + 3;
        // The answer stands right of the picture, or alone without one.
        if (a.bild)
            h += ausschnitt(*a.bild).height() * mmJePixel(*a.bild);
        else if (!zeichentyp(a.typ))
            h += antwortzeile;
        return h + luecke;
    }
    case Blattteil::Schluessel: {
        const Blattaufgabe& a = vs[std::size_t(version)].aufgaben[std::size_t(t.aufgabe)];
        double h = ergebniszeile;
        if (e.nurLoesungen)
            h += m.umbruchHoehe(m.mText, qs(a.frage), inhaltBreite - bildEinzug) + 1;
        if (e.loesungswege && !a.loesungsweg.empty()) {
            // The same scale as maleLoesungsweg: the paper font's height in mm over the screen
            // font's 13 pixels; a line of steps takes 16 such units, a tall one 32.
            const double k = m.mm(m.mBlatt.height()) / 13;
            for (const auto& z : a.loesungsweg)
                h += (z.hoch ? 32 : 16) * k;
            h += 2;
        }
        if (a.loesungsbild)
            h += ausschnitt(*a.loesungsbild).height() * mmJePixel(*a.loesungsbild) + 3;
        // These 4 mm are the gap bildRechteck leaves below a key's picture.
        return h + 4;
    }
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

// For each version the sheet comes first and then its key; with nurLoesungen only the key. Page
// numbers start at 1 again for each sheet and each key.
std::vector<Blattseite> Blattdruck::seiten(QPagedPaintDevice& geraet) const
{
    const Masse m(geraet);
    // 297 - 20 = 277 mm, the lowest a block may reach.
    const double unten = blattHoehe - randUnten;
    std::vector<Blattseite> s;
    for (const Blattversion& v : vs) {
        for (bool schluessel : {false, true}) {
            if (!schluessel && e.nurLoesungen)
                continue;
            Blattseite seite{v.index, schluessel, 1, {}};
            double y = randOben;
            auto setze = [&](Blattteil t) {
                t.hoehe = hoehe(m, t, v.index);
                // A block that does not fit goes whole onto the next page.
                if (!seite.teile.empty() && y + t.hoehe > unten) {
                    s.push_back(seite);
                    seite = Blattseite{v.index, schluessel, seite.nummer + 1, {}};
                    y = randOben;
                }
                t.y = y;
                y += t.hoehe;
                seite.teile.push_back(t);
            };
            // The header or key header always opens the first page, and only that page.
            setze({schluessel ? Blattteil::Schluesselkopf : Blattteil::Kopf, 0, 0, 0});
            for (int i = 0; i < int(v.aufgaben.size()); ++i)
                setze({schluessel ? Blattteil::Schluessel : Blattteil::Aufgabe, i, 0, 0});
            // The last page is kept even if it holds nothing but the header.
            s.push_back(seite);
        }
    }
    return s;
}

// Empty for header blocks and for exercises without the picture asked for.
QRectF Blattdruck::bildRechteck(const Blattseite& seite, const Blattteil& t) const
{
    if (t.art != Blattteil::Aufgabe && t.art != Blattteil::Schluessel)
        return {};
    const Blattaufgabe& a = vs[std::size_t(seite.version)].aufgaben[std::size_t(t.aufgabe)];
    const std::optional<Blattbild>& b = t.art == Blattteil::Schluessel ? a.loesungsbild : a.bild;
    if (!b)
        return {};
    const QSizeF g = ausschnitt(*b).size() * mmJePixel(*b);
    // The picture ends its block, less the gap.
    const double unten = t.y + t.hoehe - (t.art == Blattteil::Aufgabe ? luecke : 4);
    return {QPointF(randLinks + bildEinzug, unten - g.height()), g};
}

void Blattdruck::maleBild(QPainter& p, const Masse& m, const Blattbild& b, const QRectF& r) const
{
    const double s = mmJePixel(b);
    const QRectF a = ausschnitt(b);
    // Screen pixels to mm on the page, and to device units.
    auto mmx = [&](double x) { return r.left() + (x - a.left()) * s; };
    auto mmy = [&](double y) { return r.top() + (y - a.top()) * s; };
    auto px = [&](double x, double y) { return m.d(mmx(x), mmy(y)); };
    // The picture's rectangle in device units, filled white so the page shows nothing through it.
    const QRectF rd(m.d(r.left(), r.top()), m.d(r.right(), r.bottom()));

    // The clip lasts until restore, so the frame drawn afterwards is not cut off.
    p.save();
    p.fillRect(rd, Qt::white);
    p.setClipRect(rd);

    // Squared paper: every 5 mm, the frame on whole squares.
    const double sx = double(b.xabstand) / kaestchenJeTeilung, sy = double(b.yabstand) / kaestchenJeTeilung;
    p.setPen(QPen(QColor(175, 175, 175), m.d(0.15)));
    // Half a square of slack lets the last line be drawn despite floating-point sums.
    for (double x = a.left(); x <= a.right() + sx / 2; x += sx)
        p.drawLine(px(x, a.top()), px(x, a.bottom()));
    for (double y = a.top(); y <= a.bottom() + sy / 2; y += sy)
        p.drawLine(px(a.left(), y), px(a.right(), y));

    p.setPen(QPen(Qt::black, m.d(0.35)));
    // The axes run through the origin, in black and thicker than the grid.
    p.drawLine(px(b.xnull, a.top()), px(b.xnull, a.bottom()));
    p.drawLine(px(a.left(), b.ynull), px(a.right(), b.ynull));

    // The numbers stand as on screen, each on a white box over the grid; the
    // placement rules are the screen's, with the paper font's measures.
    p.setFont(m.zahl);
    // The box is sized in device units from the metrics; its white hides the grid under the
    // digits.
    auto beschrifte = [&](double xmm, double ymm, const QString& t) {
        const QRectF k(m.d(xmm, ymm), QSizeF(m.mZahl.horizontalAdvance(t), m.mZahl.height()));
        p.fillRect(k, Qt::white);
        p.setPen(Qt::black);
        p.drawText(QPointF(k.left(), k.top() + m.mZahl.ascent()), t);
    };
    const double zh = m.mm(m.mZahl.height());
    // One division more than fits on either side; labels outside the frame are clipped.
    const int links = b.xnull / b.xabstand + 1, rechts = (b.breite - b.xnull) / b.xabstand + 1;
    const int oben = b.ynull / b.yabstand + 1, unten = (b.hoehe - b.ynull) / b.yabstand + 1;
    for (int i = -links; i <= rechts; ++i) {
        if (i == 0)
            continue;
        // The label is the division's value: with xteilung 2, i = -3 gives "-6".
        const QString t = QString::number(i * b.xteilung);
        beschrifte(mmx(b.xnull + i * b.xabstand) - m.breite(m.mZahl, t) / 2, mmy(b.ynull) + zh / 3, t);
    }
    for (int j = -oben; j <= unten; ++j) {
        if (j == 0)
            continue;
        // j counts downwards in pixels, so the value is negated: j = 2 with yteilung 1 reads "-2".
        const QString t = QString::number(-j * b.yteilung);
        beschrifte(mmx(b.xnull) - m.breite(m.mZahl, t) - zh / 3, mmy(b.ynull + j * b.yabstand) - zh / 2, t);
    }
    if (b.ersterQuadrant) {
        // xl lies one and a half divisions left of the last whole division right of the origin;
        // the x axis's name goes between it and the right edge.
        const int xl = b.xnull + b.xabstand * ((b.breite - b.xnull) / b.xabstand) - (3 * b.xabstand) / 2;
        auto weiss = [&](double x1, double y1, double x2, double y2) {
            p.fillRect(QRectF(px(x1, y1), px(x2, y2)), Qt::white);
        };
        // These white areas, in picture pixels, clear a box at the top-left, the part below the x
        // axis from xl rightwards and the part left of the origin below the x axis, to make room
        // for the axis names.
        weiss(0, 0, 30, 20);
        weiss(xl, b.ynull + 1, b.breite, b.hoehe);
        weiss(0, b.ynull + 1, b.xnull, b.hoehe);
        // The top-left corner may lie outside the frame; the label stays inside.
        beschrifte(std::max(mmx(0), r.left() + 0.5), std::max(mmy(0), r.top() + 0.3), qs(b.yname));
        const QString xt = qs(b.xname);
        beschrifte(mmx((xl + b.breite) / 2.0) - m.breite(m.mZahl, xt) / 2, mmy(b.ynull) + zh / 3, xt);
    }

    for (const Blattlinie& l : b.linien) {
        QPen stift(Qt::black, m.d(0.4));
        stift.setCapStyle(Qt::FlatCap);
        QString name;
        switch (l.art) {
        case Linienart::Ablesen:
            stift.setColor(QColor(0, 120, 0));
            break;
        case Linienart::Gegeben:
            stift.setColor(QColor(200, 0, 0));
            name = QStringLiteral("g");
            break;
        case Linienart::Graph:
            break;
        case Linienart::Loesung:
            // Dashed, so a greyscale print still tells it from the given line.
            stift.setColor(QColor(0, 0, 200));
            stift.setWidthF(m.d(0.5));
            // Dash lengths are in pen widths: 6 drawn, 4 left out.
            stift.setDashPattern({6, 4});
            break;
        }
        p.setPen(stift);
        // The picture's x at the frame's left and right edges, so a line runs across the whole
        // width; the clip cuts off what leaves at the top or bottom.
        const double xmin = (a.left() - b.xnull) / b.xabstand * b.xteilung;
        const double xmax = (a.right() - b.xnull) / b.xabstand * b.xteilung;
        QPointF von, bis;
        if (l.senkrecht) {
            // An upright line at x = n over the full height of the rectangle.
            von = QPointF(aufPapier(b, r, l.n, 0).x(), r.top());
            bis = QPointF(von.x(), r.bottom());
        } else {
            von = aufPapier(b, r, xmin, l.m * xmin + l.n);
            bis = aufPapier(b, r, xmax, l.m * xmax + l.n);
        }
        p.drawLine(m.d(von.x(), von.y()), m.d(bis.x(), bis.y()));
        if (!name.isEmpty()) {
            // The name near where the line leaves the picture on the right.
            QPointF ort;
            bool gefunden = false;
            // From 95% of the way towards the start, in 5% steps, the first point at least 4 mm
            // inside the left and top edges and 6 mm inside the right and bottom; with none found
            // the name is left off.
            for (double t = 0.95; t >= 0.05 && !gefunden; t -= 0.05) {
                ort = von + (bis - von) * t;
                gefunden = r.adjusted(4, 4, -6, -6).contains(ort);
            }
            if (gefunden) {
                p.setFont(m.fett);
                p.setPen(stift.color());
                // 1.5 mm right of and above that point, as the text's baseline.
                p.drawText(m.d(ort.x() + 1.5, ort.y() - 1.5), name);
            }
        }
    }

    for (const TPunkt& q : b.punkte) {
        const QPointF o = aufPapier(b, r, q.x, q.y);
        p.setPen(QPen(Qt::black, m.d(0.2)));
        p.setBrush(QColor(220, 0, 0));
        // A red disc of 0.9 mm radius with a thin black edge; the brush is reset so later shapes
        // are not filled.
        p.drawEllipse(m.d(o.x(), o.y()), m.d(0.9), m.d(0.9));
        p.setBrush(Qt::NoBrush);
    }
    p.restore();
    p.setPen(QPen(Qt::black, m.d(0.2)));
    p.drawRect(rd);
}

// Returns the y in mm below the last line of steps.
double Blattdruck::maleLoesungsweg(QPainter& p, const Masse& m, const std::vector<Loesungszeile>& weg,
                                   double x0, double y) const
{
    // The screen sheet's steps, scaled by the font's height against the
    // screen font's 13 pixels.
    const double k = m.mm(m.mBlatt.height()) / 13;
    p.setFont(m.blatt);
    p.setPen(QPen(Qt::black, m.d(0.2)));
    // A numerator stands 8 units above its line, so the first line moves down to leave room.
    y += 8 * k;   // room for a fraction on the first line
    for (const Loesungszeile& z : weg) {
        double x = x0;
        for (const auto& s : z.stuecke) {
            const QString t = qs(s.text);
            // Only a piece marked as a fraction is split, at its first slash: "3/4" becomes
            // numerator "3" and denominator "4".
            const qsizetype strich = s.bruch ? t.indexOf(u'/') : -1;
            if (strich < 0) {
                m.schreibe(p, m.mBlatt, x, y, t);
                x += m.breite(m.mBlatt, t);
                continue;
            }
            const QString zaehler = t.left(strich), nenner = t.mid(strich + 1);
            const double wz = m.breite(m.mBlatt, zaehler), wn = m.breite(m.mBlatt, nenner);
            // Both parts are centred over the wider one; the bar lies 7 units below the line's top
            // and the next piece starts after it.
            const double w = std::max(wz, wn);
            m.schreibe(p, m.mBlatt, x + (w - wz) / 2, y - 8 * k, zaehler);
            m.schreibe(p, m.mBlatt, x + (w - wn) / 2, y + 8 * k, nenner);
            p.drawLine(m.d(x, y + 7 * k), m.d(x + w, y + 7 * k));
            x += w;
        }
        y += (z.hoch ? 32 : 16) * k;
    }
    return y;
}

void Blattdruck::maleTeil(QPainter& p, const Masse& m, const Blattseite& s, const Blattteil& t) const
{
    const Blattversion& v = vs[std::size_t(s.version)];
    // The label the header shows when there are several versions, and the key's title when its
    // version has no name.
    const QString version = QStringLiteral("Version ") + qs(versionsname(v.index));
    p.setPen(Qt::black);
    // The exercise's number in the margin; the text after it in the normal font.
    auto nummer = [&]() -> const Blattaufgabe& {
        const Blattaufgabe& a = v.aufgaben[std::size_t(t.aufgabe)];
        p.setFont(m.fett);
        m.schreibe(p, m.mText, randLinks, t.y, QString::number(a.nummer) + QStringLiteral("."));
        p.setFont(m.text);
        return a;
    };
    switch (t.art) {
    case Blattteil::Kopf: {
        double y = t.y;
        if (!e.titel.empty()) {
            p.setFont(m.titel);
            m.schreibe(p, m.mTitel, randLinks, y, qs(e.titel));
            y += 10;
        }
        p.setFont(m.text);
        // Fields are written with drawText straight on this baseline, not through schreibe.
        const double grund = y + 7;   // the baseline the lines are written on
        // The label, then its underline 0.8 mm below the baseline from 1 mm after the label to x +
        // laenge; the three fields end at 103, 147 and 195 mm, the last on the right margin.
        auto feld = [&](double x, double laenge, const QString& name) {
            p.drawText(m.d(x, grund), name);
            const double a = x + m.breite(m.mText, name) + 1;
            p.setPen(QPen(Qt::black, m.d(0.25)));
            p.drawLine(m.d(a, grund + 0.8), m.d(x + laenge, grund + 0.8));
        };
        feld(randLinks, 78, QStringLiteral("Name:"));
        feld(randLinks + 82, 40, QStringLiteral("Klasse:"));
        feld(randLinks + 126, 44, QStringLiteral("Datum:"));
        // Right-aligned at the top of the header, and only when there are several versions.
        if (vs.size() > 1) {
            p.setFont(m.fett);
            p.drawText(m.d(blattBreite - randRechts - m.breite(m.mText, version) - 1, t.y + 5), version);
        }
        break;
    }
    case Blattteil::Schluesselkopf: {
        p.setFont(m.titel);
        QString k = QString::fromUtf8("Lösungen");
        // A version's name wins over its numbered label; a single unnamed version gets neither.
        if (!v.name.empty())
            k += QStringLiteral(" – ") + qs(v.name);
        else if (vs.size() > 1)
            k += QStringLiteral(" – ") + version;
        if (!e.titel.empty())
            k += QStringLiteral(": ") + qs(e.titel);
        m.schreibe(p, m.mTitel, randLinks, t.y, k);
        break;
    }
    case Blattteil::Aufgabe: {
        const Blattaufgabe& a = nummer();
        const double b = inhaltBreite - bildEinzug;
        const double h = m.umbruchHoehe(m.mText, qs(a.frage), b);
        // One extra mm of height keeps the last wrapped line from being clipped.
        p.drawText(QRectF(m.d(randLinks + bildEinzug, t.y), QSizeF(m.d(b), m.d(h + 1))), Qt::TextWordWrap,
                   qs(a.frage));
        QRectF bild;
        if (a.bild) {
            bild = bildRechteck(s, t);
            maleBild(p, m, *a.bild, bild);
        }
        if (!zeichentyp(a.typ)) {
            // Beside the picture's foot, or on a line of its own.
            const double x = a.bild ? bild.right() + 3 : randLinks + bildEinzug;
            const double grund = a.bild ? bild.bottom() - 1 : t.y + t.hoehe - luecke - 2;
            const QString antwort = QStringLiteral("Antwort:");
            p.setPen(Qt::black);
            p.drawText(m.d(x, a.bild ? grund - 9 : grund), antwort);
            const double ab = a.bild ? x : x + m.breite(m.mText, antwort) + 1;
            p.setPen(QPen(Qt::black, m.d(0.25)));
            p.drawLine(m.d(ab, grund), m.d(blattBreite - randRechts, grund));
        }
        break;
    }
    case Blattteil::Schluessel: {
        const Blattaufgabe& a = nummer();
        double y = t.y;
        // With only the key printed the question is repeated first, and the result then stands in
        // bold.
        if (e.nurLoesungen) {
            const double b = inhaltBreite - bildEinzug;
            const double h = m.umbruchHoehe(m.mText, qs(a.frage), b);
            p.drawText(QRectF(m.d(randLinks + bildEinzug, y), QSizeF(m.d(b), m.d(h + 1))), Qt::TextWordWrap,
                       qs(a.frage));
            y += h + 1;
            p.setFont(m.fett);
        }
        m.schreibe(p, m.mText, randLinks + bildEinzug, y, qs(a.ergebnis));
        p.setFont(m.text);
        if (e.loesungswege && !a.loesungsweg.empty())
            maleLoesungsweg(p, m, a.loesungsweg, randLinks + bildEinzug, y + ergebniszeile);
        if (a.loesungsbild)
            maleBild(p, m, *a.loesungsbild, bildRechteck(s, t));
        break;
    }
    }
}

bool Blattdruck::drucke(QPagedPaintDevice& geraet) const
{
    // A4 without margins is set before seiten(), so the pages are measured at the layout they are
    // painted at.
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    const std::vector<Blattseite> alle = seiten(geraet);
    QPainter p;
    if (!p.begin(&geraet))
        return false;
    const Masse m(geraet);
    // A printer may keep a margin of its own: the page stays where A4 has it.
    const QRectF papier = geraet.pageLayout().fullRectPixels(geraet.logicalDpiX());
    const QRectF druckbar = geraet.pageLayout().paintRectPixels(geraet.logicalDpiX());
    p.translate(papier.topLeft() - druckbar.topLeft());
    const QString kennung = QStringLiteral("Linearo · ") + qs(blattkennung(e));
    for (std::size_t i = 0; i < alle.size(); ++i) {
        const Blattseite& s = alle[i];
        if (i > 0)
            geraet.newPage();
        for (const Blattteil& t : s.teile)
            maleTeil(p, m, s, t);
        p.setFont(m.fuss);
        p.setPen(Qt::black);
        // The footer's baseline lies 10 mm above the paper's bottom edge, below the 20 mm margin
        // the blocks keep.
        const double grund = blattHoehe - 10;
        p.drawText(m.d(randLinks, grund), kennung);
        const Blattversion& v = vs[std::size_t(s.version)];
        QString rechts = (s.schluessel ? QString::fromUtf8("Lösungen ") : QString())
            + (v.name.empty() ? QStringLiteral("Version ") + qs(versionsname(s.version)) : qs(v.name))
            + QStringLiteral(" · Seite ") + QString::number(s.nummer);
        // Masse keeps no metrics for the footer font, so they are taken here for right-aligning at
        // 195 mm.
        const QFontMetricsF mf(m.fuss, &geraet);
        p.drawText(m.d(blattBreite - randRechts - m.breite(mf, rechts), grund), rechts);
    }
    p.end();
    return true;
}

namespace {

// QPdfWriter stamps the time of writing and its own version into the document
// information; both are replaced by fixed values, and the offsets of the
// objects behind them moved by the change in length.
bool festeAngaben(QByteArray& pdf)
{
    // All five places must be found in this order, the xref table after the information, or the
    // bytes stay unchanged and false is returned.
    const qsizetype von = pdf.indexOf("\n/Producer (");
    const qsizetype datum = pdf.indexOf("\n/CreationDate (", von);
    const qsizetype bis = pdf.indexOf(')', datum);
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    const qsizetype start = pdf.lastIndexOf("\nstartxref\n");
    if (von < 0 || datum < 0 || bis < 0 || xref < bis || start < xref)
        return false;
    const QByteArray neu("\n/Producer (Linearo)\n/CreationDate (D:20260101000000Z)");
    // delta is the change in length, negative when the new text is shorter; everything from the
    // Producer key to the creation date's closing parenthesis is replaced.
    const qsizetype delta = neu.size() - (bis + 1 - von);
    pdf.replace(von, bis + 1 - von, neu);

    // Every entry of the table is "oooooooooo ggggg n \n", twenty bytes.
    qsizetype zeile = pdf.indexOf('\n', pdf.indexOf('\n', xref + delta + 1) + 1) + 1;
    const qsizetype ende = pdf.indexOf("trailer", zeile);
    for (; zeile + 20 <= ende; zeile += 20) {
        // Byte 17 of an entry is its kind; free entries ("f") hold no offset.
        if (pdf.at(zeile + 17) != 'n')
            continue;
        const qint64 alt = pdf.mid(zeile, 10).toLongLong();
        // Only objects lying after the changed text have moved; offsets keep their ten zero-padded
        // digits.
        if (alt > von)
            pdf.replace(zeile, 10, QByteArray::number(alt + delta).rightJustified(10, '0'));
    }
    // The number after startxref is the table's own offset, which lies after the change and so
    // moves by delta too.
    const qsizetype zahl = pdf.indexOf('\n', start + delta + 1) + 1;
    const qsizetype zahlEnde = pdf.indexOf(' ', zahl);
    const qint64 altStart = pdf.mid(zahl, zahlEnde - zahl).toLongLong();
    pdf.replace(zahl, zahlEnde - zahl, QByteArray::number(altStart + delta));
    return true;
}

} // namespace

QByteArray arbeitsblattPdf(const Blatteinstellung& e)
{
    // Empty when arbeitsblatt gives no versions.
    return blattPdf(e, arbeitsblatt(e));
}

QByteArray blattPdf(const Blatteinstellung& e, std::vector<Blattversion> v)
{
    if (v.empty())
        return {};
    QByteArray bytes;
    {
        QBuffer puffer(&bytes);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&puffer);
        // 1200 dots per inch: Masse then gets about 47.24 device units per mm.
        pdf.setResolution(pdfAufloesung);
        pdf.setCreator(QStringLiteral("Linearo"));
        pdf.setTitle(e.titel.empty() ? QStringLiteral("Arbeitsblatt") : qs(e.titel));
        // If the painter cannot begin on the writer the result is empty, not a partial document.
        if (!Blattdruck(e, std::move(v)).drucke(pdf))
            return {};
    }
    // Without fixed information the bytes would differ between runs, so an unfound layout also
    // gives an empty result.
    if (!festeAngaben(bytes))
        return {};
    return bytes;
}
