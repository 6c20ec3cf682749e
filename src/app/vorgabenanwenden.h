#pragma once

// Puts a lab's defaults into the windows before the first test starts: the
// ticked types into the selection dialog, the length into the main window.
// A locked setting cannot be changed and the dialog says so, with the reason.
// Practice and tests from a code switched off leave their menu entries
// disabled, the reason on them. The main window keeps the settings as they
// hold, so the code dialogs keep to them too.

struct Vorgaben;
class Programm;

void vorgabenAnwenden(const Vorgaben& v, Programm& p);
