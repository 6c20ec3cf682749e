#include "sicherdatei.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

Sicherdatei::Sicherdatei(const QString& pfad) : datei(pfad) {}

Sicherdatei::~Sicherdatei()
{
    abbrechen();
}

bool Sicherdatei::oeffnen()
{
    offen = datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!offen) {
        fehlerfrei = false;
        grund = datei.errorString();
    }
    return offen;
}

bool Sicherdatei::schreiben(const QByteArray& teil)
{
    if (!offen || !fehlerfrei)
        return false;
    qint64 geschrieben = 0;
    while (geschrieben < teil.size()) {
        const qint64 n = datei.write(teil.constData() + geschrieben, teil.size() - geschrieben);
        if (n <= 0) {
            fehlerfrei = false;
            grund = datei.errorString();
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
    // A file system that allocates late reports a full disk only here.
    if (::fsync(datei.handle()) != 0) {
        grund = QString::fromLocal8Bit(std::strerror(errno));
        fehlerfrei = false;
        abbrechen();
        return false;
    }
    offen = false;
    if (!datei.commit()) {
        fehlerfrei = false;
        grund = datei.errorString();
        return false;
    }
    return true;
}

void Sicherdatei::abbrechen()
{
    if (offen) {
        datei.cancelWriting();
        datei.commit();   // removes the temporary file, leaves the old one
        offen = false;
    }
}

bool sicherSchreiben(const QString& pfad, const QByteArray& inhalt, QString* fehler)
{
    Sicherdatei d(pfad);
    const bool gut = d.oeffnen() && d.schreiben(inhalt) && d.fertig();
    if (!gut && fehler)
        *fehler = d.fehlertext();
    return gut;
}
