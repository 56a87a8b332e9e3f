// The toolkit's floor for a window like the game's: an empty window of the same size and title with
// one line of text in a label.
#pragma once

#include <QLabel>
#include <QWidget>

#include <memory>

namespace pintaro::bench {

inline std::unique_ptr<QWidget> MakeBareWindow() {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle("Pintaro");
    window->setFixedSize(688, 493);
    new QLabel("Clique le plus vite sur le bouton correspondant à la couleur du carré au centre !",
               window.get());
    return window;
}

} // namespace pintaro::bench
