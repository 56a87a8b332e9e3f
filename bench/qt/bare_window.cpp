// The baseline program of the start-up benchmark, built with the same flags as the game.
#include "bench/qt/bare_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::unique_ptr<QWidget> window = pintaro::bench::MakeBareWindow();
    window->show();
    return QApplication::exec();
}
