# Sourced by the run and test scripts: a private X display (unless one is
# given), a Japanese locale and a Wine prefix made ready for our programs.
#   ondira_start_display [WIDTHxHEIGHT]  starts Xvfb when DISPLAY is unset (or forced)
#   ondira_start_display_two_monitors [right|left]
#                                        starts an X server with two monitors:
#                                        two 1024x768 side by side, or an 800x600
#                                        one left of the primary (negative x)
#   ondira_stop_display_two_monitors     stops that X server again
#   ondira_start_display_refresh RATE    starts an X server with one 1024x768
#                                        monitor refreshed RATE times a second
#                                        (30 or 75); stopped as the one above
#   ondira_restart_wine_server           makes this prefix's Wine see the monitors
#                                        of the display now in DISPLAY
#   ondira_prepare_prefix DIR [ARCH] [CODE_PAGE] [LANGUAGE]
#                                        makes a fresh prefix at DIR: win32 (the
#                                        default) or win64, a 64-bit Windows
#                                        that runs 32-bit programs as well; its
#                                        ANSI code page 932 (the default), 1252
#                                        or 65001; its display language ja (the
#                                        default, with any of the three), en
#                                        (with 1252) or hi (Hindi, with 65001)
#   ondira_use_prefix DIR                uses the prefix at DIR, made once, in
#                                        the code page and language it was made with
#   ondira_set_dots_per_inch DPI         the prefix's screen density (96 is usual)
#   ondira_start_audio DIR               a private sound server with one silent,
#                                        real-time output whose sound can be recorded
#   ondira_use_wine 8|10                 the Wine that every wine, wineserver,
#                                        winepath and wineboot call after it
#                                        runs, CTest's included: the machine's
#                                        Wine 8 (the default) or Wine 10 from
#                                        the Debian 13 root that setup.sh makes
#   ondira_usual_prefix PROJECT_ROOT     the project's usual prefix for that Wine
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
#  - the effect's frames are counted from the "+wgl" channel: one line
#    "...:trace:wgl:glxdrv_wglSwapBuffers (...)" per swap; with "+timestamp"
#    each line starts with Wine's clock in seconds, which is GetTickCount's,
#    so a test can place a screen copy among the frames;
#  - Xvfb reports no refresh rate (VREFRESH and dmDisplayFrequency 0); the
#    dummy driver reports its mode's rate; on neither does a swap wait for
#    a refresh (frames come as fast as llvmpipe draws them), so the effect
#    paces itself there;
#  - RegisterPowerSettingNotification is a stub: it returns a handle and
#    never sends WM_POWERBROADCAST; WM_SYSCOMMAND with SC_MONITORPOWER,
#    passed to DefWindowProc, leaves the X display as it is.

# What the settings dialog's keyboard and screen-reader tests rely on in Wine 8:
#  - IsDialogMessage sends a window that is no dialog (no DM_GETDEFID answer)
#    WM_COMMAND IDOK for Enter and IDCANCEL for Escape, unless the focused
#    control's WM_GETDLGCODE asks for the key (DLGC_WANTMESSAGE, WANTARROWS);
#    GetNextDlgTabItem goes into a WS_EX_CONTROLPARENT child and never stops
#    on the child itself; a window of no size is a tab stop like any other;
#  - keyboard cues are shown always in a fresh prefix (bit 0x20 of the first
#    byte of UserPreferencesMask, SPI_GETKEYBOARDCUES); the prefix gets
#    Windows' default instead (see ondira_prepare_prefix);
#  - oleacc answers AccessibleObjectFromWindow across processes: the object a
#    window returns from WM_GETOBJECT through LresultFromObject is reached
#    from another process (its calls run in the window's thread, between its
#    messages), even from a thread without COM (Windows expects the thread
#    in an apartment, so the dialog's thread enters one); Wine's standard
#    object says "client" for every class of ours;
#  - a WINEVENT_OUTOFCONTEXT hook in another process receives the events
#    raised with NotifyWinEvent, child ids included;
#  - xdotool's keys reach the active Wine window with no window manager, and
#    `xdotool type` fills Wine's open-file dialog (a ':' and a backslash included).

# What Wine 8 tells from outside a process, as the soak reads it:
# - GetGuiResources is a stub (0, ERROR_CALL_NOT_IMPLEMENTED), so another
#   process's GDI objects are counted from Wine's own trace instead: with the
#   channel "+gdi" on from a process's start, every allocation and release
#   of a GDI handle is traced with the process's running count ("... 49/65536").
# - A program started by a traced program writes its trace to the same file:
#   the Unix environment (WINEDEBUG) and standard error are passed on, so with
#   "+pid" the effect's lines are told from the saver's by the process id.

# What the settings file's save tests met in Wine 8 (run as root):
# - CreateProcess of a Unix program (/bin/sh) succeeds but gives no process
#   handle, so a test waits for a file the script writes at its end;
# - mounts made by such a script work: a read-only bind of a folder makes
#   new files there fail with ERROR_WRITE_PROTECT (EROFS), a file bound over
#   a file in it stays writable, and a full tmpfs gives ERROR_DISK_FULL;
# - the read-only attribute is the file's mode: root opens such a file for
#   writing all the same, but ReplaceFileW and MoveFileEx refuse to replace it;
# - ReplaceFileW without a backup moves the old file aside before moving
#   the new one in, so for a moment there is no file of that name, and two
#   ReplaceFileW on one file at once may fail; the saver's reads wait while
#   a save's temporary file lies beside it, and its saves take turns.

# Seen once each in two CI runs, never made to happen again: a test process
# that Wine 8 told of a screen of no size (GetSystemMetrics 0) for seconds.
# Once it came right after a test killed the effect about 0.1 s after its
# start, halfway through its display switch; tests now end the effect with a
# key once it shows, and CopyScreen waits a little for a size.

ONDIRA_RIG_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ONDIRA_STARTED_WINE10_HOLDER=""
ONDIRA_STARTED_XVFB_PID=""
ONDIRA_STARTED_XORG_PID=""
ONDIRA_XORG_DIR=""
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
# What the per-user install and the release tests met: every Wine user is an
# administrator (the installer's account check says "Admin", so it never
# starts itself again with "runas"); the shell's local application data
# folder follows "Local AppData" under HKCU's User Shell Folders when that
# folder exists (a path with spaces, as on Windows XP); each start rewrites
# "DriverDateData" and key times in system.reg, so compare it without them;
# an uninstaller's copy in the temporary folder goes at `wineboot -r`, but
# its empty ~nsu*.tmp folder stays; a prefix made by ondira_prepare_prefix
# keeps its server, so `wineserver -w` waits for ever unless `wineserver -k`
# came first.
ONDIRA_WINE64=/usr/lib/wine/wine64

# Wine 10 runs from a Debian 13 root (scripts/setup-wine10.sh): the commands
# in scripts/wine10 enter it for each call (see there), and choosing Wine 10
# puts them first on PATH. Each Wine has prefixes of its own: a prefix that
# one Wine made is remade rather than used by the other (ondira_use_prefix).
# Every Wine 10 process runs in one mount namespace that the rig keeps while
# it runs (ondira_start_wine10_namespace), with what Wine needs from the
# machine bound into the root at the same paths: /proc, /dev, /sys, /tmp
# (the X servers' and Wine's sockets) and the project tree (the prefixes,
# the programs and the sound server's socket), so that Unix and Windows paths
# agree inside and outside. The X servers, xdotool and the sound server stay
# on the machine. A Unix program that a Windows program starts (/bin/sh,
# mount) runs inside the root; its mounts must be seen by wineserver too,
# which renames files itself (MoveFileEx, ReplaceFileW): hence one namespace
# for all, not one per call. Nothing mounted there is seen outside it.
# What differs in Wine 10, as the tests met it:
#  - every window is drawn from its own surface, as on Windows with desktop
#    composition: an unpainted window is black at once, so a copy of the
#    screen taken after the window shows reads black (under Wine 8 the
#    desktop stays for about half a second);
#  - a window that paints the screen's copy in WM_ERASEBKGND as it shows
#    still reads black while it is mapped (about 7 ms at most in the
#    effect's blank-screen test on a quiet machine, up to about 35 ms while
#    other tests load it), then shows the copy until its first frame. Shown
#    before its pixel format is set, it reads black for longer (30 to 60 ms
#    under the same load): the effect sets up OpenGL first, then shows;
#  - a window that contains a whole monitor is cut to exactly that monitor's
#    rectangle before it reaches X (GetWindowRect still tells the whole): a
#    window over two monitors shows on the primary alone, and a click on the
#    other goes to the window beneath. One window per monitor covers each;
#  - a child window of another process is drawn (the preview in Display
#    Properties' monitor), which Wine 8 leaves empty;
#  - a program that does not declare itself DPI-aware sees 96 DPI and
#    coordinates scaled to it, as on Windows since Vista; Wine 8 gives every
#    program the prefix's density. Tests that read a DPI-aware program's
#    pixels at another density declare themselves aware too;
#  - the disabled edit text of a combo box is drawn in grey 106 instead of
#    166, and the root's FreeType puts one pixel of "そ" otherwise: the
#    dialog's picture at 96 DPI has one version per Wine, each exact, so
#    any change of ours shows under both;
#  - MP3 plays through GStreamer (winegstreamer and the 32-bit plugins);
#    a "stop" half a second after "play ... from 0", while the graph still
#    delivers samples, may never return: the trace ends in
#    "err:quartz:BaseMemAllocator_Decommit Waiting: 1" and a critical
#    section stays held for good (a 40-run MP3 soak hung within about ten
#    runs). The saver therefore ends its process two seconds after a run's
#    end whatever the music does, and the soak ends every run. A song that
#    is over is restarted with no silence the recorder can hear, so the MP3
#    test counts the seconds heard there, not the stretches of sound. On a
#    busy machine each play starts late (2.4 s of a 1 s tone heard in a
#    6 s run, against 3.8 to 5.6 s when quiet), so it asks only that a
#    restart was heard;
#  - with the root's 32-bit RandR library Wine 10 sees both monitors of the
#    machine's dummy-driver Xorg, as Wine 8 does;
#  - its `wine --version` is "wine-10.0 (Debian 10.0~repack-6)"; the tests
#    ask Wine itself (ntdll's wine_get_version), never the rig.
ondira_use_wine() {
  local wrappers="$ONDIRA_RIG_DIR/wine10"
  PATH=":$PATH:"
  PATH=${PATH//":$wrappers:"/:}
  PATH=${PATH#:}
  PATH=${PATH%:}
  case "$1" in
    8) ;;
    10)
      ondira_start_wine10_namespace || return 1
      PATH="$wrappers:$PATH" ;;
    *) echo "no Wine $1 in the rig (8 or 10)" >&2; return 1 ;;
  esac
  export PATH ONDIRA_WINE_VERSION=$1
}
# Starts the mount namespace of Wine 10, unless one is running already (a
# script run by a script of the rig uses its caller's). The process holding
# it ends with this shell at the latest.
ondira_start_wine10_namespace() {
  if [ -n "${ONDIRA_WINE10_NAMESPACE:-}" ] && [ -e "$ONDIRA_WINE10_NAMESPACE" ]; then return 0; fi
  . "$ONDIRA_RIG_DIR/wine10-root.sh"
  [ -f "$ONDIRA_WINE10_ROOT/$ONDIRA_WINE10_MARKER" ] ||
    { echo "no Wine 10 root at $ONDIRA_WINE10_ROOT (scripts/setup.sh makes it)" >&2; return 1; }
  local ready i
  ready=$(mktemp -u /tmp/ondira-wine10-namespace.XXXXXX)
  unshare --mount --propagation private -- bash -c '
    root=$1 project=$2 ready=$3 owner=$4
    for path in /proc /dev /sys /tmp; do mount --rbind "$path" "$root$path"; done
    mkdir -p "$root$project"
    mount --bind "$project" "$root$project"
    touch "$ready"
    exec tail --pid="$owner" -f /dev/null' ondira-wine10 \
    "$ONDIRA_WINE10_ROOT" "$(cd "$ONDIRA_RIG_DIR/.." && pwd)" "$ready" "$$" >/dev/null 2>&1 &
  ONDIRA_STARTED_WINE10_HOLDER=$!
  for i in $(seq 1 50); do [ -e "$ready" ] && break; sleep 0.1; done
  rm -f "$ready"
  export ONDIRA_WINE10_NAMESPACE="/proc/$ONDIRA_STARTED_WINE10_HOLDER/ns/mnt"
}

ondira_stop_wine10_namespace() {
  [ -n "$ONDIRA_STARTED_WINE10_HOLDER" ] || return 0
  kill "$ONDIRA_STARTED_WINE10_HOLDER" 2>/dev/null || true
  wait "$ONDIRA_STARTED_WINE10_HOLDER" 2>/dev/null || true
  ONDIRA_STARTED_WINE10_HOLDER=""
  unset ONDIRA_WINE10_NAMESPACE
}

# The project's usual prefix for the Wine chosen: build/wine-prefix for
# Wine 8, build/wine10-prefix for Wine 10; others add a suffix to it.
ondira_usual_prefix() {  # PROJECT_ROOT
  if [ "$ONDIRA_WINE_VERSION" = 8 ]; then
    echo "$1/build/wine-prefix"
  else
    echo "$1/build/wine$ONDIRA_WINE_VERSION-prefix"
  fi
}

# A script started with a Wine chosen keeps it: `ONDIRA_WINE_VERSION=10
# scripts/soak.sh` soaks under Wine 10.
ondira_use_wine "${ONDIRA_WINE_VERSION:-8}"

ondira_free_display_number() {
  local number
  for number in $(seq 90 140); do
    [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] || break
  done
  echo "$number"
}

ondira_wait_for_display() {
  local i
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "no X server answers on ${DISPLAY}" >&2
  return 1
}

ondira_start_display() {
  local size=${1:-1024x768}
  local number
  number=$(ondira_free_display_number)
  Xvfb ":${number}" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  ONDIRA_STARTED_XVFB_PID=$!
  export DISPLAY=":${number}"
  ondira_wait_for_display
}

# Timings of the 60 Hz modes the monitors use.
declare -A ONDIRA_MODE_TIMINGS=(
  [1024x768]="63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync"
  [800x600]="38.25 800 832 912 1024 600 603 607 624 -hsync +vsync"
)

# One monitor section of the dummy driver's configuration.
ondira_xorg_monitor() {
  local name=$1 mode=$2 position=$3 primary=$4
  cat <<EOF
Section "Monitor"
  Identifier "$name"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "$mode" ${ONDIRA_MODE_TIMINGS[$mode]}
  Option "PreferredMode" "$mode"
  Option "Position" "$position"
  Option "Primary" "$primary"
  # Without it the dummy driver reports every output but the first as disconnected.
  Option "Enable" "true"
EndSection
EOF
}

# Starts Xorg on a free display with the dummy driver's monitors, device and
# screen read from standard input, and makes it the DISPLAY.
ondira_start_xorg() {
  local number
  number=$(ondira_free_display_number)
  ONDIRA_XORG_DIR=$(mktemp -d /tmp/ondira-xorg.XXXXXX)
  {
    cat <<EOF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
EOF
    cat
  } >"$ONDIRA_XORG_DIR/xorg.conf"
  Xorg ":${number}" -config "$ONDIRA_XORG_DIR/xorg.conf" -noreset -nolisten tcp -novtswitch \
    -sharevts -logfile "$ONDIRA_XORG_DIR/xorg.log" >/dev/null 2>&1 &
  ONDIRA_STARTED_XORG_PID=$!
  export DISPLAY=":${number}"
  ondira_wait_for_display
}

# Xvfb has one screen and no RandR outputs, so Wine sees one monitor there.
# Xorg's dummy driver has outputs that RandR can place side by side: with
# the 32-bit RandR library installed Wine reports each output as a monitor,
# the primary output at (0, 0) (without libxrandr2:i386 Wine shows one wide
# monitor; with Xinerama alone its display set-up crashes). llvmpipe OpenGL
# works in a window that spans both, and a change of colour depth keeps the
# layout. Xorg runs as root and answers within a fraction of a second.
# Unlike Windows, Wine 8 puts the origin of CreateDC("DISPLAY") at the
# top-left of the whole desktop, not at the primary's; GetDC(NULL) has the
# primary at (0, 0) as on Windows, so reads of a monitor's part go through it.
# ChangeDisplaySettingsEx on the second monitor resizes its RandR output and
# Wine sends WM_DISPLAYCHANGE; after a restore the monitors take a moment to
# be back where they were, so a test that changes them waits for that. In
# the layout with the primary at X position (800, 0), twice under load a test
# hung from its start until ctest's timeout, and every test after it, each
# time after a test had terminated a running effect from outside; the
# two-monitor tests therefore end every run with a key. It was seen once more
# on a quiet machine, in the test that followed a real resize of the second
# monitor: the test program waited with no effect started. So the resize
# test runs last and alone on each layout, and the server goes with it.
ondira_start_display_two_monitors() {
  local layout=${1:-right}
  local first second width
  case "$layout" in
    right)
      first=$(ondira_xorg_monitor Primary 1024x768 "0 0" true)
      second=$(ondira_xorg_monitor Second 1024x768 "1024 0" false)
      width=2048 ;;
    left)
      first=$(ondira_xorg_monitor Primary 1024x768 "800 0" true)
      second=$(ondira_xorg_monitor Second 800x600 "0 0" false)
      width=1824 ;;
    *) echo "unknown monitor layout: $layout" >&2; return 1 ;;
  esac
  ondira_start_xorg <<EOF
$first
$second
Section "Device"
  Identifier "Dummy"
  Driver "dummy"
  VideoRam 256000
  Option "Monitor-DUMMY0" "Primary"
  Option "Monitor-DUMMY1" "Second"
EndSection
Section "Screen"
  Identifier "Screen"
  Device "Dummy"
  Monitor "Primary"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual $width 768
  EndSubSection
EndSection
EOF
}

ondira_stop_display_two_monitors() {
  [ -n "$ONDIRA_STARTED_XORG_PID" ] || return 0
  kill "$ONDIRA_STARTED_XORG_PID" 2>/dev/null || true
  wait "$ONDIRA_STARTED_XORG_PID" 2>/dev/null || true
  rm -rf "$ONDIRA_XORG_DIR"
  ONDIRA_STARTED_XORG_PID=""
}

# Timings of the 1024x768 modes at other refresh rates (`gtf 1024 768 RATE`).
declare -A ONDIRA_REFRESH_TIMINGS=(
  [30]="28.90 1024 1032 1128 1232 768 769 772 782 -hsync +vsync"
  [75]="81.80 1024 1080 1192 1360 768 769 772 802 -hsync +vsync"
)

# One monitor on the dummy driver at a refresh rate of our choosing, for the
# effect's pacing: Xvfb reports no refresh rate, and this software renderer
# draws about 80 frames a second, so only a mode below that shows the loop
# keeping to it. The narrow VertRefresh range keeps the driver's built-in
# 60-85 Hz modes out, so that the effect's switch to 32 bits per pixel finds
# no other 1024x768 mode and stays at RATE.
ondira_start_display_refresh() {
  local rate=$1
  [ -n "${ONDIRA_REFRESH_TIMINGS[$rate]:-}" ] || { echo "no 1024x768 mode at $rate Hz" >&2; return 1; }
  ondira_start_xorg <<EOF
Section "Monitor"
  Identifier "Primary"
  HorizSync 5.0-1000.0
  VertRefresh $((rate - 1)).0-$((rate + 1)).0
  Modeline "1024x768" ${ONDIRA_REFRESH_TIMINGS[$rate]}
  Option "PreferredMode" "1024x768"
EndSection
Section "Device"
  Identifier "Dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Screen"
  Identifier "Screen"
  Device "Dummy"
  Monitor "Primary"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768"
    Virtual 1024 768
  EndSubSection
EndSection
EOF
}

# Wine's desktop process reads the monitors when it starts: a new server
# for the prefix makes the programs see the new display's monitors.
ondira_restart_wine_server() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w 2>/dev/null || true
  ondira_start_wine_server
}

# Wine 8 takes a process's ANSI code page from the Unix locale that the
# `wine` command starting it runs in (LC_ALL). LC_ALL is not in the Windows
# environment (`set` does not show it), yet the programs a Windows program
# starts, Unix ones included, run in its Unix locale: every program of a test
# gets the code page of the test runner.
# Checked with GetACP: ja_JP.UTF-8 gives 932 (OEM 932, locale 0411), C.UTF-8
# 1252 (OEM 437, 0409), hi_IN.UTF-8 65001 (OEM 65001, 0439; Hindi has no
# ANSI code page of its own). C.UTF-8 is built into the C library; the other
# two are generated by setup.sh. The prefix does not fix the code page, but a
# process started in another locale rewrites the user's locale settings in
# the prefix's registry (Control Panel\International): so one prefix per code
# page, always used in its own locale. Every code page's tables are present
# in every prefix, so code page 932 converts in a 1252 prefix as well.
# `wine cmd /c chcp` answers 0 without a console; it tells nothing here.
# What differs with the code page, as the code-page table found it:
# - the ANSI calls convert with the process's code page, so Shift-JIS bytes
#   handed to them in 1252 become other characters, and in 65001 every byte
#   that is not UTF-8 becomes U+FFFD (WritePrivateProfileStringA writes it);
# - WideCharToMultiByte to 932 without WC_NO_BEST_FIT_CHARS writes "é" as
#   "e", silently; characters with no near one ("한") become "?";
# - mmioOpenW, which PlaySoundW uses for a file name, opens the file through
#   the ANSI code page (OpenFile): a path outside it ("予定ソ\曲 表.wav" in
#   1252) is not found and nothing plays, while its short name (GetShortPath
#   NameW, ASCII in Wine: "___~~CUR\___~~0SB.WAV") opens; MCI's MPEGVideo
#   device opens such a path through the wide calls and plays. Windows opens
#   the wide name; the table reads the name PlaySoundW was given from the
#   "+winmm" trace ("proc_PlaySound SoundName=L...") and listens only where
#   the code page holds it.
#
# The display language (GetUserDefaultUILanguage, and the user's locale
# GetUserDefaultLCID) follows the messages part of the Unix locale (LANG or
# LC_MESSAGES), the ANSI code page its character part (LC_CTYPE), each on its
# own, as checked with those calls: LANG=ja_JP.UTF-8 with LC_CTYPE=C.UTF-8
# is a Japanese display language with 1252 (0411, 1252), with
# LC_CTYPE=hi_IN.UTF-8 a Japanese Windows with the UTF-8 option (0411, 65001).
# The Unix locale of the code page $1 with the display language $2.
ondira_locale_settings() {
  case "$1 $2" in
    "932 ja") echo "LC_ALL=ja_JP.UTF-8" ;;
    "1252 ja") echo "LANG=ja_JP.UTF-8 LC_CTYPE=C.UTF-8" ;;
    "65001 ja") echo "LANG=ja_JP.UTF-8 LC_CTYPE=hi_IN.UTF-8" ;;
    "1252 en") echo "LC_ALL=C.UTF-8" ;;
    "65001 hi") echo "LC_ALL=hi_IN.UTF-8" ;;
    *) echo "no locale for code page $1 in language $2" >&2; return 1 ;;
  esac
}

ondira_wine_environment() {
  export WINEPREFIX=$1
  export WINEARCH=${2:-win32}
  export ONDIRA_CODE_PAGE=${3:-932}
  export ONDIRA_DISPLAY_LANGUAGE=${4:-ja}
  local settings setting
  settings=$(ondira_locale_settings "$ONDIRA_CODE_PAGE" "$ONDIRA_DISPLAY_LANGUAGE") || return 1
  unset LC_ALL LANG LANGUAGE LC_CTYPE LC_MESSAGES LC_COLLATE LC_NUMERIC LC_TIME LC_MONETARY
  for setting in $settings; do
    export "${setting?}"
  done
  export WINEDEBUG=-all
  # A crash ends the process instead of waiting in the debugger.
  export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
}

ondira_use_prefix() {
  if [ -f "$1/.ondira-ready" ] && [ "$(cat "$1/.ondira-wine" 2>/dev/null)" = "$ONDIRA_WINE_VERSION" ]; then
    # The marker holds the code page and the language the prefix was made in.
    local code_page language
    read -r code_page language <"$1/.ondira-ready" || true
    ondira_wine_environment "$1" win32 "${code_page:-932}" "${language:-ja}"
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
  ondira_wine_environment "$1" "${2:-win32}" "${3:-932}" "${4:-ja}"
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Both Wines' wineboot exit 53, and say nothing, when the disk fills up
  # under the prefix (a prefix takes about 600 MB): say so plainly.
  local status=0
  # Only the 64-bit loader can make a 64-bit prefix.
  if [ "$WINEARCH" = win64 ]; then
    "$ONDIRA_WINE64" wineboot -i >/dev/null 2>&1 || status=$?
  else
    wineboot -i >/dev/null 2>&1 || status=$?
  fi
  if [ "$status" != 0 ]; then
    echo "wineboot could not make the prefix $WINEPREFIX (exit $status);" \
      "free on its disk: $(df -h --output=avail "$(dirname "$WINEPREFIX")" | tail -1 | tr -d ' ')" >&2
    return "$status"
  fi
  # Unmanaged windows: no window manager here, and full-screen windows
  # would otherwise wait for one when they are destroyed.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  # The Japanese system fonts the saver names, mapped to the installed IPA fonts.
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /d IPAPGothic /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ ゴシック' /d IPAGothic /f >/dev/null 2>&1
  # Windows' default of keyboard cues: focus rectangles hidden until the
  # keyboard is used. Wine 8 sets the "always show" bit (0x20 of the first
  # byte of UserPreferencesMask); its other bits are kept.
  wine reg add 'HKCU\Control Panel\Desktop' /v UserPreferencesMask /t REG_BINARY \
    /d 1000028012000000 /f >/dev/null 2>&1
  # Outside the Japanese locale Wine links no Japanese font to its dialog
  # font, and message boxes and the Open dialog show empty boxes for Japanese
  # text. A Western Windows with East Asian support links Tahoma (and the
  # font "MS Shell Dlg" stands for) to a Japanese font: so do these prefixes.
  # Wine 8 then draws every "\" of such text with the linked font, as the
  # yen sign (a path in a message box on an English Windows, say), where
  # Windows keeps Tahoma's backslash; without the link it draws "\".
  if [ "$ONDIRA_CODE_PAGE" != 932 ]; then
    local face
    for face in Tahoma 'Microsoft Sans Serif'; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1
    done
  fi
  # Wine's own window-frame font, for the close box's glyph.
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  wineserver -w
  echo "$ONDIRA_WINE_VERSION" >"$WINEPREFIX/.ondira-wine"
  echo "$ONDIRA_CODE_PAGE $ONDIRA_DISPLAY_LANGUAGE" >"$WINEPREFIX/.ondira-ready"
  ondira_start_wine_server
}

# Wine 8 takes the density from LogPixels, under the user's desktop settings
# and the current configuration's fonts; a program started afterwards sees
# it (GetDeviceCaps LOGPIXELSX and Y, and the fonts scale with it).
ondira_set_dots_per_inch() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  ondira_restart_wine_server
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
  ondira_stop_display_two_monitors
  ondira_stop_wine10_namespace
  if [ -n "$ONDIRA_STARTED_XVFB_PID" ]; then
    kill "$ONDIRA_STARTED_XVFB_PID" 2>/dev/null || true
    wait "$ONDIRA_STARTED_XVFB_PID" 2>/dev/null || true
  fi
}
