// Loaded into a Qt program with LD_PRELOAD: once the first paint of a top-level widget has reached
// the display, prints the time on the monotonic clock, the peak resident memory and the processor
// time spent so far, then ends the program. The program itself is left as it is.
#include "bench/monotonic_time.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QWidget>

#include <sys/resource.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

// User and system time of every thread so far.
double CpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto milliseconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// VmHWM: the most memory the process has held resident so far.
long long PeakResidentKilobytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// The paint is drawn once the X server has handled every request sent before this round trip.
void WaitForDisplayServer() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

class FirstPaintProbe : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && window_ == nullptr && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            window_ = static_cast<QWidget*>(watched);
            // The paint and the flush of the backing store finish before the loop next waits.
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                    this, &FirstPaintProbe::Report, Qt::SingleShotConnection);
        }
        return false;
    }

  private:
    void Report() {
        WaitForDisplayServer();
        const long long painted = pintaro::bench::MonotonicNanoseconds();
        std::printf(
            "first-paint: monotonic-ns=%lld vmhwm-kb=%lld cpu-ms=%.3f size=%dx%d title=%s\n",
            painted, PeakResidentKilobytes(), CpuMilliseconds(), window_->width(),
            window_->height(), qPrintable(window_->windowTitle()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    QWidget* window_ = nullptr;
};

void InstallProbe() {
    QCoreApplication::instance()->installEventFilter(new FirstPaintProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
