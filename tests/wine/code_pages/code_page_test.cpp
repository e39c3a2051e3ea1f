// The real saver on a Japanese display language whose ANSI code page is the
// one the rig runs Wine in (932, 1252 or 65001, named by ONDIRA_CODE_PAGE):
// the Japanese texts it shows, the settings file it reads and writes in
// Shift-JIS, and the music paths it hands to the system. The test itself reads and names
// every Japanese text through the wide calls, so it means the same in each
// code page.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "saver_install.h"
#include "sound_recorder.h"
#include "traced_saver.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

const DWORD EndsAtOnceMs = 3000;
const wchar_t ApplicationTitle[] = L"Ondira (ScreenSaver)";

unsigned ExpectedCodePage() {
  const std::string named = Environment("ONDIRA_CODE_PAGE");
  return named.empty() ? 932u : static_cast<unsigned>(std::atoi(named.c_str()));
}

std::string BytesIn(const std::wstring& text, UINT codePage) {
  const int length =
      WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.c_str(), -1, &bytes[0], length, nullptr, nullptr);
  bytes.pop_back();
  return bytes;
}

std::string ShiftJis(const std::wstring& text) { return BytesIn(text, 932); }
std::string Utf8(const std::wstring& text) { return BytesIn(text, CP_UTF8); }

// The screenshots' names tell the code page.
std::string PictureName(const std::string& what) {
  return "code page " + std::to_string(GetACP()) + " " + what;
}

void SaveCodePageScreenshot(HWND window, const std::string& what) {
  SaveScreenshot(window, PictureName(what));
}

class EveryCodePage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { install = new SaverInstall("Ondira Code Page", true); }
  static void TearDownTestSuite() {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      if (!DeleteFileW(it->c_str())) RemoveDirectoryW(it->c_str());
    }
    made.clear();
    delete install;
    install = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(GetACP(), ExpectedCodePage()) << "Wine runs in another code page than the rig says";
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_JAPANESE)
        << "the saver speaks Japanese only on a Japanese display language";
    DeleteFileA(settings().c_str());
  }
  void TearDown() override { DeleteFileA(settings().c_str()); }

  static std::string settings() { return install->settingsFile(); }
  static std::wstring Folder() { return WideFrom(install->folder(), CP_ACP); }
  // A file in a folder of the install, both made as needed: a copy of the
  // test sound `sound`, or a few bytes when it is empty.
  static std::wstring File(const std::wstring& folder, const std::wstring& name,
                           const std::string& sound = "") {
    const std::wstring directory = Folder() + L"\\" + folder;
    if (CreateDirectoryW(directory.c_str(), nullptr)) made.push_back(directory);
    const std::wstring path = directory + L"\\" + name;
    if (sound.empty()) {
      HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      DWORD written = 0;
      WriteFile(file, "RIFF", 4, &written, nullptr);
      CloseHandle(file);
    } else {
      CopyFileW(WideFrom(Environment("ONDIRA_TEST_SOUNDS") + "\\" + sound, CP_ACP).c_str(),
                path.c_str(), FALSE);
    }
    made.push_back(path);
    return path;
  }
  static SaverInstall* install;
  static std::vector<std::wstring> made;
};
SaverInstall* EveryCodePage::install = nullptr;
std::vector<std::wstring> EveryCodePage::made;

// Folder names that end in the byte 0x5C in Shift-JIS, the byte of "\".
const wchar_t Hyo[] = L"日本 表";
const wchar_t So[] = L"予定ソ";

TEST_F(EveryCodePage, TheMissingProgramMessageReadsInJapanese) {
  const MissingProgramMessage message = ReadMissingProgramMessage(
      "Ondira Bare Code Page", PictureName("missing program"));
  ASSERT_TRUE(message.shown);
  EXPECT_EQ(message.title, ApplicationTitle);
  EXPECT_EQ(message.text, L"Ondira.dllが同じﾌｫﾙﾀﾞに見つかりません！");
  EXPECT_TRUE(message.endedAfterOk);
}

TEST_F(EveryCodePage, TheOpenDialogIsTitledAndFilteredInJapanese) {
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  HWND chooser = dialog.OpenFileChooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(TextOf(chooser), L"ﾌｧｲﾙを開く");
  HWND types = GetDlgItem(chooser, 0x470);  // cmb1
  EXPECT_EQ(SendMessageW(types, CB_GETCOUNT, 0, 0), 1);
  wchar_t filter[64] = {};
  SendMessageW(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(filter));
  EXPECT_STREQ(filter, L"BGMﾌｧｲﾙ (MP3 WAV)");
  SaveCodePageScreenshot(chooser, "open dialog");
  PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return dialog.FileChooser() == nullptr; }, 5000));
  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
}

TEST_F(EveryCodePage, AJapaneseNamedFileIsStoredInShiftJis) {
  const std::wstring music = File(L"音楽", L"曲 d.wav");
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  HWND chooser = dialog.OpenFileChooser();
  ASSERT_NE(chooser, nullptr);
  DialogUnderTest::ChooseFile(chooser, music);
  ASSERT_TRUE(WaitFor([&] { return dialog.FileChooser() == nullptr; }, 5000));
  EXPECT_TRUE(WaitFor([&] { return dialog.FileBoxHasText(); }, 2000));
  SaveCodePageScreenshot(dialog.window(), "settings dialog");
  dialog.ClickButton(dialog.cmdSet());
  ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
  EXPECT_EQ(ReadFileBytes(settings()), SettingsBytes("2", "0", ShiftJis(music)));
}

// Whether the system's ANSI code page has every character of `text`.
bool AnsiHolds(const std::wstring& text) {
  return WideFrom(BytesIn(text, CP_ACP), CP_ACP) == text;
}

// Settings written on a Japanese system, read again here: the music is
// heard, MCI and PlaySound are given that file, and the run leaves the
// settings file as it was.
TEST_F(EveryCodePage, MusicNamedByAJapaneseSettingsFilePlays) {
  if (Environment("ONDIRA_TEST_SOUNDS").empty()) {
    GTEST_SKIP() << "the test sounds are made by scripts/test.sh";
  }
  ASSERT_EQ(ShiftJis(Hyo).back(), '\\');
  ASSERT_EQ(ShiftJis(So).back(), '\\');
  // The first MP3 a fresh prefix opens waits for the decoder's plugins.
  const std::wstring warmUp = L"open \"" +
                              WideFrom(Environment("ONDIRA_TEST_SOUNDS"), CP_ACP) +
                              L"\\tone.mp3\" type MPEGVideo alias warmup";
  mciSendStringW(warmUp.c_str(), nullptr, 0, nullptr);
  mciSendStringW(L"close warmup", nullptr, 0, nullptr);
  struct Case {
    std::wstring file;
    bool mp3;
  };
  for (const Case& c : {Case{File(Hyo, L"曲ソ.mp3", "tone.mp3"), true},
                        Case{File(So, L"曲 表.wav", "tone.wav"), false}}) {
    const std::string what = Utf8(c.file);
    const std::string bytes = SettingsBytes("2", "0", ShiftJis(c.file));
    WriteFileBytes(settings(), bytes);
    const std::string trace = install->folder() + "\\music-trace.txt";
    SoundRecorder recorder;
    ASSERT_TRUE(recorder.recording()) << "no recordable sound input";
    {
      TracedSaver saver(install->saver(), "/s", trace, "+timestamp,+pid,+mci,+winmm");
      ASSERT_TRUE(saver.started());
      EXPECT_TRUE(WaitFor([] { return ShownEffectWindow() != nullptr; }, 10000));
      PumpMessages(2500);
      PressKey(VK_SPACE);
      EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Ondira") == nullptr; }, 10000));
      EXPECT_TRUE(saver.WaitForEnd(EndsAtOnceMs)) << what;
    }
    recorder.Stop();
    const bool heard = !recorder.LoudStretches().empty();
    const std::vector<MciCommand> commands = MciCommandsIn(trace);
    const std::vector<std::string> sounds = SoundNamesIn(trace);
    DeleteFileA(trace.c_str());
    if (c.mp3) {
      EXPECT_TRUE(heard) << what << " was not heard";
      EXPECT_EQ(commands.empty() ? "" : commands.front().text,
                "open \"" + what + "\" type MPEGVideo Alias MP3Play");
    } else {
      EXPECT_TRUE(commands.empty()) << "a WAV needs no MCI";
      ASSERT_FALSE(sounds.empty()) << "PlaySound was not called";
      EXPECT_EQ(sounds.front(), what);
      // Wine 8 opens a sound file through the ANSI code page (mmio's
      // OpenFile); Windows opens the wide name. Where the code page cannot
      // hold the name, the name handed to PlaySoundW above is what is checked.
      if (AnsiHolds(c.file)) {
        EXPECT_TRUE(heard) << what << " was not heard";
      } else {
        std::printf("not listened for: Wine cannot open %s in code page %u\n", what.c_str(),
                    GetACP());
      }
    }
    EXPECT_EQ(ReadFileBytes(settings()), bytes) << "the run changed the settings file";
  }
}

TEST_F(EveryCodePage, AJapaneseSettingsFileSurvivesCancelAndApplyByteForByte) {
  const std::string bytes = SettingsBytes("2", "7", ShiftJis(File(Hyo, L"曲ソ.wav")));
  WriteFileBytes(settings(), bytes);
  {
    DialogUnderTest dialog(*install);
    ASSERT_TRUE(dialog.shown());
    EXPECT_TRUE(dialog.FileBoxHasText()) << "the stored file was not found";
    dialog.ClickButton(dialog.cmdCan());
    ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
    EXPECT_EQ(ReadFileBytes(settings()), bytes) << "changed by Cancel";
  }
  {
    DialogUnderTest dialog(*install);
    ASSERT_TRUE(dialog.shown());
    dialog.ClickButton(dialog.cmdSet());
    ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
    EXPECT_EQ(ReadFileBytes(settings()), bytes) << "changed by applying the same values";
  }
}

// A path that Shift-JIS cannot hold is refused with a message and the
// setting stays as it was: nothing with "?" in it reaches the file.
TEST_F(EveryCodePage, AFileNameOutsideShiftJisIsRefusedAndTheOldOneKept) {
  const std::string bytes = SettingsBytes("2", "0", ShiftJis(File(So, L"曲 表.wav")));
  for (const wchar_t* name : {L"café.wav", L"한 곡.wav"}) {
    const std::wstring refused = File(L"other", name);
    const std::string what = Utf8(refused);
    WriteFileBytes(settings(), bytes);
    DialogUnderTest dialog(*install);
    ASSERT_TRUE(dialog.shown());
    HWND chooser = dialog.OpenFileChooser();
    ASSERT_NE(chooser, nullptr);
    DialogUnderTest::ChooseFile(chooser, refused);
    HWND message = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (message = dialog.MessageShown(ApplicationTitle)); }, 5000))
        << "no message for " << what;
    if (message != nullptr) {
      EXPECT_EQ(TextOf(GetDlgItem(message, 0xFFFF)),
                L"このファイル名には設定ファイルに保存できない文字が含まれています。"
                L"別のファイルを選んでください。");
      SaveCodePageScreenshot(message, "refused name");
      PostMessageW(message, WM_COMMAND, IDOK, 0);
      WaitFor([&] { return dialog.MessageShown(ApplicationTitle) == nullptr; }, 5000);
    }
    if (HWND still = dialog.FileChooser()) PostMessageW(still, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return dialog.FileChooser() == nullptr; }, 5000));
    dialog.ClickButton(dialog.cmdSet());
    ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
    EXPECT_EQ(ReadFileBytes(settings()), bytes) << what;
  }
}

}  // namespace
