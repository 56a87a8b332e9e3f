#!/bin/sh
# Installs what is missing, builds, and runs every test.
set -eu
here=$(dirname "$0")
"$here/install-deps.sh"
"$here/build.sh" release
ctest --preset release
