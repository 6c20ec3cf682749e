/*
 * Finds the typical mistake behind a wrong answer. For number questions, each known mistake is
 * turned into the number it would produce; for equation questions, into the line it would produce.
 * Both are built from kenn and the correct result. The answer must match exactly one mistake text:
 * no match, or matches with two different texts, give an empty string. The unit check for applied
 * questions is separate, and it too gives nothing when the match is ambiguous.
 */
#include "fehlerbild.h"

#include "terms.h"

#include <cmath>
#include <vector>

namespace {

const char* const kehrwertOhneMinus = "Die Senkrechte hat die Steigung -1/m, nicht 1/m: das Minus fehlt.";
const char* const minusOhneKehrwert = "Die Senkrechte hat die Steigung -1/m, nicht -m: der Kehrwert fehlt.";
const char* const parallelStattSenkrecht = "Das ist die Parallele: die Senkrechte hat die Steigung -1/m.";
const char* const steigungVorzeichen = "Die Steigung hat das falsche Vorzeichen.";
const char* const vertauscht = "Steigung und y-Achsenabschnitt sind vertauscht.";
const char* const kehrwert = "Die Steigung ist Höhe durch Breite des Steigungsdreiecks, nicht Breite durch Höhe.";
const char* const kehrwertPunkte = "Die Steigung ist (y2 - y1) : (x2 - x1), nicht umgekehrt.";
const char* const abschnittVorzeichen = "Der y-Achsenabschnitt hat das falsche Vorzeichen.";
const char* const punktVertauscht = "Bei einem Punkt sind x und y vertauscht.";
const char* const xyVertauscht = "x und y sind vertauscht.";

// x = n when senkrecht, else y = m·x + n.
struct Linie {
    // For a vertical line, only n is used, as its x value.
    bool senkrecht = false;
    double m = 0;
    double n = 0;
};

bool gleich(const Linie& a, const Linie& b)
{
    if (a.senkrecht != b.senkrecht)
        return false;
    // Two vertical lines are compared by their x value alone, since m carries no meaning there.
    return ungefaehrGleich(a.n, b.n) && (a.senkrecht || ungefaehrGleich(a.m, b.m));
}

bool linieLesen(const std::string& s, Linie& l)
{
    double a = 0, b = 0, c = 0;
    // Non-finite coefficients are rejected, so later comparisons see only real lines.
    if (!gleichungLesen(s, a, b, c) || !std::isfinite(a) || !std::isfinite(c))
        return false;
    l.senkrecht = b == 0;
    l.m = l.senkrecht ? 0 : a;
    l.n = c;
    return true;
}

Linie durch(double m, double x, double y)
{
    // This is the point-slope form; for m = 2 and P(3|1), n = 1 - 6 = -5.
    return {false, m, y - m * x};
}

// The line through two points; none when they coincide.
bool durch(double x1, double y1, double x2, double y2, Linie& l)
{
    if (x1 == x2 && y1 == y2)
        return false;
    // Equal x values give the vertical line x = x1.
    if (x1 == x2)
        l = {true, 0, x1};
    else
        l = durch((y2 - y1) / (x2 - x1), x1, y1);
    return true;
}

// The wrong results that would come from each mistake, and the line that names it.
struct Kandidaten {
    struct Eintrag {
        const char* text;
        Linie linie;
        // zahl is used for number candidates and linie for line candidates; the unused one stays
        // zero.
        double zahl;
    };
    std::vector<Eintrag> liste;

    void linie(const char* text, const Linie& l) { liste.push_back({text, l, 0}); }
    void zahl(const char* text, double z)
    {
        // Dropping non-finite numbers skips candidates that would divide by zero, such as n / m
        // when m is 0.
        if (std::isfinite(z))
            liste.push_back({text, {}, z});
    }
};

// The mistakes any line can be read with: slope and intercept each.
void geradenfehler(Kandidaten& k, const Linie& r, bool vorzeichen, const char* kehrwertText)
{
    // For a vertical answer x = n, the only candidate is the horizontal y = n.
    if (r.senkrecht) {
        k.linie(xyVertauscht, {false, 0, r.n});
        return;
    }
    // For a horizontal y = n, the swapped reading is the vertical x = n.
    if (r.m == 0)
        k.linie(xyVertauscht, {true, 0, r.n});
    if (vorzeichen)
        k.linie(steigungVorzeichen, {false, -r.m, r.n});
    // The reciprocal is skipped when the slope is zero, so it never divides by zero.
    if (kehrwertText && r.m != 0)
        k.linie(kehrwertText, {false, 1 / r.m, r.n});
    k.linie(vertauscht, {false, r.n, r.m});
    k.linie(abschnittVorzeichen, {false, r.m, -r.n});
}

std::string einheitFehler(const std::string& einheit, double antwort, double wert)
{
    struct Umrechnung {
        const char* einheit;
        const char* andere;
        double faktor;   // the value in the other unit is faktor times the value
    };
    static const Umrechnung umrechnungen[] = {
        {"mm", "cm", 0.1},   {"dm", "cm", 10},     {"dm", "m", 0.1},       {"€", "Cent", 100},
        {"kg", "g", 1000},   {"m", "cm", 100},     {"l", "ml", 1000},      {"min", "s", 60},
        {"min", "h", 1.0 / 60}, {"kWh", "Wh", 1000},
    };
    std::string treffer;
    for (const Umrechnung& u : umrechnungen) {
        // A match is an answer equal to the value times the factor. For einheit "dm", value 3.5
        // and answer 35, the dm-to-cm entry matches.
        if (einheit != u.einheit || !ungefaehrGleich(antwort, wert * u.faktor))
            continue;
        // A second matching conversion for the same unit makes the result ambiguous, so nothing is
        // named.
        if (!treffer.empty())
            return {};
        treffer = std::string("Die Einheit ist nicht umgerechnet: gefragt ist ") + u.einheit + ", nicht "
            + u.andere + ".";
    }
    return treffer;
}

} // namespace

std::string fehlerbild(const Aufgabe& a, const std::string& antwort)
{
    using F = Kennwerte::Familie;
    const Kennwerte& k = a.kenn;
    Kandidaten kand;

    // Applied questions count as number questions except for frageart 5, which goes through the
    // line branch.
    const bool zahl = k.familie == F::Werte || (k.familie == F::Anwendung && k.frageart != 5);
    if (zahl) {
        double x = 0, richtig = 0;
        if (!zahlwert(ohneLeerzeichen(antwort), x) || !std::isfinite(x))
            return {};
        if (!std::isnan(a.genauerWert))
            richtig = a.genauerWert;
        else if (!zahlwert(a.ergebnis, richtig))
            return {};
        // When an exact value exists, an answer equal to its nearest whole number is not treated
        // as a mistake either.
        if (ungefaehrGleich(x, richtig) || (!std::isnan(a.genauerWert) && ungefaehrGleich(x, std::nearbyint(richtig))))
            return {};
        if (k.familie == F::Anwendung)
            return einheitFehler(k.einheit, x, richtig);

        const double m = k.gm, n = k.gn;
        switch (k.frageart) {
        // The correct result is -n / m. A flipped sign on n gives n / m, and swapping m with n
        // gives -m / n.
        case 0:   // 0 = m·x + n
            kand.zahl(abschnittVorzeichen, n / m);
            kand.zahl(vertauscht, -m / n);
            break;
        // The correct result is n itself, so the candidates are -n and the slope.
        case 1:
            kand.zahl(abschnittVorzeichen, -n);
            kand.zahl(vertauscht, m);
            break;
        // The correct result is m · px + n; for m = 2, n = 3 and px = 4 it is 11, and the three
        // mistakes give 5, -5 and 14.
        case 2:
            kand.zahl(abschnittVorzeichen, m * k.px - n);
            kand.zahl(steigungVorzeichen, -m * k.px + n);
            kand.zahl(vertauscht, n * k.px + m);
            break;
        // The correct result is (py - n) / m. The last candidate solves for y with x and y
        // swapped, giving m · py + n.
        default:
            kand.zahl(abschnittVorzeichen, (k.py + n) / m);
            kand.zahl(steigungVorzeichen, (k.py - n) / -m);
            kand.zahl(vertauscht, (k.py - m) / n);
            kand.zahl(xyVertauscht, m * k.py + n);
            break;
        }
        std::string text;
        // Several entries with the same text are allowed; two different matching texts make the
        // result empty.
        for (const auto& e : kand.liste) {
            if (!ungefaehrGleich(x, e.zahl) || text == e.text)
                continue;
            if (!text.empty())
                return {};
            text = e.text;
        }
        return text;
    }

    Linie l, r;
    // When the answer equals the correct line, no mistake is named.
    if (k.familie == F::Keine || !linieLesen(antwort, l) || !linieLesen(a.ergebnis, r) || gleich(l, r))
        return {};

    switch (k.familie) {
    case F::Ablesen:
        // Only reading off a picture offers the reciprocal slope, taken as run over rise.
        geradenfehler(kand, r, true, kehrwert);
        break;
    case F::Anwendung:
        geradenfehler(kand, r, true, nullptr);
        break;
    case F::Zweipunkte: {
        geradenfehler(kand, r, false, nullptr);
        // dx / dy is the slope fraction turned upside down; it is placed through each point in
        // turn.
        const double dx = k.qx - k.px, dy = k.qy - k.py;
        for (auto [x, y] : {std::pair(k.px, k.py), std::pair(k.qx, k.qy)}) {
            if (!r.senkrecht && r.m != 0)
                kand.linie(kehrwertPunkte, durch(dx / dy, x, y));
            if (!r.senkrecht)
                kand.linie(steigungVorzeichen, durch(-r.m, x, y));
        }
        Linie s;
        // P with its coordinates swapped, joined to Q; the second call swaps Q and keeps P.
        if (durch(k.py, k.px, k.qx, k.qy, s))
            kand.linie(punktVertauscht, s);
        if (durch(k.px, k.py, k.qy, k.qx, s))
            kand.linie(punktVertauscht, s);
        break;
    }
    case F::Parallele:
        geradenfehler(kand, r, false, nullptr);
        if (r.senkrecht) {
            // For a vertical parallel, swapping P's coordinates gives x = py.
            kand.linie(punktVertauscht, {true, 0, double(k.py)});
        } else {
            kand.linie(steigungVorzeichen, durch(-r.m, k.px, k.py));
            // This is the correct slope through (py|px), P read with x and y swapped.
            kand.linie(punktVertauscht, durch(r.m, k.py, k.px));
        }
        break;
    case F::Senkrechte:
        geradenfehler(kand, r, false, nullptr);
        if (r.senkrecht) {
            // A vertical answer means g is horizontal; using the wrong coordinate of P gives x =
            // py.
            kand.linie(punktVertauscht, {true, 0, double(k.py)});
        } else if (k.gSenkrecht) {
            // g is vertical, so the answer is y = py; taking the wrong coordinate gives y = px.
            kand.linie(punktVertauscht, {false, 0, double(k.px)});
        } else {
            // The three slopes 1/m, -m and m are each placed through P, for the usual slip with
            // the negative reciprocal.
            kand.linie(kehrwertOhneMinus, durch(1 / k.gm, k.px, k.py));
            kand.linie(minusOhneKehrwert, durch(-k.gm, k.px, k.py));
            kand.linie(parallelStattSenkrecht, durch(k.gm, k.px, k.py));
            kand.linie(punktVertauscht, durch(r.m, k.py, k.px));
        }
        break;
    default:
        return {};
    }

    std::string text;
    for (const auto& e : kand.liste) {
        // A candidate equal to the correct line names no mistake; for example a sign flip of a
        // zero intercept changes nothing.
        if (!std::isfinite(e.linie.m) || !std::isfinite(e.linie.n) || !gleich(l, e.linie) || gleich(r, e.linie)
            || text == e.text)
            continue;
        if (!text.empty())
            return {};
        text = e.text;
    }
    return text;
}
