#!/bin/sh
# Installs what is missing, builds, and runs every test of every platform: a bounded run of the
# JPEG decoder's fuzzer, the Linux suite optimised and under the sanitizers, the Debian package
# checked with lintian, the release's signing, the Windows builds with their tests under Wine, and
# the browser page with its tests in headless Chromium.
set -eu
here=$(dirname "$0")
"$here/install-deps.sh" all

mkdir -p "$here/../build"
fuzz_log="$here/../build/fuzz.log"
echo "Fuzzing the JPEG decoder for 60 s (log: build/fuzz.log)"
if ! "$here/fuzz.sh" 60 >"$fuzz_log" 2>&1; then
    tail -n 40 "$fuzz_log"
    echo "The JPEG decoder's fuzzer found a fault"
    exit 1
fi
grep -E '^Done [0-9]+ runs' "$fuzz_log"

for preset in release asan; do
    "$here/build.sh" "$preset"
    ctest --preset "$preset"
done

# The Debian package, built from debian/ and checked with lintian. Its build would run the Linux
# tests once more, on the same sources the release preset has just tested: nocheck skips them here
# (a distribution's build runs them, as dpkg-buildpackage does by default).
DEB_BUILD_OPTIONS=nocheck "$here/package.sh"

# The release's OpenPGP signatures, its apt repository and verify-release.sh, on stand-in releases
# signed with a throwaway key.
"$here/../tests/check_release_signing.sh"

"$here/check-windows.sh"
"$here/check-web.sh"
