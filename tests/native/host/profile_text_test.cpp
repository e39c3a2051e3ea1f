// The settings file's own reader and writer: the profile rules of the
// system on a Japanese system, the file in code page 932.
#include "profile_text.h"

#include <gtest/gtest.h>

namespace {

const char Kind[] = "BGM\x8B\xE6\x95\xAA";  // BGM区分
const char File[] = "BGM\xCC\xA7\xB2\xD9";  // BGMﾌｧｲﾙ

std::string Written(const std::string& file, const std::string& key, const std::string& value) {
  return WriteProfileValue(file, "Section", key, value).value_or(file);
}

TEST(ProfileText, WritesTheFourLineFileFromScratch) {
  std::string file;
  file = Written(file, Kind, "2");
  file = Written(file, "BGM\xD8\xCB\xDF\xB0\xC4", "-1");
  file = Written(file, File, "C:\\\x95\x5C\\\x83\x5C.mp3");
  EXPECT_EQ(file, "[Section]\r\n"
                  "BGM\x8B\xE6\x95\xAA=2\r\n"
                  "BGM\xD8\xCB\xDF\xB0\xC4=-1\r\n"
                  "BGM\xCC\xA7\xB2\xD9=C:\\\x95\x5C\\\x83\x5C.mp3\r\n");
  EXPECT_EQ(Written(file, File, ""), "[Section]\r\nBGM\x8B\xE6\x95\xAA=2\r\n"
                                    "BGM\xD8\xCB\xDF\xB0\xC4=-1\r\nBGM\xCC\xA7\xB2\xD9=\r\n");
  EXPECT_EQ(WriteProfileValue(file, "Section", Kind, "2"), std::nullopt) << "nothing to change";
}

TEST(ProfileText, ChangesOnlyTheLineItWrites) {
  struct Case { const char* before; const char* key; const char* value; const char* after; };
  const Case cases[] = {
      // In place, whatever the case of the names; other lines as they were.
      {"; note\r\n[SECTION]\r\n  k = 1 \r\nb=2", "K", "5", "; note\r\n[SECTION]\r\nk=5\r\nb=2"},
      // Added after the last line of its section, before the next one.
      {"[Section]\r\na=1\r\n\r\n[Other]\r\nx=1\r\n", "b", "2",
       "[Section]\r\na=1\r\nb=2\r\n\r\n[Other]\r\nx=1\r\n"},
      {"[Section]\na=1", "b", "2", "[Section]\na=1\r\nb=2\r\n"},
      // A section that is missing goes at the end.
      {"[Other]\r\nx=1", "b", "2", "[Other]\r\nx=1\r\n[Section]\r\nb=2\r\n"},
      // Only the first section of that name counts; a line without "=" is a key.
      {"[Section]\r\nk\r\n[Section]\r\nk=1\r\n", "k", "2", "[Section]\r\nk=2\r\n[Section]\r\nk=1\r\n"},
      // Blanks leading the value are not stored.
      {"", "k", "  v ", "[Section]\r\nk=v \r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.before, c.key, c.value), c.after) << c.before;
}

TEST(ProfileText, ReadsAsTheSystemDoes) {
  struct Case { std::string file; const char* key; std::string value; };
  const Case cases[] = {
      {"[Section]\r\nk=1\r\n", "k", "1"},
      {"  [section]  \n\t K \t=\t \" C:\\a b.mp3 \" \r\n", "k", " C:\\a b.mp3 "},
      {"[Section]\r\nk='x'y'\r\n", "k", "x'y"},
      {"[Section]\r\nk=\"x\r\n", "k", "\"x"},
      {"[Section]\r\nk=\"\r\n", "k", "\""},
      {"[Section]\r\nk\r\n", "k", ""},
      {"[Section]\r\nkey=1\r\n", "k", ""},
      {"[Other]\r\nk=1\r\n", "k", ""},
      {"k=1\r\n", "k", ""},
      {"[Section]\rk=1\r", "k", "1"},
      {std::string("[Section]\r\nk=a\0b\r\n", 19), "k", "a"},
      {"[Section]\r\nk=1\r\nk=2\r\n", "k", "1"},
      {"[Section] x ]\r\nk=1\r\n", "k", ""},
      {"[Section]x\r\nk=1\r\n", "k", "1"},
      // UTF-16 with its byte-order mark.
      {std::string("\xFF\xFE[\0S\0e\0c\0t\0i\0o\0n\0]\0\n\0k\0=\0\xF2\x66", 28), "k",
       "\x8B\xC8"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadProfileValue(c.file, "Section", c.key), c.value) << c.file;
}

TEST(ProfileText, ReadsAt255BytesOfWholeCharacters) {
  EXPECT_EQ(ReadProfileValue("[Section]\r\nk=" + std::string(300, 'x'), "Section", "k"),
            std::string(255, 'x'));
  // 254 bytes, then a two-byte character that does not fit.
  EXPECT_EQ(ReadProfileValue("[Section]\r\nk=" + std::string(254, 'x') + "\x95\x5C" "y", "Section", "k"),
            std::string(254, 'x'));
  // 255 characters at most, even when their bytes would fit.
  const std::string katakana(300, '\xB1');
  EXPECT_EQ(ReadProfileValue("[Section]\r\nk=" + katakana, "Section", "k").size(), 255u);
  // Quotes around a value too long for the buffer: only the opening one goes.
  EXPECT_EQ(ReadProfileValue("[Section]\r\nk=\"" + std::string(300, 'x') + "\"", "Section", "k"),
            std::string(255, 'x'));
}

}  // namespace
