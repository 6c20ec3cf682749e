// Linearo as the screen-reader check drives it: the real windows, but the
// exercises come from a script, so what must be heard is known beforehand.
// A line "zeit" on standard input runs the clock to its end at once.

#include "programm.h"
#include "canvas.h"
#include "timage.h"
#include "tokbottomdlg.h"
#include "zufall.h"

#include <QApplication>
#include <QCheckBox>
#include <QSocketNotifier>
#include <QTimer>

#include <deque>
#include <unistd.h>

namespace {

// The scripted draws, then the clock's chance with a fixed seed.
class Folge final : public Zufallsquelle {
public:
    explicit Folge(std::initializer_list<int> werte) : werte(werte) {}
    int Random(int n) override
    {
        if (werte.empty())
            return rest.Random(n);
        const int w = werte.front();
        werte.pop_front();
        return w < n ? w : 0;
    }

private:
    std::deque<int> werte;
    Uhrzufall rest{27};
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    schriftenEinrichten();
    // types 1 and 3 enabled; the first draw picks one of them
    Folge zufall({0, 1, 2, 3, 1,      // y = -3/4x-4 to be read off
                  0, 1, 8, 1, 7,      // y = 3/2x+2 to be read off
                  1, 1, 7, 0, 6, 1,   // y = 2x+1 to be drawn
                  0, 1, 8, 1, 7});
    Programm programm;
    TForm1& f = *programm.Form1;
    f.setzeZufall(zufall);
    programm.zeige();
    for (int t = 1; t <= 10; ++t)
        programm.OKBottomDlg->typBox(t)->setChecked(t == 1 || t == 3);
    f.fragentypen();

    QSocketNotifier eingabe(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&eingabe, &QSocketNotifier::activated, &f, [&] {
        char puffer[64];
        const ssize_t n = ::read(STDIN_FILENO, puffer, sizeof puffer);
        if (n <= 0) {
            eingabe.setEnabled(false);
            return;
        }
        if (QByteArray(puffer, int(n)).startsWith("zeit"))
            while (f.im_zeit->Tag < f.im_zeit->width())
                f.Timer1Timer();
    });
    return app.exec();
}
