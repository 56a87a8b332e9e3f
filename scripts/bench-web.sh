#!/bin/sh
# Benchmarks the browser page in headless Chromium against its baselines and prints one table:
# first paint, first-visit bytes, script time at rest, click to verdict box, ticks.
# Usage: scripts/bench-web.sh [ROUNDS]  (page loads of each kind for the first-paint median, 15)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" web web-tests
"$root/scripts/build.sh" web >/dev/null
if [ ! -d "$root/tests/web/node_modules/puppeteer-core" ]; then
    npm_config_cache="$root/build/npm/cache" npm ci --prefix "$root/tests/web" --no-audit \
        --no-fund --loglevel=error
fi
node "$root/bench/web/bench.mjs" "${1:-15}"
