/*
 * Two seeded runs report a hash of the picture after each step through melden. aufgabenLauf
 * creates exercises of one type on a 401 x 353 picture with a sheet, clicks grid points for
 * drawing exercises and draws the correct line. zeichenLauf applies random canvas operations to a
 * 97 x 61 canvas and reports 0 for the sheet. Given the same seed and count, each run reports the
 * same sequence, and the reported lines are compared on that basis.
 */
#include "lauf.h"

#include "aufgabe.h"
#include "aufgaben.h"
#include "bewertung.h"
#include "canvas.h"
#include "loesungsblatt.h"
#include "picking.h"
#include "tksys.h"
#include "zufall.h"

#include <random>
#include <string>

// Each byte is XORed into h and then multiplied, so both the values and their order matter. Only
// width * 4 bytes of each row are read, four per RGB32 pixel, so any row padding is ignored.
std::uint64_t fingerabdruck(const QImage& bild)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < bild.height(); ++y) {
        const uchar* z = bild.constScanLine(y);
        for (int i = 0; i < bild.width() * 4; ++i)
            h = (h ^ z[i]) * 1099511628211ull;
    }
    return h;
}

void aufgabenLauf(int typ, unsigned saat, int anzahl, const Meldung& melden)
{
    TCanvas bild(401, 353), blattbild(409, 257);
    // "arial" is resolved through the substitution that schriftenEinrichten sets up.
    bild.Font.Name = "arial";
    blattbild.Font.Name = "arial";
    Tksys ks(bild);
    Loesungsblatt blatt(blattbild);
    ks.show();

    Uhrzufall zufall(saat);
    std::mt19937 maus(saat);   // the student's clicks, apart from the exercise's draws
    const int teilungen[] = {1, 2, 5, 10, 20, 50};
    auto teilung = [&] {
        const int j = zufall.Random(6);
        return teilungen[j];
    };
    for (int k = 0; k < anzahl; ++k) {
        blatt.loesche();
        Aufgabe a;
        switch (typ) {
        case 1: qtermablesen(a, zufall, ks, 1, 1); break;
        // The y division is drawn in its own statement so that the order of the two draws does not
        // depend on argument evaluation order.
        case 2: { const int yt = teilung(); qtermablesen(a, zufall, ks, teilung(), yt); break; }
        case 3: qzeichnen(a, zufall, ks, 1, 1); break;
        case 4: { const int yt = teilung(); qzeichnen(a, zufall, ks, teilung(), yt); break; }
        case 5: q2punkte(a, zufall, ks, blatt); break;
        case 6: qparallele(a, zufall, ks, blatt); break;
        case 7: qsenkrechte(a, zufall, ks, blatt); break;
        case 8: qwerte(a, zufall, ks, blatt, false); break;
        case 9: qwerte(a, zufall, ks, blatt, true); break;
        case 10: qanwendung(a, zufall, ks, blatt); break;
        default: return;
        }
        if (a.zeichenfrage) {
            // Two grid points, sometimes taken back, then the corrected line.
            auto klick = [&](int i, int j) {
                // The jitter of -3 .. 3 pixels stays inside rasterKlick's 4-pixel snap, so each
                // click lands on grid point (i, j).
                rasterKlick(ks, true, a.zeichnung, ks.xnull + i * ks.xabstand + int(maus() % 7) - 3,
                            ks.ynull + j * ks.yabstand + int(maus() % 7) - 3);
            };
            // i runs from -6 to 6 and j from -5 to 5, the same grid the grading test checks.
            const int i1 = int(maus() % 13) - 6, j1 = int(maus() % 11) - 5;
            klick(i1, j1);
            klick(int(maus() % 13) - 6, int(maus() % 11) - 5);
            // With a line drawn, this click removes it. If the second click hit the first point,
            // punktzahl was already back at 0, and this click sets a new first point.
            if (maus() % 3 == 0)
                klick(i1, j1);
            richtigeGeradeZeichnen(ks, a.ergebnis);
        }
        melden(k, fingerabdruck(bild.bild()), fingerabdruck(blattbild.bild()));
    }
}

namespace {

const char* const texte[] = {
    "0", "-5", "10", "-250", "x", "y", "Lösung", "y = -5/2x+2", "P(89|87)", "m = 3·x",
    "Äpfel für Öl", "fi fl ffi", "Wie viel Wasser ist (war) nach 3 min noch im Becken? (in l)",
    "2,5 €", "0°C", "", " ", "WWW iii", "ß", "a/b", "≈ ≤ √", "Zeit t in s",
    // Text that Qt shapes in context, or that is no plain UTF-8 of single
    // characters: it must come out as Qt draws it.
    "Caf\u00e9 e\u0301", "\u05e9\u05dc\u05d5\u05dd 12", "\xff\xfe", "a\tb", "\U0001F600 x", "x\u2060|y",
};
const char* const schriften[] = {"arial", "MS Sans Serif", "Arial", "Liberation Sans"};
const TColor farben[] = {clWhite, clSilver, clBlack, clRed, clLime, clBlue, 0xFF123456u};

} // namespace

void zeichenLauf(unsigned saat, int anzahl, const Meldung& melden)
{
    TCanvas c(97, 61);
    std::mt19937 z(saat);
    // The result is the draw modulo n, a number in 0 .. n - 1.
    auto wahl = [&](int n) { return int(z() % unsigned(n)); };
    // One case in eight lands far off (-1000 .. 999), one just before 0 (-3 .. -1), one just past
    // the edge (grenze .. grenze + 2), and the rest from -5 to grenze + 4.
    auto koordinate = [&](int grenze) {
        switch (wahl(8)) {
        case 0: return wahl(2000) - 1000;
        case 1: return -1 - wahl(3);
        case 2: return grenze + wahl(3);
        default: return wahl(grenze + 10) - 5;
        }
    };
    for (int k = 0; k < anzahl; ++k) {
        c.Pen.Color = farben[wahl(7)];
        c.Pen.Mode = wahl(3) == 0 ? pmNotXor : pmCopy;
        c.Pen.Style = wahl(6) == 0 ? psClear : psSolid;
        c.Brush.Color = farben[wahl(7)];
        c.Brush.Style = wahl(3) == 0 ? bsClear : bsSolid;
        c.Font.Name = schriften[wahl(4)];
        // Font sizes run from 6 to 17 points.
        c.Font.Size = 6 + wahl(12);
        c.Font.Color = farben[wahl(7)];
        const int x1 = koordinate(c.Width()), y1 = koordinate(c.Height());
        int x2 = koordinate(c.Width()), y2 = koordinate(c.Height());
        switch (wahl(6)) {
        case 0:
            c.MoveTo(x1, y1);
            if (wahl(2))
                x2 = x1;   // vertical
            else if (wahl(2))
                y2 = y1;   // horizontal
            c.LineTo(x2, y2);
            break;
        case 1:
            c.Rectangle(x1, y1, x2, y2);
            break;
        case 2:
            // These boxes add 0 to 4 pixels in each direction, so empty and thin boxes occur.
            c.Rectangle(x1, y1, x1 + wahl(5), y1 + wahl(5));
            break;
        case 3:
            c.Ellipse(x1, y1, x1 + wahl(9), y1 + wahl(9));
            break;
        default: {
            const std::string t = texte[wahl(int(std::size(texte)))];
            // Quartering keeps far coordinates within -250 .. 249.
            c.TextOut(x1 / 4, y1 / 4, t);
            // Widths and the pen position show in the picture too.
            c.MoveTo(c.PenPos().x(), c.PenPos().y() + c.TextHeight(t));
            c.LineTo(c.PenPos().x() - c.TextWidth(t), c.PenPos().y());
            break;
        }
        }
        // The sheet fingerprint is always 0 in this run.
        melden(k, fingerabdruck(c.bild()), 0);
    }
}
