// Code page 932 and UTF-8 without the platform: every character of the
// code page round trips, characters outside it are refused, and bytes that
// mean nothing read as the system reads them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shift_jis.h"
#include "utf_text.h"

namespace {

// Every character code page 932 has: single bytes, then each lead byte
// with each trail byte.
std::vector<std::string> EveryCodeOfTheCodePage() {
  std::vector<std::string> codes;
  for (int byte = 0; byte <= 0xFF; ++byte) {
    if (!IsShiftJisLeadByte(static_cast<unsigned char>(byte))) codes.push_back(std::string(1, static_cast<char>(byte)));
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsShiftJisLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return codes;
}

TEST(ShiftJis, EveryCharacterRoundTrips) {
  int characters = 0;
  int duplicates = 0;
  for (const std::string& code : EveryCodeOfTheCodePage()) {
    const std::u16string text = Utf16FromShiftJis(code);
    ASSERT_EQ(text.size(), 1u);
    if (text[0] == u'\u30FB' && code != "\x81\x45") continue;  // means nothing
    ++characters;
    const std::optional<std::string> back = ShiftJisFromUtf16(text);
    ASSERT_TRUE(back.has_value()) << std::hex << static_cast<int>(text[0]);
    // A character with two codes is written with the system's choice,
    // which reads as the same character.
    if (*back != code) ++duplicates;
    EXPECT_EQ(Utf16FromShiftJis(*back), text);
    EXPECT_EQ(ShiftJisFromUtf8(Utf8FromShiftJis(code)), back);
  }
  EXPECT_EQ(characters, 9604 + 256 - 60);
  EXPECT_EQ(duplicates, 398);
}

TEST(ShiftJis, KnownCharacters) {
  struct Case { const char* utf8; const char* bytes; };
  const Case cases[] = {
      {"BGM区分", "BGM\x8B\xE6\x95\xAA"},
      {"BGMﾘﾋﾟｰﾄ", "BGM\xD8\xCB\xDF\xB0\xC4"},
      {"BGMﾌｧｲﾙ", "BGM\xCC\xA7\xB2\xD9"},
      {"C:\\日本 表\\曲ソ.mp3", "C:\\\x93\xFA\x96\x7B \x95\x5C\\\x8B\xC8\x83\x5C.mp3"},
      {"～", "\x81\x60"},   // the full-width tilde, as the system maps it
      {"≒", "\x81\xE0"},    // also at 87 90: the first is written
      {"纊", "\xFA\x5C"},   // also at ED 40: the IBM row is written
      {"\\~", "\\~"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftJisFromUtf8(c.utf8), std::string(c.bytes)) << c.utf8;
    EXPECT_EQ(Utf8FromShiftJis(c.bytes), c.utf8) << c.utf8;
  }
  EXPECT_EQ(Utf8FromShiftJis("\xED\x40"), "纊");
}

TEST(ShiftJis, CharactersOutsideTheCodePageAreRefused) {
  for (const char* text : {"C:\\café.mp3", "한", "😀", "\xC2\xA5"}) {
    EXPECT_EQ(ShiftJisFromUtf8(text), std::nullopt) << text;
  }
  EXPECT_EQ(ShiftJisOrQuestionMarks(Utf16FromUtf8("aé😀b")), "a??b");
}

TEST(ShiftJis, BytesThatMeanNothingReadAsTheSystemReadsThem) {
  struct Case { std::string bytes; const char* utf8; };
  const Case cases[] = {
      {"a\x81", "a・"},             // a lead byte at the very end
      {"\x81\r\n", "・\n"},         // a lead byte takes any next byte with it
      {"\x85\x40z", "・z"},         // a pair with no character
      {std::string("\x81\0z", 3), "・z"},
      {"\x80\xA0\xFD\xFE\xFF", "\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8FromShiftJis(c.bytes), c.utf8);
}

TEST(Utf8, MalformedSequencesBecomeReplacementCharacters) {
  struct Case { std::string utf8; std::u16string utf16; };
  const Case cases[] = {
      {"a\xFF" "b", u"a\uFFFDb"},
      {"\xE6\x97", u"\uFFFD"},           // cut short at the end
      {"\xC0\xAF", u"\uFFFD\uFFFD"},     // an overlong "/"
      {"\xED\xA0\x80", u"\uFFFD"},     // a surrogate
      {"😀", u"\U0001F600"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
  EXPECT_EQ(Utf8FromUtf16(u"\U0001F600表"), "😀表");
  EXPECT_EQ(Utf8FromUtf16(std::u16string(1, char16_t(0xD800))), "\uFFFD");
}

TEST(Utf8, CharacterStartsAndUpperCase) {
  const std::string text = "aソb";  // ソ is E3 82 BD
  const bool starts[] = {true, true, false, false, true, true};
  for (std::size_t at = 0; at <= text.size(); ++at) {
    EXPECT_EQ(StartsUtf8Character(text, at), starts[at]) << at;
  }
  EXPECT_EQ(UpperCaseAscii("tone.mp3 ｍｐ３ é"), "TONE.MP3 ｍｐ３ é");
}

}  // namespace
