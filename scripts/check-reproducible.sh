#!/bin/sh
# Checks that a release is reproducible bit for bit: makes it twice from the same sources
# (scripts/release.sh), in two folders of different lengths, one after the other, with different
# time zones, umasks and locales, and compares every file of the two dist/ folders; the first file
# that differs is named and diffoscope shows why. Then Debian's reprotest builds the .deb twice more
# with its own variations (see below). Installs what is missing first. About twice the time of a
# release, plus two builds of the package without its tests.
# Both releases are signed as scripts/release.sh signs, with the keys its variables name. An
# OpenPGP signature (SHA256SUMS.asc, apt/InRelease, apt/Release.gpg) carries the moment it was made,
# so each of those is checked instead: a good signature by the key its release publishes, of the
# same bytes in both. The Authenticode signatures, dated at the release's date, are compared byte
# for byte, which an RFC 3161 timestamp (the moment of signing) would prevent: PINTARO_TIMESTAMP_URL
# is left out.
# Usage: scripts/check-reproducible.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
# The releases run in their own folders: the files the variables name, from where they were named.
for variable in PINTARO_AUTHENTICODE_PKCS12 PINTARO_AUTHENTICODE_PASSWORD_FILE \
    PINTARO_AUTHENTICODE_ATTACH PINTARO_APT_REPOSITORY; do
    eval "path=\${$variable:-}"
    [ -z "$path" ] || export "$variable=$(absolute "$path")"
done
unset PINTARO_TIMESTAMP_URL
cd "$root"
scripts/install-deps.sh release reproducible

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
    (cd "$tree" && umask "$mask" && env "$@" scripts/release.sh) >"$tree.log" 2>&1 ||
        fail_showing "$tree.log" "the release in $tree failed"
}
release "$first" 022 TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=en
release "$second" 002 TZ=Asia/Tokyo LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 LANGUAGE=fr:en

# What an OpenPGP signature of a release signs, once gpgv finds it good by the key that release
# publishes: the file beside it that it names, or the text it wraps.
signed_by_release_key() { # DIST NAME
    keyring=$1/pintaro-release-key.gpg
    case $2 in
    *.asc | *.gpg) gpgv --quiet --keyring "$keyring" -- "$1/$2" "$1/${2%.*}" && cat "$1/${2%.*}" ;;
    *) gpgv --quiet --keyring "$keyring" --output - -- "$1/$2" ;;
    esac
}

# Both hold the same names (those in folders with their path), and each file is the same bytes, or
# for an OpenPGP signature, signs the same bytes; the first difference stops the check.
names=$(files_in "$first/dist")
other_names=$(files_in "$second/dist")
[ -n "$names" ] || fail "the first release left nothing in $first/dist"
[ "$names" = "$other_names" ] ||
    fail "the two releases hold different files: $(echo "$names" | tr '\n' ' ') against $(echo "$other_names" | tr '\n' ' ')"
count=0 signatures=""
for name in $names; do
    case $name in
    SHA256SUMS.asc | apt/InRelease | apt/Release.gpg)
        for tree in "$first" "$second"; do
            signed_by_release_key "$tree/dist" "$name" >"$tree.signed" 2>"$tree.gpgv" ||
                fail "$tree/dist/$name is not a good signature by its release's key: $(cat "$tree.gpgv")"
        done
        cmp -s "$first.signed" "$second.signed" ||
            fail "$name signs other bytes in each release; see $first.signed and $second.signed"
        signatures="$signatures $name"
        continue
        ;;
    esac
    if ! cmp -s "$first/dist/$name" "$second/dist/$name"; then
        diffoscope --text - --max-report-size 200000 "$first/dist/$name" "$second/dist/$name" >&2 ||
            true
        fail "$name differs between the two releases; diffoscope says why above"
    fi
    count=$((count + 1))
done
echo "The two releases are identical: $count files"
[ -z "$signatures" ] || echo "Good signatures of the same bytes by the same key:$signatures"

# reprotest builds the .deb from the source package twice, the second time with each of its
# variations (build path, environment, file order in the file system, host and domain names,
# home, kernel version, locale, command search path, number of CPUs, time, time zone, umask,
# address space layout) but one: user_group, which needs a second user account that may sudo,
# which this machine does not have and a script should not add. The builds skip the package's
# tests, which the releases above have run: under the time variation's faked clock a test of the
# countdown would measure the fake clock, not the package.
dsc=$first/dist/pintaro_$(changelog_field Version).dsc
echo "reprotest on $(basename "$dsc") (log: $base/reprotest.log)"
(cd "$base" && DEB_BUILD_OPTIONS=nocheck reprotest --verbosity 1 --vary=-user_group \
    --store-dir="$base/reprotest" "$dsc" -- null) >"$base/reprotest.log" 2>&1 ||
    fail_showing "$base/reprotest.log" "reprotest found the .deb built differently"
tail -n 3 "$base/reprotest.log"
