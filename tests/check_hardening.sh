#!/bin/sh
# Checks that a built program carries the hardening it was built with: PIE, full RELRO with
# immediate binding, the stack protector, fortified calls, and control-flow protection in every
# object of our own libraries, each carrying NOTE as readelf shows it ("x86 feature: IBT, SHSTK").
# (Debian 12's C start-up files carry no such note, so the linked program never shows one; the
# objects we compile do.)
# Usage: check_hardening.sh PROGRAM [NOTE STATIC_LIBRARY...]
set -eu
binary=$1
note=${2:-}
shift
[ $# -eq 0 ] || shift
fail=0
check() { # description, command...
    description=$1
    shift
    if "$@" >/dev/null 2>&1; then
        echo "ok: $description"
    else
        echo "MISSING: $description"
        fail=1
    fi
}
headers=$(readelf -W -h -l -d -n "$binary")
symbols=$(readelf -W --dyn-syms "$binary")
check "position-independent executable" sh -c 'echo "$1" | grep -q "Type: *DYN" && echo "$1" | grep -q "Flags:.*PIE"' - "$headers"
check "RELRO segment" sh -c 'echo "$1" | grep -q GNU_RELRO' - "$headers"
check "immediate binding (BIND_NOW)" sh -c 'echo "$1" | grep -Eq "BIND_NOW|Flags:.* NOW"' - "$headers"
check "stack protector" sh -c 'echo "$1" | grep -q __stack_chk_fail' - "$symbols"
check "fortified libc calls" sh -c 'echo "$1" | grep -Eq "__[a-z_]+_chk"' - "$symbols"
for library in "$@"; do
    objects=$(readelf -n "$library" | grep -c "^File:" || true)
    marked=$(readelf -n "$library" | grep -cF "$note" || true)
    check "control-flow protection in all $objects objects of $(basename "$library")" \
        test "$objects" -gt 0 -a "$marked" -eq "$objects"
done
exit $fail
