#pragma once

// The command line: the program opens its window unless it is asked for help
// or its version, or is called wrongly. All of it is decided before Qt is
// started, since Qt needs a display and aborts in English without one.

#include <QStringList>
#include <optional>

namespace befehlszeile {

// --help and --version print their German answer on standard output; an
// unknown option or a stray argument, or a missing display, is told on
// standard error. The caller then ends with the returned exit code;
// without one it starts Qt, which takes its own options (-platform, -style …).
std::optional<int> auswerten(const QStringList& argumente);

// While it lives (around the making of QApplication), Qt's fatal end for a
// display it cannot reach (DISPLAY naming one where no X server runs)
// becomes the German message of a missing display and exit code 1. Qt's
// platform warnings are held meanwhile and passed on only if Qt starts.
class Anzeigewache {
public:
    Anzeigewache();
    ~Anzeigewache();
    Anzeigewache(const Anzeigewache&) = delete;
    Anzeigewache& operator=(const Anzeigewache&) = delete;
};

}
