#!/bin/sh
# Configures (once) and builds one preset of the project; the Windows presets first get the static
# libjpeg they link (scripts/libjpeg.sh, built once under build/libjpeg/). Further arguments go to
# the build, such as --target NAME.
# Usage: scripts/build.sh [PRESET, default release] [BUILD ARGUMENTS...]
set -eu
preset=${1:-release}
[ $# -eq 0 ] || shift
cd "$(dirname "$0")/.."
binary_dir=build/$preset
case $preset in
windows) scripts/libjpeg.sh windows-x64 ;;
windows-x86) scripts/libjpeg.sh windows-x86 ;;
web) binary_dir=build/wasm ;;
esac
[ -f "$binary_dir/build.ninja" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" "$@"
