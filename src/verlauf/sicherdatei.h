#pragma once

// A file replaced only when every byte of its new content has reached the
// disk. QSaveFile alone renames a file whose buffered tail failed to be
// written (a full disk), leaving it empty or cut while reporting success;
// here every write goes straight to the system and the content is synced
// before the rename, so a failure leaves the earlier file untouched.
//
// Made as Art::Neu, the file never replaces another: its name is first
// taken with an exclusive create (atomic on local disks, on NFS from
// version 3 and on SMB shares alike, unlike hard links or a rename that
// refuses to replace), and the synced content is then renamed over that
// empty placeholder, which is its own. A failure removes the placeholder.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <sys/types.h>

class Sicherdatei {
public:
    enum class Art {
        Ersetzen,   // an earlier file of the name is replaced
        Neu,        // the name must be free; see vergeben()
    };

    explicit Sicherdatei(const QString& pfad, Art art = Art::Ersetzen);
    ~Sicherdatei();   // abandons the new content unless fertig() succeeded
    Sicherdatei(const Sicherdatei&) = delete;
    Sicherdatei& operator=(const Sicherdatei&) = delete;

    bool oeffnen();
    // Art::Neu: oeffnen() failed because a file (or anything else) already
    // has the name; the caller may try another.
    bool vergeben() const { return schonDa; }
    // False once any write failed; the new content is then dropped at once
    // and later writes are ignored.
    bool schreiben(const QByteArray& teil);
    // Syncs and puts the file in place; false if anything failed.
    bool fertig();
    // Drops the new content; an earlier file stays as it was.
    void abbrechen();

    bool gut() const { return fehlerfrei; }
    // The system's reason for the first failure, for messages.
    QString fehlertext() const { return grund; }

private:
    void fehler(const QString& text);
    void platzhalterEntfernen();

    QSaveFile datei;
    QString ziel;
    Art art;
    bool offen = false;
    bool fehlerfrei = true;
    bool schonDa = false;
    // the placeholder of Art::Neu, removed again unless the content took it
    bool platzhalter = false;
    dev_t platzGeraet = 0;
    ino_t platzKnoten = 0;
    QString grund;
};

// The whole content in one go; fehler gets the system's reason on failure.
bool sicherSchreiben(const QString& pfad, const QByteArray& inhalt, QString* fehler = nullptr);
