/*
 * Checks FileEnding, which gives Wav or Mp3 when the last three characters of a path spell wav or
 * mp3 in any case, with or without a dot before them, and Other for shorter text, trailing spaces
 * or backslashes, other endings, or a multibyte character among those three; BgmFileEnding applies
 * the same rule to the BgmFile setting.
 */
#include "bgm_file_ending.h"

#include <gtest/gtest.h>

#include "bgm_settings.h"

using namespace Ondira_BGM;

namespace {

TEST(BgmFileEnding, IsTheLastThreeCharactersUpperCased) {
  struct Case { const char* file; BgmEnding ending; };
  const Case cases[] = {
      {"C:\\Music\\a.WAV", BgmEnding::Wav},
      {"C:\\Music\\a.wav", BgmEnding::Wav},
      {"C:\\Music\\a.Wav", BgmEnding::Wav},
      {"C:\\Music\\a.mp3", BgmEnding::Mp3},
      {"C:\\Music\\a.Mp3", BgmEnding::Mp3},
      {"wav", BgmEnding::Wav},
      {"xmp3", BgmEnding::Mp3},  // no dot is needed
      {"C:\\Music\\a.mpeg", BgmEnding::Other},
      {"C:\\Music\\a.wma", BgmEnding::Other},
      {"C:\\Music\\a.wav ", BgmEnding::Other},
      {"C:\\Music\\a.wav\\", BgmEnding::Other},
      {"", BgmEnding::Other},
      {"v", BgmEnding::Other},
      {"av", BgmEnding::Other},
      {"P3", BgmEnding::Other},
      // The last three characters are ジ, A and V.
      {"C:\\xジAV", BgmEnding::Other},
      {"C:\\ジa.wav", BgmEnding::Wav},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileEnding(c.file), c.ending) << c.file;
  }
}

TEST(BgmFileEnding, ReadsTheSettingsValue) {
  BgmFile = "D:\\loop.Wav";
  EXPECT_EQ(BgmFileEnding(), BgmEnding::Wav);
  BgmFile.clear();
  // An empty BgmFile has fewer than three characters, so it gives Other.
  EXPECT_EQ(BgmFileEnding(), BgmEnding::Other);
}

}  // namespace
