#!/bin/sh
# Builds the Windows program and measures it under Wine on a virtual X server: start-up and peak
# memory against bare Win32 windows (started in turn: bare 1 plain, bare 2 with the program's
# resources and common controls), click to verdict box, the countdown's ticks against the start,
# and the stripped sizes of the game and bare 1. Prints one table; the details of each run go to
# build/windows/bench.log.
# Usage: scripts/bench-windows.sh [start-ups of each program, default 15] [countdown ticks, default
# a whole game]
set -eu
starts=${1:-15}
ticks=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh windows windows-tests
scripts/build.sh windows --target pintaro win32_bare_window win32_bare_styled_window \
    win32_startup_bench win32_form1_bench >/dev/null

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

echo "Measuring; about $((starts * 3 / 2 + 30)) s and the countdown's ${ticks:-whole game's} seconds"
sh tests/win32/on_xvfb.sh "$prefix" "$bench/win32_startup_bench.exe" "$starts" \
    "$(windows_path $build/pintaro.exe)" "$(windows_path $bench/win32_bare_window.exe)" \
    "$(windows_path $bench/win32_bare_styled_window.exe)" >>"$figures" 2>>"$log"
sh tests/win32/on_xvfb.sh "$prefix" "$bench/win32_form1_bench.exe" 200 ${ticks:+"$ticks"} \
    >>"$figures" 2>>"$log"

# Both are linked stripped, with the same flags.
game_kb=$(($(stat -c %s $build/pintaro.exe) / 1024))
bare_kb=$(($(stat -c %s $bench/win32_bare_window.exe) / 1024))
awk -v game="$game_kb" -v bare="$bare_kb" 'BEGIN {
    printf "%-46s %12s %12s %7.3f  %s\n", "exe size, stripped", game " KB", bare " KB", game / bare, "-"
}' >>"$figures"

head -n 1 "$figures"
grep -v '^figure ' "$figures"
