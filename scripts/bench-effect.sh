#!/usr/bin/env bash
# Figures of the effect program at 1024x768 under Xvfb with Mesa's software
# renderer, as medians over several runs: frames per second, the time one
# frame takes, the CPU time one frame costs the effect process and the X
# server (the steadier figure on a busy machine), the CPU time one second of
# the run costs them (what a paced loop saves), time from the process
# start to the first frame, time
# from the quit key to the process's end, and peak memory. Frames are
# counted from Wine's own trace of buffer swaps; the program itself logs
# nothing. With --two-monitors the effect runs on the rig's X server with
# two 1024x768 monitors side by side (or with `left`, an 800x600 one left of
# the primary); with --refresh RATE on one 1024x768
# monitor refreshed RATE (30 or 75) times a second, on the rig's dummy-driver
# X server (Xvfb reports no rate). With --effect PATH it measures that build
# of the effect program (a copy of main's, say) instead of this tree's.
#   scripts/bench-effect.sh [RUNS] [--two-monitors [right|left] | --refresh RATE] [--effect PATH]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
monitors=one
layout=right
refresh=""
bin="$root/build/win32/bin"
effect="$bin/Ondira.dll"
while [ $# -gt 0 ]; do
  case "$1" in
    --two-monitors)
      monitors=two
      case "${2:-}" in right|left) layout=$2; shift ;; esac ;;
    --refresh) monitors=one; refresh=$2; shift ;;
    --effect) effect=$(realpath "$2"); shift ;;
    *) runs=$1 ;;
  esac
  shift
done
work=$(mktemp -d)

bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" programs >/dev/null
. "$root/scripts/wine-rig.sh"
trap 'ondira_end_rig; rm -rf "$work"' EXIT
unset DISPLAY
if [ "$monitors" = two ]; then
  ondira_start_display_two_monitors "$layout"
elif [ -n "$refresh" ]; then
  ondira_start_display_refresh "$refresh"
else
  ondira_start_display 1024x768
fi
ondira_use_prefix "$root/build/run-prefix"
wine "$bin/sample_desktop.exe" &
sleep 2

x_server_pid=${ONDIRA_STARTED_XORG_PID:-$ONDIRA_STARTED_XVFB_PID}

median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
now() { date +%s.%N; }
# CPU time in clock ticks spent so far by the effect process (all its
# threads, llvmpipe's included) and by the X server that shows its frames.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# A frame swaps each of its windows once (one per monitor): frames are the
# swaps of the device context that swapped first.
first_swap() { grep -m1 -o 'wglSwapBuffers.*' "$1" || true; }
swaps() {
  local first
  first=$(first_swap "$1")
  if [ -z "$first" ]; then echo 0; else grep -cF -- "$first" "$1" || true; fi
}

for run in $(seq 1 "$runs"); do
  trace="$work/trace-$run.log"
  start=$(now)
  WINEDEBUG=+timestamp,+loaddll,+wgl wine "$effect" 2>"$trace" &
  pid=$!
  sleep 2
  # Under a loaded machine the frame rate follows the other loads; the CPU
  # time per frame over these seconds does much less.
  effect_cpu=$(cpu_ticks "$pid") x_cpu=$(cpu_ticks "$x_server_pid") frames=$(swaps "$trace")
  measured_from=$(now)
  sleep 4
  effect_cpu=$(($(cpu_ticks "$pid") - effect_cpu)) x_cpu=$(($(cpu_ticks "$x_server_pid") - x_cpu))
  frames=$(($(swaps "$trace") - frames))
  seconds=$(echo "$(now) - $measured_from" | bc)
  ticks=$(getconf CLK_TCK)
  echo "$run $effect_cpu $x_cpu $frames $seconds" | awk -v hz="$ticks" \
    '$4 > 0 {printf "%.2f %.2f %.2f %.2f\n", 1000 * $2 / hz / $4, 1000 * ($2 + $3) / hz / $4,
             $2 / hz / $5, ($2 + $3) / hz / $5}' >>"$work/cpu"
  peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  key=$(now)
  xdotool key space
  wait "$pid" || true
  stop=$(now)

  # Wine's timestamps are seconds of its own clock: the first library load
  # in the trace is the process's start.
  awk -v run="$run" -v window="$(first_swap "$trace")" '
    /Loaded/ && !first { split($1, t, ":"); first = t[1] }
    index($0, window) && /wglSwapBuffers/ { split($1, t, ":"); s = t[1]; if (!swap1) swap1 = s; last = s; n++
                       if (s - swap1 >= 1.0 && !mark) { mark = s; markn = n } }
    END { printf "%s %.3f %.1f\n", run, swap1 - first, (n - markn) / (last - mark) }' "$trace" \
    >>"$work/frames"
  echo "$run $(echo "$stop - $key" | bc) $peak_kb" >>"$work/ends"
done

[ "$monitors" = two ] && monitors="two ($layout)"
echo "$effect on $monitors monitor(s)${refresh:+ at $refresh Hz}, $runs runs (medians)"
echo "  frames per second:         $(awk '{print $3}' "$work/frames" | median)"
echo "  frame time (ms):           $(awk '{printf "%.2f\n", 1000 / $3}' "$work/frames" | median)"
echo "  CPU per frame (ms):        $(awk '{print $1}' "$work/cpu" | median) in the effect, $(awk '{print $2}' "$work/cpu" | median) with the X server"
echo "  CPU per second of run (s): $(awk '{print $3}' "$work/cpu" | median) in the effect, $(awk '{print $4}' "$work/cpu" | median) with the X server"
echo "  start to first frame (s):  $(awk '{print $2}' "$work/frames" | median)"
echo "  quit key to exit (s):      $(awk '{print $2}' "$work/ends" | median)"
echo "  peak memory (MiB):         $(awk '{print $3/1024}' "$work/ends" | median)"
