// Damaged settings files and music files that cannot be played, one row
// each, given to the real saver as Windows starts it: the run (/s) still
// starts the effect, shows no message and ends with a key; the settings
// dialog (/c) opens without a message and cancels; and neither changes a
// byte of the settings file.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "saver_install.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

const DWORD EndsAtOnceMs = 3000;

// Paths longer than MAX_PATH need the wide calls and the "\\?\" form.
std::wstring LongForm(const std::string& ansi) {
  wchar_t wide[2048] = {};
  MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide, 2048);
  return L"\\\\?\\" + std::wstring(wide);
}

void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found = {};
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found)) {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + L"\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      RemoveTree(path);
    } else {
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(path.c_str());
    }
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  RemoveDirectoryW(folder.c_str());
}

// What a row works with: the installed saver, a music folder beside it and
// the test sounds made by scripts/test.sh.
class Bench {
 public:
  Bench(const SaverInstall& install, std::string sounds)
      : install_(install), sounds_(std::move(sounds)), music_(install.folder() + "\\music") {
    CreateDirectoryA(music_.c_str(), nullptr);
  }
  ~Bench() {
    if (lock_ != nullptr) CloseHandle(lock_);
    SetFileAttributesA(settings().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(settings().c_str());
    RemoveDirectoryA(settings().c_str());
    RemoveTree(LongForm(music_));
  }
  std::string settings() const { return install_.settingsFile(); }
  const std::string& music() const { return music_; }
  bool hasSounds() const { return !sounds_.empty(); }

  void WriteSettings(const std::string& bytes) const { WriteFileBytes(settings(), bytes); }
  // Kind 2 with `file` as the music file.
  void PlayFile(const std::string& file) const { WriteSettings(SettingsBytes("2", "0", file)); }

  // A folder under the music folder (names in UTF-8), made with its parents.
  std::string Folder(const std::string& relative) const {
    std::string path = music_;
    std::size_t at = 0;
    while (at < relative.size()) {
      const std::size_t end = std::min(relative.find('\\', at), relative.size());
      path += "\\" + AnsiFromUtf8(relative.substr(at, end - at));
      CreateDirectoryW(LongForm(path).c_str(), nullptr);
      at = end + 1;
    }
    return path;
  }
  // The bytes of one of the test sounds.
  std::string Sound(const char* name) const { return ReadFileBytes(sounds_ + "\\" + name); }
  // A file of the given bytes at `path`, however long the path.
  static void MakeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileW(LongForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << "could not make " << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  // A path of exactly `length` characters to a real MP3, in folders of 100.
  std::string Mp3AtPathOfLength(std::size_t length) const {
    std::string folder = music_;
    while (length - folder.size() > 120) {
      folder += "\\" + std::string(100, 'd');
      CreateDirectoryW(LongForm(folder).c_str(), nullptr);
    }
    const std::string path = folder + "\\" + std::string(length - folder.size() - 5, 'n') + ".mp3";
    EXPECT_EQ(path.size(), length);
    MakeFile(path, Sound("tone.mp3"));
    return path;
  }
  // The settings file is to be held open by this process, sharing nothing,
  // while the saver runs.
  void LockSettingsDuringTheRuns() { locks_ = true; }
  void Lock() {
    if (locks_) {
      lock_ = CreateFileA(settings().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
  }
  void Unlock() {
    if (lock_ != nullptr) CloseHandle(lock_);
    lock_ = nullptr;
  }

 private:
  const SaverInstall& install_;
  std::string sounds_;
  std::string music_;
  bool locks_ = false;
  HANDLE lock_ = nullptr;
};

// A RIFF WAVE file whose format chunk says no channels at no rate and
// whose sizes point far past the end of the file.
std::string WithBrokenHeader(std::string wav) {
  auto put32 = [&](std::size_t at, unsigned value) {
    for (int i = 0; i < 4; ++i) wav[at + i] = static_cast<char>(value >> (8 * i));
  };
  put32(4, 0xFFFFFFF0u);   // RIFF size
  wav[22] = wav[23] = 0;   // channels
  put32(24, 0);            // samples per second
  put32(28, 0);            // bytes per second
  wav[32] = wav[33] = 0;   // block alignment
  put32(40, 0x7FFFFFF0u);  // data size
  return wav;
}

struct Row {
  const char* name;
  bool needsSounds;
  std::function<void(Bench&)> prepare;
};

const Row Rows[] = {
    // --- the settings file ---
    {"RandomBytes", false, [](Bench& b) { b.WriteSettings(PseudoRandomBytes(100000, 131)); }},
    {"OneMegabyte", false,
     [](Bench& b) {
       std::string lines = "[Section]\r\n";
       for (int i = 0; lines.size() < (1u << 20); ++i) {
         lines += "Key" + std::to_string(i) + "=" + std::string(60, 'v') + "\r\n";
       }
       b.WriteSettings(lines + SettingsBytes("1", "3", "").substr(11));
     }},
    {"ValuesLongerThan255Bytes", false,
     [](Bench& b) {
       b.WriteSettings(SettingsBytes(std::string(300, '9'), "1" + std::string(299, '0'),
                                     std::string(300, 'C')));
     }},
    {"NumbersOutOf16BitRange", false,
     [](Bench& b) { b.WriteSettings(SettingsBytes("40000", "-1e9", "")); }},
    {"NumbersWithExponentsAndFractions", false,
     [](Bench& b) { b.WriteSettings(SettingsBytes("1.9", "2.5e1", "")); }},
    {"NumbersWithBlanks", false,
     [](Bench& b) { b.WriteSettings(SettingsBytes(" \t1 \t", "  ", "")); }},
    {"Utf8ByteOrderMark", false,
     [](Bench& b) { b.WriteSettings("\xEF\xBB\xBF" + SettingsBytes("1", "3", "")); }},
    {"ReadOnly", false,
     [](Bench& b) {
       b.WriteSettings(SettingsBytes("1", "3", ""));
       SetFileAttributesA(b.settings().c_str(), FILE_ATTRIBUTE_READONLY);
     }},
    {"LockedByAnotherProcess", false,
     [](Bench& b) {
       b.WriteSettings(SettingsBytes("1", "3", ""));
       b.LockSettingsDuringTheRuns();
     }},
    {"AFolderOfThatName", false,
     [](Bench& b) { CreateDirectoryA(b.settings().c_str(), nullptr); }},
    // --- the music file ---
    {"MusicPathNamesAFolder", false,
     [](Bench& b) { b.PlayFile(b.Folder("曲 フォルダ.mp3")); }},
    {"MusicPathNamesAFolderWithABackslash", false,
     [](Bench& b) { b.PlayFile(b.Folder("曲 フォルダ.wav") + "\\"); }},
    {"EmptyMp3", false,
     [](Bench& b) {
       Bench::MakeFile(b.music() + "\\empty.mp3", "");
       b.PlayFile(b.music() + "\\empty.mp3");
     }},
    {"RandomBytesMp3", false,
     [](Bench& b) {
       Bench::MakeFile(b.music() + "\\random.mp3", PseudoRandomBytes(65536, 7));
       b.PlayFile(b.music() + "\\random.mp3");
     }},
    {"TruncatedMp3", true,
     [](Bench& b) {
       const std::string mp3 = b.Sound("tone.mp3");
       Bench::MakeFile(b.music() + "\\truncated.mp3", mp3.substr(0, mp3.size() / 3));
       b.PlayFile(b.music() + "\\truncated.mp3");
     }},
    {"WavWithABrokenHeader", true,
     [](Bench& b) {
       Bench::MakeFile(b.music() + "\\header.wav", WithBrokenHeader(b.Sound("tone.wav")));
       b.PlayFile(b.music() + "\\header.wav");
     }},
    {"PathOf259Characters", true, [](Bench& b) { b.PlayFile(b.Mp3AtPathOfLength(259)); }},
    {"PathOf260Characters", true, [](Bench& b) { b.PlayFile(b.Mp3AtPathOfLength(260)); }},
    {"PathOf300Characters", true, [](Bench& b) { b.PlayFile(b.Mp3AtPathOfLength(300)); }},
    // 表 and ソ end in the byte of the backslash, 0x5C.
    {"JapanesePathWithBackslashTrailBytes", true,
     [](Bench& b) {
       const std::string file = b.Folder("表 ソ") + "\\" + AnsiFromUtf8("ソ.mp3");
       Bench::MakeFile(file, b.Sound("tone.mp3"));
       b.PlayFile(file);
     }},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class BadInput : public ::testing::TestWithParam<Row> {
 protected:
  static void SetUpTestSuite() { install = new SaverInstall("Ondira Bad Input", true); }
  static void TearDownTestSuite() {
    delete install;
    install = nullptr;
  }
  static SaverInstall* install;
};
SaverInstall* BadInput::install = nullptr;

bool MessageBoxOf(DWORD processId) { return FindWindowOf(processId, "#32770", nullptr) != nullptr; }

TEST_P(BadInput, RunsAndConfiguresWithoutAMessageAndLeavesTheSettingsFileAlone) {
  ASSERT_EQ(GetACP(), 932u) << "the tests run in the Japanese code page";
  Bench bench(*install, Environment("ONDIRA_TEST_SOUNDS"));
  if (GetParam().needsSounds && !bench.hasSounds()) {
    GTEST_SKIP() << "the test sounds are made by scripts/test.sh";
  }
  GetParam().prepare(bench);
  const std::string before = ReadFileBytes(bench.settings());
  bench.Lock();

  {
    RunningProgram saver(install->saver(), "/s");
    ASSERT_TRUE(saver.started());
    bool boxSeen = false;
    EXPECT_TRUE(WaitFor(
        [&] {
          boxSeen |= MessageBoxOf(saver.id());
          return ShownEffectWindow() != nullptr;
        },
        10000))
        << "the effect did not start";
    WaitFor([&] { return (boxSeen |= MessageBoxOf(saver.id())); }, 700);
    EXPECT_FALSE(boxSeen) << "the run showed a message";
    PressKey(VK_SPACE);
    EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Ondira") == nullptr; }, 10000))
        << "the effect did not end";
    EXPECT_TRUE(saver.WaitForEnd(EndsAtOnceMs)) << "the saver outlived the effect";
    EXPECT_EQ(saver.ExitCode(), 0u);
  }
  {
    DialogUnderTest dialog(*install, "/c");
    ASSERT_TRUE(dialog.shown()) << "no settings dialog";
    EXPECT_FALSE(MessageBoxOf(dialog.program().id())) << "the dialog came with a message";
    dialog.ClickButton(dialog.cmdCan());
    EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs)) << "cancel did not end the dialog";
  }
  bench.Unlock();
  EXPECT_EQ(ReadFileBytes(bench.settings()), before) << "the settings file changed";
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInput, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
