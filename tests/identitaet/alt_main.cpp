// The reference side of the identity check: prints the fingerprints of a run
// drawn with the drawing code as it stood before the fast renderer.
//   identitaet_alt aufgaben TYP SAAT ANZAHL | identitaet_alt zeichnen SAAT ANZAHL

#include "canvas.h"
#include "lauf.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    schriftenEinrichten();
    const Meldung drucken = [](int k, std::uint64_t bild, std::uint64_t blatt) {
        std::printf("%d %016llx %016llx\n", k, (unsigned long long)bild, (unsigned long long)blatt);
    };
    if (argc == 5 && std::strcmp(argv[1], "aufgaben") == 0)
        aufgabenLauf(std::atoi(argv[2]), unsigned(std::atol(argv[3])), std::atoi(argv[4]), drucken);
    else if (argc == 4 && std::strcmp(argv[1], "zeichnen") == 0)
        zeichenLauf(unsigned(std::atol(argv[2])), std::atoi(argv[3]), drucken);
    else
        return 2;
    return 0;
}
