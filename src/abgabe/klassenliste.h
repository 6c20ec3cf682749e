#pragma once

// A class list as school administration programs export it, and which of its
// students handed in. A list is one student per line: "Nachname, Vorname",
// "Vorname Nachname", or a CSV table (";", "," or tab) with a header row
// naming the columns, a class column perhaps; UTF-8 with or without BOM,
// UTF-16 with BOM, or Windows-1252. The file is untrusted: its size, its
// number of lines and the length of a name are bounded, and what cannot be a
// name is skipped. No widgets.
//
// Names match when they differ only in case and blanks, or in their order
// ("Müller, Jonas" is "Jonas Müller"). Spellings are never guessed: "Müller"
// and "Mueller" stay two names.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

inline constexpr qint64 klassenlisteHoechstgroesse = 1024 * 1024;
inline constexpr int klassenlisteHoechstzeilen = 10000;
inline constexpr int namenHoechstlaenge = 120;   // characters of one name

struct Listenname {
    QString vorname;    // empty when the line did not tell the parts apart
    QString nachname;   // the whole name then
    QString klasse;     // from a class column, else empty
    int zeile = 0;      // in the file, from 1

    // "Vorname Nachname", as students type their name.
    QString anzeige() const;
};

struct Klassenliste {
    std::vector<Listenname> namen;   // in the order of the file
    int uebersprungen = 0;           // lines that held no name
    bool mitKlasse = false;          // a class column was found
};

struct Klassenlistenlesung {
    std::optional<Klassenliste> liste;
    QString grund;   // why the file was refused, German; empty when read
};

Klassenlistenlesung klassenlisteLesen(const QByteArray& inhalt);
Klassenlistenlesung klassenlisteLesenDatei(const QString& pfad);

// A name as it is compared: case folded, blanks dropped, composed (NFC).
QString namensschluessel(const QString& name);

// A hand-in's name and class, as the student typed them.
struct Abgabename {
    QString name;
    QString klasse;
};

// Which list entry each hand-in belongs to, one to one. A class counts only
// where both sides have one. Two hand-ins of one name pair with two entries
// of that name, in order; a third is left over.
struct Listenabgleich {
    std::vector<int> zuListe;    // per hand-in: its entry, -1 when not on the list
    std::vector<int> zuAbgabe;   // per entry: its hand-in, -1 when none came
};

Listenabgleich listeAbgleichen(const Klassenliste& liste, const std::vector<Abgabename>& abgaben);

// A year group's list narrowed to the classes the hand-ins name: the entries
// of those classes and those without one. A list without classes, or none of
// whose classes a hand-in names (a mistyped class), stays whole. `klassen`
// gets the classes kept, as the list writes them, when entries were dropped.
Klassenliste klassenDerAbgaben(const Klassenliste& liste, const std::vector<Abgabename>& abgaben,
                               QStringList* klassen = nullptr);
