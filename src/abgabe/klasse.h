#pragma once

// A class's hand-ins of one code read into one evaluation: a row per hand-in,
// each re-graded from the code, the share right per exercise and per type with
// the most frequent wrong answers, and what was left out and why (refused
// files, other codes, copies). No widgets: the window "Klassenauswertung"
// shows it.

#include "abgabe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Abgelehnt {
    QString datei;
    QString grund;
};

// The same test (same class, name, code and start) in two files: one shown.
struct Doppelt {
    QString behalten;
    QString verworfen;
};

// Right answers among the counted exercises of one exercise number or type.
struct Anteilstand {
    int schluessel = 0;   // exercise number or type
    int richtig = 0;
    int anzahl = 0;       // answered or skipped
    // wrong answers as typed (blanks at the ends dropped), most frequent first
    std::vector<std::pair<std::string, int>> haeufigFalsch;
};

// Something re-grading did not confirm: the file is "verändert".
struct Abweichung {
    int nummer = 0;   // the exercise number; 0 for the test as a whole (its length)
    QString grund;    // German, for the teacher
};

// One hand-in of the code, a row of the evaluation.
struct Klassenzeile {
    Abgabe abgabe;
    // Empty when the program's own generators and evaluators confirm every
    // stored exercise and verdict and the times fit the code.
    std::vector<Abweichung> abweichungen;
    // Another student of the same class and name handed in a test of this
    // code that ran at the same time: two students, two rows.
    bool nameDoppelt = false;
    int schueler = 0;       // rows with the same number are one student's attempts
    int versuch = 1;        // that student's attempt, 1 the earliest by start
    int versuche = 1;       // that student's attempts in the folder
    bool ersetzt = false;   // a later attempt of the same student counts instead

    bool veraendert() const { return !abweichungen.empty(); }
    bool zaehlt() const { return !veraendert() && !ersetzt; }
    // The exercises that differ, rising, without 0.
    std::vector<int> abweichendeNummern() const;
};

struct Klassenauswertung {
    QString code;
    // Every hand-in of that code, by class and name, a student's attempts
    // together by start: counted ones, earlier attempts and changed files.
    std::vector<Klassenzeile> zeilen;
    std::vector<Abgabe> andereCodes;   // listed apart, by code
    std::vector<Doppelt> doppelt;
    std::vector<Abgelehnt> abgelehnt;
    int spalten = 0;                   // exercises of the longest counted test
    std::vector<Anteilstand> jeAufgabe;   // of counted rows, by number, only numbers someone reached
    std::vector<Anteilstand> jeTyp;       // of counted rows, by type

    int gezaehlt() const;   // rows that count
    // The verdict of a student's exercise number, none where not reached.
    static std::optional<Wertung> wertung(const Abgabe& a, int nummer);
};

// How many wrong answers the summary names per exercise and type.
inline constexpr std::size_t haeufigsteFalsche = 3;

// Every hand-in file directly in ordner, by name.
QStringList abgabedateien(const QString& ordner);
// The same, and every other entry named like a hand-in (folder, FIFO,
// symbolic link, device, unreadable file) goes to ausgelassen with its
// reason. Links are not followed; nothing is opened.
QStringList abgabedateien(const QString& ordner, std::vector<Abgelehnt>& ausgelassen);

// Re-grades one hand-in: every exercise made anew from the code and its
// stored seed by the program's own generators, the stored answer graded by
// its own evaluators, the times held against the code's length. What does
// not fit; empty when everything is confirmed.
std::vector<Abweichung> nachbewerten(const Abgabe& a);

// How much longer than the code's length a test may have run: the clock's
// ticks come late on a busy machine.
inline constexpr double zeitspielraum = 0.05;     // of the length
inline constexpr double zeitspielraumSek = 5;     // and seconds beyond

// Reads the files and evaluates the hand-ins of `code`, or without one, of
// the code most of them have.
Klassenauswertung klasseAuswerten(const QStringList& dateien, const QString& code = {});
// The same with entries already left out (folders, links, pipes) listed first.
Klassenauswertung klasseAuswerten(const QStringList& dateien, std::vector<Abgelehnt> abgelehnt,
                                  const QString& code = {});
// Every hand-in directly in ordner, and every entry there that is left out, with why.
Klassenauswertung ordnerAuswerten(const QString& ordner, const QString& code = {});
// Files are read, exercises made and answers graded on every core.
// The same for hand-ins already read (the files' refusals go in `abgelehnt`).
Klassenauswertung klasseAuswerten(std::vector<Abgabe> gelesen, std::vector<Abgelehnt> abgelehnt,
                                  const QString& code = {});

// What the row's state is, for a cell or the CSV: "verändert (Aufgabe 3, 5)",
// "Name doppelt", "Versuch 1 von 2, ersetzt", joined by " · "; empty for a
// student's only, unchanged hand-in.
QString zeilenhinweis(const Klassenzeile& z);

// The whole class as a spreadsheet table, one row per hand-in, per exercise
// the verdict and the answer, by the history's CSV rules.
QByteArray klassenCsv(const Klassenauswertung& k);
bool klassenCsvSchreiben(const QString& pfad, const Klassenauswertung& k);
