#pragma once

// The history of all tests in an SQLite file: one row per test, one per
// counted exercise. Every exercise goes in with its own transaction. A file
// that is not ours (or not usable as a history) is moved aside, never
// deleted; an older one is brought up to this version step by step; a file of
// a newer version is only read. When the file cannot be written, every call
// says so by its result and the caller keeps what is unwritten. An object
// uses its database connection on the thread that opened it only.

#include "uebung.h"

#include <QSqlDatabase>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QSqlQuery;

class Historie {
public:
    static constexpr int version = 3;
    // "LNRO": tells our files from other SQLite files.
    static constexpr int kennung = 0x4C4E524F;

    explicit Historie(QString pfad, int wartezeitMs = 1000);
    ~Historie();
    Historie(const Historie&) = delete;
    Historie& operator=(const Historie&) = delete;

    // The file in the user's data folder.
    static QString standardPfad();

    const QString& pfad() const { return dateipfad; }

    // Only reads: never creates, migrates or moves a file aside (a second
    // connection beside the one that writes).
    bool nurLeser = false;
    // Added to the driver's connection options (tests open read-only with it).
    QString zusatzoptionen;

    // The kind of file system (statfs' f_type) a folder lies on, if known.
    using Dateisystemfrage = std::function<std::optional<unsigned long>(const QString& ordner)>;
    Dateisystemfrage dateisystem = dateisystemVon;
    static std::optional<unsigned long> dateisystemVon(const QString& ordner);
    // SQLite's write-ahead log needs memory shared on one host, which a
    // network file system cannot give: there the rollback journal.
    static bool netzwerk(unsigned long art);
    static QString journalFuer(std::optional<unsigned long> art);
    // The journal mode the open file uses ("wal" or "delete"); empty while closed.
    const QString& journal() const { return journalmodus; }

    // Told what happened to the file (moved aside, newer version), in German.
    std::function<void(const QString&)> melde;

    // Opens (or retries opening) the file; false while it cannot be read.
    bool oeffne();
    bool offen() const { return istOffen; }
    bool nurLesen() const { return istOffen && neuereVersion; }

    // Writes exercise `index` of t (making t's row first when t.id is 0)
    // and t's score up to it, in one transaction.
    bool schreibe(Testlauf& t, std::size_t index);
    // The same for exercise u of the test t (whose exercises are not needed).
    // nurNeu: t is looked up by its start first, and an exercise of the same
    // number already there is left as it is (what waited in a spool may have
    // gone in after all); true then too.
    bool schreibe(Testlauf& t, const Uebung& u, bool nurNeu = false);
    // The duration of a test already written.
    bool dauerSchreiben(const Testlauf& t);

    // Every test with its exercises, oldest first.
    std::vector<Testlauf> alle();
    // Every test as a summary (counts per type, no exercises), oldest first.
    std::vector<Testlauf> uebersicht();
    // Reads the exercises of the test t.id into t; false if it cannot.
    bool uebungenLaden(Testlauf& t);
    // The last reading failed only because another connection held the lock:
    // trying again later will do.
    bool besetzt() const { return warBesetzt; }

private:
    enum class Befund { Bereit, Neuer, Gesperrt, Defekt, Fremd, Unbrauchbar };
    bool einrichten();
    Befund pruefen();
    bool migrieren(QSqlQuery& q, int von);
    bool kopfFremd() const;
    void sichern();
    void sichernLauf();
    bool beiseite(const QString& grund);
    void schliesse();

    QString dateipfad;
    QString verbindung;
    int wartezeit;
    bool istOffen = false;
    bool neuereVersion = false;
    bool warBesetzt = false;
    QString journalmodus;
    struct Anweisungen;
    std::unique_ptr<Anweisungen> anw;

    // A commit reaches the operating system at once, which a crash of the
    // program survives; this thread then forces the log onto the disk, so
    // that a power cut loses at most the exercise just graded, without the
    // wait for the disk in "OK".
    std::mutex sperre;
    std::condition_variable wecker;
    bool zuSichern = false;
    bool ende = false;
    std::thread sicherer;
};
