#!/bin/sh
# Fuzzes the JPEG decoder for a bounded time, seeded with the background tile.
# Usage: scripts/fuzz.sh [seconds, default 60]. Exits non-zero on any crash, leak, sanitizer
# report or hang; the input that caused it is left in build/fuzz/findings/.
set -eu
seconds=${1:-60}
here=$(dirname "$0")
"$here/install-deps.sh" linux-tests
"$here/build.sh" fuzz
cd "$here/.."
corpus=build/fuzz/corpus
findings=build/fuzz/findings
mkdir -p "$corpus" "$findings"
cp resources/tile.jpg "$corpus/"
exec build/fuzz/tests/fuzz/jpeg_decoder_fuzzer -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 "$corpus"
