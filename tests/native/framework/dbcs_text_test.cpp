// Double-byte text: trail bytes that look like letters or separators stay
// part of their character.
#include "dbcs_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DbcsText, UpperCasesOnlySingleByteLetters) {
  struct Case { const char* text; const char* upper; };
  const Case cases[] = {
      {"tone.mp3", "TONE.MP3"},
      {"\x83\x61\x83\x7A", "\x83\x61\x83\x7A"},  // "ャ", "ホ": trail bytes "a" and "z"
      {"\x95\x5C" "a", "\x95\x5C" "A"},          // "表a"
      {"a\x83", "A\x83"},                        // a lead byte at the very end
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperCaseAscii(c.text, IsCp932LeadByte), c.upper) << c.text;
}

TEST(DbcsText, KnowsWhereCharactersStart) {
  const std::string text = "a\x83\x5C" "b";  // "aソb": the trail byte of "ソ" is "\"
  const bool starts[] = {true, true, false, true, true};
  for (std::size_t at = 0; at <= text.size(); ++at) {
    EXPECT_EQ(StartsCharacter(text, at, IsCp932LeadByte), starts[at]) << at;
  }
}

}  // namespace
