// The settings file's own codec and profile reader/writer against the
// system's: code page 932 as MultiByteToWideChar and WideCharToMultiByte
// know it, and the files of the fuzz corpus and of the bad-input table read
// and written by GetPrivateProfileStringA and WritePrivateProfileStringA in
// a Japanese prefix (code page 932).
#include <gtest/gtest.h>

#include <windows.h>

#include <set>

#include "profile_text.h"
#include "saver_install.h"
#include "shift_jis.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

const char Section[] = "Section";
const char* const Keys[] = {"BGM\x8B\xE6\x95\xAA", "BGM\xD8\xCB\xDF\xB0\xC4", "BGM\xCC\xA7\xB2\xD9"};

std::u16string SystemDecoding(const std::string& bytes) {
  wchar_t wide[8] = {};
  const int length =
      MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), wide, 8);
  return std::u16string(wide, wide + length);
}

TEST(ShiftJisAgainstTheSystem, ReadsEveryByteAndPairAsTheSystemDoes) {
  if (!IsValidCodePage(932)) GTEST_SKIP() << "code page 932 is not installed";
  int differences = 0;
  for (int first = 1; first <= 0xFF; ++first) {
    const std::string single(1, static_cast<char>(first));
    if (Utf16FromShiftJis(single) != SystemDecoding(single) && ++differences < 10) {
      ADD_FAILURE() << "byte " << std::hex << first;
    }
    if (!IsShiftJisLeadByte(static_cast<unsigned char>(first))) continue;
    for (int second = 1; second <= 0xFF; ++second) {
      const std::string pair = {static_cast<char>(first), static_cast<char>(second)};
      if (Utf16FromShiftJis(pair) != SystemDecoding(pair) && ++differences < 10) {
        ADD_FAILURE() << "pair " << std::hex << first << " " << second;
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(ShiftJisAgainstTheSystem, WritesEveryCharacterAsTheSystemDoes) {
  if (!IsValidCodePage(932)) GTEST_SKIP() << "code page 932 is not installed";
  int differences = 0;
  for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const wchar_t wide = static_cast<wchar_t>(unit);
    char bytes[4] = {};
    BOOL usedDefault = FALSE;
    const int length =
        WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 4, nullptr, &usedDefault);
    const std::optional<std::string> system =
        usedDefault ? std::nullopt : std::optional<std::string>(std::string(bytes, length));
    const std::optional<std::string> ours = ShiftJisFromUtf16(std::u16string(1, char16_t(unit)));
    if (ours != system && ++differences < 10) ADD_FAILURE() << "U+" << std::hex << unit;
  }
  EXPECT_EQ(differences, 0);
}

// The files to read and write: every seed of the fuzz corpus, the settings
// files of the bad-input table, and the shapes the settings dialog meets.
std::vector<std::string> FilesToCompare() {
  std::vector<std::string> files = {
      "",
      SettingsBytes("2", "0", "C:\\\x89\xB9\x8A\x79\\\x95\x5C\\\x83\x5C.mp3"),
      SettingsBytes("1", "3", "").substr(0, 22),
      "[Other]\r\nx=1\r\n",
      "[Other]\r\nx=1",
      "; comment\r\n[section]\r\n  BGM\x8B\xE6\x95\xAA = ' 1 ' \r\n\r\n[Other]\r\nx=1\r\n",
      "[Section]\r\nBGM\x8B\xE6\x95\xAA\r\n[Section]\r\nBGM\x8B\xE6\x95\xAA=2\r\n",
      "[Section]\x81\r\nBGM\x8B\xE6\x95\xAA=1\x81\nBGM\xD8\xCB\xDF\xB0\xC4=\x85\x40\xED\x40\r\n",
      std::string("[Section]\r\nBGM\x8B\xE6\x95\xAA=1\0" "2\r\nBGM\xCC\xA7\xB2\xD9\0x=3\r\n", 42),
      std::string("\xFF\xFE[\0S\0e\0c\0t\0i\0o\0n\0]\0\r\0\n\0a\0=\0\xF2\x66\r\0\n\0", 34),
      // The bad-input table's settings files.
      PseudoRandomBytes(100000, 131),
      SettingsBytes(std::string(300, '9'), "1" + std::string(299, '0'), std::string(300, 'C')),
      SettingsBytes("40000", "-1e9", ""),
      SettingsBytes("1.9", "2.5e1", ""),
      SettingsBytes(" \t1 \t", "  ", ""),
      "\xEF\xBB\xBF" + SettingsBytes("1", "3", ""),
      "[Section]\r\n" + std::string(254, 'x') + "=" + std::string(254, '\x95') + "\x95\x5C\r\n",
  };
  std::string lines = "[Section]\r\n";
  for (int i = 0; lines.size() < (1u << 20); ++i) {
    lines += "Key" + std::to_string(i) + "=" + std::string(60, 'v') + "\r\n";
  }
  files.push_back(lines + SettingsBytes("1", "3", "").substr(11));

  const std::string corpus = ONDIRA_FUZZ_CORPUS;
  WIN32_FIND_DATAA folder = {};
  HANDLE folders = FindFirstFileA((corpus + "\\*").c_str(), &folder);
  for (BOOL more = folders != INVALID_HANDLE_VALUE; more; more = FindNextFileA(folders, &folder)) {
    if (folder.cFileName[0] == '.') continue;
    const std::string inside = corpus + "\\" + folder.cFileName;
    WIN32_FIND_DATAA seed = {};
    HANDLE seeds = FindFirstFileA((inside + "\\*").c_str(), &seed);
    for (BOOL next = seeds != INVALID_HANDLE_VALUE; next; next = FindNextFileA(seeds, &seed)) {
      if (!(seed.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        files.push_back(ReadFileBytes(inside + "\\" + seed.cFileName));
      }
    }
    if (seeds != INVALID_HANDLE_VALUE) FindClose(seeds);
  }
  if (folders != INVALID_HANDLE_VALUE) FindClose(folders);
  return files;
}

// The names to ask for: the three keys, and the name before the first "="
// of the file's first lines, as bytes.
std::vector<std::string> NamesIn(const std::string& file) {
  std::vector<std::string> names(std::begin(Keys), std::end(Keys));
  std::size_t at = 0;
  for (int line = 0; line < 20 && at < file.size(); ++line) {
    const std::size_t end = std::min(file.find_first_of("\r\n", at), file.size());
    const std::string text = file.substr(at, end - at);
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos && equals > 0 && text.find('\0') == std::string::npos) {
      names.push_back(text.substr(0, equals));
    }
    at = end + 1;
  }
  return names;
}

class ProfileTextAgainstTheSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "ondira profiles " + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    for (const std::string& path : made_) DeleteFileA(path.c_str());
    RemoveDirectoryA(folder_.c_str());
  }
  // A new file of the given bytes; every file gets a name of its own, so
  // that no cached copy of an earlier one is read.
  std::string FileOf(const std::string& bytes) {
    const std::string path = folder_ + "\\" + std::to_string(made_.size()) + ".ini";
    WriteFileBytes(path, bytes);
    made_.push_back(path);
    return path;
  }
  static std::string SystemRead(const std::string& path, const std::string& section,
                                const std::string& key) {
    char buffer[256] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, sizeof buffer, path.c_str());
    return buffer;
  }

 private:
  std::string folder_;
  std::vector<std::string> made_;
};

TEST_F(ProfileTextAgainstTheSystem, ReadsEveryFileAsTheSystemDoes) {
  ASSERT_EQ(GetACP(), 932u) << "the tests run in the Japanese code page";
  int compared = 0;
  for (const std::string& bytes : FilesToCompare()) {
    const std::string path = FileOf(bytes);
    for (const std::string& name : NamesIn(bytes)) {
      for (const char* section : {Section, "Other", "section "}) {
        ++compared;
        EXPECT_EQ(ReadProfileValue(bytes, section, name), SystemRead(path, section, name))
            << "file " << compared << " [" << section << "] " << name;
      }
    }
  }
  EXPECT_GT(compared, 150);
}

TEST_F(ProfileTextAgainstTheSystem, WritesEveryFileAsTheSystemDoes) {
  ASSERT_EQ(GetACP(), 932u) << "the tests run in the Japanese code page";
  const std::string values[] = {"2", "C:\\\x89\xB9\x8A\x79\\\x95\x5C\\\x83\x5C.mp3", "", "  1"};
  // Files the settings dialog writes itself: byte for byte what the system writes.
  const std::set<std::size_t> exactly = {0, 1, 2, 3, 4};
  const std::vector<std::string> files = FilesToCompare();
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (const char* key : Keys) {
      for (const std::string& value : values) {
        const std::string system = FileOf(files[i]);
        WritePrivateProfileStringA(Section, key, value.c_str(), system.c_str());
        const std::string ours =
            FileOf(WriteProfileValue(files[i], Section, key, value).value_or(files[i]));
        const std::string label = "file " + std::to_string(i) + " " + key + "=" + value;
        if (exactly.count(i) != 0) {
          EXPECT_EQ(ReadFileBytes(ours), ReadFileBytes(system)) << label;
        }
        // Wine writes the whole file anew in its own layout (Windows keeps
        // the other lines as they are): the two must read the same.
        for (const std::string& name : NamesIn(files[i])) {
          EXPECT_EQ(SystemRead(ours, Section, name), SystemRead(system, Section, name))
              << label << " then " << name;
        }
        EXPECT_EQ(SystemRead(ours, Section, key), SystemRead(system, Section, key)) << label;
      }
    }
  }
}

}  // namespace
