// Starts the game and the bare windows in turn and measures each start until the program has
// shown and painted its window, then its peak memory.
// Usage: win32_startup_bench STARTS GAME.exe BARE.exe [BARE.exe...]
#include "bench/report.h"
#include "tests/win32/process_window.h"

#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Start {
    double milliseconds = 0;
    double peakMegabytes = 0;
};

// A program has painted its window once it answers a message sent to it: both programs paint the
// window and its controls (UpdateWindow) right after showing it and before their event loop, and
// only that loop answers.
bool StartOnce(const std::string& program, Start& start) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + program + "\"";
    const auto begin = std::chrono::steady_clock::now();
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process) == FALSE) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        return false;
    }
    HWND window = nullptr;
    while (window == nullptr &&
           std::chrono::steady_clock::now() - begin < std::chrono::seconds(20)) {
        Sleep(1);
        window = pintaro::testing::ShownWindowOf(process.dwProcessId);
    }
    DWORD_PTR answer = 0;
    const bool idle = window != nullptr &&
                      SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 20000, &answer) != 0;
    const auto end = std::chrono::steady_clock::now();
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    const bool measured = GetProcessMemoryInfo(process.hProcess, &memory, sizeof(memory)) != FALSE;
    if (window != nullptr) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    WaitForSingleObject(process.hProcess, 20000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    start.milliseconds = std::chrono::duration<double, std::milli>(end - begin).count();
    start.peakMegabytes = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
    if (!idle || window == nullptr || !measured || memory.PeakWorkingSetSize == 0) {
        std::fprintf(stderr, "%s: window %d, answering %d, memory %d (%zu bytes)\n",
                     program.c_str(), window != nullptr ? 1 : 0, idle ? 1 : 0, measured ? 1 : 0,
                     static_cast<std::size_t>(memory.PeakWorkingSetSize));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s STARTS GAME.exe BARE.exe [BARE.exe...]\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const std::vector<std::string> programs(argv + 2, argv + argc);
    std::vector<std::vector<Start>> starts(programs.size());
    // One of each first, unmeasured: the first start of all loads Wine's own files from disk.
    for (int round = -1; round < count; ++round) {
        for (std::size_t which = 0; which < programs.size(); ++which) {
            Start start;
            if (!StartOnce(programs[which], start)) {
                return 1;
            }
            if (round >= 0) {
                starts[which].push_back(start);
                std::fprintf(stderr, "%s: %.1f ms, %.2f MB\n", programs[which].c_str(),
                             start.milliseconds, start.peakMegabytes);
            }
        }
    }
    using pintaro::bench::Percentile;
    using pintaro::bench::PrintFigure;
    using pintaro::bench::Values;
    pintaro::bench::PrintFigureHeader();
    for (std::size_t bare = 1; bare < programs.size(); ++bare) {
        const std::string against = " (bare " + std::to_string(bare) + ")";
        PrintFigure(("start to first painted window, median" + against).c_str(),
                    Percentile(Values(starts[0], &Start::milliseconds), 0.5),
                    Percentile(Values(starts[bare], &Start::milliseconds), 0.5), "ms",
                    "<= 1.10 x bare");
        PrintFigure(("peak memory, median" + against).c_str(),
                    Percentile(Values(starts[0], &Start::peakMegabytes), 0.5),
                    Percentile(Values(starts[bare], &Start::peakMegabytes), 0.5), "MB",
                    "<= 1.10 x bare");
    }
    return 0;
}
