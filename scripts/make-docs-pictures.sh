#!/usr/bin/env bash
# Draws the README's pictures in docs/ from the real programs under Wine:
# the effect mid-wave over the sample desktop (the real scene, rendered at
# one frame, so the picture is the same every time), the settings dialog,
# and the installer's first page. The results are committed; run this only
# to draw them anew.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/win32/bin"
docs="$root/docs"
work=$(mktemp -d)

bash "$root/scripts/package.sh" >/dev/null
bash "$root/scripts/build.sh" targets render_still sample_desktop >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/release/CMakeCache.txt")
. "$root/scripts/wine-rig.sh"
trap 'ondira_end_rig; rm -rf "$work"' EXIT
unset DISPLAY
ondira_start_display 1024x768
ondira_use_prefix "$root/build/run-prefix"
mkdir -p "$docs"

# Waits for a top-level window with this exact title; prints its X id.
window_titled() {
  local i id
  for i in $(seq 1 100); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ] && echo "$id" && return 0
    sleep 0.2
  done
  echo "no window titled $1" >&2
  return 1
}

wine "$bin/sample_desktop.exe" &
sleep 2
wine "$bin/render_still.exe" 150 "$(winepath -w "$work/effect.bmp")"
convert "$work/effect.bmp" -filter Lanczos -resize 480x360 -strip "$docs/effect.png"

wine "$bin/Ondira.scr" /c &
sleep 2
import -window "$(window_titled '<Ondira>')" "$work/dialog.png"
convert "$work/dialog.png" -strip -colors 256 "PNG8:$docs/settings-dialog.png"
wineserver -k
ondira_start_wine_server

wine "$root/out/dist/Ondira-$version-setup.exe" &
sleep 3
import -window "$(window_titled "Ondira スクリーン セーバー.*")" "$work/installer.png"
convert "$work/installer.png" -strip -colors 256 "PNG8:$docs/installer.png"
wineserver -k
echo "Wrote $docs/effect.png, $docs/settings-dialog.png and $docs/installer.png"
