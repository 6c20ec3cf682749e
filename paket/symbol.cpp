#include "symbol.h"

#include <QDirIterator>
#include <QIconEngine>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QResource>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Reads a size only when a window asks for it: reading all eight up front
// cost about as much as the rest of the main window's start-up, and most
// platforms never ask for most of them.
class Symbolmaschine : public QIconEngine {
public:
    Symbolmaschine()
    {
        // The files are named linearo-<size>.argb. A name filter would
        // compile a regular expression, half a MiB of memory at start-up.
        QDirIterator bilder(QStringLiteral(":/symbol"));
        while (bilder.hasNext()) {
            const QString pfad = bilder.next();
            if (!pfad.endsWith(QLatin1String(".argb")))
                continue;
            const qsizetype strich = pfad.lastIndexOf(QLatin1Char('-'));
            bool zahl = false;
            const int g = pfad.sliced(strich + 1).chopped(5).toInt(&zahl);
            if (strich >= 0 && zahl && g > 0)
                dateien->insert(g, pfad);
        }
    }

    QIconEngine* clone() const override { return new Symbolmaschine(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> groessen;
        for (int g : dateien->keys())
            groessen << QSize(g, g);
        return groessen;
    }

    QSize actualSize(const QSize& gewuenscht, QIcon::Mode, QIcon::State) override
    {
        const int g = passendeGroesse(gewuenscht);
        return g ? QSize(g, g).boundedTo(gewuenscht) : QSize();
    }

    QPixmap pixmap(const QSize& gewuenscht, QIcon::Mode, QIcon::State) override
    {
        const int g = passendeGroesse(gewuenscht);
        if (!g)
            return {};
        // Not kept: copying the pixels again is cheap, and kept they would
        // stay in memory for the whole run once a platform has taken them.
        const QPixmap bild = QPixmap::fromImage(lies(dateien->value(g)));
        const QSize ziel = QSize(g, g).boundedTo(gewuenscht);
        if (bild.size() == ziel)
            return bild;
        return bild.scaled(ziel, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode modus, QIcon::State zustand) override
    {
        const qreal dpr = maler->device() ? maler->device()->devicePixelRatio() : 1.0;
        QPixmap bild = pixmap(rechteck.size() * dpr, modus, zustand);
        bild.setDevicePixelRatio(dpr);
        maler->drawPixmap(rechteck.topLeft(), bild);
    }

    bool isNull() override { return dateien->isEmpty(); }

private:
    // The pixels behind the header "LSYM", width, height (see symbolroh.cpp).
    static QImage lies(const QString& pfad)
    {
        QResource datei(pfad);
        const QByteArray daten = datei.uncompressedData();
        std::uint32_t kopf[3] = {};
        if (daten.size() < qsizetype(sizeof kopf))
            return {};
        std::memcpy(kopf, daten.constData(), sizeof kopf);
        const qsizetype breite = kopf[1];
        const qsizetype hoehe = kopf[2];
        if (kopf[0] != 0x4d59534cu || breite < 1 || breite > 4096 || hoehe < 1 || hoehe > 4096
            || daten.size() != qsizetype(sizeof kopf) + breite * hoehe * 4)
            return {};
        QImage bild(int(breite), int(hoehe), QImage::Format_ARGB32_Premultiplied);
        const char* zeile = daten.constData() + sizeof kopf;
        for (int y = 0; y < hoehe; ++y, zeile += breite * 4)
            std::memcpy(bild.scanLine(y), zeile, std::size_t(breite) * 4);
        return bild;
    }

    // the smallest size that is not smaller than asked for, else the largest
    int passendeGroesse(const QSize& gewuenscht) const
    {
        const int seite = qMax(gewuenscht.width(), gewuenscht.height());
        const auto it = dateien->lowerBound(seite);
        if (it != dateien->end())
            return it.key();
        return dateien->isEmpty() ? 0 : dateien->lastKey();
    }

    // Copies of the icon share what is known.
    std::shared_ptr<QMap<int, QString>> dateien = std::make_shared<QMap<int, QString>>();
};

} // namespace

QIcon programmSymbol()
{
    return QIcon(new Symbolmaschine);
}
