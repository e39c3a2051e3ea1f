#include "bgm_file_ending.h"

#include "bgm_settings.h"
#include "dbcs_text.h"

namespace Ondira_BGM {

BgmEnding FileEnding(const std::string& file) {
  if (file.size() < 3 || !StartsCharacter(file, file.size() - 3, IsCp932LeadByte)) {
    return BgmEnding::Other;
  }
  const std::string ending = UpperCaseAscii(file.substr(file.size() - 3), IsCp932LeadByte);
  // Both endings are single-byte characters, so a match is three characters.
  if (ending == "WAV") return BgmEnding::Wav;
  if (ending == "MP3") return BgmEnding::Mp3;
  return BgmEnding::Other;
}

BgmEnding BgmFileEnding() { return FileEnding(BgmFile); }

}  // namespace Ondira_BGM
