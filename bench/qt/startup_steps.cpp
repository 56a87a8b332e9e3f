// The game's start taken apart, step by step, in a build of its own: the application, the fonts,
// decoding the background tile, building the window and its controls, and the first paint until
// it has reached the X server. Prints each step's wall time in milliseconds on one line.
// usage: pintaro_startup_steps   (needs a display; scripts/bench.sh runs it many times)
#include "game/form1_layout.h"
#include "picture/jpeg_decoder.h"
#include "qt/form1.h"
#include "qt/identity.h"
#include "resources/tile_jpeg.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QPaintEvent>

#include <xcb/xcb.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// The paint is drawn once the X server has handled every request sent before this round trip.
void WaitForDisplayServer() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr) {
        xcb_connection_t* connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

// Ends the event loop once the window's first paint has been flushed to the display.
class FirstPaint : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [] {
                    WaitForDisplayServer();
                    QCoreApplication::exit(0);
                },
                Qt::SingleShotConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool seen_ = false;
};

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Finds and loads every font the window's controls use, with the game's stand-ins.
void LoadFonts() {
    QFont::insertSubstitution(Text(pintaro::ComicSansFace), "Comic Neue");
    QFont::insertSubstitution(Text(pintaro::ArialFace), "Liberation Sans");
    for (const pintaro::ControlLayout& layout : pintaro::Form1Controls) {
        if (layout.font) {
            QFont font(Text(layout.font->face));
            font.setPixelSize(layout.font->pixelSize);
            font.setBold(layout.font->bold);
            QFontMetrics(font).horizontalAdvance(Text(layout.caption));
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    std::array<double, 5> steps{};
    auto lap = [&clock, last = qint64{0}](double& step) mutable {
        const qint64 now = clock.nsecsElapsed();
        step = static_cast<double>(now - last) / 1e6;
        last = now;
    };

    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(Text(pintaro::ApplicationTitle));
    pintaro::SetApplicationIdentity();
    lap(steps[0]);
    LoadFonts();
    lap(steps[1]);
    if (!pintaro::DecodeJpeg(pintaro::TileJpeg())) {
        std::fprintf(stderr, "the background tile did not decode\n");
        return 1;
    }
    lap(steps[2]);
    pintaro::TForm1 form;
    lap(steps[3]);
    FirstPaint firstPaint;
    form.installEventFilter(&firstPaint);
    form.show();
    QApplication::exec();
    lap(steps[4]);

    std::printf("steps: application=%.3f fonts=%.3f tile=%.3f widgets=%.3f first-paint=%.3f\n",
                steps[0], steps[1], steps[2], steps[3], steps[4]);
    return 0;
}
