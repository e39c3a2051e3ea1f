// The settings file through the platform's profile functions, in code page 932.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>

#include "bgm_settings.h"
#include "ondira_b.h"
#include "settings_rules.h"
#include "wine_test_support.h"

namespace {

using wine_test::AnsiFromUtf8;
using wine_test::ReadFileBytes;
using wine_test::WriteFileBytes;

// Each test gets its own folder in the temp path, named by the process id, with Ondira.ini deleted
// and the three BGM globals zeroed, so nothing from an earlier test or run is read.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "ondira settings " + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    file = folder + "\\Ondira.ini";
    DeleteFileA(file.c_str());
    // LoadSettingsFrom writes these globals, and the tests expect the defaults of zero and empty,
    // so they start from zero.
    Ondira_BGM::BgmKind = 0;
    Ondira_BGM::BgmRepeat = 0;
    Ondira_BGM::BgmFile.clear();
  }
  void TearDown() override {
    DeleteFileA(file.c_str());
    // The "sub" folder is removed before its parent because RemoveDirectoryA removes only empty
    // folders.
    RemoveDirectoryA((folder + "\\sub").c_str());
    RemoveDirectoryA(folder.c_str());
  }
  std::string folder;
  std::string file;
};

TEST_F(SettingsFile, WritesTheKeysAsCodePage932BytesInOrder) {
  ASSERT_EQ(GetACP(), 932u) << "the tests run in the Japanese code page";
  const std::string music = AnsiFromUtf8("C:\\音楽 フォルダ\\曲.mp3");
  // The file does not exist yet; the first write creates it with the section header, and the next
  // two add their keys after it in call order.
  Ondira_B::WriteIniValue(SettingsKeys::Section, SettingsKeys::BgmKind, "2", file);
  Ondira_B::WriteIniValue(SettingsKeys::Section, SettingsKeys::BgmRepeat, "-1", file);
  Ondira_B::WriteIniValue(SettingsKeys::Section, SettingsKeys::BgmFile, music, file);

  const std::string expected = "[Section]\r\n"
                               "BGM\x8B\xE6\x95\xAA=2\r\n"
                               "BGM\xD8\xCB\xDF\xB0\xC4=-1\r\n"
                               "BGM\xCC\xA7\xB2\xD9=" + music + "\r\n";
  EXPECT_EQ(ReadFileBytes(file), expected);

  // Each value reads back as the same bytes that were written, including the code page 932 path.
  EXPECT_EQ(Ondira_B::ReadIniValue(SettingsKeys::Section, SettingsKeys::BgmKind, file), "2");
  EXPECT_EQ(Ondira_B::ReadIniValue(SettingsKeys::Section, SettingsKeys::BgmRepeat, file), "-1");
  EXPECT_EQ(Ondira_B::ReadIniValue(SettingsKeys::Section, SettingsKeys::BgmFile, file), music);

  // An empty value keeps the key, with nothing after the equals sign.
  Ondira_B::WriteIniValue(SettingsKeys::Section, SettingsKeys::BgmFile, "", file);
  EXPECT_NE(ReadFileBytes(file).find("BGM\xCC\xA7\xB2\xD9=\r\n"), std::string::npos);
}

TEST_F(SettingsFile, ReadsAtMost255BytesAndNeverCreatesTheFile) {
  // A read of a missing file gives the empty default and must not create the file.
  EXPECT_EQ(Ondira_B::ReadIniValue(SettingsKeys::Section, SettingsKeys::BgmFile, file), "");
  EXPECT_EQ(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);

  WriteFileBytes(file, "[Section]\r\nBGM\xCC\xA7\xB2\xD9=" + std::string(300, 'x') + "\r\n");
  // The 300 x's come back as their first 255; at 100000 bytes the value is still cut to 255.
  EXPECT_EQ(Ondira_B::ReadIniValue(SettingsKeys::Section, SettingsKeys::BgmFile, file),
            std::string(255, 'x'));
  WriteFileBytes(file, "[Section]\r\nBGM\xCC\xA7\xB2\xD9=" + std::string(100000, 'y') + "\r\n");
  EXPECT_EQ(Ondira_B::ReadIniValue(SettingsKeys::Section, SettingsKeys::BgmFile, file).size(), 255u);
}

TEST_F(SettingsFile, FileExistsOpensFilesOnly) {
  WriteFileBytes(file, "x");
  CreateDirectoryA((folder + "\\sub").c_str(), nullptr);
  // A name whose last byte in code page 932 is the trail byte 0x5C; the
  // program's paths are UTF-8.
  const std::string so = folder + "\\ソ";
  WriteFileBytes(folder + "\\" + AnsiFromUtf8("ソ"), "x");
  struct Case { std::string path; bool exists; };
  const Case cases[] = {
      {file, true},
      {file + "\\", true},  // the one trailing backslash is dropped
      {folder, false},
      {folder + "\\", false},
      {folder + "\\sub\\", false},
      {folder + "\\missing.mp3", false},
      {"", false},
      {"\\", false},
      {so, true},
      {so + "\\", true},
  };
  // Only a file counts: folders, the empty path and a bare backslash all give false.
  for (const Case& c : cases) EXPECT_EQ(Ondira_B::FileExists(c.path), c.exists) << c.path;

  // Locked by another opener that shares nothing.
  HANDLE locked = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  // The file is there, but it cannot be opened past the lock, so FileExists reports false.
  EXPECT_FALSE(Ondira_B::FileExists(file));
  CloseHandle(locked);
  EXPECT_EQ(GetLastError(), 0u);
  // The ANSI-named file is deleted here so that TearDown's RemoveDirectoryA finds the folder
  // empty.
  DeleteFileA((folder + "\\" + AnsiFromUtf8("ソ")).c_str());
}

// The real file read by the real rules: hostile contents give the defaults.
TEST_F(SettingsFile, HostileContentsGiveTheDefaults) {
  // Adapts the real profile reader and FileExists to the SettingsSource interface, so
  // LoadSettingsFrom applies its rules to what is actually on disk.
  class RealFile : public SettingsSource {
   public:
    explicit RealFile(std::string path) : path_(std::move(path)) {}
    std::string ReadValue(const std::string& key) const override {
      return Ondira_B::ReadIniValue(SettingsKeys::Section, key, path_);
    }
    bool FileExists(const std::string& path) const override { return Ondira_B::FileExists(path); }
   private:
    std::string path_;
  };

  std::string garbage;
  // Multiplying by 7919, an odd number, and keeping the low byte runs through all 256 byte values
  // in every 256 steps; i = 1 gives 0xEF.
  for (int i = 0; i < 100000; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
  // The cases are an empty file, noise, a kind of 100000 nines, a kind of 40000 with a non-numeric
  // repeat, and kind 2 with a 300-byte path; all must give the defaults.
  const std::string contents[] = {
      "",
      garbage,
      "[Section]\r\nBGM\x8B\xE6\x95\xAA=" + std::string(100000, '9') + "\r\n",
      "[Section]\r\nBGM\x8B\xE6\x95\xAA=40000\r\nBGM\xD8\xCB\xDF\xB0\xC4=abc\r\n",
      "[Section]\r\nBGM\x8B\xE6\x95\xAA=2\r\nBGM\xCC\xA7\xB2\xD9=" + std::string(300, 'C') + "\r\n",
  };
  for (const std::string& content : contents) {
    // Calling SetUp again resets the globals and deletes the file, so each content is judged from
    // the defaults.
    SetUp();
    WriteFileBytes(file, content);
    LoadSettingsFrom(RealFile(file));
    EXPECT_EQ(Ondira_BGM::BgmKind, 0);
    EXPECT_EQ(Ondira_BGM::BgmRepeat, 0);
    EXPECT_EQ(Ondira_BGM::BgmFile, "");
    EXPECT_EQ(ReadFileBytes(file), content) << "reading changed the file";
  }
  // A folder where the file should be.
  DeleteFileA(file.c_str());
  // With a folder at the file's path, nothing can be read, and the kind stays 0.
  CreateDirectoryA(file.c_str(), nullptr);
  LoadSettingsFrom(RealFile(file));
  EXPECT_EQ(Ondira_BGM::BgmKind, 0);
  RemoveDirectoryA(file.c_str());
}

}  // namespace
