#pragma once

// Assistive technology switched on for a test, with every event Qt would
// hand to a screen reader kept in order. The offscreen platform leaves
// accessibility off unless its platform object is told otherwise.

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

struct Meldung {
    QPointer<QObject> objekt;
    QAccessible::Event art;
    QString text;   // name (also of what shows) or description right after the change
};

inline QList<Meldung>& meldungen()
{
    static QList<Meldung> liste;
    return liste;
}

inline void merkeMeldung(QAccessibleEvent* e)
{
    QString text;
    if (QAccessibleInterface* i = e->accessibleInterface()) {
        if (e->type() == QAccessible::NameChanged || e->type() == QAccessible::ObjectShow)
            text = i->text(QAccessible::Name);
        else if (e->type() == QAccessible::DescriptionChanged)
            text = i->text(QAccessible::Description);
        else if (e->type() == QAccessible::TextInserted)
            text = static_cast<QAccessibleTextInsertEvent*>(e)->textInserted();
    }
    meldungen().append({e->object(), e->type(), text});
}

// True when the platform takes accessibility at all.
inline bool zugangEinschalten()
{
    QPlatformAccessibility* a = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!a)
        return false;
    a->setActive(true);
    QAccessible::installUpdateHandler(merkeMeldung);
    return QAccessible::isActive();
}

// The texts of the given kind that reached assistive technology for o.
inline QStringList gemeldet(QObject* o, QAccessible::Event art)
{
    QStringList l;
    for (const Meldung& m : meldungen())
        if (m.objekt == o && m.art == art)
            l << m.text;
    return l;
}

inline QString name(QObject* o)
{
    return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
}

inline QString beschreibung(QObject* o)
{
    return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Description);
}
