#!/bin/sh
# Benchmarks the browser page in headless Chromium against its baselines and prints one table:
# first paint, first-visit bytes, the start-up's main-thread tasks, a new player's first tap to
# the square on a desktop and on a phone, script time at rest, an answer to its box, ticks; then
# the taps' Event Timing (the first tap of a cold visit, answers and their boxes' OK) against the
# same look and plain HTML, on a desktop and on a phone, and the same taps in Firefox and WebKit;
# then Lighthouse's four scores and the phone's total blocking time, with its mobile and desktop
# presets.
# Usage: scripts/bench-web.sh [ROUNDS [LIGHTHOUSE_RUNS [VISITS]]]  (page loads of each kind for the
# first-paint median, 15; Lighthouse runs of each preset, 5; cold visits of each page and profile
# for the taps, 7)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" web web-tests
"$root/scripts/build.sh" web >/dev/null
# The pinned npm packages, npm's cache under build/: puppeteer-core for the tests and the table,
# Lighthouse 12.2.3 exactly (npm ci refuses locks made with 12.3 to 13.4, and 13 wants Node 22)
# with chrome-launcher, which drive Debian's Chromium: no browser of their own is fetched.
export npm_config_cache="$root/build/npm/cache" PUPPETEER_SKIP_DOWNLOAD=1
for folder in tests/web bench/web; do
    if [ ! -d "$root/$folder/node_modules" ]; then
        npm ci --prefix "$root/$folder" --no-audit --no-fund --loglevel=error
    fi
done
status=0
node "$root/bench/web/bench.mjs" "${1:-15}" || status=1
node "$root/bench/web/latency.mjs" "${3:-7}" || status=1
node "$root/bench/web/lighthouse.mjs" "${2:-5}" || status=1
exit $status
