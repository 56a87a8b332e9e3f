#!/bin/sh
# Builds Debian's libjpeg-turbo as a static library for a cross target: windows-x64 or windows-x86.
# Usage: scripts/libjpeg.sh <target>. Installs into build/libjpeg/<target>/ once; later runs do nothing.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"

case ${1:-} in
windows-x64) toolchain=mingw-x86_64 ;;
windows-x86) toolchain=mingw-i686 ;;
*) usage "windows-x64|windows-x86" ;;
esac
target=$1

apt_dir=$root/build/apt
third_party=$root/build/third_party
prefix=$root/build/libjpeg/$target
work=$root/build/libjpeg/work/$target
log=$root/build/libjpeg/$target.log

# Raised whenever a target's build options change, so that an install made with the old ones is
# built again.
recipe=3
installed() {
    [ -f "$1/lib/libjpeg.a" ] && [ -f "$1/include/jpeglib.h" ] &&
        [ "$(cat "$1/recipe" 2>/dev/null)" = "$recipe" ]
}
installed "$prefix" && exit 0

# Runs a step with its output in the log, which is shown only when the step fails.
quietly() {
    "$@" >>"$log" 2>&1 || fail_showing "$log" "'$*' failed"
}

# Prints the machine's own Debian entries (release codename or its -updates/-security suites, Debian's
# components, Debian's archive keyring if one is named) as source entries, in the format they came in.
# Third-party repositories are left out: apt-get update would fail on those that publish no sources.
debian_source_entries() {
    format=$1
    shift
    # shellcheck source=/dev/null # the machine's own release file
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    awk -v format="$format" -v codename="$codename" '
        BEGIN { if (format == "deb822") { RS = ""; FS = "\n" } }
        function debian_suite(suite) { return suite == codename || index(suite, codename "-") == 1 }
        function debian_component(name) { return name ~ /^(main|contrib|non-free|non-free-firmware)$/ }
        function debian_keyring(value) { return value ~ /(^|\/)debian-archive-[^\/ ]*$/ }
        function all_debian_components(list, count, names, i) {
            count = split(list, names, /[ \t]+/)
            for (i = 1; i <= count; i++)
                if (names[i] != "" && !debian_component(names[i])) return 0
            return 1
        }
        function all_debian_suites(list, count, names, i) {
            count = split(list, names, /[ \t]+/)
            for (i = 1; i <= count; i++)
                if (names[i] != "" && !debian_suite(names[i])) return 0
            return 1
        }
        function trim(text) { gsub(/^[ \t]+|[ \t]+$/, "", text); return text }
        function one_line_entry(  i, options, uri, suite, components, entry) {
            sub(/#.*/, "")
            if ($1 != "deb" && $1 != "deb-src") return
            i = 2
            options = ""
            if ($2 ~ /^\[/) {
                for (; i <= NF && $i !~ /\]$/; i++) options = options " " $i
                options = options " " $i
                i++
            }
            if (match(options, /signed-by=[^] ]*/) && !debian_keyring(substr(options, RSTART + 10, RLENGTH - 10)))
                return
            uri = $i
            suite = $(i + 1)
            components = ""
            for (i += 2; i <= NF; i++) components = components " " $i
            if (!debian_suite(suite) || !all_debian_components(components)) return
            entry = "deb-src" options " " uri " " suite components
            if (!(entry in printed)) print entry
            printed[entry] = 1
        }
        function deb822_stanza(  i, line, field, value, stanza, keep) {
            stanza = ""
            keep = 1
            for (i = 1; i <= NF; i++) {
                line = $i
                if (line ~ /^#/) continue
                if (line ~ /^[ \t]/) { stanza = stanza "\n" line; continue }
                field = tolower(substr(line, 1, index(line, ":") - 1))
                value = trim(substr(line, index(line, ":") + 1))
                if (field == "types") line = "Types: deb-src"
                if (field == "suites" && !all_debian_suites(value)) keep = 0
                if (field == "components" && !all_debian_components(value)) keep = 0
                if (field == "signed-by" && !debian_keyring(value)) keep = 0
                if (field == "enabled" && value == "no") keep = 0
                stanza = stanza "\n" line
            }
            if (keep && stanza != "") print substr(stanza, 2) "\n"
        }
        format == "one-line" { one_line_entry() }
        format == "deb822" { deb822_stanza() }
    ' "$@" </dev/null
}

# Writes an apt setup of our own under build/apt/, so the system's lists and caches stay untouched.
# shellcheck disable=SC2154 # system_list and system_parts are set by apt-config
write_private_apt_setup() {
    eval "$(apt-config shell system_list Dir::Etc::SourceList/f system_parts Dir::Etc::SourceParts/d)"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
    one_line_files=$(ls "$system_list" "$system_parts"*.list 2>/dev/null || true)
    deb822_files=$(ls "$system_parts"*.sources 2>/dev/null || true)
    # shellcheck disable=SC2086 # one word per file; apt's own file names have no spaces
    debian_source_entries one-line $one_line_files >"$apt_dir/sources.list"
    # shellcheck disable=SC2086
    debian_source_entries deb822 $deb822_files >"$apt_dir/sources.list.d/debian.sources"
}

private_apt_get() {
    apt-get -q -o Dir::Etc::SourceList="$apt_dir/sources.list" \
        -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" "$@"
}

# Prints the unpacked source folder, if there is one.
unpacked_source() {
    for found in "$third_party"/libjpeg-turbo-*/CMakeLists.txt; do
        [ -f "$found" ] && dirname "$found" && return
    done
}

# Downloads (checked against the signed archive indexes, as apt always does) and unpacks the source
# package once. It is unpacked aside and moved into place whole, so an interrupted fetch leaves no half.
fetch_source() {
    [ -n "$(unpacked_source)" ] && return
    write_private_apt_setup
    quietly private_apt_get update
    download=$third_party/download
    rm -rf "$download"
    mkdir "$download"
    (cd "$download" && quietly private_apt_get source libjpeg-turbo)
    mv "$download"/libjpeg-turbo-*/ "$third_party/"
    rm -rf "$download"
}

configure_options() {
    echo -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF \
        -DCMAKE_INSTALL_LIBDIR:PATH=lib -DCMAKE_INSTALL_INCLUDEDIR:PATH=include
}

# Hardened like Debian's own builds, as far as MinGW goes: the toolchain links libssp for the stack
# protector and the fortified calls. The SIMD code is assembled by nasm; requiring it stops a missing
# nasm from silently costing speed. The library is installed whole: installing only jpeg-static looks
# for the cjpeg-static program.
build_windows() {
    # shellcheck disable=SC2046 # one word per option
    quietly cmake -S "$source" -B "$work" -G Ninja --toolchain "$root/cmake/toolchains/$toolchain.cmake" \
        $(configure_options) -DCMAKE_INSTALL_PREFIX="$prefix" -DREQUIRE_SIMD=ON \
        -DCMAKE_C_FLAGS="-fstack-protector-strong -D_FORTIFY_SOURCE=2"
    quietly cmake --build "$work"
    quietly env DESTDIR="$stage" cmake --install "$work"
}

mkdir -p "$third_party" "$(dirname "$work")"
: >"$log"
# Targets built at the same time share one download.
exec 9>"$third_party/.lock"
flock 9
fetch_source
exec 9>&-

source=$(unpacked_source)
# Installed aside first, so that an interrupted build never looks installed.
stage=$work/staged
rm -rf "$work" "$prefix"
build_windows
echo "$recipe" >"$stage$prefix/recipe"
installed "$stage$prefix" ||
    fail "the install left no lib/libjpeg.a or include/jpeglib.h; see $log"
mv "$stage$prefix" "$prefix"
