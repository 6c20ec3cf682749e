#pragma once

// A file replaced only when every byte of its new content has reached the
// disk. QSaveFile alone renames a file whose buffered tail failed to be
// written (a full disk), leaving it empty or cut while reporting success;
// here every write goes straight to the system and the content is synced
// before the rename, so a failure leaves the earlier file untouched.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class Sicherdatei {
public:
    explicit Sicherdatei(const QString& pfad);
    ~Sicherdatei();   // abandons the new content unless fertig() succeeded
    Sicherdatei(const Sicherdatei&) = delete;
    Sicherdatei& operator=(const Sicherdatei&) = delete;

    bool oeffnen();
    // False once any write failed; later writes are then ignored.
    bool schreiben(const QByteArray& teil);
    // Syncs and puts the file in place; false if anything failed.
    bool fertig();
    // Drops the new content; an earlier file stays as it was.
    void abbrechen();

    bool gut() const { return fehlerfrei; }
    // The system's reason for the first failure, for messages.
    QString fehlertext() const { return grund; }

private:
    QSaveFile datei;
    bool offen = false;
    bool fehlerfrei = true;
    QString grund;
};

// The whole content in one go; fehler gets the system's reason on failure.
bool sicherSchreiben(const QString& pfad, const QByteArray& inhalt, QString* fehler = nullptr);
