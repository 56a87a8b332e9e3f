#!/bin/sh
# Zips a folder's files under one top folder, the same bytes whoever makes it and whenever: every
# entry has the release's date (SOURCE_DATE_EPOCH, or else the changelog's; in UTC), the same
# mode bits whatever the umask, and its place in byte order, with no extra fields of the maker's
# system.
# Usage: scripts/make-zip.sh OUT.zip TOP FOLDER
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
[ $# -eq 3 ] || usage OUT.zip TOP FOLDER
out=$1 top=$2 folder=$3
epoch=$(release_epoch)

stage=$(mktemp -d "${TMPDIR:-/tmp}/pintaro-zip.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$top"
cp -R "$folder/." "$stage/$top/"
chmod -R u=rwX,go=rX "$stage/$top"
find "$stage/$top" -exec touch -h -d "@$epoch" {} +
(cd "$stage" && find "$top" -type f) >"$stage/found"
LC_ALL=C sort "$stage/found" >"$stage/list"
rm -f "$stage/out.zip"
# A zip keeps local times: in UTC, the date is the same in every time zone.
(cd "$stage" && TZ=UTC zip -X -D -q -9 out.zip -@ <list)
mv "$stage/out.zip" "$out"
