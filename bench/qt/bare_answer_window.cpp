// The answer benchmark's baseline: the toolkit's floor for what the game does on a start and an
// answer, with no game. A button where the start button stands shows a square (a label filled with
// a colour) where the game's square stands; a button where the first colour button stands opens a
// message box, and dismissing it gives the square the next colour of the table.
#include "bench/answer_layout.h"
#include "game/colors.h"
#include "game/form1_layout.h"
#include "game/rules.h"
#include "qt/conversions.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <cstddef>

namespace {

using pintaro::LayoutOf;
using pintaro::QtRect;
using pintaro::Utf8;

void Paint(QLabel& square, std::size_t colorIndex) {
    pintaro::SetPaletteColor(square, QPalette::Window, pintaro::ColorValues.at(colorIndex));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(Utf8(pintaro::ApplicationTitle));
    window.setFixedSize(pintaro::ClientWidth, pintaro::ClientHeight);

    QLabel square(&window);
    square.setGeometry(QtRect(LayoutOf(pintaro::Control::Panel1).bounds));
    square.setAutoFillBackground(true);
    square.hide();
    std::size_t shown = 0;
    Paint(square, shown);

    const pintaro::ControlLayout& startLayout = LayoutOf(pintaro::Control::Button11);
    QPushButton start(Utf8(startLayout.caption), &window);
    start.setGeometry(QtRect(startLayout.bounds));
    QObject::connect(&start, &QPushButton::clicked, [&] {
        start.hide();
        square.show();
    });

    QPushButton answer(Utf8(pintaro::ColorNames.front()), &window);
    answer.setGeometry(QtRect(pintaro::bench::ColorButtonBounds(0)));
    // Like the game, the box opens once the click's handler has returned.
    QObject::connect(
        &answer, &QPushButton::clicked, &window,
        [&] {
            QMessageBox box(QMessageBox::NoIcon, Utf8(pintaro::ApplicationTitle),
                            Utf8(pintaro::RightVerdict), QMessageBox::Ok);
            box.exec();
            shown = (shown + 1) % pintaro::ColorValues.size();
            Paint(square, shown);
        },
        Qt::QueuedConnection);

    window.show();
    return QApplication::exec();
}
