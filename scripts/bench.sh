#!/bin/sh
# Measures the game on every platform: the Linux program first, then the Windows program under
# Wine (scripts/bench-windows.sh) and the page in headless Chromium (scripts/bench-web.sh).
# The Linux program is built optimised and measured: start-up and memory against a bare Qt
# window and a styled bare one with the game's controls and fonts (all started in turn on a
# virtual X server), repaints against a flat fill, click to verdict, what a score change repaints,
# the countdown's ticks, and an answer's latency from the X server's side (click or key sent until
# the frame that answers it) against a bare window that paints the same. Prints one table of
# medians; the details of each run go to build/bench.log.
# Usage: scripts/bench.sh [start-ups of each program, default 40] [countdown ticks, default 15]
#                         [answer rounds of each program, ten answers each, default 10]
set -eu
starts=${1:-40}
ticks=${2:-15}
rounds=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh" all
"$here/build.sh" release >/dev/null
cd "$here/.."
bench=build/release/bench/qt
log=build/bench.log
figures=build/bench.figures
: >"$log"
: >"$figures"

echo "Measuring; about $((starts + ticks + rounds * 4 + 40)) s"
QT_QPA_PLATFORM=offscreen "$bench/pintaro_repaint_bench" --benchmark_repetitions=15 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_color=false \
    >>"$figures" 2>>"$log"
QT_QPA_PLATFORM=offscreen "$bench/pintaro_form1_bench" 500 "$ticks" >>"$figures" 2>>"$log"
on_xvfb() {
    xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$@"
}
on_xvfb "$bench/pintaro_startup_bench" "$bench/libpintaro_first_paint_probe.so" "$starts" \
    build/release/pintaro "$bench/pintaro_bare_window" "$bench/pintaro_styled_bare_window" \
    >>"$figures" 2>>"$log"
on_xvfb "$bench/pintaro_answer_bench" "$rounds" 10 build/release/pintaro -- \
    "$bench/pintaro_bare_answer_window" >>"$figures" 2>>"$log"

head -n 1 "$figures"
grep -v '^figure ' "$figures"

echo
echo "Windows, under Wine"
"$here/bench-windows.sh"
echo
echo "Browser, in headless Chromium"
"$here/bench-web.sh"
