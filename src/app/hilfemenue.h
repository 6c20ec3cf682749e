#pragma once

// The menu "Hilfe" with "Über Linearo" (version, licence, where the history
// is kept) and Qt's own "Über Qt". It goes after the window's other entries.

#include <QString>

#include <functional>

class QMainWindow;
class QMenu;

// verlaufOrt tells, when asked, the file the history is kept in.
QMenu* hilfemenueEinrichten(QMainWindow* fenster, std::function<QString()> verlaufOrt);

// The text of "Über Linearo".
QString ueberText(const QString& verlaufPfad);
