// Start-up to the first paint: the program as main.cpp starts it ("linearo"),
// a bare Qt Widgets window of a given size ("leer B H"), or the same window
// with one line of text in it ("text B H"), which adds what Qt's font system
// costs to start. Each ends at once after its window's first paint, printing
// the window's size and the peak resident memory; bench/start.sh runs them
// under callgrind and alone.

#include "canvas.h"
#include "historie.h"
#include "programm.h"
#include "tform1.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Ends the process right after the first paint of its window: what comes
// later is not start-up.
class ErsterPaint : public QObject {
public:
    explicit ErsterPaint(QWidget* w) : fenster(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == fenster && e->type() == QEvent::Paint && !gemalt) {
            gemalt = true;
            QTimer::singleShot(0, [w = fenster] {
                rusage r{};
                getrusage(RUSAGE_SELF, &r);
                std::printf("groesse %d %d\nmaxrss_kib %ld\n", w->width(), w->height(), r.ru_maxrss);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QWidget* fenster;
    bool gemalt = false;
};

} // namespace

int main(int argc, char* argv[])
{
    const bool linearo = argc >= 2 && std::strcmp(argv[1], "linearo") == 0;
    const bool text = argc >= 4 && std::strcmp(argv[1], "text") == 0;
    if (!linearo && !text && !(argc >= 4 && std::strcmp(argv[1], "leer") == 0)) {
        std::fprintf(stderr, "Aufruf: bench_start linearo | leer BREITE HOEHE | text BREITE HOEHE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setDesktopFileName(QStringLiteral("de.linearo.Linearo"));
    QApplication app(argc, argv);
    if (!linearo) {
        QWidget w;
        w.resize(std::atoi(argv[2]), std::atoi(argv[3]));
        if (text)
            (new QLabel(QStringLiteral("Linearo"), &w))->move(8, 8);
        ErsterPaint ende(&w);
        w.show();
        return app.exec();
    }
    schriftenEinrichten();
    Programm programm;
    programm.Form1->verlaufOeffnenNachZeigen(Historie::standardPfad());
    ErsterPaint ende(programm.Form1);
    programm.zeige();
    return app.exec();
}
