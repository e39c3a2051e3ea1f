#!/usr/bin/env bash
# Compares the first frame of this tree's effect with another build's over
# the sample desktop at 1024x768 under Xvfb: each run's screen is read as
# soon as Wine traces the first buffer swap, and every pair of screens, one
# from each build, is compared pixel for pixel. The first frame is the
# desktop unchanged on the flat sheet, so the same texture gives the same
# bytes; a read that comes a frame late or before the swap shows differs.
#   scripts/compare-first-frame.sh OTHER_EFFECT [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
other=$(realpath "$1")
runs=${2:-3}
work=$(mktemp -d)

bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" programs >/dev/null
. "$root/scripts/wine-rig.sh"
trap 'ondira_end_rig; rm -rf "$work"' EXIT
unset DISPLAY
ondira_start_display 1024x768
ondira_use_prefix "$root/build/run-prefix"
wine "$root/build/win32/bin/sample_desktop.exe" &
sleep 3

first_frame() {
  local effect=$1 shot=$2 trace="$work/trace.log" pid i
  : >"$trace"
  WINEDEBUG=+wgl wine "$effect" 2>"$trace" &
  pid=$!
  for i in $(seq 1 5000); do grep -q wglSwapBuffers "$trace" && break; sleep 0.002; done
  import -window root "$shot"
  sleep 1
  xdotool key space
  wait "$pid" || true
  sleep 1
}

for run in $(seq 1 "$runs"); do
  first_frame "$other" "$work/other-$run.png"
  first_frame "$root/build/win32/bin/Ondira.dll" "$work/this-$run.png"
done
same=0
for a in "$work"/other-*.png; do
  for b in "$work"/this-*.png; do
    differing=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
    echo "$(basename "$a") ~ $(basename "$b"): $differing pixels differ"
    [ "$differing" = 0 ] && same=$((same + 1))
  done
done
echo "$same of $((runs * runs)) pairs identical"
