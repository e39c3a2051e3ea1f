#include "ondira_b.h"

#include <windows.h>

#include <optional>

#include "application.h"
#include "profile_text.h"
#include "settings_rules.h"
#include "shift_jis.h"
#include "text.h"

namespace Ondira_B {

namespace {

class SettingsFile : public SettingsSource {
 public:
  std::string ReadValue(const std::string& key) const override {
    return Utf8FromShiftJis(ReadIniValue(SettingsKeys::Section, key, SettingsFilePath()));
  }
  bool FileExists(const std::string& path) const override { return Ondira_B::FileExists(path); }
};

// The whole file, or nothing when it cannot be read (missing, a folder, locked).
std::optional<std::string> ReadWholeFile(const std::string& path) {
  HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

void ReplaceWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

std::string ReadIniValue(const std::string& section, const std::string& key,
                         const std::string& file) {
  const std::optional<std::string> contents = ReadWholeFile(file);
  if (!contents) return std::string();
  return ReadProfileValue(*contents, section, key);
}

void WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& file) {
  // A folder, or a file that cannot be read, is left alone, as is one
  // that already holds the value.
  const std::optional<std::string> contents = ReadWholeFile(file);
  if (!contents && GetFileAttributesW(WideFromUtf8(file).c_str()) != INVALID_FILE_ATTRIBUTES) return;
  if (const std::optional<std::string> changed =
          WriteProfileValue(contents.value_or(std::string()), section, key, value)) {
    ReplaceWholeFile(file, *changed);
  }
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
