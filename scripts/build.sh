#!/bin/sh
# Configures (once) and builds one preset of the project.
set -eu
preset=${1:-release}
cd "$(dirname "$0")/.."
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
