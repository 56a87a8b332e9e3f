#!/bin/sh
# Builds the browser page from a clean clone and runs its tests in Chromium, Firefox ESR and
# WebKitGTK: the page (build/web/) with the desktop programs' decoding of its tile for the
# background's tests, the pinned npm packages, then the tests.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" web web-tests
"$root/scripts/build.sh" web
# puppeteer-core and selenium-webdriver exactly as the lockfile pins them, into
# tests/web/node_modules; npm's cache stays under build/.
npm_config_cache="$root/build/npm/cache" npm ci --prefix "$root/tests/web" --no-audit --no-fund \
    --loglevel=error
cd "$root"
ctest --preset web
