// The cost of painting the tiled background over the whole window, against a flat fill of it.
#include "resources/background_tile.h"
#include "ui/jpeg_decoder.h"
#include "ui/tiled_background.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <span>
#include <string>

namespace {

constexpr QSize Client(688, 493);
// Pixels between copies of the tile. A 688 by 493 client then needs 7 columns (0 to 600) and 5
// rows (0 to 400), which makes the 35 copies.
constexpr int Step = 100;

// The window's backing store on X11 and off screen.
QImage Surface() {
    return {Client, QImage::Format_RGB32};
}

// The baseline for the printed ratios. The painter is built and ended inside the timed loop, as in
// TiledDraw, so that its cost weighs on both sides alike.
void FlatFill(benchmark::State& state) {
    QImage surface = Surface();
    for ([[maybe_unused]] const auto& iteration : state) {
        QPainter painter(&surface);
        painter.fillRect(QRect(QPoint(0, 0), Client), QColor(255, 251, 240));
    }
    benchmark::DoNotOptimize(surface.constBits());
}
BENCHMARK(FlatFill)->Unit(benchmark::kMicrosecond);

void TiledDraw(benchmark::State& state) {
    QImage surface = Surface();
    pintaro::TiledBackground background;
    {
        // The picture is decoded on the first draw; what repeats is the 35 copies.
        QPainter painter(&surface);
        background.Draw(painter, Step, Client);
    }
    for ([[maybe_unused]] const auto& iteration : state) {
        QPainter painter(&surface);
        background.Draw(painter, Step, Client);
    }
    benchmark::DoNotOptimize(surface.constBits());
}
BENCHMARK(TiledDraw)->Unit(benchmark::kMicrosecond);

void DecodeTile(benchmark::State& state) {
    const QByteArray jpeg = pintaro::BackgroundTileJpeg();
    // The span only views the array's bytes, so `jpeg` has to stay alive and unchanged through the
    // loop.
    const std::span bytes(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                          static_cast<std::size_t>(jpeg.size()));
    for ([[maybe_unused]] const auto& iteration : state) {
        benchmark::DoNotOptimize(pintaro::DecodeJpeg(bytes));
    }
}
BENCHMARK(DecodeTile)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration to compare them with the baseline at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Collects times on the way to the usual console output. Failed runs and aggregates such as a
    // mean are left out, and a name reported again keeps its last time.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                // The adjusted time is in the benchmark's own unit. Ratios hold because every
                // benchmark here is registered in microseconds; another unit would skew them.
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints nothing if the baseline has no time, as when a filter leaves it out, or if its time
    // is zero, which also avoids dividing by it.
    void PrintRatios(const std::string& baseline) const {
        const auto base = times_.find(baseline);
        if (base == times_.end() || base->second <= 0) {
            return;
        }
        for (const auto& [name, time] : times_) {
            if (name != baseline) {
                std::printf("%s / %s: %.2f\n", name.c_str(), baseline.c_str(), time / base->second);
            }
        }
    }

  private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application is constructed, so the default must be set before
    // that; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The key must match the name FlatFill is registered under, and the times exist only once the
    // benchmarks have run.
    reporter.PrintRatios("FlatFill");
    benchmark::Shutdown();
    return 0;
}
