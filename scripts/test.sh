#!/usr/bin/env bash
# Installs what is missing, builds both trees and runs every test: the native
# unit tests, then under Wine 8 and again under Wine 10 (each with prefixes of
# its own): the Windows tests on a private Xvfb display with a fresh Wine
# prefix in code page 932, the code-page table again in fresh prefixes of a
# Japanese display language in code pages 1252 and 65001, the texts on a
# Hindi and an English display language (the English ones at 96 and 144 dots
# per inch), and the settings dialog and the effect's density once more in a
# prefix at 144 dots per inch; then, under Wine 8 alone, the installer end to
# end and the release (two signed packages from two clones, identical); then
# under each Wine the effect's two-monitor tests on a private two-monitor X
# server, in two layouts, and the effect's pacing on one monitor refreshed 30
# and 75 times a second.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# A whole run keeps about 5 GB under build/ at its fullest (the prefixes, the
# installer's and the release's trees), and setup makes the Wine 10 root of
# about 2 GB once; a full disk shows up much later as a prefix that cannot
# be made.
mkdir -p "$root/build"
free_gb=$(df -BG --output=avail "$root/build" | tail -1 | tr -dc 0-9)
if [ "${free_gb:-0}" -lt 8 ]; then
  echo "warning: ${free_gb:-0} GB free on the disk of $root/build; a whole run needs about 8" >&2
fi

bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"

echo "== native tests"
(cd "$root/build/host" && ctest --output-on-failure)

. "$root/scripts/wine-rig.sh"
trap ondira_end_rig EXIT
unset DISPLAY
ondira_start_display 1024x768
ondira_start_audio "$root/build/audio"
# The music tests find their sounds and the no-device configuration here.
bash "$root/scripts/make-test-sounds.sh" "$root/build/test sounds"
export ONDIRA_TEST_SOUNDS="$(winepath -w "$root/build/test sounds")"
export ONDIRA_NO_SOUND_CONFIG="$root/build/audio/no-device.conf"
xvfb_display=$DISPLAY

# Ends a block: its Wine server stops and its own prefixes go, so that a
# whole run fits on a shared disk.
remove_prefixes() {  # PREFIX...
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$@"
}

windows_tests() {  # WINE_VERSION
  local prefix code_page
  ondira_use_wine "$1"
  prefix=$(ondira_usual_prefix "$root")
  export DISPLAY=$xvfb_display
  echo "== Windows tests under Wine $1"
  ondira_prepare_prefix "$prefix"
  (cd "$root/build/win32" && ctest --output-on-failure)

  echo "== the code-page table in the other ANSI code pages, Wine $1"
  # One prefix per code page, made in its own locale (see the rig), its
  # display language Japanese; the run above was code page 932.
  for code_page in 1252 65001; do
    echo "-- code page $code_page"
    wineserver -k >/dev/null 2>&1 || true
    ondira_prepare_prefix "$prefix-$code_page" win32 "$code_page"
    (cd "$root/build/win32" && ctest --output-on-failure -R '^EveryCodePage\.')
    remove_prefixes "$prefix-$code_page"
  done

  echo "== the texts on other display languages, Wine $1"
  # The run above read them in Japanese; Hindi and English read English.
  local system language
  for system in "65001 hi" "1252 en"; do
    read -r code_page language <<<"$system"
    echo "-- display language $language, code page $code_page"
    ondira_prepare_prefix "$prefix-$language" win32 "$code_page" "$language"
    (cd "$root/build/win32" && ctest --output-on-failure -R '^InTheDisplayLanguage\.')
    wineserver -k >/dev/null 2>&1 || true
  done
  echo "-- display language en at 144 dots per inch"
  ondira_use_prefix "$prefix-en"
  ondira_set_dots_per_inch 144
  (cd "$root/build/win32" && ctest --output-on-failure -R '^InTheDisplayLanguage\.')
  remove_prefixes "$prefix-hi" "$prefix-en"

  echo "== the settings dialog and the effect at 144 dots per inch, Wine $1"
  ondira_prepare_prefix "$prefix-144"
  ondira_set_dots_per_inch 144
  (cd "$root/build/win32" && ctest --output-on-failure -R AtHigherDensities)
  remove_prefixes "$prefix-144"
}

display_tests() {  # WINE_VERSION
  local layout rate
  ondira_use_wine "$1"
  ondira_use_prefix "$(ondira_usual_prefix "$root")"
  echo "== effect tests on two monitors, Wine $1"
  for layout in right left; do
    echo "-- second monitor $layout of the primary"
    ondira_start_display_two_monitors "$layout"
    ondira_restart_wine_server
    # A real resize of a monitor may leave Wine's display state unsettled for
    # the programs after it (see the rig): that test runs last, on its own.
    # Wine's monitor changes on this server fail now and then (about one run
    # in fifteen here), so a failed two-monitor test gets one more try.
    (cd "$root/build/win32" && ctest --output-on-failure --repeat until-pass:2 \
      -R "EffectOnTwoMonitors|EffectPacing|EffectAtHigherDensities" -E ChangedMonitorLayout)
    (cd "$root/build/win32" && ctest --output-on-failure --repeat until-pass:2 \
      -R ChangedMonitorLayout)
    wineserver -k >/dev/null 2>&1 || true
    ondira_stop_display_two_monitors
  done

  echo "== effect pacing on displays of other refresh rates, Wine $1"
  for rate in 30 75; do
    echo "-- one monitor at $rate Hz"
    ondira_start_display_refresh "$rate"
    ondira_restart_wine_server
    (cd "$root/build/win32" && ctest --output-on-failure -R EffectPacing)
    wineserver -k >/dev/null 2>&1 || true
    ondira_stop_display_two_monitors
  done
}

windows_tests 8
windows_tests 10

# The installer and the release are Wine 8's alone: they are made and checked
# once, and the 64-bit prefix they use needs the machine's own 64-bit Wine.
ondira_use_wine 8
export DISPLAY=$xvfb_display
ondira_use_prefix "$(ondira_usual_prefix "$root")"

echo "== installer, end to end under Wine 8"
bash "$root/scripts/test-installer.sh"

echo "== release: two signed packages from two clones, identical and verified"
bash "$root/scripts/test-release.sh"
wineserver -k >/dev/null 2>&1 || true

display_tests 8
display_tests 10
