#include "befehlszeile.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>

namespace {

const char* const hilfe =
    "Aufruf: linearo [Option]\n"
    "\n"
    "Linearo ist ein Übungsprogramm zu Geradengleichungen: Es stellt Aufgaben\n"
    "zu Geraden im Koordinatensystem, bewertet die Antworten sofort und zeigt\n"
    "den Lösungsweg. Ohne Option öffnet es sein Fenster.\n"
    "\n"
    "Optionen:\n"
    "  -h, --help     zeigt diese Hilfe und beendet das Programm\n"
    "  -v, --version  zeigt die Versionsnummer und beendet das Programm\n";

struct Optionen {
    QCommandLineParser parser;
    QCommandLineOption hilfe{ { QStringLiteral("h"), QStringLiteral("help") } };
    QCommandLineOption version{ { QStringLiteral("v"), QStringLiteral("version") } };

    explicit Optionen(const QStringList& argumente)
    {
        // Qt's own options have one dash and long names (-platform, -style):
        // read them as words, not as bundles of letters.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(hilfe);
        parser.addOption(version);
        parser.parse(argumente);
    }
};

void schreibe(FILE* wohin, const QString& text)
{
    QTextStream aus(wohin);
    aus << text;
}

}

namespace befehlszeile {

std::optional<int> auskunft(const QStringList& argumente)
{
    Optionen o(argumente);
    if (o.parser.isSet(o.hilfe)) {
        schreibe(stdout, QString::fromUtf8(hilfe));
        return 0;
    }
    if (o.parser.isSet(o.version)) {
        schreibe(stdout, QString::fromUtf8("Linearo " LINEARO_VERSION "\n"
                                           "Übungsprogramm zu Geradengleichungen\n"));
        return 0;
    }
    return std::nullopt;
}

std::optional<int> pruefen(const QStringList& argumente)
{
    Optionen o(argumente);
    QString fehler;
    for (const QString& name : o.parser.unknownOptionNames())
        fehler += QString::fromUtf8("linearo: unbekannte Option „%1“\n")
                      .arg(name.size() == 1 ? "-" + name : "--" + name);
    for (const QString& wort : o.parser.positionalArguments())
        fehler += QString::fromUtf8("linearo: überzähliges Argument „%1“\n").arg(wort);
    if (fehler.isEmpty())
        return std::nullopt;
    schreibe(stderr, fehler + QString::fromUtf8("Hilfe gibt „linearo --help“.\n"));
    return 2;
}

}
