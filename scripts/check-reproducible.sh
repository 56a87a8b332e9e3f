#!/bin/sh
# Checks that a release is reproducible bit for bit: makes it twice from the same sources
# (scripts/release.sh), in two folders of different lengths, one after the other, with different
# time zones, umasks and locales, and compares every file of the two dist/ folders; the first file
# that differs is named and diffoscope shows why. Then Debian's reprotest builds the .deb twice more
# with its own variations (see below). Installs what is missing first. About twice the time of a
# release, plus two builds of the package without its tests.
# Usage: scripts/check-reproducible.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh release reproducible

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

base=$root/build/reproducible
first=$base/1
second=$base/the-second-build-of-the-same-sources-in-a-longer-folder/2
rm -rf "$base"
scripts/copy-source.sh "$first"
scripts/copy-source.sh "$second"

# release TREE UMASK VARIABLE=VALUE...: the tree's release, in the environment given.
release() {
    tree=$1 mask=$2
    shift 2
    echo "Releasing in $tree with umask $mask $* (log: $tree.log), from $(date -u '+%H:%M:%S') UTC"
    if ! (cd "$tree" && umask "$mask" && env "$@" scripts/release.sh) >"$tree.log" 2>&1; then
        tail -n 40 "$tree.log"
        fail "the release in $tree failed; the whole log is $tree.log"
    fi
}
release "$first" 022 TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=en
release "$second" 002 TZ=Asia/Tokyo LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 LANGUAGE=fr:en

# Both hold the same names (those in folders with their path), and each file is the same bytes;
# the first difference stops the check.
files_of() {
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}
names=$(files_of "$first/dist")
other_names=$(files_of "$second/dist")
[ -n "$names" ] || fail "the first release left nothing in $first/dist"
[ "$names" = "$other_names" ] ||
    fail "the two releases hold different files: $(echo "$names" | tr '\n' ' ') against $(echo "$other_names" | tr '\n' ' ')"
count=0
for name in $names; do
    if ! cmp -s "$first/dist/$name" "$second/dist/$name"; then
        echo "FAIL: $name differs between the two releases; diffoscope says why:" >&2
        diffoscope --text - --max-report-size 200000 "$first/dist/$name" "$second/dist/$name" >&2 ||
            true
        exit 1
    fi
    count=$((count + 1))
done
echo "The two releases are identical: $count files"

# reprotest builds the .deb from the source package twice, the second time with each of its
# variations (build path, environment, file order in the file system, host and domain names,
# home, kernel version, locale, command search path, number of CPUs, time, time zone, umask,
# address space layout) but one: user_group, which needs a second user account that may sudo,
# which this machine does not have and a script should not add. The builds skip the package's
# tests, which the releases above have run: under the time variation's faked clock a test of the
# countdown would measure the fake clock, not the package.
dsc=$first/dist/pintaro_$(cd "$first" && dpkg-parsechangelog -S Version).dsc
echo "reprotest on $(basename "$dsc") (log: $base/reprotest.log)"
if ! (cd "$base" && DEB_BUILD_OPTIONS=nocheck reprotest --verbosity 1 --vary=-user_group \
    --store-dir="$base/reprotest" "$dsc" -- null) >"$base/reprotest.log" 2>&1; then
    tail -n 60 "$base/reprotest.log"
    fail "reprotest found the .deb built differently; the whole log is $base/reprotest.log"
fi
tail -n 3 "$base/reprotest.log"
