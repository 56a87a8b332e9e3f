#!/bin/sh
# Builds the Windows program and measures it under Wine on a virtual X server: start-up and peak
# memory against bare Win32 windows (started in turn: bare 1 plain, bare 2 with the program's
# resources and common controls), click to verdict box, the countdown's ticks against the start,
# an answer's latency from the X server's side against a bare window with one button (the Linux
# build's driver clicks both), and the stripped sizes of the game and bare 1. Prints one table;
# the details of each run go to build/windows/bench.log.
# Usage: scripts/bench-windows.sh [start-ups of each program, default 15] [countdown ticks, default
# a whole game] [answer rounds of each program, ten answers each, default 10]
set -eu
starts=${1:-15}
ticks=${2:-}
rounds=${3:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh windows windows-tests linux-tests
scripts/build.sh windows --target pintaro win32_bare_window win32_bare_styled_window \
    win32_bare_answer_window win32_startup_bench win32_form1_bench >/dev/null
scripts/build.sh release --target pintaro_answer_bench >/dev/null

build=build/windows
bench=$build/bench/win32
log=$build/bench.log
figures=$build/bench.figures
prefix=$root/$build/wine-prefix-x11
: >"$log"
: >"$figures"
sh tests/win32/wine_prefix.sh "$prefix" x11

# Wine takes Windows paths; the whole Linux file system is its drive Z:.
windows_path() {
    printf 'Z:%s' "$root/$1" | tr / '\\'
}

countdown="whole game"
[ -z "$ticks" ] || countdown="$ticks seconds"
echo "Measuring; about $((starts * 3 / 2 + rounds * 10 + 30)) s and the countdown's $countdown"
sh tests/win32/on_xvfb.sh "$prefix" "$bench/win32_startup_bench.exe" "$starts" \
    "$(windows_path $build/pintaro.exe)" "$(windows_path $bench/win32_bare_window.exe)" \
    "$(windows_path $bench/win32_bare_styled_window.exe)" >>"$figures" 2>>"$log"
sh tests/win32/on_xvfb.sh "$prefix" "$bench/win32_form1_bench.exe" 200 ${ticks:+"$ticks"} \
    >>"$figures" 2>>"$log"
# The answer's latency: the Linux build's driver, on the X server the Wine programs draw on.
(
    # shellcheck source=tests/win32/wine_env.sh
    . tests/win32/wine_env.sh
    use_wine_prefix "$prefix"
    # shellcheck disable=SC2016 # the inner shell expands them
    xvfb-run -a -s "-screen 0 1280x1024x24" sh -c \
        'wineserver -p; "$@"; status=$?; wineserver -k; exit $status' answer_bench \
        build/release/bench/qt/pintaro_answer_bench "$rounds" 10 wine "$build/pintaro.exe" -- \
        wine "$bench/win32_bare_answer_window.exe"
) >>"$figures" 2>>"$log"

# Both are linked stripped, with the same flags.
game_kb=$(($(stat -c %s $build/pintaro.exe) / 1024))
bare_kb=$(($(stat -c %s $bench/win32_bare_window.exe) / 1024))
awk -v game="$game_kb" -v bare="$bare_kb" 'BEGIN {
    printf "%-46s %12s %12s %7.3f  %s\n", "exe size, stripped", game " KB", bare " KB", game / bare, "-"
}' >>"$figures"

head -n 1 "$figures"
grep -v '^figure ' "$figures"
