// Starts the game and its baseline windows in turn, each with the first-paint probe preloaded, and
// compares the time from process start to the first painted window and the peak resident memory
// then, as medians over the runs: against the first baseline, and the start against each other.
// usage: pintaro_startup_bench PROBE_LIBRARY RUNS PROGRAM BASELINE [BASELINE...]
//        (needs a display)
#include "bench/monotonic_time.h"
#include "bench/report.h"
#include "game/form1_layout.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int TimeoutMs = 20000;
// How the probe reports the game's window, which every baseline copies.
const std::string ExpectedWindow = "size=" + std::to_string(pintaro::ClientWidth) + "x" +
                                   std::to_string(pintaro::ClientHeight) +
                                   " title=" + std::string(pintaro::ApplicationTitle);

struct Sample {
    double startMs = 0;
    double peakMb = 0;
    double cpuMs = 0;
};

// Everything the child writes to its standard output until it closes it or the time runs out.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    pollfd wait{fd, POLLIN, 0};
    while (poll(&wait, 1, TimeoutMs) > 0) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::optional<Sample> Parse(const std::string& output, long long spawnedNs) {
    const auto line = output.find("first-paint:");
    if (line == std::string::npos || output.find(ExpectedWindow, line) == std::string::npos) {
        return std::nullopt;
    }
    long long paintedNs = 0;
    long long peakKb = 0;
    double cpuMs = 0;
    if (std::sscanf(output.c_str() + line,
                    "first-paint: monotonic-ns=%lld vmhwm-kb=%lld cpu-ms=%lf", &paintedNs, &peakKb,
                    &cpuMs) != 3) {
        return std::nullopt;
    }
    return Sample{static_cast<double>(paintedNs - spawnedNs) / 1e6,
                  static_cast<double>(peakKb) / 1024, cpuMs};
}

// One start of `program`, measured from just before it is spawned; its output goes to `output`.
std::optional<Sample> Run(const std::string& program, const std::string& preload,
                          std::string& output) {
    int out[2];
    if (pipe(out) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!std::string_view(*variable).starts_with("LD_PRELOAD=")) {
            environment.emplace_back(*variable);
        }
    }
    environment.push_back("LD_PRELOAD=" + preload);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    pid_t child = 0;
    const long long spawnedNs = pintaro::bench::MonotonicNanoseconds();
    const int failed = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        return std::nullopt;
    }
    output = ReadAll(out[0]);
    close(out[0]);
    kill(child, SIGKILL); // normally gone already: the probe ends it after its report
    waitpid(child, nullptr, 0);
    return Parse(output, spawnedNs);
}

// One measured start, or the reason there is none on the standard error.
std::optional<Sample> Measure(const std::string& program, const std::string& preload) {
    std::string output;
    std::optional<Sample> sample = Run(program, preload, output);
    if (!sample) {
        std::fprintf(stderr, "%s reported no first paint of a window with %s:\n%s\n",
                     program.c_str(), ExpectedWindow.c_str(), output.c_str());
    }
    return sample;
}

// The start-up figures of the game against one baseline's; `all` adds memory.
void PrintAgainst(const std::vector<Sample>& game, const std::vector<Sample>& baseline,
                  const char* baselineName, const char* startTarget, bool all) {
    using pintaro::bench::Percentile;
    using pintaro::bench::PrintFigure;
    using pintaro::bench::Values;
    struct Figure {
        const char* name;
        double Sample::*measure;
        const char* unit;
        const char* target;
    };
    const Figure figures[] = {
        {"start to first paint", &Sample::startMs, "ms", startTarget},
        {"  processor time", &Sample::cpuMs, "ms", "-"},
        {"peak memory", &Sample::peakMb, "MB", "<= 1.10 x bare"},
    };
    for (const Figure& figure : figures) {
        if (!all && figure.measure == &Sample::peakMb) {
            continue;
        }
        char label[64];
        std::snprintf(label, sizeof label, "%s vs %s, median of %zu", figure.name, baselineName,
                      game.size());
        PrintFigure(label, Percentile(Values(game, figure.measure), 0.5),
                    Percentile(Values(baseline, figure.measure), 0.5), figure.unit, figure.target);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s PROBE_LIBRARY RUNS PROGRAM BASELINE [BASELINE...]\n",
                     argv[0]);
        return 2;
    }
    const std::string probe = argv[1];
    const int runs = std::atoi(argv[2]);
    const std::vector<std::string> programs(argv + 3, argv + argc);
    const std::size_t count = programs.size();

    // One start of each first, so that all find the same warm caches (fonts, shared libraries).
    for (const std::string& program : programs) {
        if (!Measure(program, probe)) {
            return 1;
        }
    }
    std::vector<std::vector<Sample>> samples(count);
    for (int run = 0; run < runs; ++run) {
        // In turn, and rotating which goes first, spreads any drift of the machine evenly.
        for (std::size_t turn = 0; turn < count; ++turn) {
            const std::size_t which = (static_cast<std::size_t>(run) + turn) % count;
            const std::optional<Sample> sample = Measure(programs[which], probe);
            if (!sample) {
                return 1;
            }
            samples[which].push_back(*sample);
        }
    }

    pintaro::bench::PrintFigureHeader();
    PrintAgainst(samples[0], samples[1], "bare", "<= 1.10 x bare", true);
    for (std::size_t baseline = 2; baseline < count; ++baseline) {
        PrintAgainst(samples[0], samples[baseline], "styled bare", "<= 1.03 x styled", false);
    }
    return 0;
}
