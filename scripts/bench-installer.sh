#!/usr/bin/env bash
# Figures of the installer under Wine, as medians over several runs in one
# fresh prefix of each width for all users, and one for the current user
# alone: its size, the time of a silent install (from
# the start to the installer's end), and of a silent uninstall by its quiet
# command (from the start until the last file is gone; the uninstaller
# returns at once and finishes from a copy of itself).
#   scripts/bench-installer.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}

bash "$root/scripts/package.sh" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/release/CMakeCache.txt")
setup="$root/out/dist/Ondira-$version-setup.exe"
. "$root/scripts/wine-rig.sh"
trap ondira_end_rig EXIT
unset DISPLAY
ondira_start_display 1024x768

median() { sort -n | awk '{v[NR]=$1} END {printf "%.2f", NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
now() { date +%s.%N; }

echo "installer: $(stat -c %s "$setup") bytes; ZIP: $(stat -c %s "$root/out/dist/Ondira-$version.zip") bytes"
# Installs and uninstalls RUNS times in a fresh prefix, for all users
# (machine) or the current user alone (user, with its switch).
bench() {  # ARCH SCOPE SWITCH...
  local arch=$1 scope=$2 folder start run
  shift 2
  ondira_prepare_prefix "$root/build/bench-installer-$arch-$scope" "$arch"
  if [ "$scope" = user ]; then
    folder="$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")/Programs/Ondira"
  elif [ "$arch" = win64 ]; then
    folder="$WINEPREFIX/drive_c/windows/syswow64"
  else
    folder="$WINEPREFIX/drive_c/windows/system32"
  fi
  local installs=() uninstalls=()
  for run in $(seq 1 "$runs"); do
    start=$(now)
    wine "$setup" /S "$@"
    installs+=("$(echo "$(now) - $start" | bc)")
    start=$(now)
    wine "$folder/Ondira-uninstall.exe" /S
    while [ -e "$folder/Ondira.scr" ] || [ -e "$folder/Ondira-uninstall.exe" ]; do sleep 0.01; done
    uninstalls+=("$(echo "$(now) - $start" | bc)")
  done
  echo "$arch, for the $scope: silent install $(printf '%s\n' "${installs[@]}" | median) s," \
    "silent uninstall $(printf '%s\n' "${uninstalls[@]}" | median) s (medians of $runs)"
  wineserver -k
}
bench win32 machine
bench win64 machine
bench win32 user /CurrentUser
