// Build tool: symbolroh BILD.png ZIEL.argb writes the picture as premultiplied
// ARGB32 pixels behind a 12-byte header ("LSYM", width, height), which the
// program copies into a pixmap without decoding a PNG at start-up.

#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: symbolroh BILD.png ZIEL.argb\n");
        return 2;
    }
    const QImage bild = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (bild.isNull()) {
        std::fprintf(stderr, "symbolroh: %s ist kein lesbares Bild\n", argv[1]);
        return 1;
    }
    QFile ziel(QString::fromLocal8Bit(argv[2]));
    if (!ziel.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    const std::uint32_t kopf[3] = { 0x4d59534cu /* "LSYM" */, std::uint32_t(bild.width()),
                                    std::uint32_t(bild.height()) };
    bool gut = ziel.write(reinterpret_cast<const char*>(kopf), sizeof kopf) == qint64(sizeof kopf);
    for (int y = 0; gut && y < bild.height(); ++y) {
        const qint64 n = qint64(bild.width()) * 4;
        gut = ziel.write(reinterpret_cast<const char*>(bild.constScanLine(y)), n) == n;
    }
    return gut && ziel.flush() ? 0 : 1;
}
