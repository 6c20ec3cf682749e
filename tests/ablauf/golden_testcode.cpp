// Prints, for one fixed code, the first ten exercises of every type as the
// code's per-exercise sources make them through the real generators: their
// question and correct answer; then the same code with "Eigene Zahlen" for
// two students, whose types at each number are those of the test above. CTest compares this with golden_testcode.txt,
// so a generator that draws or writes differently fails there, and the
// generator version in testcode.h has to be raised.
//
// After a deliberate change, regenerate the file from the source directory:
//   cmake --build build --target golden_testcode
//   QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 build/tests/ablauf/golden_testcode > tests/ablauf/golden_testcode.txt

#include "aufgaben.h"
#include "aufgabentypen.h"
#include "codewahl.h"
#include "loesungsblatt.h"
#include "tksys.h"
#include "wiedergabe.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

namespace {

std::string einzeilig(const std::string& s)
{
    std::string e;
    for (char c : s)
        e += c == '\n' ? std::string("\\n") : std::string(1, c);
    return e;
}

const Typliste alleTypen{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Exercise `nummer` of the code: its type drawn as in a test with every type
// enabled, then generated as that type or, given one, as `typ`.
Aufgabe aufgabe(Codewahl& wahl, int nummer, int& typ)
{
    Wiedergabe w(401, 353, 409, 257);
    w.bild.Font.Name = "arial";
    w.blatt.Font.Name = "arial";
    Tksys ks(w.bild);
    Loesungsblatt blatt(w.blatt);
    blatt.loesche();
    Zufallsquelle& z = wahl.zufall(nummer);
    const int gezogen = wahl.typ(alleTypen, 10, z);
    if (typ == 0)
        typ = gezogen;
    Blattaufgaben(w.aufgabe, z, ks, blatt).erzeuge(typ);
    return w.aufgabe;
}

// Exercise `nummer` of the code for the student, as codeaufgabe gives it.
Aufgabe eigeneAufgabe(const Testcode& code, std::uint64_t schueler, int nummer, int& typ)
{
    Wiedergabe w(401, 353, 409, 257);
    w.bild.Font.Name = "arial";
    w.blatt.Font.Name = "arial";
    Tksys ks(w.bild);
    Loesungsblatt blatt(w.blatt);
    blatt.loesche();
    Codeaufgabe a = codeaufgabe(code, schueler, nummer);
    typ = a.typ;
    Blattaufgaben(w.aufgabe, a.zufall, ks, blatt).erzeuge(typ);
    return w.aufgabe;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    Testcode code;
    code.typen.fill(true);
    code.minuten = 10;
    code.saat = 0x3'5eed'c0deu;
    Codewahl wahl(code);
    std::printf("Code %s, Version %d\n", testcodeSchreiben(code).c_str(), code.version);
    // The test as it runs, then every type on the same sources.
    for (int n = 1; n <= 10; ++n) {
        int typ = 0;
        const Aufgabe a = aufgabe(wahl, n, typ);
        std::printf("Test\t%d\t%d\t%s\t%s\n", n, typ, einzeilig(a.frage).c_str(),
                    einzeilig(a.ergebnis).c_str());
    }
    for (int typ = 1; typ <= 10; ++typ) {
        for (int n = 1; n <= 10; ++n) {
            const Aufgabe a = aufgabe(wahl, n, typ);
            std::printf("%d\t%d\t%s\t%s\n", typ, n, einzeilig(a.frage).c_str(),
                        einzeilig(a.ergebnis).c_str());
        }
    }
    Testcode eigene = code;
    eigene.eigeneZahlen = true;
    std::printf("Code %s, Eigene Zahlen\n", testcodeSchreiben(eigene).c_str());
    for (std::uint64_t schueler : {std::uint64_t(1), std::uint64_t(0xfeed'5eed'0000'0002u)}) {
        for (int n = 1; n <= 10; ++n) {
            int typ = 0;
            const Aufgabe a = eigeneAufgabe(eigene, schueler, n, typ);
            std::printf("Eigen %llx\t%d\t%d\t%s\t%s\n", static_cast<unsigned long long>(schueler), n, typ,
                        einzeilig(a.frage).c_str(), einzeilig(a.ergebnis).c_str());
        }
    }
    return 0;
}
