#include "sicherdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemgrund(int nummer)
{
    return QString::fromLocal8Bit(std::strerror(nummer));
}

// Without it a power cut right after the rename may bring back the old name
// after the student was told the file is there. File systems that cannot
// sync a folder (some network shares) are left to their own order.
void ordnerSichern(const QString& pfad)
{
    const QByteArray ordner = QFile::encodeName(QFileInfo(pfad).absolutePath());
    const int fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Sicherdatei::Sicherdatei(const QString& pfad, Art art) : datei(pfad), ziel(pfad), art(art) {}

Sicherdatei::~Sicherdatei()
{
    abbrechen();
}

void Sicherdatei::fehler(const QString& text)
{
    if (fehlerfrei)
        grund = text;
    fehlerfrei = false;
}

bool Sicherdatei::oeffnen()
{
    if (art == Art::Neu) {
        const QByteArray name = QFile::encodeName(ziel);
        // O_EXCL also refuses a symbolic link of that name, dangling or not.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            schonDa = errno == EEXIST;
            fehler(systemgrund(errno));
            return false;
        }
        struct stat st {};
        const bool bekannt = ::fstat(fd, &st) == 0;
        const int nummer = errno;
        ::close(fd);
        if (!bekannt) {
            ::unlink(name.constData());
            fehler(systemgrund(nummer));
            return false;
        }
        platzhalter = true;
        platzGeraet = st.st_dev;
        platzKnoten = st.st_ino;
    }
    // Unbuffered: a write that does not fit fails here, not unseen in a
    // flush at the end.
    offen = datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!offen) {
        fehler(datei.errorString());
        platzhalterEntfernen();
    }
    return offen;
}

bool Sicherdatei::schreiben(const QByteArray& teil)
{
    if (!offen || !fehlerfrei)
        return false;
    qint64 geschrieben = 0;
    // A write may take only a part (a disk nearly full): the rest is tried
    // again, which then reports the reason.
    while (geschrieben < teil.size()) {
        const qint64 n = datei.write(teil.constData() + geschrieben, teil.size() - geschrieben);
        if (n <= 0) {
            fehler(datei.errorString());
            abbrechen();   // nothing half left while the caller reports it
            return false;
        }
        geschrieben += n;
    }
    return true;
}

bool Sicherdatei::fertig()
{
    if (!offen || !fehlerfrei) {
        abbrechen();
        return false;
    }
    // A file system that allocates late (NFS, a quota) reports a full disk
    // only here.
    if (::fsync(datei.handle()) != 0) {
        fehler(systemgrund(errno));
        abbrechen();
        return false;
    }
    offen = false;
    if (!datei.commit()) {
        fehler(datei.errorString());
        platzhalterEntfernen();
        return false;
    }
    platzhalter = false;   // the content took its place
    ordnerSichern(ziel);
    return true;
}

void Sicherdatei::abbrechen()
{
    if (offen) {
        datei.cancelWriting();
        datei.commit();   // removes the temporary file, leaves the old one
        offen = false;
    }
    platzhalterEntfernen();
}

void Sicherdatei::platzhalterEntfernen()
{
    if (!platzhalter)
        return;
    platzhalter = false;
    // Only the very file made here, still empty: had anything taken the
    // name since, it is not ours to remove.
    const QByteArray name = QFile::encodeName(ziel);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && st.st_dev == platzGeraet && st.st_ino == platzKnoten
        && st.st_size == 0)
        ::unlink(name.constData());
}

bool sicherSchreiben(const QString& pfad, const QByteArray& inhalt, QString* fehler)
{
    Sicherdatei d(pfad);
    const bool gut = d.oeffnen() && d.schreiben(inhalt) && d.fertig();
    if (!gut && fehler)
        *fehler = d.fehlertext();
    return gut;
}
