#pragma once

// The command line: the program opens its window unless it is asked for help
// or its version. Both answers come before any window system is needed.

#include <QStringList>
#include <optional>

namespace befehlszeile {

// --help and --version print their German answer on standard output; the
// caller then ends with the returned exit code. Anything else is left for Qt.
std::optional<int> auskunft(const QStringList& argumente);

// What Qt left over must be empty: an unknown option or a stray argument is
// told on standard error, with the exit code to end with.
std::optional<int> pruefen(const QStringList& argumente);

}
