// The toolkit's floor for a window like the game's: an empty window of the same size and title with
// one line of text in a label.
#pragma once

#include "game/form1_layout.h"
#include "qt/conversions.h"

#include <QLabel>
#include <QWidget>

#include <memory>

namespace pintaro::bench {

inline std::unique_ptr<QWidget> MakeBareWindow() {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(Utf8(ApplicationTitle));
    window->setFixedSize(ClientWidth, ClientHeight);
    new QLabel(Utf8(Instructions), window.get());
    return window;
}

} // namespace pintaro::bench
