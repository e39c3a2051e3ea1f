// The three settings loaded from any stored texts: a kept file exists, and
// kind 2 never stays without one.
#include "bgm_settings.h"
#include "fuzz_check.h"
#include "settings_rules.h"

namespace {

// Stored values cut from the input at NUL bytes; a file exists when its
// name's length is odd.
class FuzzedSettings : public SettingsSource {
 public:
  explicit FuzzedSettings(const std::string& text) {
    std::size_t at = 0;
    kind_ = NextPiece(text, at);
    repeat_ = NextPiece(text, at);
    file_ = NextPiece(text, at);
  }
  std::string ReadValue(const std::string& key) const override {
    if (key == SettingsKeys::BgmKind) return kind_;
    if (key == SettingsKeys::BgmRepeat) return repeat_;
    if (key == SettingsKeys::BgmFile) return file_;
    return "";
  }
  bool FileExists(const std::string& path) const override { return path.size() % 2 == 1; }
  const std::string& file() const { return file_; }

 private:
  std::string kind_, repeat_, file_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Ondira_BGM;
  const FuzzedSettings settings(TextOf(data, size));
  BgmKind = size > 0 ? data[0] % 4 : 0;
  LoadSettingsFrom(settings);
  FUZZ_CHECK(BgmFile.empty() || (BgmFile == settings.file() && settings.FileExists(BgmFile)));
  FUZZ_CHECK(BgmKind != 2 || !BgmFile.empty());
  return 0;
}
