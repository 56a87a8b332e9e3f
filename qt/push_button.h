// A push button that answers the keyboard the way the game's window expects.
#pragma once

#include <QPushButton>

namespace pintaro {

// Enter clicks it as Space does, but not with Shift, Ctrl or Alt held; the arrow keys are left to
// the window, which moves the focus along its own order.
class PushButton : public QPushButton {
    Q_OBJECT

  public:
    PushButton(const QString& text, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace pintaro
