// A push button that leaves the game's keys to the window.
#pragma once

#include <QPushButton>

namespace pintaro {

// The window passes Enter, Space and the arrow keys to the game, which decides what they do.
// Space still holds the button down while it is pressed, as on any push button.
class PushButton : public QPushButton {
    Q_OBJECT

  public:
    PushButton(const QString& text, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace pintaro
