#!/usr/bin/env bash
# Installs what is missing, builds the release programs and leaves in
# out/dist/ the Japanese installer Ondira-<version>-setup.exe and the ZIP
# Ondira-<version>.zip (both programs and a Japanese read-me).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree="$root/build/win32"
dist="$root/out/dist"

bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" targets Ondira desktop >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
mkdir -p "$dist"

makensis -V2 -INPUTCHARSET UTF8 -DBUILD_DEFINES="$tree/installer/build_defines.nsh" \
  -DOUT_FILE="$dist/Ondira-$version-setup.exe" "$root/installer/ondira.nsi"

# The ZIP: one folder holding the two programs and the read-me in the
# Japanese system's own code page with Windows line ends, for Notepad.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
folder="$staging/Ondira-$version"
mkdir "$folder"
cp "$tree/bin/Ondira.scr" "$tree/bin/Ondira.dll" "$folder/"
iconv -f UTF-8 -t CP932 "$tree/installer/readme.txt" | sed 's/$/\r/' >"$folder/readme.txt"
rm -f "$dist/Ondira-$version.zip"
(cd "$staging" && zip -q -X -r "$dist/Ondira-$version.zip" "Ondira-$version")

echo "Wrote $dist/Ondira-$version-setup.exe and $dist/Ondira-$version.zip"
