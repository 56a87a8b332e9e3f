#!/bin/sh
# Checks which packages scripts/install-deps.sh finds missing, on a machine that also holds other
# architectures' copies of some packages: dpkg-query then lists such a package once per
# architecture, and only the copy of the architecture asked for counts (NAME: this machine's or
# `all`; NAME:ARCH: ARCH's). dpkg, dpkg-query and apt-get are stand-ins that read a table of
# installed packages and record what would be installed; nothing is installed.
# Usage: check_install_deps.sh SOURCE_DIR
set -eu
root=$1
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-ins: an amd64 machine that knows arm64 already; dpkg-query -W prints, in the format
# asked, each line of the table of the name (and architecture, with NAME:ARCH) asked.
mkdir "$work/bin"
cat >"$work/bin/dpkg" <<'STANDIN'
#!/bin/sh
case $1 in
--print-architecture) echo amd64 ;;
--print-foreign-architectures) echo arm64 ;;
--add-architecture) echo "$2" >>"$WORK/added" ;;
esac
STANDIN
cat >"$work/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
for argument; do
    case $argument in -f=* | --showformat=*) format=${argument#*=} ;; esac
done
name=${argument%%:*} arch=""
[ "$name" = "$argument" ] || arch=${argument#*:}
awk -v name="$name" -v arch="$arch" -v format="$format" '$1 == name && (arch == "" || $2 == arch) {
    out = format
    gsub(/\$\{Architecture\}/, $2, out)
    gsub(/\$\{db:Status-Status\}/, $3, out)
    gsub(/\\n/, "\n", out)
    printf "%s", out
}' "$WORK/table"
STANDIN
cat >"$work/bin/apt-get" <<'STANDIN'
#!/bin/sh
[ "$1" = update ] || echo "$*" | tr ' ' '\n' | grep -v '^-' | grep -vx install >>"$WORK/installed"
STANDIN
chmod +x "$work/bin/"*

# Runs install-deps.sh for PURPOSE on TABLE (NAME ARCHITECTURE STATUS lines, the packages the
# stand-in dpkg knows; the purpose's other packages it knows in no architecture), and checks that
# it installs each of MISSING, none of PRESENT, and adds the architectures ADDED to dpkg.
check() { # DESCRIPTION PURPOSE TABLE MISSING PRESENT ADDED
    printf '%s\n' "$3" >"$work/table"
    : >"$work/installed"
    : >"$work/added"
    seen=$failures
    if ! WORK=$work PATH="$work/bin:$PATH" sh "$root/scripts/install-deps.sh" "$2" >"$work/log" 2>&1; then
        fail_later "$1: install-deps.sh $2 failed: $(cat "$work/log")"
        return
    fi
    installed=$(tr '\n' ' ' <"$work/installed")
    for package in $4; do
        grep -qx "$package" "$work/installed" || fail_later "$1: expected $package installed, saw: $installed"
    done
    for package in $5; do
        ! grep -qx "$package" "$work/installed" ||
            fail_later "$1: expected $package left alone as installed, saw it installed among: $installed"
    done
    added=$(tr '\n' ' ' <"$work/added")
    [ "$added" = "$6" ] || fail_later "$1: expected the architectures '$6' added, saw '$added'"
    [ $failures -ne $seen ] || echo "ok: $1"
}

check "installed in this machine's architecture" play "g++ amd64 installed" "" g++ ""
check "installed in three architectures" play "libjpeg-dev amd64 installed
libjpeg-dev arm64 installed
libjpeg-dev armhf installed" "" libjpeg-dev ""
check "architecture-independent" play "fonts-comic-neue all installed" "" fonts-comic-neue ""
check "another architecture's copy alone" play "qt6-base-dev arm64 installed" qt6-base-dev "" ""
check "removed, its configuration left" play "cmake amd64 config-files" cmake "" ""
check "this machine's copy alone, another architecture's asked" arm64-tests \
    "qt6-base-dev amd64 installed" qt6-base-dev:arm64 qt6-base-dev ""
check "the asked architecture's copy among others" arm64-tests "qt6-base-dev amd64 installed
qt6-base-dev arm64 installed
libjpeg-dev arm64 installed
libjpeg-dev amd64 not-installed" libjpeg-dev "qt6-base-dev qt6-base-dev:arm64 libjpeg-dev:arm64" ""
check "an architecture dpkg does not know yet" pi-packages "qt6-base-dev arm64 installed" \
    "qt6-base-dev qt6-base-dev:armhf" qt6-base-dev:arm64 "armhf "

stop_if_failed
echo "all checks passed"
