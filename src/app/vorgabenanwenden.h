#pragma once

// Puts a lab's defaults into the windows before the first test starts: the
// ticked types into the selection dialog, the length into the main window.
// A locked setting cannot be changed and the dialog says so, with the reason.

struct Vorgaben;
class Programm;

void vorgabenAnwenden(const Vorgaben& v, Programm& p);
