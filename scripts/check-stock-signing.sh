#!/bin/sh
# The Windows signing as a maker on a stock Debian meets it, in a fresh Debian root made by
# debootstrap with the sources an installation writes (scripts/debian-root.sh): there the
# osslsigncode installed is the release's own (2.5 on Debian 12, where a developer's machine may
# carry the backports' 2.9, which writes a signature in another form). A copy of the tree
# (scripts/copy-source.sh, so uncommitted changes count) installs what the tests need, builds the
# 64-bit program, the next version of it and the installer's driver, and runs the tests that
# sign: Win32.Authenticode, Win32.Installer and Win32.InstallerAllUsers, then the release's
# signing and checking on stand-in releases (tests/check_release_signing.sh). Runs as root and
# fetches the root's packages from Debian's archive (the packages are kept under
# build/debian-root-cache/ for the next run). Prints the osslsigncode it used and the time taken.
# Usage: scripts/check-stock-signing.sh
#   CHECK_APT_MIRROR names another Debian mirror (default http://deb.debian.org/debian).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
"$root/scripts/install-deps.sh" stock-signing
. "$root/scripts/debian-root.sh"
started=$(date +%s)

work=$root/build/check-stock-signing
target=$work/root
trap 'unmount_debian_root "$target"' EXIT
trap 'exit 1' INT TERM
# A run stopped short may have left its mounts: nothing must be deleted through them.
unmount_debian_root "$target"
rm -rf "$work"
mkdir -p "$work"
log=$work/check-stock-signing.log
: >"$log"

echo "A fresh Debian root in $target (log: $log)"
make_debian_root "$target" "$root/build/debian-root-cache" "$log" "${CHECK_APT_MIRROR:-}"
"$root/scripts/copy-source.sh" "$target/root/pintaro"
in_tree() { # WHAT COMMAND...: runs COMMAND in the tree in the root, its output in the log
    what=$1
    shift
    echo "$what"
    in_root sh -c 'cd /root/pintaro && "$@"' sh "$@" >>"$log" 2>&1 ||
        fail_showing "$log" "$what, in the fresh root"
}
in_tree "Installing what the Windows tests and the signing test need" \
    scripts/install-deps.sh windows windows-tests signing-tests
tool=$(in_root osslsigncode --version | sed -n '1s/,.*//p')
echo "The root's signing tool: $tool"
in_tree "Building the program, its next version and the installer's driver" \
    scripts/build.sh windows --target pintaro win32_pintaro_next win32_installed_game
# Wine's server and services start before ctest, as scripts/check-windows.sh starts them.
in_tree "Running the tests that sign under $tool" sh -c '
    trap "sh tests/win32/wine.sh build/windows/wine-prefix wineserver -k 2>/dev/null || true" EXIT
    sh tests/win32/wine_prefix.sh build/windows/wine-prefix
    ctest --preset windows --output-on-failure -R "^Win32\.(Authenticode|Installer|InstallerAllUsers)\$"
    tests/check_release_signing.sh'
grep -E '^ *[0-9]+/[0-9]+ Test|tests passed|Release signing' "$log"
echo "Signing under $tool in a fresh Debian root: passed in $(($(date +%s) - started)) s"
