/*
 * Builds the Help menu with an About box for the program and Qt's own About box.
 */
#include "hilfemenue.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

// The path is escaped because the About box shows rich text, so a "<" or "&" in it appears as
// written.
QString ueberText(const QString& verlaufPfad)
{
    return QString::fromUtf8(
               "<h3>Linearo %1</h3>"
               "<p>Übungsprogramm zu Geradengleichungen</p>"
               "<p>Lizenz: GNU General Public License, Version 3 oder (nach Wahl) jede spätere "
               "Version (GPL-3.0-or-later). Linearo wird ohne jede Gewährleistung "
               "weitergegeben.</p>"
               "<p>Der Verlauf deiner Tests wird hier gespeichert:<br>%2</p>")
        .arg(QStringLiteral(LINEARO_VERSION),
             QDir::toNativeSeparators(verlaufPfad).toHtmlEscaped());
}

QMenu* hilfemenueEinrichten(QMainWindow* fenster, std::function<QString()> verlaufOrt)
{
    QMenu* hilfe = fenster->menuBar()->addMenu(QStringLiteral("&Hilfe"));
    QAction* ueber = hilfe->addAction(QString::fromUtf8("Über Linearo"));
    // verlaufOrt is asked each time the box opens, so it shows the path current then.
    QObject::connect(ueber, &QAction::triggered, fenster, [fenster, verlaufOrt] {
        QMessageBox::about(fenster, QString::fromUtf8("Über Linearo"), ueberText(verlaufOrt()));
    });
    QAction* qt = hilfe->addAction(QString::fromUtf8("Über Qt"));
    QObject::connect(qt, &QAction::triggered, fenster,
                     [fenster] { QMessageBox::aboutQt(fenster, QString::fromUtf8("Über Qt")); });
    return hilfe;
}
