#include "canvas.h"
#include "programm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    schriftenEinrichten();
    Programm programm;
    programm.zeige();
    return app.exec();
}
