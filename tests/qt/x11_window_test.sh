#!/bin/sh
# The real program on a real X server with no window manager: the window it maps, the hints it
# gives a window manager, a short game (answers, each verdict box over the window dismissed), and
# how closing ends it. The installed package's test (debian/tests/play) runs it on the installed
# game. usage: x11_window_test.sh PINTARO X11_CLOSE_WINDOW   (under xvfb-run on a 1280x1024 screen)
# X11_TEST_RUN_PREFIX: the words that run the two programs, a cross build's emulator (default none).
#
# Every wait is for the event itself, polled, with a ceiling far above what an idle machine needs
# (a box shows within a second there; a machine with twice as many busy processes as cores has
# needed more than five): a slow machine only makes the test slower.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
pintaro=$1
close_window=$2
screen_width=1280
screen_height=1024
ceiling_seconds=${X11_TEST_CEILING:-60}
answers=3
run_prefix=${X11_TEST_RUN_PREFIX:-}
expect() { # description expected actual
    if [ "$2" = "$3" ]; then echo "ok: $1"; else fail_later "$1: expected '$2', got '$3'"; fi
}
geometry() { # window -> "x y width height"
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                             /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
map_state() {
    xwininfo -id "$1" 2>/dev/null | awk '/Map State/ {print $3}'
}
visible_windows() { # the visible windows titled Pintaro, one id a line
    xdotool search --onlyvisible --name '^Pintaro$' 2>/dev/null || true
}
other_window() { # the visible window titled Pintaro that is not $1, if any
    for window in $(visible_windows); do
        [ "$window" = "$1" ] || { echo "$window"; return; }
    done
}
# Conditions polled by wait_for: each looks again every time it is asked.
main_shown() { main=$(visible_windows | head -n 1) && [ -n "$main" ]; }
box_shown() { box=$(other_window "$main") && [ -n "$box" ]; }
box_gone() { [ "$(map_state "$box")" != IsViewable ]; }
# Ended, or a zombie: an exited child stays until `wait` reaps it, and kill -0 still reaches it.
pintaro_ended() { [ ! -e "/proc/$pid" ] || grep -q '^[0-9]* ([^)]*) Z' "/proc/$pid/stat"; }
wait_for() { # condition [arguments...]: polls it every 0.1 s up to the ceiling
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -lt $((ceiling_seconds * 10)) ] || return 1
        sleep 0.1
    done
}
centred() { # window width height -> the position that centres it, with Qt's rounding
    echo "$(((screen_width - $1) / 2)) $((screen_height / 2 - $2 / 2))"
}
click() { # window x y
    xdotool mousemove --window "$1" "$2" "$3" click 1 ||
        fail_later "xdotool could not click $2,$3 in $1"
}
property() { # window name: the property as xprop prints it, or why it could not be read
    xprop -id "$1" "$2" 2>&1 || echo "(xprop failed)"
}
answer() { # number: clicks a colour, checks the verdict box, dismisses it with its close box
    click "$main" 610 57
    wait_for box_shown || fail "answer $1: no message box ${ceiling_seconds} s after it"
    echo "ok: answer $1 brings a message box"
    if [ "$1" -eq 1 ]; then check_first_box; fi
    $run_prefix "$close_window" "$box" ||
        fail_later "answer $1: x11_close_window could not ask the box to close"
    wait_for box_gone ||
        fail "answer $1: the box still shows ${ceiling_seconds} s after it was asked to close"
    echo "ok: answer $1's box closed"
}
check_first_box() {
    # shellcheck disable=SC2046 # one word per field
    set -- $(geometry "$box")
    expect "message box centred" "$(centred "$3" "$4")" "$1 $2"
    expect "message box type" \
        '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG, _NET_WM_WINDOW_TYPE_NORMAL' \
        "$(property "$box" _NET_WM_WINDOW_TYPE)"
    expect "message box is modal" '_NET_WM_STATE(ATOM) = _NET_WM_STATE_MODAL' \
        "$(property "$box" _NET_WM_STATE)"

    # While the box is open the window refuses to close. The program handles its X events in
    # order, so once the box has gone (below) the request to close the window has been handled.
    $run_prefix "$close_window" "$main" || fail_later "x11_close_window could not ask the window to close"
}

# shellcheck disable=SC2086 # one word per argument of the prefix
$run_prefix "$pintaro" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

wait_for main_shown || fail "no window titled Pintaro ${ceiling_seconds} s after the start"
# shellcheck disable=SC2046 # one word per field
set -- $(geometry "$main")
expect "window size" "688 493" "$3 $4"
expect "window centred" "$(centred 688 493)" "$1 $2"
expect "title" '_NET_WM_NAME(UTF8_STRING) = "Pintaro"' "$(property "$main" _NET_WM_NAME)"
hints=$(property "$main" WM_NORMAL_HINTS)
case $hints in
*"minimum size: 688 by 493"*"maximum size: 688 by 493"*) echo "ok: size fixed for the window manager" ;;
*) fail_later "size hints: expected a minimum and a maximum size of 688 by 493, got: $hints" ;;
esac
# Motif hints: flags, functions, decorations. Qt always lists the resize function; the fixed size
# above is what stops it. Functions: 8 minimise, 16 maximise, 32 close; decorations: 32 minimise,
# 64 maximise.
motif=$(property "$main" _MOTIF_WM_HINTS)
# shellcheck disable=SC2046 # one word per field
set -- $(echo "$motif" | awk -F'[=,] *' '{print $3, $4}')
if [ $# -eq 2 ]; then
    expect "minimise and close offered, maximise not" 40 $(($1 & 56))
    expect "minimise button shown, maximise button not" 32 $(($2 & 96))
else
    fail_later "Motif hints: expected flags, functions and decorations, got: $motif"
fi
protocols=$(property "$main" WM_PROTOCOLS)
case $protocols in
*WM_DELETE_WINDOW*) echo "ok: takes WM_DELETE_WINDOW" ;;
*) fail_later "WM_DELETE_WINDOW not among the protocols: $protocols" ;;
esac

# Start a game, then answer a few times: a verdict box opens over the window after each answer.
click "$main" 332 244
n=1
while [ $n -le $answers ]; do
    answer $n
    n=$((n + 1))
done
# The first box was open when the window was asked to close: the program must still be running.
pintaro_ended && fail "the window closed under an open box" ||
    echo "ok: still running after a close asked under an open box"
expect "window still shown after the boxes" IsViewable "$(map_state "$main")"

# Closing the window mid-game ends the program with code 0.
$run_prefix "$close_window" "$main" || fail_later "x11_close_window could not ask the window to close"
wait_for pintaro_ended ||
    fail "the program still runs ${ceiling_seconds} s after its window was asked to close"
status=0
wait $pid || status=$?
trap - EXIT
expect "exit code after closing mid-game" 0 $status

stop_if_failed
echo "all checks passed"
