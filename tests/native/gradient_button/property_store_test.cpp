// Named property values with defaults, and their text form.
#include "property_store.h"

#include <gtest/gtest.h>

namespace {

// A name that was never written reads as the default given at read time; the default given when
// writing plays no part in reading.
TEST(PropertyStore, AbsentNamesReadAsTheirDefault) {
  PropertyStore store;
  store.WriteProperty("Caption", "設定", "Command");
  EXPECT_EQ(store.ReadProperty("Caption", "Command1"), "設定");
  EXPECT_EQ(store.ReadProperty("Other", "fallback"), "fallback");
}

// Writing a value equal to the write default removes the name instead of storing it, so an earlier
// value is dropped as well, and a store holding nothing saves to an empty string.
TEST(PropertyStore, AValueEqualToItsWriteDefaultIsLeftOut) {
  PropertyStore store;
  store.WriteProperty("Caption", "Command", "Command");
  EXPECT_FALSE(store.Contains("Caption"));
  store.WriteProperty("Caption", "OK", "Command");
  store.WriteProperty("Caption", "Command", "Command");  // removes the earlier value
  EXPECT_FALSE(store.Contains("Caption"));

  // The typed writers compare against their defaults the same way: integer 1 against "1", true
  // against true; what differs is saved as one name=value line each, here in the order written.
  WriteInteger(store, "FirstRun", 1, "1");
  WriteBoolean(store, "Enabled", true, true);
  EXPECT_EQ(store.Save(), "");
  WriteInteger(store, "FirstRun", 0, "1");
  WriteBoolean(store, "Enabled", false, true);
  EXPECT_EQ(store.Save(), "FirstRun=0\nEnabled=0\n");
}

TEST(PropertyStore, TextFormRoundTripsEveryCharacter) {
  PropertyStore store;
  // Holds an equals sign, a backslash followed by "n", a real LF, a CRLF, a semicolon and a
  // trailing backslash, all of which must survive Save and Load unchanged.
  const std::string awkward = "a=b\\n\nc\r\nd;e\\";
  store.WriteProperty("Caption", awkward, "");
  store.WriteProperty("Empty", "", "x");
  store.WriteProperty("Caption2", "ｷｬﾝｾﾙ", "");
  const PropertyStore loaded = PropertyStore::Load(store.Save());
  EXPECT_EQ(loaded.ReadProperty("Caption", "?"), awkward);
  EXPECT_EQ(loaded.ReadProperty("Empty", "?"), "");
  EXPECT_EQ(loaded.ReadProperty("Caption2", "?"), "ｷｬﾝｾﾙ");
  EXPECT_EQ(loaded.Save(), store.Save());
}

// A line with no equals sign, one with an empty name and an empty line are dropped, and the CR of
// a CRLF line end does not stay in the value.
TEST(PropertyStore, LoadSkipsLinesThatHoldNoValueAndAcceptsCrLf) {
  const PropertyStore loaded = PropertyStore::Load("junk\r\n=nameless\r\nVisible=0\r\n\r\n");
  EXPECT_EQ(loaded.Save(), "Visible=0\n");
}

// ReadInteger gives nullopt for text that is no number or lies outside the given range;
// ReadBoolean gives -1 for true and 0 for false, and reads both -1 and 1 as true.
TEST(PropertyStore, TypedReadingsConvertTextDefaultsAndRefuseOtherText) {
  PropertyStore store = PropertyStore::Load("Big=300\nWord=abc\nNegative=-5\nTrue=-1\nOne=1\n");
  EXPECT_EQ(ReadInteger(store, "Absent", "1", 0, 255), 1);
  EXPECT_EQ(ReadInteger(store, "Big", "1", 0, 255), std::nullopt);
  EXPECT_EQ(ReadInteger(store, "Big", "1", 0, 1000), 300);
  EXPECT_EQ(ReadInteger(store, "Word", "1", 0, 255), std::nullopt);
  EXPECT_EQ(ReadInteger(store, "Negative", "0", -10, 10), -5);
  EXPECT_EQ(ReadBoolean(store, "True", false), -1);
  EXPECT_EQ(ReadBoolean(store, "One", false), -1);
  EXPECT_EQ(ReadBoolean(store, "Absent", true), -1);
  EXPECT_EQ(ReadBoolean(store, "Absent", false), 0);
  EXPECT_EQ(ReadBoolean(store, "Word", true), std::nullopt);
}

TEST(PropertyStore, FontsRoundTripAndAnAbsentFontIsTheDefaultObjectItself) {
  auto font = std::make_shared<FontObject>();
  font->FaceName = "Odd;Face ＭＳ ゴシック";
  font->Size = 8.25;
  font->Weight = 700;
  font->Italic = true;
  font->Strikethrough = true;
  font->Charset = 128;
  auto ambient = std::make_shared<FontObject>();

  PropertyStore store;
  WriteFont(store, "Font", font, ambient);
  const PropertyStore loaded = PropertyStore::Load(store.Save());
  const std::optional<FontRef> read = ReadFont(loaded, "Font", ambient);
  ASSERT_TRUE(read && *read);
  EXPECT_EQ(**read, *font);

  PropertyStore empty;
  // A copy equal to the ambient font is left out, and reading the absent name gives back the
  // ambient pointer itself rather than an equal copy.
  WriteFont(empty, "Font", std::make_shared<FontObject>(*ambient), ambient);
  EXPECT_FALSE(empty.Contains("Font"));
  EXPECT_EQ(ReadFont(empty, "Font", ambient), ambient);

  // Sizes come back exactly, those needing all seventeen digits too; usual
  // sizes keep their short text.
  for (double size : {10.5, 0.1 + 0.2, 1.0000000000000002}) {
    FontObject sized;
    sized.Size = size;
    EXPECT_EQ(FontFromText(FontToText(sized)), sized) << size;
  }
  FontObject usual;
  usual.Size = 10.5;
  EXPECT_EQ(FontToText(usual).substr(0, 5), "10.5;");

  // Too few fields, or a flag field holding 2, make the whole font fail to read instead of falling
  // back to the ambient one.
  EXPECT_EQ(ReadFont(PropertyStore::Load("Font=9;400;0;0;0\n"), "Font", ambient), std::nullopt);
  EXPECT_EQ(ReadFont(PropertyStore::Load("Font=9;400;2;0;0;0;X\n"), "Font", ambient), std::nullopt);
}

}  // namespace
