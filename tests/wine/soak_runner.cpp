// Runs the real saver with the run switch and an MP3 to play, many times in
// a row, each run ended by a key, and prints what each run left behind and
// a summary. Started by scripts/soak.sh:
//   soak_runner.exe RUNS MP3-FILE
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "saver_install.h"
#include "traced_saver.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

// Processes of the saver or the effect still there.
int ProgramProcessesLeft() {
  // Matches executable names case-insensitively, and counts every matching process, not just one.
  int count = 0;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, "Ondira.scr") == 0 || lstrcmpiA(entry.szExeFile, "Ondira.dll") == 0) {
      ++count;
    }
  }
  CloseHandle(snapshot);
  return count;
}

// Top-level windows of the saver or the effect still there.
int ProgramWindowsLeft() {
  int count = 0;
  // FindWindowA finds at most one window per title, so each title adds 0 or 1 to the count.
  for (const char* title : {"Ondira", "Ondira_Main", "<Ondira>"}) {
    count += FindWindowA(nullptr, title) != nullptr;
  }
  // Matched by class, not title, so the effect's window counts whatever its caption.
  count += FindWindowA("OpenGL", nullptr) != nullptr;
  return count;
}

bool SameMode(const DEVMODEA& a, const DEVMODEA& b) {
  // Only size, colour depth and refresh rate are compared; other DEVMODE fields are ignored.
  return a.dmPelsWidth == b.dmPelsWidth && a.dmPelsHeight == b.dmPelsHeight &&
         a.dmBitsPerPel == b.dmBitsPerPel && a.dmDisplayFrequency == b.dmDisplayFrequency;
}

// -1 in the GDI fields means the run produced no count.
struct RunResult {
  bool ended = false;
  DWORD keyToEffectEndMs = 0;
  DWORD keyToEndMs = 0;
  int processesLeft = 0;
  int windowsLeft = 0;
  bool displayRestored = false;
  bool pointerRestored = false;
  bool settingsUnchanged = false;
  int effectGdiObjects = -1;   // from Wine's trace, after the capture
  int gdiFromPlatform = -1;    // GetGuiResources, where the platform has it
};

RunResult RunOnce(const SaverInstall& install, const std::string& settingsBefore,
                  const DEVMODEA& modeBefore) {
  RunResult result;
  // One trace file is reused by each run and deleted at the end of RunOnce.
  const std::string trace = install.folder() + "\\soak-trace.txt";
  {
    // The inner scope destroys the saver object before leftovers are counted below.
    TracedSaver saver(install.saver(), "/s", trace, "+pid,+cursor,+gdi");
    HWND effect = nullptr;
    // If the saver does not start, or no effect window shows within 15 seconds, the run is
    // recorded as not ended.
    if (saver.started() &&
        WaitFor([&] { return (effect = ShownEffectWindow()) != nullptr; }, 15000)) {
      DWORD effectId = 0;
      GetWindowThreadProcessId(effect, &effectId);
      // Long enough for the capture to be done and the one-second MP3 to restart.
      PumpMessages(2500);
      result.effectGdiObjects = GdiObjectCountIn(trace, effectId);
      HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, effectId);
      if (process != nullptr) {
        // GetGuiResources returns 0 both on failure and when there are no objects, so the last
        // error is cleared first to tell the two apart.
        SetLastError(0);
        const DWORD objects = GetGuiResources(process, GR_GDIOBJECTS);
        if (objects != 0 || GetLastError() == 0) result.gdiFromPlatform = static_cast<int>(objects);
        CloseHandle(process);
      }
      // Both durations are measured from the same tick; a wait that times out gives about 15000
      // ms.
      const DWORD keyPressed = GetTickCount();
      PressKey(VK_SPACE);
      WaitFor([] { return FindWindowA(nullptr, "Ondira") == nullptr; }, 15000);
      result.keyToEffectEndMs = GetTickCount() - keyPressed;
      result.ended = saver.WaitForEnd(15000);
      result.keyToEndMs = GetTickCount() - keyPressed;
      const std::vector<std::string> calls = PointerCallsIn(trace, saver.id());
      // The saver's pointer calls in the trace must be exactly "0" and then "1", and nothing more.
      result.pointerRestored = calls == std::vector<std::string>{"0", "1"};
    }
  }
  // A short grace for the system to take down what the processes left.
  WaitFor([] { return ProgramProcessesLeft() == 0 && ProgramWindowsLeft() == 0; }, 2000);
  result.processesLeft = ProgramProcessesLeft();
  result.windowsLeft = ProgramWindowsLeft();
  result.displayRestored = SameMode(CurrentDisplayMode(), modeBefore);
  // Compared byte for byte with the file as it was before any run.
  result.settingsUnchanged = ReadFileBytes(install.settingsFile()) == settingsBefore;
  DeleteFileA(trace.c_str());
  return result;
}

// Takes values by copy, so sorting does not reorder the caller's list.
DWORD Percentile(std::vector<DWORD> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank with rounding: for 20 values, 0.95 * 19 + 0.5 = 18.55 gives index 18, and a share
  // of 1.0 gives the largest value.
  const size_t at = static_cast<size_t>(share * (values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// Capitals make a failure stand out in the log.
const char* YesNo(bool value) { return value ? "yes" : "NO"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: soak_runner RUNS MP3-FILE\n");
    // Exit code 2 signals wrong usage.
    return 2;
  }
  // A count that is not a number gives 0 from atoi, which becomes 1 run.
  const int runs = std::max(1, std::atoi(argv[1]));
  SaverInstall install("Ondira Soak", true);
  const std::string music = install.folder() + "\\" + AnsiFromUtf8("曲 1.mp3");
  // FALSE overwrites any copy left by an earlier soak.
  CopyFileA(argv[2], music.c_str(), FALSE);
  // The settings file names the copied MP3 and uses CR LF line ends; its bytes are kept so each
  // run can be checked against them.
  WriteFileBytes(install.settingsFile(), "[Section]\r\nBGM\x8B\xE6\x95\xAA=2\r\nBGM\xCC\xA7\xB2\xD9=" +
                                             music + "\r\n");
  const std::string settingsBefore = ReadFileBytes(install.settingsFile());
  const DEVMODEA modeBefore = CurrentDisplayMode();

  std::vector<DWORD> keyToEnd, keyToEffectEnd;
  std::vector<int> gdi;
  int ended = 0, runsWithLeftovers = 0, displayRestored = 0, pointerRestored = 0,
      settingsUnchanged = 0, platformGdi = -1;
  for (int run = 1; run <= runs; ++run) {
    const RunResult r = RunOnce(install, settingsBefore, modeBefore);
    ended += r.ended;
    // Times are kept only for runs that ended, so timeouts do not distort the spread.
    if (r.ended) keyToEnd.push_back(r.keyToEndMs);
    if (r.ended) keyToEffectEnd.push_back(r.keyToEffectEndMs);
    // A run counts once, however many processes or windows it left behind.
    runsWithLeftovers += r.processesLeft + r.windowsLeft > 0;
    displayRestored += r.displayRestored;
    pointerRestored += r.pointerRestored;
    settingsUnchanged += r.settingsUnchanged;
    // Runs without a count push -1, which can show up as the fewest.
    gdi.push_back(r.effectGdiObjects);
    // Stays -1 unless at least one run got a count from the platform.
    platformGdi = std::max(platformGdi, r.gdiFromPlatform);
    std::printf("run %3d: ended %s, key to effect ended %4lu ms, to saver ended %4lu ms, left %d processes %d windows, "
                "display %s, pointer %s, settings unchanged %s, effect GDI objects %d\n",
                run, YesNo(r.ended), static_cast<unsigned long>(r.keyToEffectEndMs),
                static_cast<unsigned long>(r.keyToEndMs), r.processesLeft,
                r.windowsLeft, YesNo(r.displayRestored), YesNo(r.pointerRestored),
                YesNo(r.settingsUnchanged), r.effectGdiObjects);
    std::fflush(stdout);
  }

  // runs is at least 1, so gdi is never empty here.
  const int firstGdi = gdi.front();
  const int lastGdi = gdi.back();
  const int fewestGdi = *std::min_element(gdi.begin(), gdi.end());
  const int mostGdi = *std::max_element(gdi.begin(), gdi.end());
  std::printf("\nruns ended:                 %d of %d\n", ended, runs);
  const auto printSpread = [](const char* what, const std::vector<DWORD>& values) {
    std::printf("%-27s median %lu ms, p95 %lu ms, max %lu ms\n", what,
                static_cast<unsigned long>(Percentile(values, 0.5)),
                static_cast<unsigned long>(Percentile(values, 0.95)),
                static_cast<unsigned long>(Percentile(values, 1.0)));
  };
  printSpread("key to effect ended:", keyToEffectEnd);
  printSpread("key to saver ended:", keyToEnd);
  std::printf("runs leaving processes or windows: %d\n", runsWithLeftovers);
  std::printf("display mode restored:      %d of %d\n", displayRestored, runs);
  std::printf("pointer hidden and shown:   %d of %d\n", pointerRestored, runs);
  std::printf("settings file unchanged:    %d of %d\n", settingsUnchanged, runs);
  std::printf("effect GDI objects after the capture: first %d, last %d, fewest %d, most %d%s\n",
              firstGdi, lastGdi, fewestGdi, mostGdi,
              lastGdi > firstGdi ? " (GREW)" : " (no growth)");
  std::printf("GetGuiResources on the effect: %s\n",
              platformGdi >= 0 ? std::to_string(platformGdi).c_str() : "not available");
  // Removes the copied MP3; the install itself is left to SaverInstall.
  DeleteFileA(music.c_str());
  return 0;
}
