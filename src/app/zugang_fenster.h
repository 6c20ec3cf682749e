#pragma once

// "Auswertung" and "Verlauf" for the keyboard and for screen readers: Tab
// leaves the tables, Escape closes, Return opens the chosen test, and the
// chosen exercise's picture and worked solution are there in words.

class QString;
class TAuswertung;
class TVerlauf;
struct Wiedergabe;

void tastenEinrichten(TAuswertung& a);
void tastenEinrichten(TVerlauf& v);
// The picture and the sheet of the chosen row, in words.
void beschreibe(TAuswertung& a, const Wiedergabe& w);
// A text in the form a screen reader reads out well.
QString gesprochen(const QString& text);
