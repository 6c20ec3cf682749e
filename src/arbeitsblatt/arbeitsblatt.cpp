/*
 * Builds worksheets and keys as data, without a window. Each exercise runs the class-test
 * generator on an off-screen canvas of the screen picture's size, records what the generator
 * writes for the solution sheet, and copies the drawn coordinate system into a Blattbild. For the
 * drawing types, the key also gets a copy of that picture with the solution line added.
 * codeaufgaben draws the exercises of a code for one student seed, and arbeitsblatt repeats this
 * once per version. blattaufgabeVon replays a recorded exercise's draws and rejects the result
 * unless it matches exactly.
 */
#include "arbeitsblatt.h"

#include "aufgabentypen.h"
#include "codewahl.h"
#include "terms.h"

namespace {

// Writes down what a generator puts on the solution sheet.
class Mitschreiber final : public Blattausgabe {
public:
    std::vector<Loesungszeile> zeilen;

    void schreibe(const std::string& t) override { offen().stuecke.push_back({t, false}); }
    void schreibeBruch(const std::string& t) override { offen().stuecke.push_back({t, true}); }
    void schreibeZeile(const std::string& t) override { schliesse(t, false); }
    void schreibeBruchzeile(const std::string& t) override { schliesse(t, true); }

private:
    // A piece opens a new line only after the previous line was closed, so schreibe, schreibe,
    // schreibeZeile give one line of three pieces.
    Loesungszeile& offen()
    {
        if (!weiter)
            zeilen.emplace_back();
        weiter = true;
        return zeilen.back();
    }
    void schliesse(const std::string& t, bool hoch)
    {
        // The closing text is stored as a piece with bruch false; the line's hoch flag is what
        // records that it ended as a fraction line.
        offen().stuecke.push_back({t, false});
        zeilen.back().hoch = hoch;
        zeilen.back().beendet = true;
        weiter = false;
    }
    bool weiter = false;
};

// Red lines become Gegeben, lime lines Ablesen, and every other colour Graph.
Linienart linienart(TColor farbe)
{
    if (farbe == clRed)
        return Linienart::Gegeben;
    if (farbe == clLime)
        return Linienart::Ablesen;
    return Linienart::Graph;
}

Blattbild bildVon(const Tksys& ks)
{
    Blattbild b;
    b.breite = ks.img->Width();
    b.hoehe = ks.img->Height();
    b.xnull = ks.xnull;
    b.ynull = ks.ynull;
    b.xabstand = ks.xabstand;
    b.yabstand = ks.yabstand;
    b.xteilung = ks.xteilung;
    b.yteilung = ks.yteilung;
    b.ersterQuadrant = ks.inhalt.ersterQuadrant;
    b.xname = ks.inhalt.xname;
    b.yname = ks.inhalt.yname;
    for (const auto& l : ks.inhalt.linien)
        b.linien.push_back({l.senkrecht, l.m, l.n, linienart(l.farbe)});
    b.punkte = ks.inhalt.punkte;
    return b;
}

// The drawing types and the parallel and perpendicular: the key shows the
// line the student is to find.
bool keyMitBild(int typ)
{
    return typ == 3 || typ == 4 || typ == 6 || typ == 7;
}

// Exercise n of the type from the source, with the picture as the screen
// would show it and the key's line to find.
Blattaufgabe erzeugt(int n, int typ, Zufallsquelle& z)
{
    // The screen picture's size and font, so scale and labels come out
    // as the student sees them.
    TCanvas bild(401, 353);
    bild.Font.Name = "arial";
    Tksys ks(bild);
    Aufgabe a;
    Mitschreiber blatt;
    Blattaufgaben(a, z, ks, blatt).erzeuge(typ);

    Blattaufgabe b;
    b.nummer = n;
    b.typ = typ;
    b.frage = a.frage;
    b.ergebnis = a.ergebnis;
    b.loesungsweg = std::move(blatt.zeilen);
    // Without a graph the picture is an empty grid that helps nobody.
    if (typ != 9)
        b.bild = bildVon(ks);
    Blattlinie l;
    // The key's picture is the sheet's picture plus the solution line, made only when the result
    // reads as an equation.
    if (b.bild && keyMitBild(typ) && loesungslinie(a.ergebnis, l)) {
        b.loesungsbild = b.bild;
        b.loesungsbild->linien.push_back(l);
    }
    return b;
}

} // namespace

std::string versionsname(int index)
{
    // Index 0 gives "A", and 2 gives "C".
    return std::string(1, char('A' + index));
}

bool loesungslinie(const std::string& gleichung, Blattlinie& linie)
{
    double a = 0, b = 0, c = 0;
    if (!gleichungLesen(gleichung, a, b, c))
        return false;
    // When b is 0 the line is vertical at x = c; otherwise its m is a and its n is c.
    linie = b == 0 ? Blattlinie{true, 0, c, Linienart::Loesung} : Blattlinie{false, a, c, Linienart::Loesung};
    return true;
}

std::vector<Blattaufgabe> codeaufgaben(const Testcode& code, std::uint64_t schuelersaat, int anzahl)
{
    // The ticked types are packed from index 1: a code with types 2 and 5 gives typen[1] = 2,
    // typen[2] = 5 and typanzahl 2.
    Typliste typen{};
    int typanzahl = 0;
    for (int typ = 1; typ <= 10; ++typ)
        if (code.typen[std::size_t(typ)])
            typen[std::size_t(++typanzahl)] = typ;
    std::vector<Blattaufgabe> aufgaben;
    if (typanzahl == 0)
        return aufgaben;
    Codewahl wahl(code, schuelersaat);
    for (int n = 1; n <= std::min(anzahl, schluesselAnzahlMax); ++n) {
        // Each exercise number has its own random source, and both the exercise's type and its
        // numbers come from it.
        Zufallsquelle& z = wahl.zufall(n);
        const int typ = wahl.typ(typen, typanzahl, z);
        aufgaben.push_back(erzeugt(n, typ, z));
    }
    return aufgaben;
}

std::optional<Blattaufgabe> blattaufgabeVon(const Uebung& u)
{
    if (u.zuege.empty() || u.typ < 1 || u.typ > 10)
        return std::nullopt;
    // The first recorded draw picked the type, so only the draws after it are replayed into the
    // generator.
    Wiederholzufall z(std::vector<int>(u.zuege.begin() + 1, u.zuege.end()));
    try {
        Blattaufgabe b = erzeugt(u.nummer, u.typ, z);
        // Leftover draws or a different question mean the replay took another path than the
        // recorded exercise.
        if (z.rest() != 0 || b.frage != u.frage)
            return std::nullopt;
        return b;
    } catch (const Wiederholzufall::Erschoepft&) {
        return std::nullopt;
    }
}

std::vector<Blattversion> arbeitsblatt(const Blatteinstellung& e)
{
    bool einTyp = false;
    for (int typ = 1; typ <= 10; ++typ)
        einTyp = einTyp || e.code.typen[std::size_t(typ)];
    // Several versions need eigeneZahlen, since the student seed that tells the versions apart
    // counts only then.
    if (!einTyp || e.anzahl < 1 || e.anzahl > blattAnzahlMax || e.versionen < 1
        || e.versionen > blattVersionenMax || (e.versionen > 1 && !e.code.eigeneZahlen))
        return {};

    std::vector<Blattversion> versionen;
    for (int v = 0; v < e.versionen; ++v)
        versionen.push_back({v, codeaufgaben(e.code, std::uint64_t(v), e.anzahl), {}});
    return versionen;
}

std::string inWorten(const std::vector<Loesungszeile>& weg)
{
    std::string w;
    for (const auto& z : weg) {
        for (const auto& s : z.stuecke) {
            // The split happens at the first "/": the fraction "3/4" is written as "(3) / (4)",
            // and a fraction text without "/" stays as it is.
            const auto strich = s.text.find('/');
            if (s.bruch && strich != std::string::npos)
                w += "(" + s.text.substr(0, strich) + ") / (" + s.text.substr(strich + 1) + ")";
            else
                w += s.text;
        }
        // Only lines the generator ended get a line break, so an open last line runs on.
        if (z.beendet)
            w += '\n';
    }
    return w;
}

std::string blattkennung(const Blatteinstellung& e)
{
    // For example, 10 exercises, 2 versions and worked solutions give "Code … · 10 Aufgaben · 2
    // Versionen · mit Lösungswegen"; a key of solutions only returns its own, shorter text.
    std::string k = "Code " + testcodeSchreiben(e.code) + " · " + std::to_string(e.anzahl) + " Aufgaben · "
        + std::to_string(e.versionen) + (e.versionen == 1 ? " Version" : " Versionen");
    if (e.nurLoesungen)
        return "Code " + testcodeSchreiben(e.code) + " · Lösungen"
            + (e.loesungswege ? " mit Lösungswegen" : "");
    k += e.loesungswege ? " · mit Lösungswegen" : " · ohne Lösungswege";
    return k;
}
