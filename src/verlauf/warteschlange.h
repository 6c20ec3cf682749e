#pragma once

// What the history could not take when the program closed: the counted
// exercises with their tests, as JSON in a spool file beside the history (or,
// where that folder cannot be written, in the temporary folder under a name
// of this user's), taken into the history at the next start. A test is known
// by its start, an exercise by its number in it, so an exercise that went in
// after all is not written twice.

#include "uebung.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace warteschlange {

// The tests (each with only the exercises that wait) as the file holds them,
// with the history they belong to.
QByteArray alsJson(const std::vector<Testlauf>& tests, const QString& historie);
// nullopt for anything that is not a whole, sound spool.
std::optional<std::vector<Testlauf>> ausJson(const QByteArray& inhalt, QString* historie = nullptr);

// Tests of both lists in the order of their start; exercises of a test in
// both are taken once, in the order of their numbers.
std::vector<Testlauf> vereinen(std::vector<Testlauf> a, const std::vector<Testlauf>& b);

} // namespace warteschlange

class Warteschlange {
public:
    explicit Warteschlange(QString historienpfad);

    // Told, in German, of a damaged file set aside.
    std::function<void(const QString&)> melde;

    // "verlauf.sqlite.warteschlange" beside the history.
    QString nebenpfad() const;
    // "linearo-<uid>-verlauf.warteschlange" in the temporary folder.
    static QString ersatzpfad();

    // Puts tests after what waits already, beside the history or else in the
    // temporary folder. False with the system's reason when neither could be
    // written; ort gets where it went.
    bool ablegen(const std::vector<Testlauf>& tests, QString* fehler = nullptr, QString* ort = nullptr);

    // One spool file as it was read.
    struct Posten {
        QString pfad;
        QByteArray inhalt;
        std::vector<Testlauf> tests;
    };
    // What waits for this history, in both places. A damaged file is set
    // aside (renamed, never deleted) and told through melde; a file that is
    // not this user's own regular file is not read at all, and one in the
    // temporary folder that belongs to another history is left alone.
    std::vector<Posten> lesen();
    // The file of p is removed once its tests are in the history, unless it
    // has been written anew since it was read.
    void erledigt(const Posten& p);

private:
    QString historie;
};
