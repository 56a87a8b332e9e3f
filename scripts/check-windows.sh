#!/bin/sh
# Builds both Windows programs and checks them: the 64-bit one and its tests run under Wine, the
# 32-bit one (which Debian's 64-bit Wine cannot run) is checked as a file. Installs what is missing
# first; works from a clean clone.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh windows windows-tests
scripts/build.sh windows
scripts/build.sh windows-x86

# Wine's server and background services start before ctest, with their output in a log: started by
# the first test instead, they would hold ctest's output open and keep it waiting.
prefix=build/windows/wine-prefix
trap 'sh tests/win32/wine.sh "$prefix" wineserver -k 2>/dev/null || true' EXIT
sh tests/win32/wine_prefix.sh "$prefix"
ctest --preset windows

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows-x86/CMakeCache.txt)
sh tests/win32/check_exe.sh build/windows-x86/pintaro.exe x86 "$version"
# Signed as a release signs it, beside the 64-bit program and its installer.
sh tests/win32/authenticode_test.sh build/windows-x86/authenticode-test build/windows "$version" \
    build/windows-x86/pintaro.exe
