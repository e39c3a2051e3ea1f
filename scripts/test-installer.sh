#!/usr/bin/env bash
# End-to-end test of the installer, in a fresh 32-bit and a fresh 64-bit Wine
# prefix: a silent install of an older version, the installed saver started
# as Windows starts it (installed_saver_test), an upgrade that keeps the
# settings, the Add/Remove entry, and an uninstall by its quiet command that
# leaves nothing behind and leaves another saver the user chose alone.
# Called by scripts/test.sh; builds the packages itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/installer-test"

bash "$root/scripts/package.sh" >/dev/null
bash "$root/scripts/build.sh" targets installed_saver_test >/dev/null
defines="$root/build/win32/installer/build_defines.nsh"
version=$(sed -n 's/^!define VERSION "\(.*\)"$/\1/p' "$defines")
home_page=$(sed -n 's/^!define HOME_PAGE "\(.*\)"$/\1/p' "$defines")
setup="$root/out/dist/Ondira-$version-setup.exe"

# An older version of the same installer, to upgrade from.
rm -rf "$work"
mkdir -p "$work"
sed 's/^!define VERSION .*/!define VERSION "0.9.0"/' "$defines" >"$work/older_defines.nsh"
older_setup="$work/Ondira-0.9.0-setup.exe"
makensis -V1 -INPUTCHARSET UTF8 -DBUILD_DEFINES="$work/older_defines.nsh" \
  -DOUT_FILE="$older_setup" "$root/installer/ondira.nsi"

. "$root/scripts/wine-rig.sh"
trap ondira_end_rig EXIT
unset DISPLAY
ondira_start_display 1024x768

failures=0
expect() {  # DESCRIPTION ACTUAL EXPECTED: equal, letter case aside
  if [ "${2,,}" = "${3,,}" ]; then
    echo "  ok    $1"
  else
    echo "  FAIL  $1: got '$2', expected '$3'"
    failures=$((failures + 1))
  fi
}

native_wine=wine      # the tools of the prefix's own width
hklm_view=()          # the 32-bit registry view, as the installer wrote it
# A registry value as `reg export` writes it (UTF-16; `reg query` would print
# question marks for Japanese text), unquoted; empty when it is missing.
registry_value() {  # KEY NAME
  local file="$work/export.reg" view=()
  case "$1" in HKLM*) view=("${hklm_view[@]}") ;; esac
  rm -f "$file"
  "$native_wine" reg export "$1" "$(windows_path "$file")" "${view[@]}" /y \
    >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' | sed -n "s/^\"$2\"=//p" |
    sed 's/^"\(.*\)"$/\1/; s/\\\\/\x01/g; s/\\"/"/g; s/\x01/\\/g'
}
windows_path() { local path=${1//\//\\}; echo "Z:$path"; }
uninstall_value() { registry_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ondira' "$1"; }
desktop_value() { registry_value 'HKCU\Control Panel\Desktop' "$1"; }
files_of() { (cd "$WINEPREFIX/drive_c" && find . -type f | sort); }
# Runs the quiet uninstall command line as it stands in the registry, from a
# batch file: Wine would quote it again as a command's argument. The
# uninstaller copies itself to the temporary folder, returns at once and
# leaves that copy to be deleted at the next start of Windows: wait for the
# whole prefix to go quiet, then restart it.
uninstall() {
  printf '%s\r\n' "$(uninstall_value QuietUninstallString)" >"$work/uninstall.cmd"
  "$native_wine" cmd /c "$(windows_path "$work/uninstall.cmd")" >/dev/null 2>&1 || true
  wineserver -w
  wineboot -r >/dev/null 2>&1
  wineserver -w
}

test_prefix() {  # ARCH SYSTEM-FOLDER-NAME
  local arch=$1 folder=$2 rc
  echo "== installer in a fresh $arch prefix"
  ondira_prepare_prefix "$work/prefix-$arch" "$arch"
  # No persistent server: `wineserver -w` must be able to see the prefix end.
  wineserver -k
  if [ "$arch" = win64 ]; then
    native_wine=$ONDIRA_WINE64
    hklm_view=(/reg:32)
  else
    native_wine=wine
    hklm_view=()
  fi
  local system="C:\\windows\\$folder"
  wine reg add 'HKCU\Control Panel\Desktop' /v ScreenSaveTimeOut /d 300 /f >/dev/null 2>&1
  files_of >"$work/before-$arch"

  wine "$older_setup" /S && rc=0 || rc=$?
  expect "older version installs" "$rc" 0
  files_of >"$work/after-$arch"
  expect "new files: the programs, the settings file and the uninstaller, in $folder only" \
    "$(comm -13 "$work/before-$arch" "$work/after-$arch" | tr '\n' ' ')" \
    "./windows/$folder/Ondira-uninstall.exe ./windows/$folder/Ondira.dll ./windows/$folder/Ondira.ini ./windows/$folder/Ondira.scr "
  expect "settings file starts empty" "$(stat -c %s "$WINEPREFIX/drive_c/windows/$folder/Ondira.ini")" 0
  expect "older version in Add/Remove" "$(uninstall_value DisplayVersion)" 0.9.0

  ONDIRA_SETUP=$(winepath -w "$setup") wine "$root/build/win32/bin/installed_saver_test.exe" \
    >"$work/installed_saver_test-$arch.txt" 2>&1 && rc=0 || rc=$?
  sed -n 's/^\[ *\(OK\|FAILED\) *\]/    &/p; /Failure/,/^\[/p' "$work/installed_saver_test-$arch.txt"
  expect "installed saver runs, configures and refuses to be replaced while running" "$rc" 0
  cp "$WINEPREFIX/drive_c/windows/$folder/Ondira.ini" "$work/settings-$arch"

  wine "$setup" /S && rc=0 || rc=$?
  expect "upgrade installs" "$rc" 0
  expect "upgrade keeps the settings" \
    "$(cmp -s "$work/settings-$arch" "$WINEPREFIX/drive_c/windows/$folder/Ondira.ini" && echo same)" same
  expect "upgrade adds no file" "$(files_of | comm -13 "$work/after-$arch" - | tr '\n' ' ')" ""
  expect "SCRNSAVE.EXE" "$(desktop_value SCRNSAVE.EXE)" "$system\\Ondira.scr"
  expect "screen saving on" "$(desktop_value ScreenSaveActive)" 1
  expect "timeout left alone" "$(desktop_value ScreenSaveTimeOut)" 300
  expect "Add/Remove name" "$(uninstall_value DisplayName)" "Ondira スクリーン セーバー"
  expect "Add/Remove version" "$(uninstall_value DisplayVersion)" "$version"
  expect "Add/Remove publisher" "$(uninstall_value Publisher)" ODR
  expect "Add/Remove icon" "$(uninstall_value DisplayIcon)" "$system\\Ondira.scr,0"
  expect "Add/Remove home page" "$(uninstall_value URLInfoAbout)" "$home_page"
  expect "Add/Remove uninstall command" "$(uninstall_value UninstallString)" "\"$system\\Ondira-uninstall.exe\""
  expect "Add/Remove quiet uninstall command" "$(uninstall_value QuietUninstallString)" \
    "\"$system\\Ondira-uninstall.exe\" /S"
  local size bytes
  size=$(uninstall_value EstimatedSize)
  bytes=$(cat "$WINEPREFIX/drive_c/windows/$folder"/Ondira* | wc -c)
  expect "Add/Remove size in KB" "$(( (16#${size#dword:} - bytes / 1024) / 4 ))" 0
  expect "Add/Remove without modify and repair" \
    "$(uninstall_value NoModify) $(uninstall_value NoRepair)" "dword:00000001 dword:00000001"

  uninstall
  expect "uninstall leaves the files as they were before the install" \
    "$(files_of | comm -3 "$work/before-$arch" - | tr '\n' ' ')" ""
  expect "uninstall removes the Add/Remove entry" "$(uninstall_value DisplayName)" ""
  expect "uninstall clears SCRNSAVE.EXE" "$(desktop_value SCRNSAVE.EXE)" ""
  expect "uninstall switches screen saving off" "$(desktop_value ScreenSaveActive)" 0

  # A saver chosen after the install stays chosen.
  wine "$setup" /S >/dev/null 2>&1 || true
  wine reg add 'HKCU\Control Panel\Desktop' /v SCRNSAVE.EXE /d "$system\\other.scr" /f >/dev/null 2>&1
  uninstall
  expect "another saver stays chosen" "$(desktop_value SCRNSAVE.EXE)" "$system\\other.scr"
  expect "screen saving stays on" "$(desktop_value ScreenSaveActive)" 1
  expect "uninstall removes every file" "$(files_of | comm -3 "$work/before-$arch" - | tr '\n' ' ')" ""
  wineserver -k
}

test_prefix win32 system32
test_prefix win64 syswow64

if [ "$failures" -ne 0 ]; then
  echo "installer tests: $failures failed"
  exit 1
fi
echo "installer tests: all passed"
