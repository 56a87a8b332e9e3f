#!/bin/sh
# The winget manifests a release writes for its MSI, checked against the MSI itself as msiinfo
# reads it: the version in each manifest, the product and upgrade codes, the SHA-256 of each
# installer entry, and one entry for each scope, the machine's with the administrator's switches.
# Usage: winget_test.sh BUILD_DIR VERSION WORK_DIR
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
build=$1 version=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
msi=$work/pintaro-$version-windows-x64.msi
sh "$root/scripts/make-msi.sh" "$build" "$version" "$msi"
sh "$root/scripts/make-winget.sh" "$msi" "$work/winget"

property() {
    msiinfo export "$msi" Property | awk -F '\t' -v name="$1" '$1 == name { print $2 }' | tr -d '\r'
}
# Every value of KEY in the manifest FILE, one a line, unquoted.
values() { # FILE KEY
    sed -n "s/^[- ]*$2: *//p" "$work/winget/$1" | sed "s/^'\(.*\)'\$/\1/"
}
# Each value of KEY in FILE must be EXPECTED, and there must be COUNT of them.
expect() { # FILE KEY COUNT EXPECTED
    seen=$(values "$1" "$2")
    [ "$(printf '%s\n' "$seen" | grep -c .)" = "$3" ] ||
        fail_later "$1: expected $3 $2, saw: $(printf '%s' "$seen" | tr '\n' ' ')"
    printf '%s\n' "$seen" | while read -r value; do
        [ "$value" = "$4" ] || echo "$2 is '$value', the MSI's is '$4'"
    done | grep . >&2 && fail_later "$1 ($version): the above differ from $(basename "$msi")"
    return 0
}

files=$(cd "$work/winget" && LC_ALL=C ls)
identifier=$(values "$(printf '%s\n' "$files" | head -n 1)" PackageIdentifier)
expected_files=$(printf '%s\n' "$identifier.installer.yaml" "$identifier.locale.fr-FR.yaml" \
    "$identifier.yaml")
[ "$files" = "$expected_files" ] ||
    fail_later "expected the manifests $(echo "$expected_files" | tr '\n' ' '), saw $(echo "$files" | tr '\n' ' ')"

product_version=$(property ProductVersion)
[ "$product_version" = "$version" ] ||
    fail_later "the MSI says it is $product_version, not $version"
for file in $expected_files; do
    expect "$file" PackageIdentifier 1 "$identifier"
    expect "$file" PackageVersion 1 "$product_version"
done
installer=$identifier.installer.yaml
expect "$installer" ProductCode 2 "$(property ProductCode)"
expect "$installer" UpgradeCode 1 "$(property UpgradeCode | tr a-f A-F)"
expect "$installer" DisplayVersion 1 "$product_version"
expect "$installer" InstallerSha256 2 "$(sha256sum <"$msi" | cut -d ' ' -f 1 | tr a-f A-F)"
# winget fetches the MSI under its own name, over HTTPS.
values "$installer" InstallerUrl | grep -v -x "https://.*/$(basename "$msi")" >&2 &&
    fail_later "$installer: the above InstallerUrl do not name https://…/$(basename "$msi")"
expect "$identifier.locale.fr-FR.yaml" Publisher 1 "$(property Manufacturer)"
expect "$identifier.locale.fr-FR.yaml" PackageName 1 "$(property ProductName)"
scopes=$(values "$installer" Scope | tr '\n' ' ')
[ "$scopes" = "user machine " ] ||
    fail_later "$installer: expected the scopes user and machine, saw $scopes"
# The machine's entry, the last, installs for all users.
switches=$(values "$installer" Custom)
[ "$switches" = 'ALLUSERS=1 MSIINSTALLPERUSER=""' ] ||
    fail_later "$installer: the machine's switches are '$switches', not ALLUSERS=1 MSIINSTALLPERUSER=\"\""

stop_if_failed
echo "winget manifests of $identifier $version match $(basename "$msi")"
rm -rf "$work"
