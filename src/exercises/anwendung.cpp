/*
 * Builds one linear word problem. qanwendung creates an Anwendungskontext, and its erzeuge picks a
 * scenario row and an allowed variant. erzeugeWerte then draws the slope, the intercept and three
 * sample points, turns them into texts, draws through Tksys and picks the answer, and
 * schreibeLoesung writes the worked solution last. The free functions format numbers and equations
 * with a given decimal separator and do not use the locale; only systemtrenner reads the separator
 * from the system locale. All state lives in the context for one call, and the order of the steps
 * matters because the statement and question texts read values set before them.
 */
#include "anwendung.h"
#include "aufgaben.h"

#include "zufall.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Each row gives the direction, the value of one x and one y grid division, and the two axis
// labels. The labels go to the axis drawing with their blanks, and qanwendung strips the blanks
// again when it takes the unit. The row index is the scenario number that aussagetext and
// fragetext switch on, with three and six cases per row, so reordering rows would mismatch the
// texts.
const Szenario szenarien[szenarienzahl] = {
    {-1, 10, 20, "x/min", "y/mm"},            // burning candle
    {+1, 10, 20, "  x/min  ", "y/dm"},        // basin being filled
    {+1, 50, 10, "    x/kWh    ", "y/€"},     // electricity tariff
    {+1, 50, 20, "x/kg", "y/mm"},             // spring under load
    {+1, 10, 10, " x/m ", "y/kg"},            // cable drum
    {-1, 10, 500, "x/min", " y/l "},          // basin being pumped out
    {+1, 10, 20, "x/°C", "y/mm"},             // thermometer
};

// Half to even, as the rest of the program rounds.
int runde(double x)
{
    // std::nearbyint follows the current floating-point rounding mode, which by default sends
    // halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(x));
}

}   // namespace

// Rounds with integers only, so a quotient that lies exactly on a half cannot be moved by
// floating-point error. 560 / 3 gives g = 186 and rest2 = 4 > 3, so 187. 25 / 10 gives g = 2 with
// rest2 equal to the divisor and g even, so 2. 35 / 10 gives 4.
int ganzeNullstelle(int zaehler, int nenner)
{
    int g = zaehler / nenner;
    // Twice the remainder, compared with the divisor, tells whether the fractional part lies
    // below, at or above one half.
    const int rest2 = 2 * (zaehler % nenner);
    if (rest2 > nenner || (rest2 == nenner && g % 2 != 0))
        ++g;
    return g;
}

std::string festtext(double x, int stellen, char trenner)
{
    char puffer[64];
    // Fixed notation with exactly stellen decimals; if the 64-byte buffer is too small, to_chars
    // fails and the four-digit general form is used instead.
    auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, x,
                                        std::chars_format::fixed, stellen);
    if (fehler != std::errc())
        return zahltext(x, trenner);
    std::string t(puffer, ende);
    const std::size_t punkt = t.find('.');
    // Only text with a decimal point is trimmed, so the zeros of a whole number such as "100"
    // stay. With two places and ',': 2.5 becomes "2.50", then "2.5", then "2,5"; 3.0 becomes
    // "3.00", then "3." and finally "3".
    if (punkt != std::string::npos) {
        while (t.back() == '0')
            t.pop_back();
        if (t.back() == '.')
            t.pop_back();
        else
            t[punkt] = trenner;
    }
    // A small negative value such as -0.001 with two places becomes "-0.00", which trims to "-0";
    // that text is shown as "0".
    return t == "-0" ? "0" : t;
}

std::string zahltext(double x, char trenner)
{
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    // This also catches -0.0, which would otherwise come out of the digit handling below as "-0".
    if (x == 0)
        return "0";

    // The shortest text that reads back as x, rounded to four significant
    // digits with a half going up, as the run-time library's format does;
    // free of any locale.
    char puffer[64];
    auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, x,
                                        std::chars_format::scientific);
    if (fehler != std::errc())
        return "0";
    std::string roh(puffer, ende);   // e.g. "-4e-01", "1.2345e+04"

    std::string vorzeichen;
    std::size_t i = 0;
    if (roh[0] == '-') {
        vorzeichen = "-";
        i = 1;
    }
    std::size_t e = roh.find('e');
    std::string ziffern;
    // Collects the mantissa digits without the point. "1.2345e+04" gives ziffern "12345" and
    // exponent 4, meaning the first digit stands at 10 to the power exponent.
    for (std::size_t k = i; k < e; ++k)
        if (roh[k] != '.')
            ziffern += roh[k];
    int exponent = std::atoi(roh.c_str() + e + 1);
    // Only the fifth digit decides whether to round up. "12345" keeps "1234", and its 5 carries
    // the last digit up to "1235".
    if (ziffern.size() > 4) {
        bool auf = ziffern[4] >= '5';
        ziffern.resize(4);
        // The carry moves leftwards from the last kept digit; each 9 it passes becomes 0.
        for (int k = 3; auf && k >= 0; --k) {
            if (ziffern[k] == '9') {
                ziffern[k] = '0';
            } else {
                ++ziffern[k];
                auf = false;
            }
        }
        if (auf) {   // 9999.5 becomes 1000E1
            // Every kept digit was 9 and is now 0. A leading 1 adds a digit, the last digit is
            // dropped to keep four, and the exponent grows by one. So 9.9995e+03 ends as digits
            // "1000" with exponent 4, which trims to "1" and is written "1E4".
            ziffern.insert(ziffern.begin(), '1');
            ziffern.pop_back();
            ++exponent;
        }
    }
    // Trailing zeros are dropped, but at least one digit is kept.
    while (ziffern.size() > 1 && ziffern.back() == '0')
        ziffern.pop_back();

    if (exponent >= 4 || exponent < -4) {
        // The general format's exponent form: never reached by the
        // exercises' values, but kept for any other caller.
        std::string t = vorzeichen + ziffern.substr(0, 1);
        // A single digit is written without a separator, as in "1E4".
        if (ziffern.size() > 1)
            t += trenner + ziffern.substr(1);
        return t + "E" + std::to_string(exponent);
    }
    std::string ganz, bruch;
    // Exponents 0 to 3 put the separator after exponent + 1 digits, padding with zeros if needed:
    // "125" with exponent 1 gives "12" and "5", so "12,5"; "3" with exponent 2 gives "300" with no
    // separator.
    if (exponent >= 0) {
        std::size_t stellen = static_cast<std::size_t>(exponent) + 1;
        if (ziffern.size() < stellen)
            ziffern.append(stellen - ziffern.size(), '0');
        ganz = ziffern.substr(0, stellen);
        bruch = ziffern.substr(stellen);
    } else {
        // Exponents -1 to -4 write "0" and then -exponent - 1 zeros before the digits: 0.015
        // arrives as "15" with exponent -2 and becomes "0,015".
        ganz = "0";
        bruch = std::string(static_cast<std::size_t>(-exponent - 1), '0') + ziffern;
    }
    return bruch.empty() ? vorzeichen + ganz : vorzeichen + ganz + trenner + bruch;
}

char systemtrenner()
{
    // Only a comma maps to ','; any other decimal point of the system locale gives '.'.
    return QLocale::system().decimalPoint() == QLatin1String(",") ? ',' : '.';
}

std::string zahltext(double x)
{
    return zahltext(x, systemtrenner());
}

std::string formeltext(double m, double n, char trenner)
{
    std::string steigung;
    // Only slopes exactly 1 and -1 lose their number. Any other value, 0 included, goes through
    // zahltext: m = 0.5, n = 20 and ',' give "y=0,5x+20", and m = 0 gives "y=0x+" followed by n.
    if (m == -1)
        steigung = "-";
    else if (m != 1)
        steigung = zahltext(m, trenner);
    return "y=" + steigung + "x+" + zahltext(n, trenner);
}

std::string formeltext(double m, double n)
{
    return formeltext(m, n, systemtrenner());
}

const Szenario& szenario(int nr)
{
    // A number outside 0 to szenarienzahl - 1 falls back to the first row instead of reading past
    // the table.
    return szenarien[nr >= 0 && nr < szenarienzahl ? nr : 0];
}

bool varianteAusgeschlossen(int szenarioNr, int variante)
{
    // Never: start value or rate in the words form, the equation in the
    // equation form; and a rising quantity has no zero to ask for.
    if (variante < 0 || variante > 17)
        return true;
    // Variant k means form k / 6 and kind k % 6. So 0 is the words form asking for the start
    // value, 4 the words form asking for the rate, and 11 the equation form asking for the
    // equation.
    if (variante == 0 || variante == 4 || variante == 11)
        return true;
    if (szenario(szenarioNr).richtung > 0 && variante % 6 == 1)
        return true;
    return false;
}

void Anwendungskontext::erzeuge()
{
    // Rising scenarios reject six of the 18 variants (0, 1, 4, 7, 11, 13) and falling ones three,
    // so the variant loop is redrawn until an allowed one comes up.
    szenarioNr = zufall.Random(szenarienzahl);
    do
        variante = zufall.Random(18);
    while (varianteAusgeschlossen(szenarioNr, variante));
    // form and art must be set before erzeugeWerte, which reads art for zahlfrage, the answer and
    // the solution, and reads form for the graph and the solution.
    form = variante / 6;
    art = variante % 6;

    const Szenario& s = szenario(szenarioNr);
    erzeugeWerte(s.richtung, s.xteilung, s.yteilung, s.xachse, s.yachse);

    // Both text builders read form, art and the texts that erzeugeWerte produced, so the question
    // is assembled last.
    frage = aussagetext() + fragetext();
}

void Anwendungskontext::erzeugeWerte(int richtung, int xteilung, int yteilung,
                                     const std::string& xachse, const std::string& yachse)
{
    // t is the slope in tenths of a y division per x division.
    int t = zufall.Random(10) + 1;
    if (richtung < 0) {
        gittersteigung = -t * 0.1;
        int r = zufall.Random(7);
        // Still at r divisions after 12 x divisions: never below the x axis.
        gitterabschnitt = r - 12 * gittersteigung;
        // -n / m in whole numbers, so both falling scenarios round alike.
        nullstelleZaehler = (10 * r + 12 * t) * xteilung;
        // Example: t = 3, r = 2 and xteilung = 10. The grid line falls by 0.3 per division from 2
        // + 3.6 = 5.6 and reaches zero after 5.6 / 0.3 divisions, which is (20 + 36) · 10 / 3 =
        // 560 / 3 ≈ 186.67 minutes.
        nullstelleNenner = t;
    } else {
        gittersteigung = t * 0.1;
        // Rising lines start at c = Random(5) + 1 whole divisions.
        int c = zufall.Random(5) + 1;
        gitterabschnitt = c;
    }

    // Grid values become units. With the tariff's 50 kWh and 10 € per division, t = 2 gives m =
    // 0.2 · 10 / 50 = 0.04, and c = 3 gives n = 30.
    m = gittersteigung * yteilung / xteilung;
    n = gitterabschnitt * yteilung;
    // formel uses the unrounded m and n, while the measured y values below are rounded to whole
    // numbers.
    formel = formeltext(m, n, trenner);

    // Both measurements must lie on the visible part of the graph.
    const int yoben = 11 * yteilung;
    // x is a whole number of x divisions. y is rounded half to even, and the point is redrawn
    // until y lies between 0 and 11 y divisions.
    do {
        x1 = (zufall.Random(10) + 1) * xteilung;
        y1 = runde(m * x1 + n);
    } while (y1 < 0 || y1 > yoben);
    // The second point also needs an x different from the first, so the slope fraction in the
    // worked solution never has a zero denominator.
    do {
        x2 = (zufall.Random(10) + 1) * xteilung;
        y2 = runde(m * x2 + n);
    } while (x2 == x1 || y2 < 0 || y2 > yoben);
    // x3 only has to differ from the measured x values; y3 is not bounded to the visible range.
    do
        x3 = (zufall.Random(10) + 1) * xteilung;
    while (x3 == x1 || x3 == x2);
    y3 = runde(m * x3 + n);

    // The measurements are sorted so that the smaller x comes first in the texts and in the slope
    // fraction.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }

    x1text = std::to_string(x1);
    y1text = std::to_string(y1);
    x2text = std::to_string(x2);
    y2text = std::to_string(y2);
    x3text = std::to_string(x3);
    y3text = std::to_string(y3);
    mtext = zahltext(m, trenner);
    ntext = zahltext(n, trenner);
    // ratetext is the negated slope, the positive amount per minute by which the falling candle
    // and pumping scenarios shrink in their word forms.
    ratetext = zahltext(-m, trenner);

    // The axes are set up first, so the line or the points are then drawn into this coordinate
    // system.
    zeichneKoordinatensystem(xteilung, yteilung, xachse, yachse);

    // Only the equation answer is not a number.
    zahlfrage = art != 5;

    zeichneGraph();

    switch (art) {
    // n can carry floating-point error from the tenths in the slope, as in 2 - 12 · (-0.3) times
    // 20; rounding gives the whole value.
    case 0: ergebnis = std::to_string(runde(n)); break;
    case 1:
        // Whole minutes, as the sheet's last line ends; grading takes the
        // exact value and any rounding of it.
        genauerWert = double(nullstelleZaehler) / nullstelleNenner;
        // Kind 1 passes varianteAusgeschlossen only for falling scenarios, so the fraction was set
        // above and its denominator is t = Random(10) + 1. For 560 / 3, genauerWert is 186.67 and
        // ergebnis is "187".
        ergebnis = std::to_string(ganzeNullstelle(nullstelleZaehler, nullstelleNenner));
        break;
    case 2: ergebnis = y3text; break;
    case 3: ergebnis = x3text; break;
    // The rate is asked as an amount, so a falling slope is answered without its sign.
    case 4: ergebnis = zahltext(std::fabs(m), trenner); break;
    default: ergebnis = formel; break;
    }

    // The worked solution prints ergebnis, so it is written only after the switch has set it.
    schreibeLoesung();
}

std::string Anwendungskontext::aussagetext() const
{
    // There are three statement forms per scenario, so case = scenarioNr · 3 + form; 15, for
    // example, is scenario 5, pumping, in words.
    switch (szenarioNr * 3 + form) {
    case 0: return "Eine Kerze ist " + ntext + " mm lang und brennt " + ratetext + " mm pro min herunter. ";
    case 1: return "Die Länge y einer brennenden Kerze ist in Abhängigkeit von der Zeit x gegeben durch: " + formel + ". ";
    case 2: return "Die Länge einer brennenden Kerze wurde gemessen. Nach " + x1text + " min " + y1text + " mm. " + "Nach " + x2text + " min " + y2text + " mm. ";

    case 3: return "Der Wasserstand in einem Becken war am Anfang " + ntext + " dm, der Zulauf beträgt " + mtext + " dm pro Minute. ";
    case 4: return "Der Wasserstand in einem Becken ist gegeben durch " + formel + ". ";
    case 5: return "Der Wasserstand in einem Becken, das gefüllt wird, wurde gemessen. Nach " + x1text + " min " + y1text + " dm. " + "Nach " + x2text + " min " + y2text + " dm. ";

    case 6: return "Ein Stromtarif setzt sich zusammen aus der Grundgebühr von " + ntext + " € und einem Arbeitspreis von " + mtext + " € pro kWh. ";
    case 7: return "Die Kosten für Strom sind gegeben durch " + formel + ". ";
    case 8: return "Folgende Stromrechnungen wurden erstellt. Für " + x1text + " kWh " + y1text + " €. " + "Für " + x2text + " kWh " + y2text + " €. ";

    case 9: return "Eine " + ntext + " mm lange Feder dehnt sich bei Belastung um " + mtext + " mm pro kg. ";
    case 10: return "Die Länge y einer Feder ist in Abhängigkeit von der Belastung x gegeben durch " + formel + ". ";
    case 11: return "Die Länge einer Feder unter Belastung wurde gemessen. " + y1text + " mm bei " + x1text + " kg. " + y2text + " mm bei " + x2text + " kg. ";

    case 12: return "Eine Kabeltrommel wiegt ohne Kabel " + ntext + " kg und ein Meter Kabel wiegt " + mtext + " kg. ";
    case 13: return "Das Gewicht y einer Kabeltrommel ist in Abhängigkeit von dem aufgewickelten Kabel gegeben durch " + formel + ". ";
    case 14: return "Eine Kabeltrommel wiegt mit " + x1text + " m Kabel " + y1text + " kg und mit " + x2text + " m Kabel " + y2text + " kg. ";

    case 15: return "In einem Wasserbecken sind " + ntext + " l Wasser. Eine Pumpe mit einer Leistung von " + ratetext + " l pro min soll es abpumpen. ";
    case 16: return "Das Volumen y des Wassers in einem Becken kann beim Abpumpen in Abhängigkeit von der Zeit x beschrieben werden durch: " + formel + ". ";
    case 17: return "Beim Abpumpen von Wasser aus einem Becken wurde gemessen. Nach " + x1text + " min " + y1text + " l. " + "Nach " + x2text + " min " + y2text + " l. ";

    case 18: return "Die Anzeigesäule eines Thermometers ist bei 0°C " + ntext + " mm hoch. Pro Grad steigt die Säule um " + mtext + " mm. ";
    case 19: return "Die Höhe y der Anzeige eines Thermometers ist in Abhängigkeit von der Temperatur x gegeben durch " + formel + ". ";
    case 20: return "Bei einem Thermometer wurde die Höhe der Anzeigesäule gemessen. Bei " + x1text + "°C ergaben sich " + y1text + " mm und bei " + x2text + "°C waren es " + y2text + " mm. ";
    }
    // Reached only if szenarioNr or form lies outside its range.
    return {};
}

std::string Anwendungskontext::fragetext() const
{
    // There are six kinds per scenario, so case = scenarioNr · 6 + art. The absent cases 7, 13,
    // 19, 25 and 37 are kind 1 for the rising scenarios, which varianteAusgeschlossen rejects.
    switch (szenarioNr * 6 + art) {
    case 0: return "Wie groß ist die Kerze am Anfang? (in mm)";
    case 1: return "Wie lange brennt die Kerze insgesamt? (in min)";
    case 2: return "Wie groß ist (war) die Kerze nach " + x3text + " min? (in mm)";
    case 3: return "Wie lange hat die Kerze schon gebrannt, wenn sie noch " + y3text + " mm groß ist? (in min)";
    case 4: return "Wie viele mm brennt die Kerze pro Minute herunter?";
    case 5: return "Gib die Länge y der Kerze in Abhängigkeit von der Brennzeit x an!";

    case 6: return "Wie voll war das Becken am Anfang? (in dm)";
    case 8: return "Wie voll ist (war) das Becken nach " + x3text + " min? (in dm)";
    case 9: return "Wie lange wurde schon Wasser eingelassen, wenn der Wasserstand " + y3text + " dm beträgt? (in min)";
    case 10: return "Um wie viel dm erhöht sich der Wasserstand pro Minute?";
    case 11: return "Gib den Wasserstand y in Abhängigkeit von der Einlaufzeit x an!";

    case 12: return "Wie hoch ist die Grundgebühr? (in €)";
    case 14: return "Wie viel € muss man für " + x3text + " kWh zahlen? ";
    case 15: return "Wie viel Strom wurde verbraucht, wenn die Rechnung über " + y3text + " € lautet? (in kWh)";
    case 16: return "Wie hoch ist der Arbeitspreis für eine kWh? (in €)";
    case 17: return "Gib den Rechnungsbetrag y in Abhängigkeit von der gelieferten Energie x an!";

    case 18: return "Wie lang ist die Feder unbelastet? (in mm)";
    case 20: return "Wie lang ist die Feder bei " + x3text + " kg Belastung? (in mm)";
    // y3 is a length in millimetres, so the question must say so.
    case 21: return "Wie stark wurde die Feder belastet, wenn sie " + y3text + " mm misst? (in kg)";
    case 22: return "Um wie viel mm verlängert sich die Feder bei einer zusätzlichen Belastung von 1 kg?";
    case 23: return "Gib die Länge y in Abhängigkeit von der Belastung x an!";

    case 24: return "Wie schwer ist die Trommel ohne Kabel? (in kg)";
    case 26: return "Wie schwer ist die Trommel mit " + x3text + " m Kabel? (in kg)";
    case 27: return "Wie viel Kabel ist auf der Trommel, wenn sie " + y3text + " kg wiegt? (in m)";
    case 28: return "Wie schwer ist ein Meter Kabel? (in kg)";
    case 29: return "Gib das Gewicht y in Abhängigkeit von der Länge x des aufgewickelten Kabels an!";

    case 30: return "Wie viel Wasser war am Anfang im Becken? (in l)";
    case 31: return "Wie lange dauert das Abpumpen? (in min)";
    case 32: return "Wie viel Wasser ist (war) nach " + x3text + " min noch im Becken? (in l)";
    case 33: return "Wie lange wurde schon gepumpt, wenn noch " + y3text + " l im Becken sind? (in min)";
    case 34: return "Wie viele Liter Wasser fördert die Pumpe pro Minute?";
    case 35: return "Gib das Wasservolumen y in Abhängigkeit von der Pumpzeit x an!";

    case 36: return "Wie hoch ist die Anzeige bei 0°C? (in mm)";
    case 38: return "Wie hoch ist die Anzeige bei " + x3text + "°C? (in mm)";
    case 39: return "Welche Temperatur wird angezeigt, wenn die Anzeigesäule " + y3text + " mm misst? (in °C)";
    case 40: return "Um wie viel mm steigt die Säule bei einer Temperaturerhöhung von 1°C?";
    case 41: return "Gib die Höhe y der Anzeigesäule in Abhängigkeit von der Temperatur x an!";
    }
    // Empty for combinations that varianteAusgeschlossen never lets through.
    return {};
}

void qanwendung(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Blattausgabe& blatt)
{
    // Both the picture and the sheet are passed, so the exercise is drawn and gets its worked
    // solution; the separator comes from the system locale.
    Anwendungskontext k(zufall, systemtrenner(), &ks, &blatt);
    k.erzeuge();
    a.frage = k.frage;
    a.ergebnis = k.ergebnis;
    a.zahlfrage = k.zahlfrage;
    a.genauerWert = k.genauerWert;
    // Kennwerte is reset first, so fields from an earlier exercise of another family do not
    // remain.
    a.kenn = Kennwerte{};
    a.kenn.familie = Kennwerte::Familie::Anwendung;
    a.kenn.gm = k.m;
    a.kenn.gn = k.n;
    a.kenn.frageart = k.art;
    // The axis label names the unit: "x/min", " y/l ".
    const Szenario& s = szenario(k.szenarioNr);
    // Kinds 1 and 3 ask for an x value, so their unit is on the x axis; all other kinds, the
    // equation included, take the y axis. " y/l " loses everything up to the '/' and the trailing
    // blanks, leaving "l"; "    x/kWh    " leaves "kWh".
    std::string achse = k.art == 1 || k.art == 3 ? s.xachse : s.yachse;
    achse.erase(0, achse.find('/') + 1);
    achse.erase(achse.find_last_not_of(' ') + 1);
    a.kenn.einheit = achse;
}

void qanwendung(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, Loesungsblatt& blatt)
{
    // The adapter lives only for this call and forwards every write to blatt.
    Blattausgabeadapter schreiber(blatt);
    qanwendung(a, zufall, ks, schreiber);
}
