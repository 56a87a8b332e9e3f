#!/bin/sh
# Builds the Debian source package and its .deb from debian/, as a distribution would, in
# build/debian/ (dpkg-buildpackage writes beside the tree it builds), then checks them with
# tests/check_package.sh and lintian. DEB_BUILD_OPTIONS passes through: nocheck skips the tests that
# the build would otherwise run. The tree copied is the sources without build output
# (scripts/copy-source.sh): it needs no git, and works from an unpacked source tarball.
# With ARCH (arm64 or armhf, a Raspberry Pi's), it builds that architecture's .debs instead, in
# build/debian-ARCH/, with Debian's cross tools (dpkg-buildpackage -aARCH -Pcross), the tests run
# under qemu: the binaries alone, the source package being the one this machine's build makes.
# Usage: scripts/package.sh [ARCH]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
cd "$root"
native=$(dpkg --print-architecture)
arch=${1:-$native}
version=$(changelog_field Version)
if [ "$arch" = "$native" ]; then
    scripts/install-deps.sh package
    out=build/debian
    set --
else
    scripts/install-deps.sh pi-packages
    out=build/debian-$arch
    # dh warns that tests cannot run in a cross build unless told they can: here qemu runs them.
    DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }crossbuildcanrunhostbinaries"
    export DEB_BUILD_OPTIONS
    set -- -a"$arch" -Pcross -B
fi
tree=$out/pintaro-$version
rm -rf "$out"
scripts/copy-source.sh "$tree"
log=$out/dpkg-buildpackage.log
echo "Building the Debian package for $arch in $tree (log: $log)"
(cd "$tree" && dpkg-buildpackage -us -uc "$@") >"$log" 2>&1 ||
    fail_showing "$log" "dpkg-buildpackage -us -uc $* failed"
tests/check_package.sh "$out/pintaro_${version}_$arch.changes"
