#include "bgm_file_ending.h"

#include "bgm_settings.h"
#include "utf_text.h"

namespace Ondira_BGM {

BgmEnding FileEnding(const std::string& file) {
  if (file.size() < 3) return BgmEnding::Other;
  // Both endings are ASCII, and no byte of a longer UTF-8 character is, so
  // three matching bytes are the last three characters.
  const std::string ending = UpperCaseAscii(file.substr(file.size() - 3));
  if (ending == "WAV") return BgmEnding::Wav;
  if (ending == "MP3") return BgmEnding::Mp3;
  return BgmEnding::Other;
}

BgmEnding BgmFileEnding() { return FileEnding(BgmFile); }

}  // namespace Ondira_BGM
