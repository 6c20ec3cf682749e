/*
 * Installs Qt's German translations and sets the default font's family, both on the global
 * application object, which must exist before either is called.
 */
#include "programmstart.h"

#include "canvas.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool qtDeutschLaden()
{
    return qtDeutschLaden(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool qtDeutschLaden(const QString& ordner)
{
    // Parented to qApp, the translator lives as long as the application; a failed load deletes it
    // at once, so nothing stays installed.
    auto* qt = new QTranslator(qApp);
    // qtbase_de holds the texts of QtWidgets' dialogs and buttons.
    if (!qt->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                  QStringLiteral("_"), ordner)) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

void programmschriftSetzen()
{
    QFont f = QApplication::font();
    f.setFamily(schriftfamilie("MS Sans Serif"));
    QApplication::setFont(f);
}
