#!/usr/bin/env bash
# The real settings dialog used with the keyboard alone, the keys typed on
# the X server as a user's keys arrive: one row per path, with the settings
# file before, the keys, and the settings file each path must leave.
#   keyboard_paths.sh BIN_DIR   (DISPLAY and the Wine prefix set up by the rig)
set -u
bin=$1
folder=$(mktemp -d "${TMPDIR:-/tmp}/ondira keys.XXXXXX")
trap 'rm -rf "$folder"' EXIT
cp "$bin/Ondira.scr" "$bin/Ondira.dll" "$folder/"
settings="$folder/Ondira.ini"
failures=0

# A settings file as the dialog writes it, from "kind|repeat|file": the keys
# in Shift-JIS, CRLF line ends.
settings_bytes() {
  local kind repeat file
  IFS='|' read -r kind repeat file <<<"$1"
  printf '[Section]\r\nBGM\x8b\xe6\x95\xaa=%s\r\nBGM\xd8\xcb\xdf\xb0\xc4=%s\r\nBGM\xcc\xa7\xb2\xd9=%s\r\n' \
    "$kind" "$repeat" "$file"
}

# Keys as xdotool names them; "type:TEXT" types text, "sleep:S" waits.
send_keys() {
  local key
  for key in $1; do
    case "$key" in
      sleep:*) sleep "${key#sleep:}" ;;
      type:*) xdotool type --delay 80 "${key#type:}" ;;
      *) xdotool key "$key" ;;
    esac
    sleep 0.25
  done
}

# row BEFORE KEYS AFTER: BEFORE is "kind|repeat|file" or "-" for no file;
# AFTER is "kind|repeat|file", or "unchanged" when nothing may be written.
row() {
  local before=$1 keys=$2 after=$3 expected pid ended=no i
  rm -f "$settings"
  [ "$before" = - ] || settings_bytes "$before" >"$settings"
  if [ "$after" = unchanged ]; then
    expected=$(cat "$settings" 2>/dev/null | od -An -c)
  else
    expected=$(settings_bytes "$after" | od -An -c)
  fi
  wine "$folder/Ondira.scr" /c >/dev/null 2>&1 &
  pid=$!
  if ! timeout 20 xdotool search --sync --onlyvisible --name '^<Ondira>$' >/dev/null; then
    echo "FAIL [$keys]: no dialog"
    failures=$((failures + 1))
    kill "$pid" 2>/dev/null
    return
  fi
  sleep 1.5  # the opening animation and the first paint
  send_keys "$keys"
  for i in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then ended=yes; break; fi
    sleep 0.1
  done
  if [ "$ended" = no ]; then
    echo "FAIL [$keys]: the dialog is still open"
    failures=$((failures + 1))
    xdotool search --name '^<Ondira>$' key Escape 2>/dev/null
    wait "$pid" 2>/dev/null
    return
  fi
  local got
  got=$(cat "$settings" 2>/dev/null | od -An -c)
  if [ "$got" = "$expected" ]; then
    echo "ok   [$keys]"
  else
    echo "FAIL [$keys]: the settings file is"
    cat "$settings" 2>/dev/null | iconv -f cp932 -t utf-8
    echo "---- expected"
    printf '%s\n' "$after"
    failures=$((failures + 1))
  fi
}

# The focus starts on the music choice, whose selection is 無し (kind 0)
# without a settings file; the rows top down are 音楽CD, 無し, MP3、WAV.
# Enter anywhere but on a button applies (設定 is the default button).
row - "Return" "0|0|"
row - "Escape" unchanged
row "1|3|" "Down Escape" unchanged
row - "Up Return" "1|0|"
row - "Down Return" "2|0|"
row - "Down Down Return" "1|0|"
row - "Left Left Return" "2|0|"
row - "Up Tab 1 2 Return" "1|12|"
# Tab visits the buttons left to right, passing the disabled "...";
# Space or Enter presses the focused one.
row - "Up Tab 5 Tab Tab space" "1|5|"
row - "Tab Tab Return" "0|0|"
row "1|3|" "shift+Tab Return" unchanged
row "1|3|" "Up Tab Tab Tab Tab space" unchanged
# The file: "..." by the keyboard, a name typed into the open-file dialog,
# then back to the choice and Enter.
row - "Down Tab space sleep:3 type:C:\\keys.mp3 Return sleep:2 shift+Tab Return" "2|0|C:\\keys.mp3"

[ "$failures" -eq 0 ] || { echo "$failures keyboard paths failed"; exit 1; }
