#pragma once

// A class's hand-ins of one code read into one evaluation: a row per student,
// the share right per exercise and per type with the most frequent wrong
// answers, and what was left out and why (refused files, other codes,
// duplicates). No widgets: the window "Klassenauswertung" shows it.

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

// Two hand-ins of the same student under one code: one counts.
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

struct Klassenauswertung {
    QString code;
    std::vector<Abgabe> abgaben;       // of that code, by class and name
    std::vector<Abgabe> andereCodes;   // listed apart, by code
    std::vector<Doppelt> doppelt;
    std::vector<Abgelehnt> abgelehnt;
    int spalten = 0;                   // the highest exercise number
    std::vector<Anteilstand> jeAufgabe;   // by number, only numbers someone reached
    std::vector<Anteilstand> jeTyp;       // by type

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

// Reads the files and evaluates the hand-ins of `code`, or without one, of
// the code most of them have.
Klassenauswertung klasseAuswerten(const QStringList& dateien, const QString& code = {});
// The same for hand-ins already read (the files' refusals go in `abgelehnt`).
Klassenauswertung klasseAuswerten(std::vector<Abgabe> gelesen, std::vector<Abgelehnt> abgelehnt,
                                  const QString& code = {});

// The whole class as a spreadsheet table, one row per student, one column per
// exercise, by the history's CSV rules.
QByteArray klassenCsv(const Klassenauswertung& k);
bool klassenCsvSchreiben(const QString& pfad, const Klassenauswertung& k);
