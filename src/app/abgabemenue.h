#pragma once

// The menu "Abgabe": "Abgeben…" writes the last finished code test as a
// hand-in file, "Klassenauswertung" opens the teacher's window.

#include <QString>

class QMenu;
class TForm1;
class TKlassenauswertung;
struct Testlauf;
struct Vorgaben;

QMenu* abgabemenueEinrichten(TForm1& f);

// The finished test with a code that "Abgeben…" writes, or null with the
// reason in `grund`: none yet, still running, without a code, or nothing
// counted.
const Testlauf* abzugebenderTest(const TForm1& f, QString& grund);

// Where the hand-in goes unless the student chooses: the lab's folder,
// else the documents folder.
QString abgabeordnerVorschlag(const Vorgaben& v);
