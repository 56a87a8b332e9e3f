// Keyboard handling of the window's push buttons.
#include "qt/push_button.h"

#include <QKeyEvent>

namespace pintaro {

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Outside a dialog this draws the default-button frame on whichever button has the focus.
    setAutoDefault(true);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
            0) {
            click();
        } else {
            event->ignore();
        }
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->ignore();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

} // namespace pintaro
