#pragma once

// The history of all tests in an SQLite file: one row per test, one per
// counted exercise. Every exercise goes in with its own transaction. A file
// that is not ours is moved aside, never deleted; a file of a newer version
// is only read. When the file cannot be written, every call says so by its
// result and the caller keeps what is unwritten.

#include "uebung.h"

#include <QSqlDatabase>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QSqlQuery;

class Historie {
public:
    static constexpr int version = 1;
    // "LNRO": tells our files from other SQLite files.
    static constexpr int kennung = 0x4C4E524F;

    explicit Historie(QString pfad, int wartezeitMs = 1000);
    ~Historie();
    Historie(const Historie&) = delete;
    Historie& operator=(const Historie&) = delete;

    // The file in the user's data folder.
    static QString standardPfad();

    const QString& pfad() const { return dateipfad; }

    // Told what happened to the file (moved aside, newer version), in German.
    std::function<void(const QString&)> melde;

    // Opens (or retries opening) the file; false while it cannot be read.
    bool oeffne();
    bool offen() const { return istOffen; }
    bool nurLesen() const { return istOffen && neuereVersion; }

    // Writes exercise `index` of t (making t's row first when t.id is 0)
    // and t's score up to it, in one transaction.
    bool schreibe(Testlauf& t, std::size_t index);
    // The duration of a test already written.
    bool dauerSchreiben(const Testlauf& t);

    // Every test with its exercises, oldest first.
    std::vector<Testlauf> alle();

private:
    enum class Befund { Bereit, Neuer, Gesperrt, Defekt, Fremd };
    bool einrichten();
    Befund pruefen();
    void sichern();
    void sichernLauf();
    bool beiseite(const QString& grund);
    void schliesse();

    QString dateipfad;
    QString verbindung;
    int wartezeit;
    bool istOffen = false;
    bool neuereVersion = false;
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
