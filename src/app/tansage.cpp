/*
 * An invisible widget that speaks to screen readers: a factory, installed once per process, gives
 * every TAnsage an accessible interface with the Notification role, and each message becomes the
 * widget's accessible name just before it is shown again.
 */
#include "tansage.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class Ansagezugang : public QAccessibleWidget {
public:
    explicit Ansagezugang(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

QAccessibleInterface* ansageZugang(const QString& klasse, QObject* o)
{
    if (klasse == QLatin1String("TAnsage") && o->isWidgetType())
        return new Ansagezugang(static_cast<QWidget*>(o));
    return nullptr;
}

} // namespace

TAnsage::TAnsage(QWidget* parent) : QWidget(parent)
{
    // The static's initialiser runs once, however many TAnsage are made.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(ansageZugang);
        return true;
    }();
    (void)eingerichtet;
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TAnsage::sage(const QString& text)
{
    if (!QAccessible::isActive() || text.isEmpty())
        return;
    // Showing again is what is announced, so the same words can come twice.
    hide();
    setAccessibleName(text);
    show();
}
