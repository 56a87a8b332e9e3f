#!/bin/sh
# Remakes docs/screenshot.png: the real program a few seconds into a game, on a virtual X server.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release

# First pass: install and build what is missing, then run again on a display of its own.
if [ "${1:-}" != --on-virtual-display ]; then
    "$root/scripts/install-deps.sh" linux-tests
    "$root/scripts/build.sh" release >/dev/null
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" "$0" --on-virtual-display
fi

"$build/pintaro" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Pintaro$' | head -n 1)
# Press "Commencer !" and let the clock run a little.
xdotool mousemove --window "$window" 332 244 click 1
sleep 3.5
"$build/tools/grab_window" "$window" "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
