// The language of a display language, and the two tables of texts: every
// text there in both, none left untranslated, each one valid UTF-8.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui_texts.h"
#include "utf_text.h"

namespace {

TEST(UiLanguage, JapaneseForEveryJapaneseDisplayLanguageEnglishForAnyOther) {
  struct Case {
    unsigned short displayLanguage;
    UiLanguage expected;
  };
  const Case cases[] = {
      {0x0411, UiLanguage::Japanese},  // Japanese (Japan)
      {0x0011, UiLanguage::Japanese},  // Japanese, neutral
      {0x0409, UiLanguage::English},   // English (United States)
      {0x0809, UiLanguage::English},   // English (United Kingdom)
      {0x0439, UiLanguage::English},   // Hindi
      {0x0804, UiLanguage::English},   // Chinese (Simplified), also CJK
      {0x0412, UiLanguage::English},   // Korean
      {0x0000, UiLanguage::English},   // neutral
      {0x0111, UiLanguage::English},   // a primary language of ten bits whose low byte is Japanese's
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UiLanguageFor(c.displayLanguage), c.expected) << std::hex << c.displayLanguage;
  }
}

// Every text of the table, by its name.
struct Entry {
  const char* name;
  const char* UiTexts::*text;
};
#define ENTRY(name) Entry{#name, &UiTexts::name}
const Entry Entries[] = {
    ENTRY(MusicGroup),  ENTRY(MusicCd),     ENTRY(MusicNone),
    ENTRY(MusicFile),   ENTRY(RepeatTrack), ENTRY(MoreWorks),
    ENTRY(Apply),       ENTRY(Cancel),      ENTRY(OpenTitle),
    ENTRY(OpenFilter),  ENTRY(MissingEffectProgram), ENTRY(UnstorableFileName),
    ENTRY(SettingsNotSaved), ENTRY(FolderNotWritable), ENTRY(FileInUse),
    ENTRY(DiskFull),    ENTRY(NoPermission), ENTRY(ReadOnlyFile),
    ENTRY(FileNotWritten), ENTRY(FileLabel), ENTRY(PressAction),
    ENTRY(CheckAction),
};
#undef ENTRY
static_assert(sizeof(Entries) / sizeof(Entries[0]) * sizeof(const char*) == sizeof(UiTexts),
              "a text of the table is missing from this list");

TEST(UiTexts, EveryTextIsThereInBothLanguagesAndTranslated) {
  const UiTexts& japanese = TextsIn(UiLanguage::Japanese);
  const UiTexts& english = TextsIn(UiLanguage::English);
  for (const Entry& entry : Entries) {
    const char* inJapanese = japanese.*entry.text;
    const char* inEnglish = english.*entry.text;
    ASSERT_NE(inJapanese, nullptr) << entry.name;
    ASSERT_NE(inEnglish, nullptr) << entry.name;
    EXPECT_GT(std::strlen(inJapanese), 0u) << entry.name;
    EXPECT_GT(std::strlen(inEnglish), 0u) << entry.name;
    EXPECT_STRNE(inJapanese, inEnglish) << entry.name << " is not translated";
    for (const char* text : {inJapanese, inEnglish}) {
      EXPECT_EQ(Utf8FromUtf16(Utf16FromUtf8(text)), text) << entry.name << ": not UTF-8";
    }
  }
}

}  // namespace
