#!/usr/bin/env bash
# Installs what is missing, builds the release programs and leaves in
# out/dist/:
#   Ondira-<version>-setup.exe  the Japanese installer
#   Ondira-<version>.zip        both programs and a Japanese read-me
#   SHA256SUMS                  the installer, the ZIP, and the two programs
#                               as the ZIP unpacks beside it
#   winget/                     the winget manifests of the installer
# The same commit gives the same bytes wherever it is built: every time in
# the packages is the last commit's (SOURCE_DATE_EPOCH), in UTC, and names,
# permissions and order are fixed.
# With ONDIRA_SIGN_PFX (a PKCS#12 file), ONDIRA_SIGN_PASSWORD and optionally
# ONDIRA_SIGN_TIMESTAMP_URL both programs, the uninstaller and the installer
# are signed (scripts/sign.sh); without them all is built unsigned.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree="$root/build/win32"
dist="$root/out/dist"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null)}
if [ -z "$SOURCE_DATE_EPOCH" ]; then
  echo "package.sh: outside a git clone, give the release's time as SOURCE_DATE_EPOCH" >&2
  exit 1
fi
export TZ=UTC
umask 022

bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" targets Ondira desktop >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
defines="$tree/installer/build_defines.nsh"
define() { sed -n "s/^!define $1 \"\(.*\)\"\$/\1/p" "$defines"; }
setup="$dist/Ondira-$version-setup.exe"
zip="$dist/Ondira-$version.zip"
mkdir -p "$dist"
rm -rf "$setup" "$zip" "$dist/SHA256SUMS" "$dist/winget"

# The release folder: the programs, signed when a certificate is given, and
# the read-me in the Japanese system's own code page with Windows line ends,
# for Notepad; every file dated at the commit.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
release="Ondira-$version"
mkdir "$staging/$release"
cp "$tree/bin/Ondira.scr" "$tree/bin/Ondira.dll" "$staging/$release/"
sign_options=()
if [ -n "${ONDIRA_SIGN_PFX:-}" ]; then
  for program in Ondira.scr Ondira.dll; do
    bash "$root/scripts/sign.sh" "$staging/$release/$program" "$(define PRODUCT_NAME)" "$(define HOME_PAGE)"
  done
  sign_options=(-DSIGN_SCRIPT="$root/scripts/sign.sh")
fi
iconv -f UTF-8 -t CP932 "$tree/installer/readme.txt" | sed 's/$/\r/' >"$staging/$release/readme.txt"
chmod 755 "$staging/$release"
chmod 644 "$staging/$release"/*
touch -h -d "@$SOURCE_DATE_EPOCH" "$staging/$release" "$staging/$release"/*

makensis -V2 -INPUTCHARSET UTF8 -DBUILD_DEFINES="$defines" -DPROGRAMS="$staging/$release" \
  "${sign_options[@]}" -DOUT_FILE="$setup" "$root/installer/ondira.nsi"

# The ZIP: the folder and its files in a fixed order, without Unix extras.
(cd "$staging" && zip -q -X "$zip" "$release/" $(LC_ALL=C ls -d "$release"/*))
touch -d "@$SOURCE_DATE_EPOCH" "$setup" "$zip"

(cd "$dist" && sha256sum "$(basename "$setup")" "$(basename "$zip")"
 cd "$staging" && sha256sum "$release/Ondira.scr" "$release/Ondira.dll") >"$dist/SHA256SUMS"
bash "$root/scripts/winget-manifests.sh" "$defines" "$setup" "$dist/winget"

echo "Wrote $setup, $zip, $dist/SHA256SUMS and the winget manifests in $dist/winget"
