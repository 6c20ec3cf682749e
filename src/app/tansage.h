#pragma once

// A message for a screen reader alone. It takes no room and paints nothing;
// each message appears anew as a notification, which Orca reads out the
// moment it shows (a label's changed name it drops, and the focused
// object's changes Qt hands over in a form it cannot speak).

#include <QString>
#include <QWidget>

class TAnsage : public QWidget {
    Q_OBJECT
public:
    explicit TAnsage(QWidget* parent);
    // Says text (nothing while no assistive technology listens).
    void sage(const QString& text);
};
