// A test CD drive: an installable MCI driver that Wine's winmm loads for the
// device "cdaudio" once the tests register it. It simulates an audio disc
// described by a control file beside the DLL and appends every request it
// receives to a log beside the DLL, so that a test can read what the saver
// sent, when, and what the drive answered. Built with the tests, never shipped.
//
// The control file, read again at every request (lines "key=value"):
//   tracks=300 240 ...   track lengths in seconds; none = no disc in the drive
//   clock=12345          the drive's clock in milliseconds, frozen until the test moves it
//   end=keep | start     where a drive stands once it has played to the end of the disc
//   stop=returns | hangs  whether a stop ever returns
// Log lines: "<milliseconds> | <request> | <answer> | <state>", the time
// from the performance counter, the state after the request as
// "<mode> [<track> <tt:mm:ss:ff>] @<drive clock>".
#include <windows.h>
#include <mmsystem.h>
#include <mmddk.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr long FramesPerSecond = 75;
constexpr long LeadInFrames = 2 * FramesPerSecond;  // track 1 starts at 00:02:00

HMODULE thisModule = nullptr;

struct Control {
  std::vector<long> trackSeconds;
  long long clock = 0;
  bool keepsEndPosition = true;
  bool stopHangs = false;
};

std::string FileBeside(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(thisModule, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

// The file's text, read with every sharing allowed, so that the test can
// move a new control file into place at any moment.
std::string TextOf(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string text;
  char chunk[512];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) text.append(chunk, read);
  CloseHandle(file);
  return text;
}

Control ReadControl() {
  Control control;
  std::istringstream in(TextOf(FileBeside("drive.txt")));
  std::string line;
  while (std::getline(in, line)) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    std::istringstream value(line.substr(equals + 1));
    if (key == "tracks") {
      for (long seconds; value >> seconds;) control.trackSeconds.push_back(seconds);
    } else if (key == "clock") {
      value >> control.clock;
    } else if (key == "end") {
      std::string end;
      value >> end;
      control.keepsEndPosition = end != "start";
    } else if (key == "stop") {
      std::string stop;
      value >> stop;
      control.stopHangs = stop == "hangs";
    }
  }
  return control;
}

double MillisecondsNow() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The simulated drive of this process: where the disc stands and what it does.
struct Drive {
  Control control;
  DWORD mode = MCI_MODE_STOP;
  DWORD timeFormat = MCI_FORMAT_MSF;  // a freshly opened drive counts in msf
  long position = LeadInFrames;       // frames from the start of the disc
  long playTo = 0;
  long long playClock = 0;  // drive clock when the play started
  long playFrom = 0;
};
Drive drive;

bool HasDisc() { return !drive.control.trackSeconds.empty(); }
int TrackCount() { return static_cast<int>(drive.control.trackSeconds.size()); }

long TrackStart(int track) {
  long frames = LeadInFrames;
  for (int t = 1; t < track; ++t) frames += drive.control.trackSeconds[t - 1] * FramesPerSecond;
  return frames;
}
long DiscEnd() { return TrackStart(TrackCount() + 1); }

int TrackAt(long frames) {
  for (int t = TrackCount(); t > 1; --t) {
    if (frames >= TrackStart(t)) return t;
  }
  return 1;
}

// Reads the control file and moves a playing disc on to the drive's clock.
void CatchUp() {
  drive.control = ReadControl();
  if (!HasDisc()) {
    drive.mode = MCI_MODE_OPEN;
    drive.position = LeadInFrames;
    return;
  }
  if (drive.mode == MCI_MODE_OPEN) drive.mode = MCI_MODE_STOP;
  if (drive.mode != MCI_MODE_PLAY) return;
  const long played =
      static_cast<long>((drive.control.clock - drive.playClock) * FramesPerSecond / 1000);
  drive.position = drive.playFrom + played;
  if (drive.position >= drive.playTo) {
    drive.mode = MCI_MODE_STOP;
    const bool atDiscEnd = drive.playTo >= DiscEnd();
    drive.position = atDiscEnd && !drive.control.keepsEndPosition ? TrackStart(1) : drive.playTo;
  }
}

DWORD PositionValue(long frames, bool tmsf) {
  if (tmsf) {
    const int track = TrackAt(frames);
    const long in = frames - TrackStart(track);
    return MCI_MAKE_TMSF(track, in / FramesPerSecond / 60, in / FramesPerSecond % 60,
                         in % FramesPerSecond);
  }
  return MCI_MAKE_MSF(frames / FramesPerSecond / 60, frames / FramesPerSecond % 60,
                      frames % FramesPerSecond);
}

// A position value as the MCI string parser writes it.
std::string ValueText(DWORD value, bool tmsf) {
  char text[32];
  if (tmsf) {
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", MCI_TMSF_TRACK(value),
                  MCI_TMSF_MINUTE(value), MCI_TMSF_SECOND(value), MCI_TMSF_FRAME(value));
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", MCI_MSF_MINUTE(value), MCI_MSF_SECOND(value),
                  MCI_MSF_FRAME(value));
  }
  return text;
}

std::string PositionText(long frames, bool tmsf) {
  return ValueText(PositionValue(frames, tmsf), tmsf);
}

// A position given in the current time format, in frames; false for a
// track that is not on the disc.
bool FramesOf(DWORD value, long& frames) {
  if (drive.timeFormat == MCI_FORMAT_TMSF) {
    const int track = MCI_TMSF_TRACK(value);
    if (track < 1 || track > TrackCount()) return false;
    frames = TrackStart(track) +
             (MCI_TMSF_MINUTE(value) * 60L + MCI_TMSF_SECOND(value)) * FramesPerSecond +
             MCI_TMSF_FRAME(value);
  } else {
    frames = (MCI_MSF_MINUTE(value) * 60L + MCI_MSF_SECOND(value)) * FramesPerSecond +
             MCI_MSF_FRAME(value);
  }
  return frames <= DiscEnd();
}

const char* ModeName(DWORD mode) {
  switch (mode) {
    case MCI_MODE_PLAY: return "playing";
    case MCI_MODE_PAUSE: return "paused";
    case MCI_MODE_OPEN: return "open";
    default: return "stopped";
  }
}

void Log(const std::string& request, const std::string& answer) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", MillisecondsNow());
  std::string state = ModeName(drive.mode);
  if (HasDisc()) {
    state +=
        " " + std::to_string(TrackAt(drive.position)) + " " + PositionText(drive.position, true);
  }
  state += " @" + std::to_string(drive.control.clock);
  std::ofstream(FileBeside("requests.log"), std::ios::app)
      << time << " | " << request << " | " << answer << " | " << state << "\n";
}

// The answer to a request: an MCI result and its text for the log.
struct Answer {
  DWORD result;
  std::string text;
};

Answer Failed(DWORD error) { return {error, "error " + std::to_string(error)}; }
Answer Done() { return {0, "ok"}; }

Answer Integer(MCI_STATUS_PARMS* parms, DWORD value) {
  parms->dwReturn = value;
  return {MCI_INTEGER_RETURNED, std::to_string(value)};
}

Answer Resource(MCI_STATUS_PARMS* parms, UINT id, const char* text) {
  parms->dwReturn = MAKEMCIRESOURCE(id, id);
  return {MCI_RESOURCE_RETURNED, text};
}

Answer Position(MCI_STATUS_PARMS* parms, long frames) {
  const bool tmsf = drive.timeFormat == MCI_FORMAT_TMSF;
  parms->dwReturn = PositionValue(frames, tmsf);
  return {static_cast<DWORD>(tmsf ? MCI_COLONIZED4_RETURN : MCI_COLONIZED3_RETURN),
          PositionText(frames, tmsf)};
}

// The status items the saver asks for; others are answered as unsupported.
const char* ItemName(DWORD item) {
  switch (item) {
    case MCI_STATUS_POSITION: return "position";
    case MCI_STATUS_NUMBER_OF_TRACKS: return "number of tracks";
    case MCI_STATUS_MODE: return "mode";
    case MCI_STATUS_CURRENT_TRACK: return "current track";
    default: return "item";
  }
}

bool IsTrackOnDisc(DWORD track) { return track >= 1 && track <= static_cast<DWORD>(TrackCount()); }

Answer Status(DWORD flags, MCI_STATUS_PARMS* parms, std::string& request) {
  if (!(flags & MCI_STATUS_ITEM)) return Failed(MCIERR_MISSING_PARAMETER);
  request += std::string(" ") + ItemName(parms->dwItem);
  const bool track = (flags & MCI_TRACK) != 0;
  if (track) request += " track " + std::to_string(parms->dwTrack);
  if (parms->dwItem == MCI_STATUS_MODE) return Resource(parms, drive.mode, ModeName(drive.mode));
  if (!HasDisc()) return Failed(MCIERR_HARDWARE);
  if (track && !IsTrackOnDisc(parms->dwTrack)) return Failed(MCIERR_OUTOFRANGE);
  switch (parms->dwItem) {
    case MCI_STATUS_CURRENT_TRACK: return Integer(parms, TrackAt(drive.position));
    case MCI_STATUS_NUMBER_OF_TRACKS: return Integer(parms, TrackCount());
    case MCI_STATUS_POSITION:
      return Position(parms, track ? TrackStart(parms->dwTrack) : drive.position);
    default: return Failed(MCIERR_UNSUPPORTED_FUNCTION);
  }
}

Answer Play(DWORD flags, MCI_PLAY_PARMS* parms, std::string& request) {
  const bool tmsf = drive.timeFormat == MCI_FORMAT_TMSF;
  long from = drive.position;
  long to = HasDisc() ? DiscEnd() : 0;
  if (flags & MCI_FROM) request += " from " + ValueText(parms->dwFrom, tmsf);
  if (flags & MCI_TO) request += " to " + ValueText(parms->dwTo, tmsf);
  if (!HasDisc()) return Failed(MCIERR_HARDWARE);
  if ((flags & MCI_FROM) && !FramesOf(parms->dwFrom, from)) return Failed(MCIERR_OUTOFRANGE);
  if ((flags & MCI_TO) && !FramesOf(parms->dwTo, to)) return Failed(MCIERR_OUTOFRANGE);
  drive.position = from;
  if (from >= to) {  // nothing left to play: the drive stays where it is
    drive.mode = MCI_MODE_STOP;
    return Done();
  }
  drive.mode = MCI_MODE_PLAY;
  drive.playFrom = from;
  drive.playTo = to;
  drive.playClock = drive.control.clock;
  return Done();
}

Answer Set(DWORD flags, MCI_SET_PARMS* parms, std::string& request) {
  if (!(flags & MCI_SET_TIME_FORMAT)) return Failed(MCIERR_UNSUPPORTED_FUNCTION);
  switch (parms->dwTimeFormat) {
    case MCI_FORMAT_TMSF: request += " time format tmsf"; break;
    case MCI_FORMAT_MSF: request += " time format msf"; break;
    default:
      request += " time format " + std::to_string(parms->dwTimeFormat);
      return Failed(MCIERR_BAD_TIME_FORMAT);
  }
  drive.timeFormat = parms->dwTimeFormat;
  return Done();
}

Answer Command(UINT message, DWORD flags, LPARAM parms, std::string& request) {
  CatchUp();
  switch (message) {
    case MCI_OPEN_DRIVER:
      request = "open";
      drive.timeFormat = MCI_FORMAT_MSF;
      drive.mode = HasDisc() ? MCI_MODE_STOP : MCI_MODE_OPEN;
      drive.position = LeadInFrames;
      return Done();
    case MCI_CLOSE_DRIVER: request = "close"; return Done();
    case MCI_STATUS:
      request = "status";
      return Status(flags, reinterpret_cast<MCI_STATUS_PARMS*>(parms), request);
    case MCI_SET:
      request = "set";
      return Set(flags, reinterpret_cast<MCI_SET_PARMS*>(parms), request);
    case MCI_PLAY:
      request = "play";
      return Play(flags, reinterpret_cast<MCI_PLAY_PARMS*>(parms), request);
    case MCI_STOP:
      request = "stop";
      if (drive.control.stopHangs) Sleep(INFINITE);
      if (HasDisc()) drive.mode = MCI_MODE_STOP;
      return Done();
    case MCI_PAUSE:
      request = "pause";
      if (drive.mode == MCI_MODE_PLAY) drive.mode = MCI_MODE_PAUSE;
      return Done();
    case MCI_RESUME:
      request = "resume";
      if (drive.mode == MCI_MODE_PAUSE) {
        drive.mode = MCI_MODE_PLAY;
        drive.playFrom = drive.position;
        drive.playClock = drive.control.clock;
      }
      return Done();
    default:
      request = "message " + std::to_string(message);
      return Failed(MCIERR_UNSUPPORTED_FUNCTION);
  }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) thisModule = instance;
  return TRUE;
}

// Installable-driver entry. winmm loads the driver (DRV_LOAD, DRV_ENABLE),
// opens it once without parameters and once with MCI_OPEN_DRIVER_PARMS, and
// then sends the MCI messages of the commands it has parsed.
extern "C" LRESULT WINAPI DriverProc(DWORD_PTR deviceId, HDRVR driver, UINT message,
                                     LPARAM parameter1, LPARAM parameter2) {
  switch (message) {
    case DRV_LOAD:
    case DRV_ENABLE:
    case DRV_DISABLE:
    case DRV_FREE:
    case DRV_CLOSE: return 1;
    case DRV_OPEN: {
      auto* open = reinterpret_cast<MCI_OPEN_DRIVER_PARMS*>(parameter2);
      if (open == nullptr) return 1;
      open->wType = MCI_DEVTYPE_CD_AUDIO;
      open->wCustomCommandTable = MCI_NO_COMMAND_TABLE;
      return open->wDeviceID;
    }
    case DRV_QUERYCONFIGURE:
    case DRV_CONFIGURE: return 0;
    default: break;
  }
  if (message < DRV_MCI_FIRST || message > DRV_MCI_LAST) {
    return DefDriverProc(deviceId, driver, message, parameter1, parameter2);
  }
  std::string request;
  const Answer answer = Command(message, static_cast<DWORD>(parameter1), parameter2, request);
  Log(request, answer.text);
  return answer.result;
}
