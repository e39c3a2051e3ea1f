# Sourced by the run and test scripts: a private X display (unless one is
# given), a Japanese locale and a Wine prefix made ready for our programs.
#   ondira_start_display [WIDTHxHEIGHT]  starts Xvfb when DISPLAY is unset (or forced)
#   ondira_prepare_prefix DIR [ARCH]     makes a fresh prefix at DIR: win32 (the
#                                        default) or win64, a 64-bit Windows
#                                        that runs 32-bit programs as well
#   ondira_use_prefix DIR                uses the prefix at DIR, made once
#   ondira_start_audio DIR               a private sound server with one silent,
#                                        real-time output whose sound can be recorded
#   ondira_end_rig                   stops what was started
#
# What the tests rely on from Wine 8, learnt the hard way:
#  - a child window tells its parent's thread when it goes (WM_PARENTNOTIFY,
#    sent): a test that owns a preview's parent must pump messages while it
#    waits for the preview to end, or both wait on each other;
#  - a WH_CBT hook that answers HCBT_CREATEWND with 1 makes CreateWindowEx
#    fail, as on Windows: the way to show a window that cannot be made;
#  - WM_QUERYENDSESSION and WM_ENDSESSION can be sent to another process's
#    window with SendMessageTimeout to stand for a log-off;
#  - DefWindowProc asks a child's parent first about WM_SETCURSOR, and a
#    plain top-level parent answers with its class pointer.

# What Wine 8 tells from outside a process, as the soak reads it:
# - GetGuiResources is a stub (0, ERROR_CALL_NOT_IMPLEMENTED), so another
#   process's GDI objects are counted from Wine's own trace instead: with the
#   channel "+gdi" on from a process's start, every allocation and release
#   of a GDI handle is traced with the process's running count ("... 49/65536").
# - A program started by a traced program writes its trace to the same file:
#   the Unix environment (WINEDEBUG) and standard error are passed on, so with
#   "+pid" the effect's lines are told from the saver's by the process id.

ONDIRA_STARTED_XVFB_PID=""
ONDIRA_AUDIO_DIR=""
# Debian keeps the 64-bit loader out of PATH. In a 64-bit prefix plain
# `wine` still starts 32-bit programs, the tools included: `wine cmd` is
# syswow64's cmd, `wine reg` sees the 32-bit registry (HKLM\Software is then
# WOW6432Node). Run a 64-bit tool with "$ONDIRA_WINE64" (`reg` then needs
# /reg:32 for what 32-bit programs wrote). A 32-bit program reaches the
# 64-bit system folder as C:\windows\sysnative.
# More that the installer tests rely on: `reg query` prints Japanese text in
# the console's code page, `reg export` writes UTF-16 (read it with iconv);
# Wine quotes a Unix argument again, so a Windows command line with its own
# quotes runs from a batch file; `icacls` accepts its command and changes
# nothing; a running program's file cannot be written (a sharing violation,
# as on Windows); ShellExecute finds a URL's handler under HKLM's classes
# (HKCR), not the user's own (HKCU\Software\Classes).
ONDIRA_WINE64=/usr/lib/wine/wine64

ondira_start_display() {
  local size=${1:-1024x768}
  local number
  for number in $(seq 90 140); do
    [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] || break
  done
  Xvfb ":${number}" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  ONDIRA_STARTED_XVFB_PID=$!
  export DISPLAY=":${number}"
  local i
  for i in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on ${DISPLAY}" >&2
  return 1
}

ondira_wine_environment() {
  export WINEPREFIX=$1
  export WINEARCH=${2:-win32}
  export LC_ALL=ja_JP.UTF-8
  export WINEDEBUG=-all
  # A crash ends the process instead of waiting in the debugger.
  export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
}

ondira_use_prefix() {
  if [ -f "$1/.ondira-ready" ]; then
    ondira_wine_environment "$1"
    ondira_start_wine_server
  else
    ondira_prepare_prefix "$1"
  fi
}

ondira_start_wine_server() {
  # Keep one server and its services alive for the whole run: programs
  # start faster, and no service holds on to a test runner's output pipe.
  # Such a server never ends, so `wineserver -w` (wait for every process of
  # the prefix, as for an uninstaller that returns at once and finishes from
  # a copy of itself) needs `wineserver -k` first and no persistent server.
  # Files left to be deleted at the next start of Windows go at `wineboot -r`.
  wineserver -p >/dev/null 2>&1
  wine cmd /c exit >/dev/null 2>&1 </dev/null
}

ondira_prepare_prefix() {
  ondira_wine_environment "$1" "${2:-win32}"
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Only the 64-bit loader can make a 64-bit prefix.
  if [ "$WINEARCH" = win64 ]; then
    "$ONDIRA_WINE64" wineboot -i >/dev/null 2>&1
  else
    wineboot -i >/dev/null 2>&1
  fi
  # Unmanaged windows: no window manager here, and full-screen windows
  # would otherwise wait for one when they are destroyed.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  # The Japanese system fonts the saver names, mapped to the installed IPA fonts.
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /d IPAPGothic /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ ゴシック' /d IPAGothic /f >/dev/null 2>&1
  # Wine's own window-frame font, for the close box's glyph.
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  wineserver -w
  touch "$WINEPREFIX/.ondira-ready"
  ondira_start_wine_server
}

# Devices the tests stand in for are registered by the tests themselves, each
# putting back what it found. What they rely on in Wine 8:
# - MCI drivers: winmm looks a device name up under HKLM\Software\Microsoft\
#   Windows NT\CurrentVersion\MCI (value name = the device, e.g. cdaudio;
#   value = the DLL's path), falling back to the [mci] section of system.ini;
#   the MCI32 key of a fresh prefix is not read. The path must have no spaces
#   and be shorter than 128 characters. The DLL exports DriverProc undecorated
#   (-Wl,--kill-at). winmm sends DRV_LOAD, DRV_ENABLE, a DRV_OPEN without
#   parameters (answer non-zero), one with MCI_OPEN_DRIVER_PARMS (set the
#   device type, answer the device id), then MCI_OPEN_DRIVER; the string
#   parser hands on Unicode parameter blocks. A mode comes back as a resource
#   (MCI_RESOURCE_RETURNED) to read "playing" or "stopped", also in code page
#   932; a tmsf position with MCI_COLONIZED4_RETURN to read "03:01:05:00";
#   errors as their codes (their texts are Japanese here). A position the
#   parser cannot read ("from Error:282") is refused before the driver sees
#   it. An open device is bound to the thread that opened it; it starts in
#   the msf time format; a status command without an open opens and closes
#   the device around itself. A test double's control file is replaced by
#   moving a new one over it, which fails while another process holds it open
#   without FILE_SHARE_DELETE (as fopen and the C++ streams do): the test
#   drive reads it with every sharing allowed.
# - Web addresses: ShellExecute runs the command under HKCR\http(s)\shell\
#   open\command: winebrowser by default, which hands the address to the
#   Unix programs listed in HKCU\Software\Wine\WineBrowser "Browsers".

ondira_start_audio() {
  ONDIRA_AUDIO_DIR=$1
  mkdir -p "$ONDIRA_AUDIO_DIR"
  chmod 700 "$ONDIRA_AUDIO_DIR"
  # The output plays in real time into nothing; its monitor is the default
  # input, so a test can record with the ordinary wave-in calls what was played.
  XDG_RUNTIME_DIR="$ONDIRA_AUDIO_DIR" HOME="$ONDIRA_AUDIO_DIR" pulseaudio --daemonize=yes \
    --exit-idle-time=-1 -n --use-pid-file=yes \
    --load="module-null-sink sink_name=ondira_out rate=44100 channels=2" \
    --load="module-native-protocol-unix socket=$ONDIRA_AUDIO_DIR/native" \
    --log-target=file:"$ONDIRA_AUDIO_DIR/server.log" >/dev/null 2>&1 || return 1
  export PULSE_SERVER="unix:$ONDIRA_AUDIO_DIR/native"
  local i
  for i in $(seq 1 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl set-default-sink ondira_out >/dev/null
  pactl set-default-source ondira_out.monitor >/dev/null
  # A sound configuration without any device, for runs that must have none.
  printf 'pcm.!default { type hw card 99 }\nctl.!default { type hw card 99 }\n' \
    >"$ONDIRA_AUDIO_DIR/no-device.conf"
}

ondira_end_rig() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "$ONDIRA_AUDIO_DIR" ]; then
    XDG_RUNTIME_DIR="$ONDIRA_AUDIO_DIR" HOME="$ONDIRA_AUDIO_DIR" pulseaudio --kill >/dev/null 2>&1 || true
  fi
  if [ -n "$ONDIRA_STARTED_XVFB_PID" ]; then
    kill "$ONDIRA_STARTED_XVFB_PID" 2>/dev/null || true
    wait "$ONDIRA_STARTED_XVFB_PID" 2>/dev/null || true
  fi
}
