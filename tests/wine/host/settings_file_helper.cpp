// Another program at the settings file, for the tests of its save:
//   settings_file_helper hold FILE
//       holds FILE open, sharing nothing, until it is ended;
//   settings_file_helper save FILE TIMES KIND REPEAT MUSIC
//       saves the three values TIMES times as the settings dialog does;
//       the exit code is the number of saves that failed;
//   settings_file_helper read FILE STOP REPORT
//       reads FILE as the saver does, over and over, until the file STOP
//       exists, then writes to REPORT "reads N failed M" and each different
//       content read, its length on a line before it.
#include <windows.h>

#include <map>
#include <string>

#include "ondira_b.h"
#include "settings_rules.h"
#include "windows_file_operations.h"

namespace {

int Hold(const std::string& file) {
  HANDLE held = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  Sleep(INFINITE);
  return 0;
}

int Save(const std::string& file, int times, const std::string& kind, const std::string& repeat,
         const std::string& music) {
  const std::vector<ProfileValue> values = {{SettingsKeys::BgmKind, kind},
                                            {SettingsKeys::BgmRepeat, repeat},
                                            {SettingsKeys::BgmFile, music}};
  int failed = 0;
  for (int i = 0; i < times; ++i) {
    if (Ondira_B::WriteIniValues(SettingsKeys::Section, values, file) != SaveFailure::None) ++failed;
  }
  return failed;
}

int Read(const std::string& file, const std::string& stop, const std::string& report) {
  std::map<std::string, int> seen;
  int reads = 0, failed = 0;
  while (GetFileAttributesA(stop.c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::string bytes;
    ++reads;
    if (ReadWholeFile(file, bytes) == FileError::None) {
      ++seen[bytes];
    } else {
      ++failed;
    }
  }
  std::string text = "reads " + std::to_string(reads) + " failed " + std::to_string(failed) + "\n";
  for (const auto& content : seen) {
    text += std::to_string(content.first.size()) + "\n" + content.first;
  }
  HANDLE out = CreateFileA(report.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "hold") return Hold(argv[2]);
  if (mode == "save" && argc == 7) return Save(argv[2], std::stoi(argv[3]), argv[4], argv[5], argv[6]);
  if (mode == "read" && argc == 5) return Read(argv[2], argv[3], argv[4]);
  return 2;
}
