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

void PushButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    // The window clicks through the game; a Space pressed elsewhere clicks nothing here.
    if (isDown()) {
        setDown(false);
        event->ignore();
    }
}

} // namespace pintaro
