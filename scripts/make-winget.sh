#!/bin/sh
# Writes the manifests that submit a release's Windows installer to winget, Windows' package
# manager (its version, installer and default-locale manifests), with every figure of the
# installer taken from the MSI itself: its version, product and upgrade codes, and its SHA-256.
# The installer is offered for both scopes: for the user (the MSI's default) and for the machine
# (as an administrator installs it, with ALLUSERS=1).
# Usage: scripts/make-winget.sh MSI OUT_DIR
#   The manifests land in OUT_DIR, named as winget's repository names them; they send winget for
#   the MSI to the release's folder under PINTARO_DOWNLOAD_URL (resources/names.cmake).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
[ $# -eq 2 ] || usage MSI OUT_DIR
msi=$1 out=$2

property() {
    msiinfo export "$msi" Property | awk -F '\t' -v name="$1" '$1 == name { print $2 }' | tr -d '\r'
}
name=$(property ProductName)
maker=$(property Manufacturer)
version=$(property ProductVersion)
product_code=$(property ProductCode)
upgrade_code=$(property UpgradeCode | tr a-f A-F)
sha256=$(sha256sum <"$msi" | cut -d ' ' -f 1 | tr a-f A-F)
for figure in "$name" "$maker" "$version" "$product_code" "$upgrade_code"; do
    [ -n "$figure" ] ||
        fail "$msi lacks one of ProductName, Manufacturer, ProductVersion, ProductCode, UpgradeCode"
done
# The maker's words run together make the publisher's part of the identifier, as winget's are.
identifier=$(printf '%s' "$maker" | sed 's/\(^\| \)\([a-z]\)/\1\u\2/g; s/ //g').$name
homepage=$(project_name PINTARO_HOMEPAGE)
url=$(project_name PINTARO_DOWNLOAD_URL)$version/$(basename "$msi")
summary=$(sed -n 's|^ *<summary xml:lang="fr">\(.*\)</summary>$|\1|p' \
    "$root/resources/org.pintaro.pintaro.metainfo.xml.in")
[ -n "$summary" ] || fail "no French summary in the metainfo"

mkdir -p "$out"
header() { # MANIFEST_TYPE
    printf '# %s manifest of %s %s, written by scripts/make-winget.sh\n' "$1" "$name" "$version"
    printf 'PackageIdentifier: %s\nPackageVersion: %s\n' "$identifier" "$version"
}
footer() { # MANIFEST_TYPE
    printf 'ManifestType: %s\nManifestVersion: 1.6.0\n' "$1"
}
{
    header version
    printf 'DefaultLocale: fr-FR\n'
    footer version
} >"$out/$identifier.yaml"
installer() { # SCOPE
    printf -- '- Architecture: x64\n  Scope: %s\n  InstallerUrl: %s\n  InstallerSha256: %s\n' \
        "$1" "$url" "$sha256"
}
{
    header installer
    cat <<YAML
InstallerType: msi
InstallModes:
- interactive
- silent
- silentWithProgress
UpgradeBehavior: install
ProductCode: '$product_code'
AppsAndFeaturesEntries:
- DisplayName: $name
  Publisher: $maker
  DisplayVersion: $version
  ProductCode: '$product_code'
  UpgradeCode: '$upgrade_code'
Installers:
YAML
    installer user
    installer machine
    cat <<'YAML'
  InstallerSwitches:
    Custom: ALLUSERS=1 MSIINSTALLPERUSER=""
  ElevationRequirement: elevationRequired
YAML
    footer installer
} >"$out/$identifier.installer.yaml"
{
    header defaultLocale
    cat <<YAML
PackageLocale: fr-FR
Publisher: $maker
PublisherUrl: $homepage
PackageName: $name
PackageUrl: $homepage
License: MIT
ShortDescription: $summary
Moniker: $(printf '%s' "$name" | tr '[:upper:]' '[:lower:]')
YAML
    footer defaultLocale
} >"$out/$identifier.locale.fr-FR.yaml"
