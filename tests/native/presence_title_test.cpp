/*
 * Checks SplitPresenceTitle, which takes the file name after the last backslash and up to its
 * first dot, and splits it into its first character and the rest. TitleOf lowers only ASCII
 * letters in the rest, so the first character keeps its case.
 */
#include "presence_title.h"

#include <gtest/gtest.h>

namespace {

std::string AsciiLower(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
  }
  return text;
}

std::string TitleOf(const std::string& path) {
  const PresenceTitleParts parts = SplitPresenceTitle(path);
  return parts.first + AsciiLower(parts.rest);
}

TEST(PresenceTitle, IsTheFileNameBeforeItsFirstDotWithTheTailLowered) {
  struct Case { const char* path; const char* title; };
  const Case cases[] = {
      {"C:\\WINDOWS\\SYSTEM32\\Ondira.dll", "Ondira"},
      {"C:\\Program Files\\Ondira\\ONDIRA.DLL", "Ondira"},
      {"C:\\x\\ondira.dll", "ondira"},
      {"C:\\x\\My.Effect.Program.exe", "My"},
      {"C:\\x.y\\NoExtension", "Noextension"},
      {"Ondira.dll", "Ondira"},
      {"C:\\dir\\.hidden", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleOf(c.path), c.title) << c.path;
}

TEST(PresenceTitle, LongerCharactersAreNeverSplitOrTakenForSeparators) {
  EXPECT_EQ(TitleOf("C:\\表\\Ondira.dll"), "Ondira");
  // 表 is the first character as a whole, so ABC falls in the rest and is lowered.
  EXPECT_EQ(TitleOf("C:\\x\\表ABC.dll"), "表abc");
  // A leading character of several bytes is the first character as a whole.
  const PresenceTitleParts parts = SplitPresenceTitle("アZ.dll");
  EXPECT_EQ(parts.first, "ア");
  EXPECT_EQ(parts.rest, "Z");
}

}  // namespace
