#!/bin/sh
# Builds the browser page and serves it on http://127.0.0.1:8000/ (another port as the first
# argument) until Ctrl+C. build/web/ is a static folder: any web server can serve it as well.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
"$root/scripts/install-deps.sh" web
"$root/scripts/build.sh" web
exec node "$root/tools/serve-web.mjs" "$root/build/web" "$port"
