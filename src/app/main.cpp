/*
 * Starts the program: the command line is settled before Qt, then the application is made under
 * the display guard, and the window is set up and shown.
 */
#include "befehlszeile.h"
#include "canvas.h"
#include "historie.h"
#include "mitwachsen.h"
#include "programm.h"
#include "programmstart.h"
#include "vorgaben.h"
#include "vorgabenanwenden.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    // Every option is checked before Qt, which needs a display.
    QStringList argumente;
    for (int i = 0; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    if (auto ende = befehlszeile::auswerten(argumente))
        return *ende;

    QApplication::setDesktopFileName(QStringLiteral("de.linearo.Linearo"));
    auto wache = std::make_unique<befehlszeile::Anzeigewache>();
    QApplication app(argc, argv);
    // Destroying the guard here restores the message handler and passes on the held platform
    // warnings, now that Qt has started.
    wache.reset();
    qtDeutschLaden();
    schriftenEinrichten();
    programmschriftSetzen();
    Programm programm;
    vorgabenAnwenden(vorgabenLesen(systemVorgabenDatei()), programm);
    ansichtLaden(*programm.Form1);
    programm.Form1->verlaufOeffnenNachZeigen(Historie::standardPfad());
    programm.zeige();
    return app.exec();
}
