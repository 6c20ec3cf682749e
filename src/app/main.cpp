#include "canvas.h"
#include "historie.h"
#include "programm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    schriftenEinrichten();
    Programm programm;
    programm.Form1->verlaufOeffnen(Historie::standardPfad());
    programm.zeige();
    return app.exec();
}
