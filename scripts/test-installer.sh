#!/usr/bin/env bash
# End-to-end test of the installer, in a fresh 32-bit and a fresh 64-bit Wine
# prefix: a silent install of an older version, the installed saver started
# as Windows starts it (installed_saver_test), an upgrade that keeps the
# settings, the Add/Remove entry, and an uninstall by its quiet command that
# leaves nothing behind and leaves another saver the user chose alone. Then
# the install for the current user alone, with winget's switches, in a fresh
# prefix, alone and beside the install for all users. The winget manifests
# are checked offline and against the Add/Remove entries the installs wrote.
# Last the first page and the finish page in English, on an English Windows.
# Called by scripts/test.sh; builds the packages itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/installer-test"

bash "$root/scripts/package.sh" >/dev/null
bash "$root/scripts/build.sh" targets installed_saver_test installer_first_page_test >/dev/null
defines="$root/build/release/installer/build_defines.nsh"
define() { sed -n "s/^!define $1 \"\(.*\)\"\$/\1/p" "$defines"; }
version=$(define VERSION)
home_page=$(define HOME_PAGE)
package=$(define PACKAGE_IDENTIFIER)
setup="$root/out/dist/Ondira-$version-setup.exe"
manifests=$(echo "$root"/out/dist/winget/manifests/*/"${package//.//}/$version")
check_manifests=(/usr/bin/python3 "$root/tests/wine/installer/check_winget_manifests.py")

# An older version of the same installer, to upgrade from, made of the
# release's files.
rm -rf "$work"
mkdir -p "$work"
sed 's/^!define VERSION .*/!define VERSION "0.9.0"/' "$defines" >"$work/older_defines.nsh"
older_setup="$work/Ondira-0.9.0-setup.exe"
(cd "$work" && unzip -q "$root/out/dist/Ondira-$version.zip")
makensis -V1 -INPUTCHARSET UTF8 -DBUILD_DEFINES="$work/older_defines.nsh" \
  -DPROGRAMS="$work/Ondira-$version" -DOUT_FILE="$older_setup" "$root/installer/ondira.nsi"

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
entry_value() { registry_value "$1\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ondira" "$2"; }
uninstall_value() { entry_value HKLM "$1"; }
desktop_value() { registry_value 'HKCU\Control Panel\Desktop' "$1"; }
files_of() { (cd "$WINEPREFIX/drive_c" && find . -type f | sort); }
# What the Add/Remove entry under HKLM or HKCU says, as the manifest check
# prints it; the entry's key name is the product code.
entry_facts() {
  local name
  name=$(entry_value "$1" DisplayName)
  printf 'DisplayName=%s\nDisplayVersion=%s\nPublisher=%s\nProductCode=%s\n' "$name" \
    "$(entry_value "$1" DisplayVersion)" "$(entry_value "$1" Publisher)" "${name:+Ondira}"
}
manifest_facts=""
manifest_fact() { sed -n "s/^$1=//p" <<<"$manifest_facts"; }
# Runs the quiet uninstall command line as it stands in the registry, from a
# batch file: Wine would quote it again as a command's argument. The
# uninstaller copies itself to the temporary folder, returns at once and
# leaves that copy to be deleted at the next start of Windows: wait for the
# whole prefix to go quiet, then restart it.
uninstall() {  # [HKLM | HKCU]: whose entry
  printf '%s\r\n' "$(entry_value "${1:-HKLM}" QuietUninstallString)" >"$work/uninstall.cmd"
  "$native_wine" cmd /c "$(windows_path "$work/uninstall.cmd")" >/dev/null 2>&1 || true
  wineserver -w
  wineboot -r >/dev/null 2>&1
  wineserver -w
}

# The files and folders of the prefix, and its machine registry, without
# what Wine changes by itself: the times of the keys, the display driver's
# date, and the empty folders an uninstaller's copy leaves in the temporary
# folder (its files go at the restart that follows each uninstall).
snapshot() {  # NAME
  wineserver -w
  (cd "$WINEPREFIX/drive_c" && find . | grep -v '^\./users/[^/]*/Temp/~nsu' | sort) >"$work/$1.files"
  sed '/^#time=/d; /^"DriverDateData"=/d; s/^\(\[.*\]\) [0-9]*$/\1/' "$WINEPREFIX/system.reg" \
    >"$work/$1.machine"
}
new_in() { comm -13 "$work/$1.files" "$work/$2.files" | tr '\n' ' '; }
changed_between() { comm -3 "$work/$1.files" "$work/$2.files" | tr '\n' ' '; }

# The install for the current user alone, with winget's switches, in a fresh
# 32-bit prefix whose local application data folder has spaces in its name,
# as on Windows XP: nothing under the system folders or in HKLM, the saver
# run and configured from there, an uninstall that leaves the prefix as it
# was; then beside the install for all users, each uninstalled alone; last
# "only me" chosen on the installer's first page.
test_user_install() {
  local rc profile appdata folder unix_folder
  echo "== installer for the current user only, in a fresh win32 prefix"
  ondira_prepare_prefix "$work/prefix-user" win32
  wineserver -k
  native_wine=wine
  hklm_view=()
  profile=$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')
  appdata="$profile\\Local Settings\\Application Data"
  mkdir -p "$(winepath -u "$appdata")"
  wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v 'Local AppData' /t REG_EXPAND_SZ /d '%USERPROFILE%\Local Settings\Application Data' /f >/dev/null 2>&1
  folder="$appdata\\Programs\\Ondira"
  unix_folder=${folder#C:\\}
  unix_folder="./${unix_folder//\\//}"
  snapshot user-before

  wine "$setup" /S "$(manifest_fact Switches.user)" && rc=0 || rc=$?
  expect "installs for the current user" "$rc" 0
  snapshot user-after
  expect "new: the user's program folder, the programs, the settings file, the uninstaller, the licence and the notices" \
    "$(new_in user-before user-after)" \
    "${unix_folder%/Ondira} $unix_folder $unix_folder/LICENSE.txt $unix_folder/Ondira-uninstall.exe $unix_folder/Ondira.dll $unix_folder/Ondira.ini $unix_folder/Ondira.scr $unix_folder/THIRD-PARTY-NOTICES.txt "
  expect "nothing under the system folders" "$(new_in user-before user-after | grep -o '\./windows/[^ ]*')" ""
  expect "nothing in HKLM" "$(diff "$work/user-before.machine" "$work/user-after.machine")" ""
  expect "SCRNSAVE.EXE" "$(desktop_value SCRNSAVE.EXE)" "$folder\\Ondira.scr"
  expect "the user's own Add/Remove entry matches the winget manifest" \
    "$(entry_facts HKCU)" "$(grep -v '^Switches' <<<"$manifest_facts")"
  expect "its install location" "$(entry_value HKCU InstallLocation)" "$folder"
  expect "its quiet uninstall command" "$(entry_value HKCU QuietUninstallString)" \
    "\"$folder\\Ondira-uninstall.exe\" /S"

  ONDIRA_SETUP=$(winepath -w "$setup") ONDIRA_INSTALLED_FOLDER=$folder ONDIRA_HOME_PAGE=$home_page \
    ONDIRA_SETUP_SWITCHES="/S $(manifest_fact Switches.user)" \
    wine "$root/build/win32/bin/installed_saver_test.exe" >"$work/installed_saver_test-user.txt" 2>&1 \
    && rc=0 || rc=$?
  sed -n 's/^\[ *\(OK\|FAILED\) *\]/    &/p; /Failure/,/^\[/p' "$work/installed_saver_test-user.txt"
  expect "the user's saver runs, configures, opens the home page and refuses to be replaced while running" \
    "$rc" 0

  uninstall HKCU
  snapshot user-removed
  expect "uninstall leaves the files and folders as they were" "$(changed_between user-before user-removed)" ""
  expect "uninstall removes the user's Add/Remove entry" "$(entry_value HKCU DisplayName)" ""
  expect "uninstall clears SCRNSAVE.EXE" "$(desktop_value SCRNSAVE.EXE)" ""
  expect "uninstall leaves HKLM alone" "$(diff "$work/user-before.machine" "$work/user-removed.machine")" ""

  echo "-- beside the install for all users"
  wine "$setup" /S "$(manifest_fact Switches.machine)" >/dev/null 2>&1 || true
  wine "$setup" /S "$(manifest_fact Switches.user)" >/dev/null 2>&1 || true
  expect "two Add/Remove entries" "$(entry_value HKLM DisplayVersion) $(entry_value HKCU DisplayVersion)" \
    "$version $version"
  expect "the later install is the chosen saver" "$(desktop_value SCRNSAVE.EXE)" "$folder\\Ondira.scr"
  uninstall HKLM
  snapshot both-machine-removed
  expect "removing the one for all users leaves the user's files" \
    "$(changed_between user-after both-machine-removed)" ""
  expect "and the user's entry and saver" "$(entry_value HKCU DisplayVersion) $(desktop_value SCRNSAVE.EXE)" \
    "$version $folder\\Ondira.scr"
  uninstall HKCU
  snapshot both-removed
  expect "removing both leaves the files and folders as they were" "$(changed_between user-before both-removed)" ""

  echo "-- chosen on the first page"
  ONDIRA_SETUP=$(winepath -w "$setup") wine "$root/build/win32/bin/installer_first_page_test.exe" \
    >"$work/installer_first_page_test.txt" 2>&1 && rc=0 || rc=$?
  sed -n 's/^\[ *\(OK\|FAILED\) *\]/    &/p; /Failure/,/^\[/p' "$work/installer_first_page_test.txt"
  expect "the first page offers both; only me installs in the user's folder" "$rc" 0
  snapshot page-installed
  expect "only me: the same files as silently" "$(changed_between user-after page-installed)" ""
  expect "only me: nothing in HKLM" "$(diff "$work/user-before.machine" "$work/page-installed.machine")" ""
  uninstall HKCU
  snapshot page-removed
  expect "its uninstall leaves the files and folders as they were" "$(changed_between user-before page-removed)" ""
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
  expect "new files: the programs, the settings file, the uninstaller, the licence and the notices, in $folder only" \
    "$(comm -13 "$work/before-$arch" "$work/after-$arch" | tr '\n' ' ')" \
    "./windows/$folder/Ondira-LICENSE.txt ./windows/$folder/Ondira-THIRD-PARTY-NOTICES.txt ./windows/$folder/Ondira-uninstall.exe ./windows/$folder/Ondira.dll ./windows/$folder/Ondira.ini ./windows/$folder/Ondira.scr "
  expect "settings file starts empty" "$(stat -c %s "$WINEPREFIX/drive_c/windows/$folder/Ondira.ini")" 0
  expect "older version in Add/Remove" "$(uninstall_value DisplayVersion)" 0.9.0

  ONDIRA_SETUP=$(winepath -w "$setup") ONDIRA_HOME_PAGE=$home_page \
    wine "$root/build/win32/bin/installed_saver_test.exe" >"$work/installed_saver_test-$arch.txt" 2>&1 \
    && rc=0 || rc=$?
  sed -n 's/^\[ *\(OK\|FAILED\) *\]/    &/p; /Failure/,/^\[/p' "$work/installed_saver_test-$arch.txt"
  expect "installed saver runs, configures, opens the home page and refuses to be replaced while running" \
    "$rc" 0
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
  expect "Add/Remove publisher" "$(uninstall_value Publisher)" "$(define PUBLISHER)"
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
  expect "winget manifest: the names, version, publisher and product code of Add/Remove" \
    "$(entry_facts HKLM)" "$(grep -v '^Switches' <<<"$manifest_facts")"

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

echo "== winget manifests, offline"
manifest_facts=$("${check_manifests[@]}" "$manifests" "$setup") && rc=0 || rc=$?
expect "manifests valid, their SHA-256 the installer's" "$rc" 0
expect "winget's switches for the two scopes" \
  "$(manifest_fact Switches.user) $(manifest_fact Switches.machine)" "/CurrentUser /AllUsers"
# Faults the check must find, each in a copy of the manifests.
check_spoiled() {  # DESCRIPTION FILE SED-SCRIPT
  rm -rf "$work/spoiled"
  cp -r "$manifests" "$work/spoiled"
  sed -i "$3" "$work/spoiled/$2"
  "${check_manifests[@]}" "$work/spoiled" "$setup" >/dev/null 2>&1 && rc=0 || rc=$?
  expect "manifest check fails: $1" "$rc" 1
}
expect "the MIT licence in both locales" "$(sed -n 's/^License: //p' "$manifests"/*.locale.*.yaml | tr '\n' ' ')" \
  "MIT MIT "
# Its first digit changed: 0 becomes 1, anything else 0.
check_spoiled "another installer's SHA-256" "$package.installer.yaml" \
  's/\(InstallerSha256: \)0/\11/;t;s/\(InstallerSha256: \)./\10/'
check_spoiled "a required field missing" "$package.locale.ja-JP.yaml" '/^License:/d'
check_spoiled "text that is not YAML" "$package.locale.en-US.yaml" "s/^ShortDescription: '\(.*\)'/ShortDescription: \1/"
check_spoiled "another version in one file" "$package.yaml" 's/^PackageVersion: .*/PackageVersion: 0.9.0/'

# The installer's pages on an English display language (code page 1252):
# the same first-page test reads them in English.
test_english_pages() {
  local rc
  echo "== installer pages in English, in a fresh win32 prefix"
  ondira_prepare_prefix "$work/prefix-english" win32 1252 en
  wineserver -k
  native_wine=wine
  hklm_view=()
  ONDIRA_SETUP=$(winepath -w "$setup") wine "$root/build/win32/bin/installer_first_page_test.exe" \
    >"$work/installer_first_page_test-english.txt" 2>&1 && rc=0 || rc=$?
  sed -n 's/^\[ *\(OK\|FAILED\) *\]/    &/p; /Failure/,/^\[/p' "$work/installer_first_page_test-english.txt"
  expect "the first page, its choice and the finish page read in English" "$rc" 0
  uninstall HKCU
  expect "its uninstall removes the user's entry" "$(entry_value HKCU DisplayName)" ""
  wineserver -k
}

test_prefix win32 system32
test_prefix win64 syswow64
test_user_install
test_english_pages

if [ "$failures" -ne 0 ]; then
  echo "installer tests: $failures failed"
  exit 1
fi
echo "installer tests: all passed"
