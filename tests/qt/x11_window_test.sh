#!/bin/sh
# The real program on a real X server with no window manager: the window it maps, the hints it
# gives a window manager, a message box over it, and how closing ends it.
# usage: x11_window_test.sh PINTARO X11_CLOSE_WINDOW   (run under xvfb-run on a 1280x1024 screen)
set -eu
pintaro=$1
close_window=$2
screen_width=1280
screen_height=1024
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect() { # description expected actual
    if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1: expected '$2', got '$3'"; fi
}
geometry() { # window -> "x y width height"
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                             /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
map_state() {
    xwininfo -id "$1" 2>/dev/null | awk '/Map State/ {print $3}'
}
other_window() { # the visible window titled Pintaro that is not $1, if any
    for window in $(xdotool search --onlyvisible --name '^Pintaro$' 2>/dev/null); do
        [ "$window" = "$1" ] || { echo "$window"; return; }
    done
}
# The command is run afresh each try: a test written inline would be worked out once, before
# the first.
wait_for() { # command... : retries for up to 5 s
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -lt 50 ] || return 1
        sleep 0.1
    done
}
centred() { # window width height -> the position that centres it, with Qt's rounding
    echo "$(((screen_width - $1) / 2)) $((screen_height / 2 - $2 / 2))"
}
box_shown() { # main window
    test -n "$(other_window "$1")"
}
unmapped() { # window
    test "$(map_state "$1")" != IsViewable
}
click() { # window x y
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

"$pintaro" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

main=$(xdotool search --sync --onlyvisible --name '^Pintaro$' | head -n 1)
set -- $(geometry "$main")
expect "window size" "688 493" "$3 $4"
expect "window centred" "$(centred 688 493)" "$1 $2"
expect "title" '_NET_WM_NAME(UTF8_STRING) = "Pintaro"' "$(xprop -id "$main" _NET_WM_NAME)"
hints=$(xprop -id "$main" WM_NORMAL_HINTS)
case $hints in
*"minimum size: 688 by 493"*"maximum size: 688 by 493"*) echo "ok: size fixed for the window manager" ;;
*) fail "size hints: $hints" ;;
esac
# Motif hints: flags, functions, decorations. Qt always lists the resize function; the fixed size
# above is what stops it. Functions: 8 minimise, 16 maximise, 32 close; decorations: 32 minimise,
# 64 maximise.
motif=$(xprop -id "$main" _MOTIF_WM_HINTS | awk -F'[=,] *' '{print $3, $4}')
set -- $motif
expect "minimise and close offered, maximise not" 40 $(($1 & 56))
expect "minimise button shown, maximise button not" 32 $(($2 & 96))
case $(xprop -id "$main" WM_PROTOCOLS) in
*WM_DELETE_WINDOW*) echo "ok: takes WM_DELETE_WINDOW" ;;
*) fail "WM_DELETE_WINDOW not among the protocols" ;;
esac

# Start a game, then answer: a verdict box opens over the window.
click "$main" 332 244
click "$main" 610 57
wait_for box_shown "$main" || fail "no message box after an answer"
box=$(other_window "$main")
if [ -n "$box" ]; then
    set -- $(geometry "$box")
    expect "message box centred" "$(centred "$3" "$4")" "$1 $2"
    expect "message box type" '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG, _NET_WM_WINDOW_TYPE_NORMAL' \
        "$(xprop -id "$box" _NET_WM_WINDOW_TYPE)"
    expect "message box is modal" '_NET_WM_STATE(ATOM) = _NET_WM_STATE_MODAL' \
        "$(xprop -id "$box" _NET_WM_STATE)"

    # While the box is open the window refuses to close.
    "$close_window" "$main"
    sleep 1
    kill -0 $pid 2>/dev/null && echo "ok: still running under an open box" ||
        fail "the window closed under an open box"
    expect "window still shown under the box" IsViewable "$(map_state "$main")"

    # The box's close box dismisses it.
    "$close_window" "$box"
    wait_for unmapped "$box" || fail "the box did not close"
fi

# Closing the window mid-game ends the program with code 0.
"$close_window" "$main"
status=0
wait $pid || status=$?
trap - EXIT
expect "exit code after closing mid-game" 0 $status

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
