#include "befehlszeile.h"
#include "canvas.h"
#include "historie.h"
#include "programm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // --help and --version must work where no display is.
    QStringList argumente;
    for (int i = 0; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    if (auto ende = befehlszeile::auskunft(argumente))
        return *ende;

    QApplication::setDesktopFileName(QStringLiteral("de.linearo.Linearo"));
    QApplication app(argc, argv);
    if (auto ende = befehlszeile::pruefen(QApplication::arguments()))
        return *ende;
    schriftenEinrichten();
    Programm programm;
    programm.Form1->verlaufOeffnenNachZeigen(Historie::standardPfad());
    programm.zeige();
    return app.exec();
}
