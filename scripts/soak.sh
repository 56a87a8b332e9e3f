#!/bin/sh
# Plays a seeded random player against the real window, off screen and under the sanitizers, and
# checks the game's rules after every event: a million events unless told otherwise.
# Usage: scripts/soak.sh [EVENTS [SEED]]. Without a seed one is drawn and printed; a failure
# prints the seed and the command that replays it.
set -eu
here=$(dirname "$0")
"$here/install-deps.sh" linux-tests
"$here/build.sh" asan
cd "$here/.."
# The sanitizer settings of the asan test preset.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/qt/lsan.supp:print_suppressions=0"
exec build/asan/tests/qt/form1_soak "${1:-1000000}" ${2:+"$2"}
