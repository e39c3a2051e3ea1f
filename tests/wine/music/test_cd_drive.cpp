#include "test_cd_drive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "wine_test_support.h"

namespace {

// Wine's winmm looks up MCI drivers here (value name = device name, value =
// the DLL), falling back to the [mci] section of system.ini.
const char MciDriversKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\MCI";

// winmm takes the DLL's path only without spaces and below 128 characters,
// so the drive lives in a short folder of its own at the root of drive C.
const char DriveFolder[] = "C:\\ondira_cd_drive";

}  // namespace

double MillisecondsNow() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

TestCdDrive::TestCdDrive() : folder_(DriveFolder) {
  CreateDirectoryA(folder_.c_str(), nullptr);
  const std::string dll = folder_ + "\\cd_drive.dll";
  ForgetRequests();
  if (!CopyFileA((wine_test::ThisProgramDirectory() + "\\cd_drive.dll").c_str(), dll.c_str(),
                 FALSE)) {
    return;
  }
  WriteControl();
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, MciDriversKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  char saved[MAX_PATH] = {};
  DWORD size = sizeof saved;
  hadValue_ = RegQueryValueExA(key, "cdaudio", nullptr, nullptr, reinterpret_cast<BYTE*>(saved),
                               &size) == ERROR_SUCCESS;
  savedValue_ = hadValue_ ? saved : "";
  registered_ =
      RegSetValueExA(key, "cdaudio", 0, REG_SZ, reinterpret_cast<const BYTE*>(dll.c_str()),
                     static_cast<DWORD>(dll.size() + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
}

TestCdDrive::~TestCdDrive() {
  HKEY key = nullptr;
  if (registered_ &&
      RegOpenKeyExA(HKEY_LOCAL_MACHINE, MciDriversKey, 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
    if (hadValue_) {
      RegSetValueExA(key, "cdaudio", 0, REG_SZ, reinterpret_cast<const BYTE*>(savedValue_.c_str()),
                     static_cast<DWORD>(savedValue_.size() + 1));
    } else {
      RegDeleteValueA(key, "cdaudio");
    }
    RegCloseKey(key);
  }
  for (const char* file : {"\\cd_drive.dll", "\\drive.txt", "\\drive.new", "\\requests.log"}) {
    DeleteFileA((folder_ + file).c_str());
  }
  RemoveDirectoryA(folder_.c_str());
}

void TestCdDrive::InsertDisc(const std::vector<int>& trackSeconds, AtDiscEnd end) {
  tracks_ = trackSeconds;
  end_ = end;
  WriteControl();
}

void TestCdDrive::AdvanceClock(long milliseconds) {
  clock_ += milliseconds;
  WriteControl();
}

// Written whole and then moved into place, so the drive never reads half a
// file; the move is tried again while the drive happens to be reading.
void TestCdDrive::WriteControl() const {
  std::ostringstream control;
  control << "tracks=";
  for (int seconds : tracks_) control << seconds << " ";
  control << "\nclock=" << clock_
          << "\nend=" << (end_ == AtDiscEnd::KeepsPosition ? "keep" : "start")
          << "\nstop=" << (hangsOnStop_ ? "hangs" : "returns") << "\n";
  const std::string fresh = folder_ + "\\drive.new";
  wine_test::WriteFileBytes(fresh, control.str());
  const std::string target = folder_ + "\\drive.txt";
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (MoveFileExA(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return;
    Sleep(10);
  }
  ADD_FAILURE() << "the drive's control file could not be replaced";
}

void TestCdDrive::ForgetRequests() const { DeleteFileA((folder_ + "\\requests.log").c_str()); }

std::vector<DriveRequest> TestCdDrive::Requests() const {
  std::vector<DriveRequest> requests;
  std::ifstream in(folder_ + "\\requests.log");
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    for (size_t begin = 0;;) {
      const size_t bar = line.find(" | ", begin);
      fields.push_back(line.substr(begin, bar - begin));
      if (bar == std::string::npos) break;
      begin = bar + 3;
    }
    if (fields.size() != 4) continue;
    requests.push_back({std::atof(fields[0].c_str()), fields[1], fields[2], fields[3]});
  }
  return requests;
}
