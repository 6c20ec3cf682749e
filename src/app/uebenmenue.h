#pragma once

// "Üben": the running test becomes an untimed practice whose exercises are
// chosen for the student from the history, with a column beside the exercise
// that says why each was chosen and how far each enabled type has come.
// "Neuer Test" goes back to the timed test.

class QAction;
class TForm1;

// Adds the menu entry and the column; returns the entry.
QAction* uebenEinrichten(TForm1& f);
