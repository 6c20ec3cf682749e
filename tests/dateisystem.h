#pragma once

// File systems that refuse: a tiny tmpfs filled to the last byte, and a
// folder a process may not write to even when the tests run as root.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// A tmpfs of `bytes` on a fresh folder, unmounted again at the end. Mounting
// needs root (or the right to mount); where it is refused, `grund` says why
// and the test skips.
class KleinesDateisystem {
public:
    explicit KleinesDateisystem(qint64 bytes)
    {
        if (!dir.isValid()) {
            grund = QStringLiteral("kein Ordner für den Einhängepunkt");
            return;
        }
        const QByteArray optionen = "size=" + QByteArray::number(bytes) + ",mode=0777";
        if (::mount("linearo-test", QFile::encodeName(dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    optionen.constData())
            != 0)
            grund = QString::fromLocal8Bit(std::strerror(errno));
        else
            eingehaengt = true;
    }
    ~KleinesDateisystem()
    {
        if (eingehaengt)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    KleinesDateisystem(const KleinesDateisystem&) = delete;
    KleinesDateisystem& operator=(const KleinesDateisystem&) = delete;

    bool ok() const { return eingehaengt; }
    QString pfad() const { return dir.path(); }
    QString pfad(const QString& name) const { return dir.filePath(name); }
    QString skipgrund() const
    {
        return QStringLiteral("Hier lässt sich kein tmpfs einhängen (%1); der Test mit vollem "
                              "Dateisystem entfällt.")
            .arg(grund);
    }

    // Takes every free byte into a file of its own; true once the system
    // said it is full.
    bool fuellen() const
    {
        const int fd = ::open(QFile::encodeName(dir.filePath(QStringLiteral("fueller"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(64 * 1024, 'f');
        // each smaller piece fills what the larger one could not
        for (qsizetype teil = block.size(); teil >= 1; teil /= 4)
            while (::write(fd, block.constData(), std::size_t(teil)) >= 0) {
            }
        const bool voll = ::write(fd, "f", 1) < 0 && errno == ENOSPC;
        ::close(fd);
        return voll;
    }

    QString grund;

private:
    QTemporaryDir dir;
    bool eingehaengt = false;
};

// While it lives, the process lacks root's right to pass over permissions:
// a read-only folder refuses here as it would for a student.
class OhneVorrecht {
public:
    OhneVorrecht()
    {
        if (::geteuid() == 0) {
            gewechselt = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
        }
    }
    ~OhneVorrecht()
    {
        if (gewechselt) {
            [[maybe_unused]] const int a = ::seteuid(0);
            [[maybe_unused]] const int b = ::setegid(0);
        }
    }
    // False where root could not give up the right (no CAP_SETUID): the
    // test then skips.
    bool wirksam() const { return ::geteuid() != 0; }
    static constexpr const char* skipgrund = "Als root ohne Recht zum Wechsel der Kennung: Schreibschutz "
                                             "lässt sich hier nicht prüfen.";
    OhneVorrecht(const OhneVorrecht&) = delete;
    OhneVorrecht& operator=(const OhneVorrecht&) = delete;

private:
    bool gewechselt = false;
};

inline QByteArray dateiinhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

inline bool dateiAnlegen(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size() && f.flush();
}
