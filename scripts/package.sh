#!/bin/sh
# Builds the Debian source package and its .deb from debian/, as a distribution would, in
# build/debian/ (dpkg-buildpackage writes beside the tree it builds), then checks them with
# tests/check_package.sh and lintian. DEB_BUILD_OPTIONS passes through: nocheck skips the tests that
# the build would otherwise run. The tree copied is the sources without build output
# (scripts/copy-source.sh): it needs no git, and works from an unpacked source tarball.
# Usage: scripts/package.sh
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
version=$(dpkg-parsechangelog -S Version)
out=build/debian
tree=$out/pintaro-$version
rm -rf "$out"
scripts/copy-source.sh "$tree"
log=$out/dpkg-buildpackage.log
echo "Building the Debian package in $tree (log: $log)"
if ! (cd "$tree" && dpkg-buildpackage -us -uc) >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FAIL: dpkg-buildpackage -us -uc failed; the whole log is $log"
    exit 1
fi
tests/check_package.sh . "$out/pintaro_${version}_$(dpkg --print-architecture).changes"
