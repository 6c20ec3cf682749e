#pragma once

// The read-only text box of the exercise. Its text can be selected and
// copied but never dragged: a drag started from it and released outside
// stayed stuck, swallowing typed answers and dropping the text on every
// later click.

#include <QMouseEvent>
#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // A press on the selection would arm a drag; a press without Shift
        // drops the selection anyway, so dropping it first leaves only that.
        if (event->button() == Qt::LeftButton && event->modifiers() != Qt::ShiftModifier &&
            textCursor().hasSelection())
            setTextCursor(cursorForPosition(event->position().toPoint()));
        QPlainTextEdit::mousePressEvent(event);
    }
};
