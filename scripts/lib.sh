# What the project's shell scripts and shell tests share, sourced after they set root to the
# project's folder:  . "$root/scripts/lib.sh"
# shellcheck shell=sh disable=SC2154 # root is the caller's
# Every message is named by the script that says it (or by fail_subject, when set), on stderr.

# fail MESSAGE...: says what is wrong and stops.
fail() {
    echo "${fail_subject:-${0##*/}}: $*" >&2
    exit 1
}

# fail_later MESSAGE...: says what is wrong and goes on, so that one run names every fault;
# stop_if_failed then stops if anything was.
failures=0
fail_later() {
    echo "${fail_subject:-${0##*/}}: $*" >&2
    failures=$((failures + 1))
}
stop_if_failed() {
    [ "$failures" -eq 0 ] || fail "$failures check(s) failed"
}

# fail_showing LOG MESSAGE...: shows the end of a failed step's log, then fails naming all of it.
fail_showing() {
    tail -n 60 "$1" >&2
    fail "$(shift && echo "$*"); the whole log is $1"
}

# usage ARGUMENTS: says how the script is called, and stops.
usage() {
    echo "usage: $0 $*" >&2
    exit 2
}

# changelog_field FIELD: the field of debian/changelog's latest entry (Version, Timestamp, ...).
changelog_field() {
    dpkg-parsechangelog -l "$root/debian/changelog" -S "$1"
}

# release_epoch: the date of what is made, in seconds since 1970: SOURCE_DATE_EPOCH, which
# scripts/release.sh sets to the changelog's date for everything it runs, or else that date.
release_epoch() {
    echo "${SOURCE_DATE_EPOCH:-$(changelog_field Timestamp)}"
}

# project_name NAME: the value resources/names.cmake sets NAME to, quoted there or not.
project_name() {
    project_value=$(sed -n "s/^set($1 \"\{0,1\}\([^\"]*\)\"\{0,1\})\$/\1/p" \
        "$root/resources/names.cmake")
    [ -n "$project_value" ] || fail "no $1 in resources/names.cmake"
    echo "$project_value"
}

# fingerprint GPG_ARGUMENTS...: the fingerprint of the first key gpg lists with them
# (--list-secret-keys -- NAME, say).
fingerprint() {
    gpg --batch --with-colons "$@" 2>/dev/null | awk -F: '/^fpr:/ { print $10; exit }'
}

# keyring_fingerprint FILE: the fingerprint of the first key in a keyring file, read by gpg in a
# home of its own, so that the user's keyring plays no part.
keyring_fingerprint() {
    keyring_home=$(mktemp -d "${TMPDIR:-/tmp}/pintaro-keyring.XXXXXX")
    GNUPGHOME=$keyring_home fingerprint --show-keys -- "$1"
    rm -rf "$keyring_home"
}

# absolute PATH: PATH from the folder the script was started in, or nothing for nothing.
absolute() {
    case $1 in
    "" | /*) echo "$1" ;;
    *) echo "$PWD/$1" ;;
    esac
}

# files_in FOLDER: the files below FOLDER, those in folders with their path, in byte order
# whatever the locale.
files_in() {
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}
