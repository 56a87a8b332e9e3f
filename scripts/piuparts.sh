#!/bin/sh
# Debian's install test of the .deb: piuparts makes a fresh Debian root with debootstrap (from
# Debian's archive, so it needs the network), installs the package there with what it depends on,
# removes it, purges it, and fails if anything is left behind or any step fails. Runs as root;
# installs what is missing first. A few minutes, most of it fetching packages.
# Usage: scripts/piuparts.sh [PACKAGE.deb] (default: the release's, in dist/)
#   PIUPARTS_MIRROR names another Debian mirror (default http://deb.debian.org/debian).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
"$root/scripts/install-deps.sh" piuparts
deb=${1:-$root/dist/pintaro_$(changelog_field Version)_$(dpkg --print-architecture).deb}
[ -f "$deb" ] || fail "no $deb; scripts/release.sh makes it"
# shellcheck source=/dev/null # the machine's own release file
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=${PIUPARTS_MIRROR:-http://deb.debian.org/debian}
work=$root/build/piuparts
rm -rf "$work"
mkdir -p "$work"
log=$work/piuparts.log
echo "piuparts on $(basename "$deb") in a fresh Debian $codename root (log: $log)"
piuparts --distribution="$codename" --mirror="$mirror" --tmpdir="$work" --log-file="$log" \
    "$deb" >/dev/null 2>&1 || fail_showing "$log" "piuparts failed"
tail -n 1 "$log"
