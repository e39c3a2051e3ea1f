#include "ondira_b.h"

#include <windows.h>

#include <utility>

#include "application.h"
#include "profile_text.h"
#include "settings_rules.h"
#include "shift_jis.h"
#include "text.h"
#include "windows_file_operations.h"

namespace Ondira_B {

namespace {

// The file is read once, so that a save under way gives all the old values
// or all the new ones, never some of each.
class SettingsFile : public SettingsSource {
 public:
  SettingsFile() {
    std::string bytes;
    if (ReadWholeFile(SettingsFilePath(), bytes) == FileError::None) bytes_ = std::move(bytes);
  }
  std::string ReadValue(const std::string& key) const override {
    return Utf8FromShiftJis(ReadProfileValue(bytes_, SettingsKeys::Section, key));
  }
  bool FileExists(const std::string& path) const override { return Ondira_B::FileExists(path); }

 private:
  std::string bytes_;
};

// One save of a settings file at a time among the saver's processes, so
// that two dialogs saving at once store their whole files one after the
// other. Named after the file's path, whatever its case.
class SaveTurn {
 public:
  explicit SaveTurn(const std::string& file) {
    std::wstring name = L"Ondira settings save " + WideFromUtf8(file);
    for (wchar_t& c : name) c = c == L'\\' ? L'/' : c;
    CharLowerW(&name[0]);
    mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
    // A turn that never comes (a process hung in its save) is not waited for.
    owned_ = mutex_ != nullptr && WaitForSingleObject(mutex_, 10000) != WAIT_TIMEOUT;
  }
  ~SaveTurn() {
    if (owned_) ReleaseMutex(mutex_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
  }
  SaveTurn(const SaveTurn&) = delete;
  SaveTurn& operator=(const SaveTurn&) = delete;

 private:
  HANDLE mutex_ = nullptr;
  bool owned_ = false;
};

}  // namespace

std::string ReadIniValue(const std::string& section, const std::string& key,
                         const std::string& file) {
  std::string bytes;
  if (ReadWholeFile(file, bytes) != FileError::None) return std::string();
  return ReadProfileValue(bytes, section, key);
}

SaveFailure WriteIniValues(const std::string& section, const std::vector<ProfileValue>& values,
                           const std::string& file) {
  const SaveTurn turn(file);
  WindowsFileOperations files;
  return SaveProfileValues(files, file, section, values);
}

SaveFailure WriteIniValue(const std::string& section, const std::string& key,
                          const std::string& value, const std::string& file) {
  return WriteIniValues(section, {{key, value}}, file);
}

bool FileExists(const std::string& path) {
  // In UTF-8 a byte 0x5C is always the character "\\".
  std::string copy = path;
  if (!copy.empty() && copy.back() == '\\') copy.pop_back();
  return App::CanOpenForReading(copy);
}

std::string SettingsFilePath() { return App::Directory() + "\\Ondira.ini"; }

void LoadSettings() { LoadSettingsFrom(SettingsFile()); }

std::string EffectProgramPath() { return App::Directory() + "\\Ondira.dll"; }

}  // namespace Ondira_B
