#!/bin/sh
# Installs what is missing, builds, and runs every test: optimised, then under the sanitizers.
set -eu
here=$(dirname "$0")
"$here/install-deps.sh"
for preset in release asan; do
    "$here/build.sh" "$preset"
    ctest --preset "$preset"
done
