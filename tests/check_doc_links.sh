#!/bin/sh
# Checks that every relative link in the README, NEWS and docs/ leads to a file of the tree, and that
# every path of the tree they name (scripts/…, tests/…, game/… and the other top folders) exists.
# Usage: check_doc_links.sh SOURCE_DIR
set -eu
root=$1
# shellcheck source=scripts/lib.sh
. "$(dirname "$0")/../scripts/lib.sh"
folders='scripts|tests|tools|bench|game|picture|resources|qt|win32|web|cmake|debian|docs'
report() { # document, what, target
    fail_later "$1: $2 $3 does not exist"
}
cd "$root"
for doc in README.md NEWS.md docs/*.md; do
    [ -e "$doc" ] || { report "$root" document "$doc"; continue; }
    dir=$(dirname "$doc")
    # Links and pictures, [text](target) and ![text](target), without addresses and anchors.
    while read -r target; do
        case $target in http:* | https:* | mailto:* | '') continue ;; esac
        [ -e "$dir/$target" ] || report "$doc" link "$target"
    done <<LINKS
$(grep -oE '\]\([^) ]+\)' "$doc" | sed 's/^](//; s/)$//; s/#.*//')
LINKS
    # Paths of the tree named in the text: a top folder's name after a space, quote or bracket.
    while read -r path; do
        [ -z "$path" ] || [ -e "$path" ] || report "$doc" path "$path"
    done <<PATHS
$(grep -oE "(^|[ \`(\"])($folders)/[A-Za-z0-9_./-]*" "$doc" | sed 's/^[ `("]//; s/[.]*$//')
PATHS
done
stop_if_failed
echo "Every link and path named in the documentation exists"
