// Every text the real saver shows or gives a screen reader, read from outside
// its process, on the display language the rig made this Windows in
// (ONDIRA_DISPLAY_LANGUAGE: ja, en or hi): Japanese on a Japanese one,
// English on any other. The English captions keep to the designed places.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <string>

#include "accessible_reader.h"
#include "dialog_driver.h"
#include "saver_install.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

// Upper bound in milliseconds on how long the saver may take to end after Cancel. Each test that
// opens the dialog waits this long in WaitForEnd.
const DWORD EndsAtOnceMs = 3000;
const wchar_t ApplicationTitle[] = L"Ondira (ScreenSaver)";

// An unset or empty variable counts as "ja", so a run without it expects the Japanese texts.
std::string Language() {
  const std::string named = Environment("ONDIRA_DISPLAY_LANGUAGE");
  return named.empty() ? "ja" : named;
}

// Only "ja" picks the Japanese column. "en", "hi" or any other value picks the English one.
bool InJapanese() { return Language() == "ja"; }

// One row of the table: a key naming where the text appears, then its Japanese and English
// wording.
struct ShownText {
  const char* where;
  const wchar_t* japanese;
  const wchar_t* english;
};

// Keys must be unique, since Expected stops at the first row whose key matches.
const ShownText Texts[] = {
    {"music group", L"BGM", L"Music"},
    {"audio CD", L"音楽CD", L"Audio CD"},
    {"no music", L"無し", L"None"},
    {"music file", L"MP3、WAV", L"MP3, WAV"},
    {"repeat track", L"曲目をﾘﾋﾟｰﾄ", L"Repeat track"},
    {"more works", L"その他の作品", L"More works"},
    {"apply", L"設定", L"OK"},
    {"cancel", L"ｷｬﾝｾﾙ", L"Cancel"},
    {"open title", L"ﾌｧｲﾙを開く", L"Open"},
    {"open filter", L"BGMﾌｧｲﾙ (MP3 WAV)", L"Music files (MP3, WAV)"},
    {"missing program", L"Ondira.dllが同じﾌｫﾙﾀﾞに見つかりません！",
     L"Ondira.dll was not found in the same folder!"},
    {"unstorable name",
     L"このファイル名には設定ファイルに保存できない文字が含まれています。"
     L"別のファイルを選んでください。",
     L"This file's name has characters that cannot be stored in the settings file. "
     L"Please choose another file."},
    {"not saved", L"設定を保存できませんでした。", L"The settings could not be saved."},
    {"read-only file", L"ファイルが読み取り専用になっています。", L"The file is read-only."},
    {"file label", L"ファイル: ", L"File: "},
    {"press", L"押す", L"Press"},
    {"check", L"チェック", L"Check"},
};

// Finds the key in Texts and picks the column for the display language. For example, "apply" gives
// 設定 on ja and OK otherwise. An unknown key records a failure and returns an empty string, so the
// comparison that follows fails too.
std::wstring Expected(const std::string& where) {
  for (const ShownText& text : Texts) {
    if (where == text.where) return InJapanese() ? text.japanese : text.english;
  }
  ADD_FAILURE() << "no text for " << where;
  return L"";
}

// Texts read through Accessible come back as UTF-8 bytes, so they are widened before they are
// compared with the table.
std::wstring Wide(const std::string& utf8) { return WideFrom(utf8, CP_UTF8); }

// The screenshots' names tell the language and the density.
std::string PictureName(const std::string& what) {
  // Uses the screen's vertical dots per inch. For example, an English rig at 144 dpi names a
  // picture "language en 144 dpi settings dialog".
  const HDC screen = GetDC(nullptr);
  const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return "language " + Language() + " " + std::to_string(dotsPerInch) + " dpi " + what;
}

void Screenshot(HWND window, const std::string& what) { SaveScreenshot(window, PictureName(what)); }

class InTheDisplayLanguage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The dialog is drawn in the display's own pixels: read it in them.
    BecomeDpiAware();
    // COM must be initialised before any Accessible object is made, and the one install serves
    // every test of the suite.
    CoInitialize(nullptr);
    install = new SaverInstall("Ondira Language", true);
  }
  static void TearDownTestSuite() {
    delete install;
    install = nullptr;
    CoUninitialize();
  }
  void SetUp() override {
    // An unrecognised variable value maps to LANG_NEUTRAL, which no display language matches. A
    // misconfigured rig therefore stops each test here, before any text is compared.
    const WORD primary = PRIMARYLANGID(GetUserDefaultUILanguage());
    const WORD named = Language() == "ja" ? LANG_JAPANESE
                       : Language() == "en" ? LANG_ENGLISH
                       : Language() == "hi" ? LANG_HINDI
                                            : LANG_NEUTRAL;
    ASSERT_EQ(primary, named) << "Wine runs in another display language than the rig says";
    // Each test starts without a settings file, so the dialog opens on its defaults.
    DeleteFileA(install->settingsFile().c_str());
  }
  void TearDown() override {
    // The attributes are cleared first because the save-failure test leaves the file read-only,
    // and deleting it would otherwise fail.
    SetFileAttributesA(install->settingsFile().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(install->settingsFile().c_str());
  }
  static SaverInstall* install;
};
SaverInstall* InTheDisplayLanguage::install = nullptr;

TEST_F(InTheDisplayLanguage, TheSettingsDialogAsSeenAndAsAScreenReaderHearsIt) {
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  // One thing to check: a window, the child ID within it (0 is the window itself, and 1 to 3 are
  // the options of the choice window), the key of its name and the key of its default action.
  struct Row {
    HWND window;
    long child;
    const char* name;
    const char* action;  // null: not checked
  };
  const Row rows[] = {
      {dialog.choice(), 0, "music group", nullptr},
      {dialog.choice(), 1, "audio CD", "check"},
      {dialog.choice(), 2, "no music", "check"},
      {dialog.choice(), 3, "music file", "check"},
      {dialog.combo(), 0, "repeat track", nullptr},
      {dialog.cmdEtc(), 0, "more works", "press"},
      {dialog.cmdSet(), 0, "apply", "press"},
      {dialog.cmdCan(), 0, "cancel", "press"},
  };
  // A missing window aborts the test. A wrong name or action only marks it failed, so every row is
  // still checked.
  for (const Row& row : rows) {
    const Accessible object(row.window);
    ASSERT_TRUE(object.found()) << row.name;
    EXPECT_EQ(Wide(object.Name(row.child)), Expected(row.name)) << row.name;
    if (row.action != nullptr) {
      EXPECT_EQ(Wide(object.DefaultAction(row.child)), Expected(row.action)) << row.name;
    }
  }
  // Each option, mark and caption, ends before what stands right of it: the
  // track box beside the CD, the panel's edge beside the others.
  const Accessible choice(dialog.choice());
  // The combo's window rectangle is already in screen coordinates. The panel's client rectangle is
  // mapped there as two points, so both limits share one coordinate space.
  RECT combo = {}, panel = {};
  GetWindowRect(dialog.combo(), &combo);
  GetClientRect(dialog.panel(), &panel);
  MapWindowPoints(dialog.panel(), nullptr, reinterpret_cast<POINT*>(&panel), 2);
  for (long option = 1; option <= 3; ++option) {
    const RECT place = choice.Location(option);
    // Option 1 (audio CD) must end before the track box's left edge, and options 2 and 3 before
    // the panel's right edge. A zero or negative width also fails.
    const LONG limit = option == 1 ? combo.left : panel.right;
    EXPECT_GT(place.right, place.left) << "option " << option;
    EXPECT_LE(place.right, limit) << "option " << option;
  }
  Screenshot(dialog.window(), "settings dialog");
  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
}

TEST_F(InTheDisplayLanguage, TheOpenDialogAndTheMessageOnANameTheSettingsCannotHold) {
  // An empty file with this name is created so the chooser has it to pick. It is removed at the
  // end.
  const std::wstring refused = WideFrom(install->folder(), CP_ACP) + L"\\café.wav";
  HANDLE file = CreateFileW(refused.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  // Chosen as a screen reader chooses, at any density: MP3、WAV, then "...".
  ASSERT_EQ(Accessible(dialog.choice()).DoDefaultAction(3), S_OK);
  ASSERT_TRUE(WaitFor(
      [&] { return !(Accessible(dialog.cmdBgm()).State(0) & STATE_SYSTEM_UNAVAILABLE); }, 2000));
  dialog.ClickButton(dialog.cmdBgm());
  HWND chooser = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (chooser = dialog.FileChooser()) != nullptr; }, 5000));
  EXPECT_EQ(TextOf(chooser), Expected("open title"));
  // The filter text is the first entry of the chooser's file-type box.
  HWND types = GetDlgItem(chooser, 0x470);  // cmb1
  wchar_t filter[64] = {};
  SendMessageW(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(filter));
  EXPECT_EQ(std::wstring(filter), Expected("open filter"));
  Screenshot(chooser, "open dialog");
  DialogUnderTest::ChooseFile(chooser, refused);
  HWND message = nullptr;
  // A non-fatal check, so the chooser and dialog are still closed when no message appears.
  EXPECT_TRUE(WaitFor([&] { return (message = dialog.MessageShown(ApplicationTitle)); }, 5000));
  if (message != nullptr) {
    EXPECT_EQ(TextOf(GetDlgItem(message, 0xFFFF)), Expected("unstorable name"));
    Screenshot(message, "refused name");
    PostMessageW(message, WM_COMMAND, IDOK, 0);
    WaitFor([&] { return dialog.MessageShown(ApplicationTitle) == nullptr; }, 5000);
  }
  // The chooser may still be open after the refused name. It is cancelled so the settings dialog
  // can close.
  if (HWND still = dialog.FileChooser()) PostMessageW(still, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(WaitFor([&] { return dialog.FileChooser() == nullptr; }, 5000));
  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
  DeleteFileW(refused.c_str());
}

TEST_F(InTheDisplayLanguage, TheMessageOnASaveThatFailed) {
  const std::string settings = install->settingsFile();
  // The settings file exists but is read-only, so the save must fail. Choosing "no music" below
  // gives Set something to write, and the pump lets that choice take effect first.
  WriteFileBytes(settings, SettingsBytes("1", "3", ""));
  ASSERT_TRUE(SetFileAttributesA(settings.c_str(), FILE_ATTRIBUTE_READONLY));
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  ASSERT_EQ(Accessible(dialog.choice()).DoDefaultAction(2), S_OK);  // no music: a change to save
  PumpMessages(300);
  dialog.ClickButton(dialog.cmdSet());
  HWND message = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (message = dialog.MessageShown(ApplicationTitle)); }, 5000));
  // The expected message: the failure line, the reason line, a blank line, then the file label
  // followed by the settings path read in the ANSI code page.
  EXPECT_EQ(TextOf(GetDlgItem(message, 0xFFFF)),
            Expected("not saved") + L"\n" + Expected("read-only file") + L"\n\n" +
                Expected("file label") + WideFrom(settings, CP_ACP));
  Screenshot(message, "save failed");
  PostMessageW(message, WM_COMMAND, IDOK, 0);
  WaitFor([&] { return dialog.MessageShown(ApplicationTitle) == nullptr; }, 5000);
  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
}

TEST_F(InTheDisplayLanguage, TheMessageOnAMissingEffectProgram) {
  // Runs against a separate install, "Ondira Language Bare". The language-and-density picture name
  // goes with it for its screenshot.
  const MissingProgramMessage message =
      ReadMissingProgramMessage("Ondira Language Bare", PictureName("missing program"));
  ASSERT_TRUE(message.shown);
  EXPECT_EQ(message.title, ApplicationTitle);
  EXPECT_EQ(message.text, Expected("missing program"));
  EXPECT_TRUE(message.endedAfterOk);
}

}  // namespace
