#!/bin/sh
# Builds the Debian source package and its .deb from debian/, as a distribution would, in
# build/debian/ (dpkg-buildpackage writes beside the tree it builds), then checks them with
# tests/check_package.sh and lintian. DEB_BUILD_OPTIONS passes through: nocheck skips the tests that
# the build would otherwise run. The tree copied is the sources without build output
# (scripts/copy-source.sh): it needs no git, and works from an unpacked source tarball.
# Usage: scripts/package.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
cd "$root"
scripts/install-deps.sh package
version=$(changelog_field Version)
out=build/debian
tree=$out/pintaro-$version
rm -rf "$out"
scripts/copy-source.sh "$tree"
log=$out/dpkg-buildpackage.log
echo "Building the Debian package in $tree (log: $log)"
(cd "$tree" && dpkg-buildpackage -us -uc) >"$log" 2>&1 ||
    fail_showing "$log" "dpkg-buildpackage -us -uc failed"
tests/check_package.sh "$out/pintaro_${version}_$(dpkg --print-architecture).changes"
