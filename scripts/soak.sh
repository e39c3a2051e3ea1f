#!/usr/bin/env bash
# Runs the real saver with the run switch and an MP3 to play RUNS times in a
# row (default 100) under Wine, each run ended by a key, and prints for every
# run and in sum: whether it ended, the time from the key to the saver's end,
# processes or windows left behind, whether the display mode, the pointer and
# the settings file are as before, and the effect's GDI objects after its
# screen capture. Figures only, no thresholds. Under Wine 10:
# `ONDIRA_WINE_VERSION=10 scripts/soak.sh`.
#   soak.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-100}

bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" targets soak_runner >/dev/null

. "$root/scripts/wine-rig.sh"
trap ondira_end_rig EXIT
unset DISPLAY
ondira_start_display 1024x768
ondira_start_audio "$root/build/soak-audio"
ondira_use_prefix "$(ondira_usual_prefix "$root")"
bash "$root/scripts/make-test-sounds.sh" "$root/build/soak sounds"
wine "$root/build/win32/bin/soak_runner.exe" "$runs" \
  "$(winepath -w "$root/build/soak sounds/tone.mp3")" 2>/dev/null
