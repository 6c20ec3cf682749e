#pragma once

// What the application as a whole gets at start, beyond its windows: Qt's
// German texts and the program's font family.

class QString;

// Loads Qt's German translations (Debian qt6-translations-l10n) into the
// running application, whatever the machine's language, so Qt's own dialogs
// and standard buttons are German. False if they are not installed.
bool qtDeutschLaden();
bool qtDeutschLaden(const QString& ordner);

// Every widget without a font of its own (message boxes, "Verlauf", the
// menu bar) uses the program's family: a system with only the Liberation
// fonts would otherwise fall back to whatever fontconfig finds first.
void programmschriftSetzen();
