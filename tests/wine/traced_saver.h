// The saver started as Windows would, but through a Unix shell, so that its
// Unix environment (the sound server it finds, for one) and Wine's trace
// output (its standard error) are the test's to choose: Wine passes neither
// on from a Windows parent.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The Unix path of a Windows path, from Wine itself.
std::string UnixPathOf(const std::string& windowsPath);

class TracedSaver {
 public:
  // Starts `saver` (or the effect program) with `arguments`, Wine's trace `channels` (a WINEDEBUG
  // value) written to `traceFile`, and `environment` ("NAME=value ...")
  // added to its Unix environment.
  TracedSaver(const std::string& saver, const std::string& arguments,
              const std::string& traceFile, const std::string& channels,
              const std::string& environment = "");
  ~TracedSaver();
  TracedSaver(const TracedSaver&) = delete;
  TracedSaver& operator=(const TracedSaver&) = delete;

  bool started() const { return process_ != nullptr; }
  DWORD id() const { return id_; }
  bool WaitForEnd(DWORD milliseconds) const;

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// One MCI command string sent, as UTF-8, with Wine's timestamp in seconds.
struct MciCommand {
  double time;
  std::string text;
};

// The commands sent in a "+timestamp,+mci" trace, in order; Wine's own
// automatic "open <device> wait" for a device that is not open is left out.
std::vector<MciCommand> MciCommandsIn(const std::string& traceFile);

// The file names handed to PlaySound, as UTF-8, in a "+winmm" trace.
std::vector<std::string> SoundNamesIn(const std::string& traceFile);

// The pointer calls a process made, in order ("0" hides, "1" shows), from a
// trace with the "+pid,+cursor" channels ("+timestamp" may be on too).
std::vector<std::string> PointerCallsIn(const std::string& traceFile, DWORD processId);

// What a trace of the channels "+pid,+gdi" says of one process: the number
// of GDI objects it held after its last traced allocation or release, or -1
// when the trace has none. Wine counts them only while the channel is on, so
// the channel must be on from the process's start; the count includes the
// stock objects.
int GdiObjectCountIn(const std::string& traceFile, DWORD processId);

// The times (seconds of Wine's clock, which is GetTickCount's) at which one
// process swapped its OpenGL buffers, from a trace with the channels
// "+timestamp,+pid,+wgl": one per frame shown, counted on the device
// context of its first swap where it draws into several windows.
std::vector<double> SwapTimesIn(const std::string& traceFile, DWORD processId);
