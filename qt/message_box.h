// The modal message boxes through which the game speaks to the player.
#pragma once

#include <QString>

class QWidget;

namespace pintaro {

// Shows the text with no icon and one "OK" button, and returns once the player has dismissed it.
// Timers and repaints go on meanwhile; the other windows take no input.
void ShowMessage(const QString& text);
// The same, with the error icon.
void ShowError(const QString& text);

// Places a top-level window in the middle of its screen's available area.
void CentreOnScreen(QWidget& window);

} // namespace pintaro
