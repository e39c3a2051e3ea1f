// The music file's ending: a match is the last three bytes, and a leading
// one-byte character never changes the answer.
#include "bgm_file_ending.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Ondira_BGM::BgmEnding;
  using Ondira_BGM::FileEnding;
  const std::string file = TextOf(data, size);
  const BgmEnding ending = FileEnding(file);
  if (ending != BgmEnding::Other) {
    std::string last = file.substr(file.size() - 3);
    for (char& ch : last) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    FUZZ_CHECK(last == (ending == BgmEnding::Wav ? "WAV" : "MP3"));
  }
  if (size >= 3) FUZZ_CHECK(FileEnding("C:\\" + file) == ending);
  return 0;
}
