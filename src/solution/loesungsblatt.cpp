#include "loesungsblatt.h"

#include <algorithm>

Loesungsblatt::Loesungsblatt(TCanvas& bild) : bild(&bild) {}

void Loesungsblatt::loesche()
{
    // The outline falls outside the picture; only the white fill shows.
    // A sheet untouched since it was cleared with the same fill is left as it
    // is: exercises without a worked solution clear it on every exercise.
    TCanvas& c = *bild;
    const bool fuellt = c.Brush.Style == bsSolid && c.Pen.Mode == pmCopy;
    if (!(fuellt && geloescht && c.Stand() == standGeloescht && c.Brush.Color == farbeGeloescht)) {
        c.Rectangle(-1, -1, c.Width() + 1, c.Height() + 1);
        geloescht = fuellt;
        standGeloescht = c.Stand();
        farbeGeloescht = c.Brush.Color;
    }
    xpos = 10;
    ypos = 20;
    worte.clear();
}

bool Loesungsblatt::leer() const
{
    return xpos == 10 && ypos == 20;
}

void Loesungsblatt::schreibe(const std::string& t)
{
    // The pen stands right after the text: laying it out again is not needed.
    bild->TextOut(xpos, ypos, t);
    xpos = bild->PenPos().x();
    worte += t;
}

void Loesungsblatt::schreibeZeile(const std::string& t)
{
    schreibe(t);
    worte += '\n';
    ypos += 16;
    xpos = 10;
}

void Loesungsblatt::schreibeBruchzeile(const std::string& t)
{
    schreibe(t);
    worte += '\n';
    ypos += 32;
    xpos = 10;
}

void Loesungsblatt::schreibeBruch(const std::string& t)
{
    zeichneBruch(xpos, ypos, t);
    xpos += bruchbreite(t);
    const auto strich = t.find('/');
    worte += strich == std::string::npos ? t : "(" + t.substr(0, strich) + ") / (" + t.substr(strich + 1) + ")";
}

int Loesungsblatt::bruchbreite(const std::string& t) const
{
    const auto strich = t.find('/');
    if (strich == std::string::npos)
        return bild->TextWidth(t);
    return std::max(bild->TextWidth(t.substr(0, strich)), bild->TextWidth(t.substr(strich + 1)));
}

void Loesungsblatt::zeichneBruch(int x, int y, const std::string& t)
{
    const auto strich = t.find('/');
    if (strich == std::string::npos) {
        bild->TextOut(x, y, t);
        return;
    }
    const std::string zaehler = t.substr(0, strich);
    const std::string nenner = t.substr(strich + 1);
    const int wz = bild->TextWidth(zaehler), wn = bild->TextWidth(nenner);
    const int w = std::max(wz, wn);
    bild->TextOut(x + (w - wz) / 2, y - 8, zaehler);
    bild->TextOut(x + (w - wn) / 2, y + 8, nenner);
    bild->MoveTo(x, y + 7);
    bild->LineTo(x + w, y + 7);
}
