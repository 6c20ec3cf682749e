#include "aufgaben.h"

#include "terms.h"
#include "tksys.h"
#include "zufall.h"

void qtermablesen(Aufgabe& a, Zufallsquelle& zufall, Tksys& ks, int xteilung, int yteilung)
{
    const int d = xteilung;
    const int e = yteilung;

    a.kenn = Kennwerte{};
    a.kenn.familie = Kennwerte::Familie::Ablesen;
    a.frage = "Wie lautet die Gleichung der dargestellten Geraden in Normalform? ";
    ks.scale(d, e);
    ks.show();
    ks.img->Pen.Color = clLime;

    const int r = zufall.Random(10);
    if (r > 0) {
        // Rise, run and intercept are whole numbers of divisions, so the
        // student can read them off grid points.
        const int z = (zufall.Random(11) - 5) * e;
        const int q = (zufall.Random(5) + 1) * d;
        const int n = (zufall.Random(10) - 5) * e;
        ks.gerade(double(z) / q, n);
        a.ergebnis = gleichungstext(1, z, q, n);
    } else {
        const int c = (zufall.Random(10) - 5) * d;
        ks.yparallele(c);
        a.ergebnis = gleichungstext(0, 0, 1, c);
    }
}
