#!/bin/sh
# Installs what is missing, builds, and runs every test of every platform: a bounded run of the
# JPEG decoder's fuzzer, the Linux suite optimised and under the sanitizers, the rules and the
# picture cross-built for arm64 and run under qemu, the Debian package checked with lintian, the
# release's signing, the Windows builds with their tests under Wine, and the browser page with its
# tests in headless Chromium.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
"$root/scripts/install-deps.sh" all

mkdir -p "$root/build"
fuzz_log="$root/build/fuzz.log"
echo "Fuzzing the JPEG decoder for 60 s (log: build/fuzz.log)"
"$root/scripts/fuzz.sh" 60 >"$fuzz_log" 2>&1 ||
    fail_showing "$fuzz_log" "the JPEG decoder's fuzzer found a fault"
grep -E '^Done [0-9]+ runs' "$fuzz_log"

for preset in release asan; do
    "$root/scripts/build.sh" "$preset"
    ctest --preset "$preset"
done

# The rules and the picture (the JPEG decoder among it) built for a Raspberry Pi's arm64 and run
# under qemu: a fault that only another processor shows (char unsigned on ARM, an unaligned read,
# another compiler's code) shows here, before a release. The whole game's arm64 and armhf builds,
# with every suite, are the release's.
"$root/scripts/build.sh" arm64
ctest --preset arm64

# The Debian package, built from debian/ and checked with lintian. Its build would run the Linux
# tests once more, on the same sources the release preset has just tested: nocheck skips them here
# (a distribution's build runs them, as dpkg-buildpackage does by default).
DEB_BUILD_OPTIONS=nocheck "$root/scripts/package.sh"

# The release's OpenPGP signatures, its apt repository and verify-release.sh, on stand-in releases
# signed with a throwaway key.
"$root/tests/check_release_signing.sh"

"$root/scripts/check-windows.sh"
"$root/scripts/check-web.sh"
