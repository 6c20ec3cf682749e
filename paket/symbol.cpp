#include "symbol.h"

#include <QDirIterator>
#include <QIconEngine>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace {

// Decodes a size only when a window asks for it: reading all eight PNGs up
// front cost about as much as the rest of the main window's start-up, and
// most platforms never ask for most of them.
class Symbolmaschine : public QIconEngine {
public:
    Symbolmaschine()
    {
        // the files are named linearo-<size>.png
        QDirIterator bilder(QStringLiteral(":/symbol"), { QStringLiteral("*.png") });
        while (bilder.hasNext()) {
            const QString pfad = bilder.next();
            const qsizetype strich = pfad.lastIndexOf(QLatin1Char('-'));
            bool zahl = false;
            const int g = pfad.sliced(strich + 1).chopped(4).toInt(&zahl);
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
        QPixmap& bild = (*gelesen)[g];
        if (bild.isNull())
            bild = QPixmap::fromImage(QImage(dateien->value(g)));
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
    // the smallest size that is not smaller than asked for, else the largest
    int passendeGroesse(const QSize& gewuenscht) const
    {
        const int seite = qMax(gewuenscht.width(), gewuenscht.height());
        const auto it = dateien->lowerBound(seite);
        if (it != dateien->end())
            return it.key();
        return dateien->isEmpty() ? 0 : dateien->lastKey();
    }

    // Copies of the icon share what is known and what was read.
    std::shared_ptr<QMap<int, QString>> dateien = std::make_shared<QMap<int, QString>>();
    std::shared_ptr<QMap<int, QPixmap>> gelesen = std::make_shared<QMap<int, QPixmap>>();
};

} // namespace

QIcon programmSymbol()
{
    return QIcon(new Symbolmaschine);
}
