#!/usr/bin/env bash
# Installs what is missing, builds the release programs in build/release and
# leaves in out/dist/:
#   Ondira-<version>-setup.exe  the Japanese installer
#   Ondira-<version>.zip        both programs, a Japanese read-me, the
#                               licence and the third-party notices
#   SHA256SUMS                  the installer, the ZIP, and the two programs
#                               as the ZIP unpacks beside it
#   winget/                     the winget manifests of the installer
# The same commit and options give the same bytes wherever they are built:
# every time in the packages is the last commit's (SOURCE_DATE_EPOCH), in
# UTC, names, permissions and order are fixed, and the release tree takes
# the publisher's settings from CMakeLists.txt and the options alone.
# With ONDIRA_SIGN_PFX (a PKCS#12 file), ONDIRA_SIGN_PASSWORD and optionally
# ONDIRA_SIGN_TIMESTAMP_URL both programs, the uninstaller and the installer
# are signed (scripts/sign.sh); without them all is built unsigned.
#   package.sh [--help] [-DNAME=VALUE]...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree="$root/build/release"
dist="$root/out/dist"

# The publisher's settings: NAME, default and description, one a line, as
# the root CMakeLists.txt sets them.
settings() {
  sed -n 's/^set(\(ONDIRA_[A-Z_]*\) "\([^"]*\)" CACHE STRING "\([^"]*\)")$/\1\t\2\t\3/p' \
    "$root/CMakeLists.txt"
}
usage() {
  cat <<EOF_USAGE
Usage: scripts/package.sh [--help] [-DNAME=VALUE]...
Builds the release in build/release and leaves the installer, the ZIP,
SHA256SUMS and the winget manifests in out/dist/.

The publisher's settings, set in CMakeLists.txt; -DNAME=VALUE overrides one
for this release (the release tree forgets it at the next package.sh):
EOF_USAGE
  settings | while IFS=$'\t' read -r name value description; do
    printf '  %s, by default "%s"\n' "$name" "$value"
    fold -s -w 72 <<<"$description" | sed 's/ *$//; s/^/      /'
  done
  cat <<'EOF_USAGE'

For example:
  scripts/package.sh -DONDIRA_HOME_PAGE=https://example.org/ondira/ \
    -DONDIRA_INSTALLER_URL='https://example.org/ondira/{version}/{file}'

Signing, from the environment: ONDIRA_SIGN_PFX (a PKCS#12 file),
ONDIRA_SIGN_PASSWORD and, optionally, ONDIRA_SIGN_TIMESTAMP_URL.
The version needs a section in CHANGELOG.md: "## [VERSION] - YYYY-MM-DD".
EOF_USAGE
}
overrides=()
for argument in "$@"; do
  case "$argument" in
    -h | --help) usage; exit 0 ;;
    -D*=*)
      name=${argument#-D}
      name=${name%%=*}
      if ! settings | cut -f1 | grep -qx -- "$name"; then
        echo "package.sh: $name is not one of the publisher's settings (see --help)" >&2
        exit 2
      fi
      overrides+=("$argument") ;;
    *) echo "package.sh: unknown argument '$argument' (see --help)" >&2; exit 2 ;;
  esac
done

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null)}
if [ -z "$SOURCE_DATE_EPOCH" ]; then
  echo "package.sh: outside a git clone, give the release's time as SOURCE_DATE_EPOCH" >&2
  exit 1
fi
export TZ=UTC
umask 022

bash "$root/scripts/setup.sh"
# Every setting back to CMakeLists.txt's value, then the options given.
forget=()
while read -r name; do forget+=(-U "$name"); done < <(settings | cut -f1)
cmake -S "$root" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DONDIRA_BUILD_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-i686.cmake" "${forget[@]}" "${overrides[@]}" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
if ! grep -q "^## \[${version//./\\.}\] - [0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\$" "$root/CHANGELOG.md"; then
  echo "package.sh: CHANGELOG.md has no section for version $version;" \
    "add one headed \"## [$version] - YYYY-MM-DD\" that says what changed" >&2
  exit 1
fi
cmake --build "$tree" -j "$(nproc 2>/dev/null || echo 2)" --target Ondira desktop >/dev/null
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
# The licence, and the notices of the libraries the link took, UTF-8 with a
# byte-order mark (for Notepad) where they are not plain ASCII.
windows_text() {  # FILE
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$1"; then printf '\xef\xbb\xbf'; fi
  sed 's/$/\r/' "$1"
}
windows_text "$root/LICENSE" >"$staging/$release/LICENSE.txt"
python3 "$root/scripts/third-party-notices.py" "$tree/link-maps/Ondira.scr.map" \
  "$tree/link-maps/Ondira.dll.map" >"$staging/notices.txt"
windows_text "$staging/notices.txt" >"$staging/$release/THIRD-PARTY-NOTICES.txt"
rm "$staging/notices.txt"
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
