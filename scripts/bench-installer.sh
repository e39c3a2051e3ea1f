#!/usr/bin/env bash
# Figures of the installer under Wine, as medians over several runs in one
# fresh prefix of each width: its size, the time of a silent install (from
# the start to the installer's end), and of a silent uninstall by its quiet
# command (from the start until the last file is gone; the uninstaller
# returns at once and finishes from a copy of itself).
#   scripts/bench-installer.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}

bash "$root/scripts/package.sh" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/win32/CMakeCache.txt")
setup="$root/out/dist/Ondira-$version-setup.exe"
. "$root/scripts/wine-rig.sh"
trap ondira_end_rig EXIT
unset DISPLAY
ondira_start_display 1024x768

median() { sort -n | awk '{v[NR]=$1} END {printf "%.2f", NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
now() { date +%s.%N; }

echo "installer: $(stat -c %s "$setup") bytes; ZIP: $(stat -c %s "$root/out/dist/Ondira-$version.zip") bytes"
for arch in win32 win64; do
  ondira_prepare_prefix "$root/build/bench-installer-$arch" "$arch"
  folder=system32
  [ "$arch" = win64 ] && folder=syswow64
  system="$WINEPREFIX/drive_c/windows/$folder"
  installs=() uninstalls=()
  for run in $(seq 1 "$runs"); do
    start=$(now)
    wine "$setup" /S
    installs+=("$(echo "$(now) - $start" | bc)")
    start=$(now)
    wine "$system/Ondira-uninstall.exe" /S
    while [ -e "$system/Ondira.scr" ] || [ -e "$system/Ondira-uninstall.exe" ]; do sleep 0.01; done
    uninstalls+=("$(echo "$(now) - $start" | bc)")
  done
  echo "$arch: silent install $(printf '%s\n' "${installs[@]}" | median) s," \
    "silent uninstall $(printf '%s\n' "${uninstalls[@]}" | median) s (medians of $runs)"
  wineserver -k
done
