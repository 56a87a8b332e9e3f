#!/bin/sh
# Copies the project's sources, as a source tarball holds them, into a new folder: everything but
# build output, fetched packages, the release folder and version control, so it works the same from
# a clone and from an unpacked tarball, with or without git. Each file gets the same mode bits and
# modification time (the release's: SOURCE_DATE_EPOCH, or else the changelog's) whatever the umask
# and the moment of the checkout, so the copy, and the source package made from it, do not depend
# on them.
# Usage: scripts/copy-source.sh DEST (DEST must not exist yet)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
[ $# -eq 1 ] || usage DEST
dest=$1
[ ! -e "$dest" ] || fail "$dest already exists"
epoch=$(release_epoch)
mkdir -p "$dest"
# The same names as .gitignore and debian/source/options leave out, with dist/ and .git. Through a
# file rather than a pipe, so that a failed read stops the copy.
archive=$(mktemp "${TMPDIR:-/tmp}/pintaro-source.XXXXXX")
trap 'rm -f "$archive"' EXIT
(cd "$root" && tar -cf "$archive" --exclude=./build --exclude='./build?*' --exclude=./dist \
    --exclude=./.cache --exclude=./compile_commands.json --exclude=node_modules --exclude=.git .)
tar -xf "$archive" -C "$dest"
chmod -R u=rwX,go=rX "$dest"
find "$dest" -exec touch -h -d "@$epoch" {} +
