#include "symbol.h"

#include <QDirIterator>

QIcon programmSymbol()
{
    QIcon symbol;
    QDirIterator bilder(QStringLiteral(":/symbol"), { QStringLiteral("*.png") });
    while (bilder.hasNext())
        symbol.addFile(bilder.next());
    return symbol;
}
