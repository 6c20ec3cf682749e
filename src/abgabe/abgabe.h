#pragma once

// A student's hand-in of a code test: one JSON file holding everything needed
// to show and check the test later without the student's history (each
// exercise's draws replay its picture and worked solution). A checksum over
// the content catches a damaged or carelessly edited file; it is no seal
// against a student who knows how it is made.
//
// Files are untrusted: the reader checks size, format, version, checksum and
// every field, and refuses with a German reason rather than guess.

#include "uebung.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Raised when the file's layout changes; a reader refuses anything newer and
// still reads every older one (1: SHA-256 checksum, 2: CRC-32).
inline constexpr int abgabeFormat = 2;
// Far above a 15-minute test; a larger file is refused before it is read.
inline constexpr qint64 abgabeHoechstgroesse = 4 * 1024 * 1024;
inline constexpr const char* abgabeEndung = ".linearo";

struct Abgabe {
    int format = abgabeFormat;
    QString programm;   // version of the Linearo that wrote it
    Testlauf test;      // with code, schueler, klasse; every exercise complete
    QString datei;      // where it was read from; empty for a new one
};

// The hand-in of a finished code test.
Abgabe abgabeVon(const Testlauf& t);

// The file's content, checksum included.
QByteArray abgabeText(const Abgabe& a);

// "<Klasse>_<Name>_<Code>_<Beginn>-<Kennung>.linearo" with every part made
// safe: letters, digits and hyphens only, bounded in length, never empty, so
// the name stays inside the folder it is written to on any file system. The
// start time (local, to the second) and six hex digits over the test's
// identity set this test apart from every other one of the same student,
// class and code, and give the same test the same name again.
QString abgabeDateiname(const Testlauf& t);

// Whether two hand-ins are of the very same test: student, class, code and
// start to the millisecond.
bool selberTest(const Testlauf& a, const Testlauf& b);

// How a hand-in went.
struct Abgabeschrift {
    QString pfad;        // the file written; empty if none
    QString fehler;      // German, when nothing was written
    QString vorhanden;   // this test's earlier file, left as it was (ersetzen false)
    bool ersetzt = false;   // pfad held this test's earlier hand-in
};

// Writes the hand-in into ordner, never over another file: a name that is
// taken by anything but this same test gets "-2", "-3" … appended, and the
// name is claimed exclusively, so two students writing at the same moment
// keep both files. A file already holding this test is replaced only with
// ersetzen, else named in `vorhanden` and nothing written. Written whole or
// not at all; an earlier file stays untouched on failure.
Abgabeschrift abgabeAblegen(const QString& ordner, const Abgabe& a, bool ersetzen = false);

// The same without replacing: the path written, or an empty text and fehler
// set (German), also when this test is already in the folder.
QString abgabeSchreiben(const QString& ordner, const Abgabe& a, QString* fehler = nullptr);

struct Abgabelesung {
    std::optional<Abgabe> abgabe;
    QString grund;   // why it was refused, German; empty when read
};

// The CRC-32 of zip and PNG over the bytes.
std::uint32_t crc32(const QByteArray& daten);

Abgabelesung abgabeLesen(const QByteArray& inhalt);
Abgabelesung abgabeLesenDatei(const QString& pfad);
