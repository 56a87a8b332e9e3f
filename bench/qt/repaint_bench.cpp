// The cost of repainting the whole window, against one flat fill of the same area, and of the
// background's parts: the tiles alone and the one decode of their picture.
#include "bench/qt/bare_window.h"
#include "bench/report.h"
#include "game/countdown.h"
#include "game/session.h"
#include "picture/jpeg_decoder.h"
#include "qt/form1.h"
#include "qt/tiled_background.h"
#include "resources/tile_jpeg.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <span>
#include <string>

namespace {

constexpr QSize Client(688, 493);
constexpr int Step = 100;

// The window's backing store on X11 and off screen.
QImage Surface() {
    return {Client, QImage::Format_RGB32};
}

void FlatFill(benchmark::State& state) {
    QImage surface = Surface();
    for ([[maybe_unused]] const auto& iteration : state) {
        QPainter painter(&surface);
        painter.fillRect(QRect(QPoint(0, 0), Client), QColor(255, 251, 240));
    }
    benchmark::DoNotOptimize(surface.constBits());
}
BENCHMARK(FlatFill)->Unit(benchmark::kMicrosecond);

// The main window as the program opens it, with a game of its own.
class GameWindow {
  public:
    GameWindow() { form_.FormCreate(session_); }

    [[nodiscard]] pintaro::TForm1& Form() { return form_; }

  private:
    pintaro::TForm1 form_;
    pintaro::Session session_{form_, pintaro::SystemClock(), 1};
};

// Repaints what the window paints itself of `dirty`, as Qt asks it to; the controls paint
// themselves on top.
void RepaintOwnSurface(benchmark::State& state, QWidget& form, const QRegion& dirty) {
    form.show();
    QImage surface = Surface();
    const auto ownSurfaceOnly = QWidget::RenderFlags(QWidget::DrawWindowBackground);
    form.render(&surface, {}, dirty, ownSurfaceOnly); // the first paint decodes the tile
    for ([[maybe_unused]] const auto& iteration : state) {
        form.render(&surface, {}, dirty, ownSurfaceOnly);
    }
    benchmark::DoNotOptimize(surface.constBits());
}

void WindowRepaint(benchmark::State& state) {
    GameWindow window;
    pintaro::TForm1& form = window.Form();
    RepaintOwnSurface(state, form, form.rect());
}
BENCHMARK(WindowRepaint)->Unit(benchmark::kMicrosecond);

// The same during a game: the square paints itself, so Qt hands the window the rest.
void WindowRepaintAroundSquare(benchmark::State& state) {
    GameWindow window;
    pintaro::TForm1& form = window.Form();
    const QWidget* square = form.findChild<QWidget*>("Panel1");
    RepaintOwnSurface(state, form, QRegion(form.rect()) - square->geometry());
}
BENCHMARK(WindowRepaintAroundSquare)->Unit(benchmark::kMicrosecond);

void WindowRepaintWithControls(benchmark::State& state) {
    GameWindow window;
    pintaro::TForm1& form = window.Form();
    form.show();
    QImage surface = Surface();
    form.render(&surface);
    for ([[maybe_unused]] const auto& iteration : state) {
        form.render(&surface);
    }
    benchmark::DoNotOptimize(surface.constBits());
}
BENCHMARK(WindowRepaintWithControls)->Unit(benchmark::kMicrosecond);

void BareWindowRepaint(benchmark::State& state) {
    const std::unique_ptr<QWidget> window = pintaro::bench::MakeBareWindow();
    window->show();
    QImage surface = Surface();
    for ([[maybe_unused]] const auto& iteration : state) {
        window->render(&surface);
    }
    benchmark::DoNotOptimize(surface.constBits());
}
BENCHMARK(BareWindowRepaint)->Unit(benchmark::kMicrosecond);

void TiledDraw(benchmark::State& state) {
    QImage surface = Surface();
    pintaro::TiledBackground background;
    {
        QPainter painter(&surface);
        background.Draw(painter, Step, Client, QRect(QPoint(0, 0), Client), Qt::black);
    }
    for ([[maybe_unused]] const auto& iteration : state) {
        QPainter painter(&surface);
        background.Draw(painter, Step, Client, QRect(QPoint(0, 0), Client), Qt::black);
    }
    benchmark::DoNotOptimize(surface.constBits());
}
BENCHMARK(TiledDraw)->Unit(benchmark::kMicrosecond);

// The least any picture costs to lay over the window: each row copied with memcpy from a
// picture one tile high, already as wide as the window and in the surface's format.
void CopyRows(benchmark::State& state) {
    QImage surface = Surface();
    QImage row(Client.width(), Step, surface.format());
    row.fill(QColor(255, 251, 240));
    const auto rowBytes = static_cast<std::size_t>(row.bytesPerLine());
    for ([[maybe_unused]] const auto& iteration : state) {
        for (int y = 0; y < Client.height(); ++y) {
            std::memcpy(surface.scanLine(y), row.constScanLine(y % Step), rowBytes);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(surface.constBits());
}
BENCHMARK(CopyRows)->Unit(benchmark::kMicrosecond);

void DecodeTile(benchmark::State& state) {
    const std::span<const unsigned char> bytes = pintaro::TileJpeg();
    for ([[maybe_unused]] const auto& iteration : state) {
        benchmark::DoNotOptimize(pintaro::DecodeJpeg(bytes));
    }
}
BENCHMARK(DecodeTile)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's wall time per iteration, the median of its repetitions when it was
// repeated, to hold them against their baselines at the end.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median ||
                (run.run_type == Run::RT_Iteration && !medians_.contains(run.run_name.str()))) {
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
            }
            if (median) {
                medians_[run.run_name.str()] = true;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    [[nodiscard]] double Time(const std::string& name) const {
        const auto found = times_.find(name);
        return found != times_.end() ? found->second : 0;
    }

  private:
    std::map<std::string, double> times_;
    std::map<std::string, bool> medians_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(pintaro::Utf8(pintaro::ApplicationTitle));
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    // The figures alone go to the standard output; the benchmark's own table to the error.
    reporter.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    struct Figure {
        const char* name;
        const char* ours;
        const char* baseline;
        const char* target;
    };
    const Figure figures[] = {
        {"full-window repaint (the window's own surface)", "WindowRepaint", "FlatFill",
         "<= 1.5 x flat fill"},
        {"  the same during a game, around the square", "WindowRepaintAroundSquare", "FlatFill",
         "<= 1.5 x flat fill"},
        {"  of which the tiles", "TiledDraw", "FlatFill", "-"},
        {"  floor: the same area copied with memcpy", "CopyRows", "FlatFill", "-"},
        {"full-window repaint with the controls", "WindowRepaintWithControls", "BareWindowRepaint",
         "- (baseline: bare window)"},
    };
    pintaro::bench::PrintFigureHeader();
    int missing = 0;
    for (const Figure& figure : figures) {
        const double ours = reporter.Time(figure.ours);
        const double baseline = reporter.Time(figure.baseline);
        if (ours > 0 && baseline > 0) {
            pintaro::bench::PrintFigure(figure.name, ours, baseline, "us", figure.target);
        } else {
            std::fprintf(stderr, "not measured: %s\n", figure.name);
            ++missing;
        }
    }
    return missing == 0 ? 0 : 1;
}
