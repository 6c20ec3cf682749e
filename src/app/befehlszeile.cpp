/*
 * Checks the command line before Qt starts: it prints help or the version, collects every unknown
 * option and stray argument into one error report, and refuses to start when no display is named.
 * Options Qt reads itself are let through, together with the value of those that take one.
 * Anzeigewache replaces Qt's message handler while QApplication is made: a fatal message becomes
 * the German display message and exit code 1, and "qt.qpa" messages are held and handed to the
 * previous handler only when the guard is destroyed.
 */
#include "befehlszeile.h"

#include <QByteArray>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <vector>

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

// The options Qt reads itself (QGuiApplication, QApplication and the xcb
// platform), with one dash or two; those with a value take it after "=" or
// as the next argument.
const char* const qtMitWert[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                 "qwindowgeometry", "geometry", "qwindowtitle", "title",
                                 "qwindowicon", "icon", "display", "name", "style",
                                 "stylesheet", "session"};
const char* const qtOhneWert[] = {"reverse", "testability", "widgetcount", "sync",
                                  "nograb", "dograb"};

// Matches the name, dashes already stripped, exactly and case-sensitively.
template <std::size_t N>
bool enthaelt(const char* const (&liste)[N], const QString& name)
{
    for (const char* n : liste)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// The stream flushes when it is destroyed, so the text is out before the call returns.
void schreibe(FILE* wohin, const QString& text)
{
    QTextStream aus(wohin);
    aus << text;
}

bool gesetzt(const char* variable)
{
    const char* wert = std::getenv(variable);
    return wert && *wert;
}

const char* const brauchtSitzung = "Linearo braucht eine Bildschirmsitzung.\n";

struct Gehalten {
    QtMsgType art;
    QByteArray kategorie;
    QString text;
};
QtMessageHandler vorher = nullptr;
std::vector<Gehalten> gehalten;

void wache(QtMsgType art, const QMessageLogContext& kontext, const QString& text)
{
    // Any fatal message while the guard lives is taken as an unreachable display; DISPLAY is named
    // before WAYLAND_DISPLAY.
    if (art == QtFatalMsg) {
        QString wo;
        if (gesetzt("DISPLAY"))
            wo = QString::fromUtf8(" „%1“").arg(QString::fromLocal8Bit(std::getenv("DISPLAY")));
        else if (gesetzt("WAYLAND_DISPLAY"))
            wo = QString::fromUtf8(" „%1“").arg(QString::fromLocal8Bit(std::getenv("WAYLAND_DISPLAY")));
        schreibe(stderr, QString::fromUtf8("linearo: die grafische Anzeige%1 ist nicht erreichbar. ").arg(wo)
                             + QString::fromUtf8(brauchtSitzung));
        std::fflush(stderr);
        // Not exit(): Qt is half made, nothing of it may be torn down.
        std::_Exit(1);
    }
    const QByteArray kategorie(kontext.category ? kontext.category : "");
    // Held because Qt may still end fatally; a message without a category counts as empty and is
    // never held.
    if (kategorie.startsWith("qt.qpa")) {
        gehalten.push_back({art, kategorie, text});
        return;
    }
    if (vorher)
        vorher(art, kontext, text);
}

}

namespace befehlszeile {

std::optional<int> auswerten(const QStringList& argumente)
{
    bool hilfeGefragt = false, versionGefragt = false, plattform = false;
    QString fehler;
    bool nurNoch = false;   // after "--" every word is an argument
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        const QString& arg = argumente[i];
        // A lone "-" and every word after "--" count as stray arguments.
        if (nurNoch || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            fehler += QString::fromUtf8("linearo: überzähliges Argument „%1“\n").arg(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            nurNoch = true;
            continue;
        }
        const qsizetype gleich = arg.indexOf(QLatin1Char('='));
        const QString wort = gleich < 0 ? arg : arg.left(gleich);
        // Example: "--style=fusion" gives wort "--style" and name "style"; "-hv" gives name "hv",
        // which matches nothing.
        const QString name = wort.mid(wort.startsWith(QLatin1String("--")) ? 2 : 1);
        if (name == QLatin1String("h") || name == QLatin1String("help"))
            hilfeGefragt = true;
        else if (name == QLatin1String("v") || name == QLatin1String("version"))
            versionGefragt = true;
        else if (enthaelt(qtMitWert, name)) {
            plattform = plattform || name == QLatin1String("platform");
            // Without "=", the value is the next argument, skipped by advancing i: "-style fusion"
            // consumes "fusion", while a trailing "-style" is an error.
            if (gleich < 0 && ++i == argumente.size())
                fehler += QString::fromUtf8("linearo: Option „%1“ braucht einen Wert\n").arg(wort);
        } else if (!enthaelt(qtOhneWert, name))
            // told as typed: "-hv" is not "--hv"
            fehler += QString::fromUtf8("linearo: unbekannte Option „%1“\n").arg(wort);
    }

    // Help wins over version, and both over errors: "--help --bogus" prints help and returns 0.
    if (hilfeGefragt) {
        schreibe(stdout, QString::fromUtf8(hilfe));
        return 0;
    }
    if (versionGefragt) {
        schreibe(stdout, QString::fromUtf8("Linearo " LINEARO_VERSION "\n"
                                           "Übungsprogramm zu Geradengleichungen\n"));
        return 0;
    }
    // Exit code 2 for a wrong call, 1 for a missing display.
    if (!fehler.isEmpty()) {
        schreibe(stderr, fehler + QString::fromUtf8("Hilfe gibt „linearo --help“.\n"));
        return 2;
    }
    // Qt would end here with an abort and an English message.
    if (!plattform && !gesetzt("QT_QPA_PLATFORM") && !gesetzt("DISPLAY")
        && !gesetzt("WAYLAND_DISPLAY")) {
        // Reached only with neither a -platform option nor any of QT_QPA_PLATFORM, DISPLAY and
        // WAYLAND_DISPLAY set.
        schreibe(stderr, QString::fromUtf8(
                             "linearo: keine grafische Anzeige gefunden (weder DISPLAY noch "
                             "WAYLAND_DISPLAY ist gesetzt). ")
                             + QString::fromUtf8(brauchtSitzung));
        return 1;
    }
    return std::nullopt;
}

Anzeigewache::Anzeigewache()
{
    gehalten.clear();
    // Keeps the replaced handler, to restore it and feed it the held messages.
    vorher = qInstallMessageHandler(wache);
}

Anzeigewache::~Anzeigewache()
{
    // Restored first, so the replayed messages, in their order and with only their category kept,
    // go to the old handler.
    qInstallMessageHandler(vorher);
    for (const Gehalten& g : gehalten) {
        const QMessageLogContext kontext(nullptr, 0, nullptr, g.kategorie.constData());
        if (vorher)
            vorher(g.art, kontext, g.text);
    }
    gehalten.clear();
}

}
