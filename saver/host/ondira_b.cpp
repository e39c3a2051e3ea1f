#include "ondira_b.h"

#include <windows.h>

#include "application.h"
#include "dbcs_text.h"
#include "settings_rules.h"

namespace Ondira_B {

namespace {

class SettingsFile : public SettingsSource {
 public:
  std::string ReadValue(const std::string& key) const override {
    return ReadIniValue(SettingsKeys::Section, key, SettingsFilePath());
  }
  bool FileExists(const std::string& path) const override { return Ondira_B::FileExists(path); }
};

}  // namespace

std::string ReadIniValue(const std::string& section, const std::string& key,
                         const std::string& file) {
  char buffer[256] = {};
  GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, sizeof buffer, file.c_str());
  return buffer;
}

void WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& file) {
  WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str());
}

bool FileExists(const std::string& path) {
  std::string copy = path;
  // A trailing "\\" character is dropped; the byte 0x5C that ends a
  // double-byte character (ソ, 表) is part of the name.
  if (!copy.empty() && copy.back() == '\\' &&
      StartsCharacter(copy, copy.size() - 1, IsCp932LeadByte)) {
    copy.pop_back();
  }
  return App::CanOpenForReading(copy);
}

std::string SettingsFilePath() { return App::Directory() + "\\Ondira.ini"; }

void LoadSettings() { LoadSettingsFrom(SettingsFile()); }

std::string EffectProgramPath() { return App::Directory() + "\\Ondira.dll"; }

}  // namespace Ondira_B
