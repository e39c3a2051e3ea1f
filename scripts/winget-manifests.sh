#!/usr/bin/env bash
# Writes the winget manifests of the installer (multi-file, schema 1.12.0)
# into OUT/manifests/<letter>/<publisher>/<package>/<version>/ (the package
# identifier's parts as folders, the first letter in lower case): the version
# manifest, the installer manifest (x86, for the user with /CurrentUser or
# for the machine with /AllUsers, beside the silent /S that winget gives a
# nullsoft installer), and the package's description in Japanese (the
# default locale) and English, under the MIT licence. The version, names,
# publisher, package identifier, product code, home page and installer
# address are the installer's own build settings. Called by
# scripts/package.sh.
#   winget-manifests.sh BUILD-DEFINES INSTALLER OUT
set -euo pipefail
defines=$1 installer=$2 out=$3
define() { sed -n "s/^!define $1 \"\(.*\)\"\$/\1/p" "$defines"; }
version=$(define VERSION)
home_page=$(define HOME_PAGE)
name=$(define PRODUCT_NAME)
publisher=$(define PUBLISHER)
product_code=$(define PRODUCT_CODE)
id=$(define PACKAGE_IDENTIFIER)
schema=1.12.0
folder="$out/manifests/$(echo "${id:0:1}" | tr '[:upper:]' '[:lower:]')/${id//.//}/$version"
sha256=$(sha256sum "$installer" | cut -d' ' -f1 | tr '[:lower:]' '[:upper:]')
# The installer's address from its pattern.
url=$(define INSTALLER_URL)
url=${url//\{home_page\}/${home_page%/}}
url=${url//\{version\}/$version}
url=${url//\{file\}/$(basename "$installer")}
release_date=$(date -u -d "@${SOURCE_DATE_EPOCH:-$(stat -c %Y "$installer")}" +%F)
mkdir -p "$folder"

# Free text as a single-quoted YAML scalar.
quoted() { local value=${1//\'/\'\'}; echo "'$value'"; }
header() {  # MANIFEST-TYPE
  echo "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.$1.$schema.schema.json"
  echo
  echo "PackageIdentifier: $id"
  echo "PackageVersion: $version"
}
footer() {  # MANIFEST-TYPE
  echo "ManifestType: $1"
  echo "ManifestVersion: $schema"
}

{
  header version
  echo "DefaultLocale: ja-JP"
  footer version
} >"$folder/$id.yaml"

installer_entry() {  # SCOPE SWITCH [ELEVATION]
  cat <<YAML
- Architecture: x86
  Scope: $1
  InstallerUrl: $url
  InstallerSha256: $sha256
  InstallerSwitches:
    Custom: $2
YAML
  if [ -n "${3:-}" ]; then echo "  ElevationRequirement: $3"; fi
}
{
  header installer
  cat <<YAML
InstallerLocale: ja-JP
InstallerType: nullsoft
InstallModes:
- interactive
- silent
UpgradeBehavior: install
ProductCode: $product_code
ReleaseDate: $release_date
AppsAndFeaturesEntries:
- DisplayName: $(quoted "$name")
  Publisher: $(quoted "$publisher")
  DisplayVersion: $version
  ProductCode: $product_code
Installers:
YAML
  installer_entry user /CurrentUser
  # For all users the installer asks for administrator rights itself.
  installer_entry machine /AllUsers elevatesSelf
  footer installer
} >"$folder/$id.installer.yaml"

locale() {  # LOCALE MANIFEST-TYPE PACKAGE-NAME SHORT-DESCRIPTION
  header "$2"
  cat <<YAML
PackageLocale: $1
Publisher: $(quoted "$publisher")
PublisherUrl: $home_page
PackageName: $(quoted "$3")
PackageUrl: $home_page
License: MIT
ShortDescription: $(quoted "$4")
Moniker: ondira
Tags:
- screensaver
YAML
  footer "$2"
}
locale ja-JP defaultLocale "$name" \
  "デスクトップが布のようにはためくスクリーン セーバー" >"$folder/$id.locale.ja-JP.yaml"
locale en-US locale "Ondira screen saver" \
  "A screen saver: the desktop flutters like cloth." >"$folder/$id.locale.en-US.yaml"
