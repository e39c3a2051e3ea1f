// The real saver started with the configure switch: the dialog's window and
// layout, choosing the music source with the mouse, the file chooser, and
// what apply, cancel and the close box leave in the settings file.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "dialog_driver.h"
#include "ondira_build_info.h"

using namespace wine_test;

namespace {

// Upper bound in milliseconds for the saver process to end after close, cancel, apply, or a second
// start; every WaitForEnd in these tests uses it except where a longer wait is spelled out.
const DWORD EndsAtOnceMs = 3000;

// The edit text of a combo box in another process: asked of the control
// itself, since GetWindowText reads only a window's own caption there.
std::string ComboText(HWND combo) {
  // 64 bytes is enough for every combo text these tests compare; WM_GETTEXT copies at most 63
  // characters and a terminating zero.
  char text[64] = {};
  SendMessageA(combo, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

class SettingsDialog : public ::testing::Test {
 protected:
  // Runs once before any test, so every test shares one installed saver.
  static void SetUpTestSuite() {
    // The dialog is drawn in the display's own pixels: read it in them.
    BecomeDpiAware();
    // Deleted in TearDownTestSuite; every test reaches the saver, its folder and its settings file
    // through this pointer.
    install = new SaverInstall("Ondira Dialog", true);
  }
  static void TearDownTestSuite() {
    // The file goes first because RemoveDirectoryA only removes an empty folder.
    DeleteFileA(MusicFolder().append("\\").append(MusicName()).c_str());
    RemoveDirectoryA(MusicFolder().c_str());
    delete install;
    install = nullptr;
  }
  void SetUp() override {
    // AnsiFromUtf8 names, the byte strings of the switches and the settings file's encoding are
    // all checked as code page 932, so any other page stops each test here.
    ASSERT_EQ(GetACP(), 932u) << "the tests run in the Japanese code page";
    // Clears attributes such as read-only so DeleteFileA can remove the file, and each test starts
    // with no settings file.
    SetFileAttributesA(settings().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(settings().c_str());
  }
  void TearDown() override {
    SetFileAttributesA(settings().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(settings().c_str());
  }
  static std::string settings() { return install->settingsFile(); }
  // A music file that exists, in a folder with a Japanese name.
  static std::string MusicFolder() { return install->folder() + "\\" + AnsiFromUtf8("音楽"); }
  // Converted to the ANSI code page, because the saver and the settings file use ANSI paths.
  static std::string MusicName() { return AnsiFromUtf8("曲 1.mp3"); }
  // Creates the folder on each call (a failure because it already exists is ignored) and writes
  // the 3-byte "ID3" marker, then returns the ANSI path.
  static std::string MusicFile() {
    CreateDirectoryA(MusicFolder().c_str(), nullptr);
    const std::string file = MusicFolder() + "\\" + MusicName();
    WriteFileBytes(file, "ID3");
    return file;
  }
  static SaverInstall* install;
};
// Definition of the static member; it is null outside the suite's setup and teardown.
SaverInstall* SettingsDialog::install = nullptr;

// --- the window --------------------------------------------------------------

class ConfigureSwitch : public SettingsDialog, public ::testing::WithParamInterface<const char*> {};

// Runs once for each switch in INSTANTIATE_TEST_SUITE_P below; each run starts a fresh dialog
// process.
TEST_P(ConfigureSwitch, ShowsTheDialogWithNoOwnerCentredAThirdDown) {
  DialogUnderTest dialog(*install, GetParam());
  ASSERT_TRUE(dialog.shown());
  // Printed for reading, not checked.
  std::printf("dialog: %s to painted %lu ms\n", GetParam(),
              static_cast<unsigned long>(dialog.millisecondsToPainted()));
  HWND window = dialog.window();
  // With no owner and no parent the dialog is a top-level window.
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  EXPECT_EQ(GetParent(window), nullptr);

  const LONG style = GetWindowLongA(window, GWL_STYLE);
  // A caption with the system menu gives the close box that other tests click.
  EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU));
  // No sizing border, no minimise or maximise box, and not a child window.
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CHILD));

  // The Laid constants are pixels at 96 DPI, so at any other density the comparisons below would
  // not mean anything.
  ASSERT_EQ(GetDeviceCaps(GetDC(nullptr), LOGPIXELSX), 96) << "the layout is checked at 96 DPI";
  RECT client = {};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, Laid::ClientWidth);
  EXPECT_EQ(client.bottom, Laid::ClientHeight);
  // (screen - window) div 2 and div 3, in twips at 15 per pixel.
  RECT outer = {};
  GetWindowRect(window, &outer);
  // Twips keep the sums in whole numbers. For example, a 486-pixel-wide window gives 7290 twips;
  // on a 1024-pixel screen, left = (15360 - 7290) / 2 = 4035, and (4035 + 7) / 15 = 269 pixels.
  const int width = (outer.right - outer.left) * 15, height = (outer.bottom - outer.top) * 15;
  const int left = (GetSystemMetrics(SM_CXSCREEN) * 15 - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) * 15 - height) / 3;
  // Adding 7 before dividing by 15 rounds the twips to the nearest pixel instead of truncating.
  EXPECT_EQ(outer.left, (left + 7) / 15);
  EXPECT_EQ(outer.top, (top + 7) / 15);

  // The controls where the layout puts them.
  ASSERT_NE(dialog.panel(), nullptr);
  RECT panel = {};
  GetWindowRect(dialog.panel(), &panel);
  // The panel is compared against the layout relative to this screen point of the window's (0, 0).
  const POINT origin = DialogUnderTest::OnScreen(window, 0, 0);
  EXPECT_EQ(panel.left - origin.x, Laid::Panel.left);
  EXPECT_EQ(panel.top - origin.y, Laid::Panel.top);
  EXPECT_EQ(panel.right - origin.x, Laid::Panel.right);
  EXPECT_EQ(panel.bottom - origin.y, Laid::Panel.bottom);
  struct Placed {
    HWND control;
    POINT at;
    int width, height;
  };
  // Each control is measured from its own parent's (0, 0), so controls placed on the panel are
  // checked against panel coordinates. A height of 0 skips the height check, which is used only
  // for the combo.
  for (const Placed& p : {Placed{dialog.cmdSet(), Laid::Cmd_Set, 73, 25},
                          Placed{dialog.cmdCan(), Laid::Cmd_Can, 69, 25},
                          Placed{dialog.cmdEtc(), Laid::Cmd_Etc, 125, 25},
                          Placed{dialog.cmdBgm(), Laid::Cmd_BGM, 29, 21},
                          Placed{dialog.combo(), Laid::Combo, 41, 0}}) {
    ASSERT_NE(p.control, nullptr);
    RECT rect = {};
    GetWindowRect(p.control, &rect);
    const POINT parent = DialogUnderTest::OnScreen(GetParent(p.control), 0, 0);
    EXPECT_EQ(rect.left - parent.x, p.at.x);
    EXPECT_EQ(rect.top - parent.y, p.at.y);
    EXPECT_EQ(rect.right - rect.left, p.width);
    if (p.height > 0) {
      EXPECT_EQ(rect.bottom - rect.top, p.height);
    }
  }

  // The settings file was deleted in SetUp, so any file found after the close came from this run.
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
  EXPECT_EQ(GetFileAttributesA(settings().c_str()), INVALID_FILE_ATTRIBUTES);
}

// The last one is "/c:表ソ" in code page 932: both end in the byte of "\".
INSTANTIATE_TEST_SUITE_P(Switches, ConfigureSwitch,
                         ::testing::Values("/c", "/c:1234", "/c:\x95\x5C\x83\x5C"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Test names must be alphanumeric in gtest, so each switch gets a name
                           // by its index rather than its raw bytes.
                           return std::string(info.index == 0   ? "c"
                                              : info.index == 1 ? "c1234"
                                                                : "cJapanese");
                         });

// While the first dialog is open, a second start with the configure switch, the run switch, or no
// switch must end within EndsAtOnceMs.
TEST_F(SettingsDialog, ASecondStartWhileItIsOpenEndsAtOnce) {
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  for (const char* arguments : {"/c", "/s", ""}) {
    RunningProgram second(install->saver(), arguments);
    EXPECT_TRUE(second.WaitForEnd(EndsAtOnceMs)) << arguments;
    // No window of the "OpenGL" class means the second start with /s did not bring up the effect.
    EXPECT_EQ(FindWindowA("OpenGL", nullptr), nullptr);
  }
  // The second starts must not take the first dialog down with them.
  EXPECT_FALSE(dialog.program().HasEnded());
  // Searches top-level windows after the dialog in Z order for another one titled "<Ondira>".
  EXPECT_EQ(FindWindowExA(nullptr, dialog.window(), nullptr, "<Ondira>"), nullptr)
      << "a second dialog";
  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
}

// --- the loaded settings -------------------------------------------------------

TEST_F(SettingsDialog, EachLoadedKindShowsItsMarkAndItsExtraControl) {
  // The path is written into every case's settings, so the file box can be checked whatever the
  // kind.
  const std::string music = MusicFile();
  struct Case {
    const char* kind;
    const char* repeat;
    int mark;
    bool combo, file;
    const char* comboText;
  };
  // A mark of -1 means no option is drawn as selected; kinds 5 and -1 are outside 0 to 2. The
  // combo shows the loaded track as text except in the kind -1 case, where "0" shows as empty.
  const Case cases[] = {
      {"0", "", 0, false, false, ""},
      {"1", "45", 1, true, false, "45"},
      {"2", "3", 2, false, true, "3"},
      {"5", "-2", -1, false, false, "-2"},
      {"-1", "0", -1, false, false, ""},
  };
  // Screenshots are kept beside the test program for a person to look at; nothing compares them.
  CreateDirectoryA((ThisProgramDirectory() + "\\screenshots").c_str(), nullptr);
  for (const Case& c : cases) {
    WriteFileBytes(settings(), SettingsBytes(c.kind, c.repeat, music));
    DialogUnderTest dialog(*install);
    ASSERT_TRUE(dialog.shown()) << c.kind;
    EXPECT_EQ(dialog.SelectedMark(), c.mark) << c.kind;
    EXPECT_EQ(IsWindowEnabled(dialog.combo()) != FALSE, c.combo) << c.kind;
    EXPECT_EQ(dialog.FileButtonLooksEnabled(), c.file) << c.kind;
    EXPECT_EQ(ComboText(dialog.combo()), c.comboText) << c.kind;
    // The list always has 31 entries, and none of them is selected even when the edit text matches
    // one.
    EXPECT_EQ(SendMessageA(dialog.combo(), CB_GETCOUNT, 0, 0), 31);
    EXPECT_EQ(SendMessageA(dialog.combo(), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_TRUE(dialog.FileBoxHasText()) << "the loaded file is shown whatever the kind";

    // Probes of the picture: the gradient's dark top row on the window and
    // on the panel, the panel's sunken frame (grey, not the gradient's
    // blue-tinted rows), the title's black frame.
    HWND window = dialog.window(), panel = dialog.panel();
    // Each call is a probe of one pixel against an expected colour.
    for (int x : {0, 100, 478}) EXPECT_TRUE(Near(dialog.PixelAt(window, x, 0), 0, 0, 30)) << x;
    EXPECT_TRUE(Near(dialog.PixelAt(window, 478, 251), 3, 3, 33));  // the last row inside
    for (int x : {0, 200, 448}) EXPECT_TRUE(Near(dialog.PixelAt(panel, x, 0), 0, 0, 30)) << x;
    // The two top rows and the bottom row of the panel's frame must be grey (equal red, green and
    // blue); a row of the gradient would fail the test because it has more blue.
    for (int edge : {Laid::Panel.top, Laid::Panel.top + 1, Laid::Panel.bottom - 1}) {
      const unsigned frame = dialog.PixelAt(window, 200, edge);
      EXPECT_TRUE(Red(frame) == Green(frame) && Green(frame) == Blue(frame))
          << "row " << edge << " is " << std::hex << frame;
    }
    EXPECT_TRUE(Near(dialog.PixelAt(panel, 60, 20), 0, 0, 0));

    // The whole screen is copied and then cut to the window's outer rectangle, so the frame and
    // caption are in the picture.
    const Picture screen = CopyScreen();
    RECT outer = {};
    GetWindowRect(window, &outer);
    SaveBitmap(screen, outer,
               ThisProgramDirectory() + "\\screenshots\\settings_dialog_kind" + c.kind + ".bmp");
    // Each case ends its process, so the next case starts a new dialog that reads the settings
    // file just written.
    dialog.ClickButton(dialog.cmdCan());
    EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
  }
}

// At 96 dots per inch the dialog looks exactly as it did before it learnt
// the keyboard: its client area, with the file option and a file loaded
// and the pointer away, is the picture taken of the earlier build. Wine 10
// draws the system's disabled text in another grey (see the test rig), so
// it has a picture of its own, taken of the same build.
TEST_F(SettingsDialog, At96DpiTheDialogIsPixelForPixelAsBefore) {
  // The reference picture is chosen by the Wine major version the test runs under.
  const std::string picture =
      WineMajorVersion() >= 10 ? "settings_dialog_96dpi_wine10.bmp" : "settings_dialog_96dpi.bmp";
  // The file box draws this path, so it must be the same text as when the reference picture was
  // taken.
  WriteFileBytes(settings(), SettingsBytes("2", "4", "C:\\windows\\win.ini"));
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  // Gives the dialog time to finish painting before the capture.
  PumpMessages(300);
  const POINT origin = DialogUnderTest::OnScreen(dialog.window(), 0, 0);
  const RECT client = {origin.x, origin.y, origin.x + Laid::ClientWidth,
                       origin.y + Laid::ClientHeight};
  CreateDirectoryA((ThisProgramDirectory() + "\\screenshots").c_str(), nullptr);
  const std::string seen = ThisProgramDirectory() + "\\screenshots\\settings_dialog_96dpi.bmp";
  // Only the client rectangle is saved, so the screen position and the window frame don't affect
  // the comparison.
  SaveBitmap(CopyScreen(), client, seen);
  const std::string before = ThisProgramDirectory() + "\\" + picture;
  // A byte-for-byte comparison of the two bitmap files, so one different pixel fails the test; the
  // saved picture stays on disk for comparison by eye.
  EXPECT_TRUE(ReadFileBytes(seen) == ReadFileBytes(before)) << "compare " << seen << " with " << before;
  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
}

// Run in a prefix at another density (scripts/test.sh sets 144 DPI): the
// marks grow with the text, 15 pixels at 120 DPI and 18 at 144, and the
// selected one's blue centre with them. The screenshot is for the eye.
TEST_F(SettingsDialog, AtHigherDensitiesTheMarksGrowWithTheText) {
  HDC screen = GetDC(nullptr);
  // LOGPIXELSY is used because the mark's top offset and height are vertical.
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (dpi < 120) GTEST_SKIP() << "runs at 120 DPI or more";
  // Kind 1 selects the audio CD option, so its mark is the one drawn with a blue centre.
  WriteFileBytes(settings(), SettingsBytes("1", "4", ""));
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  PumpMessages(300);
  // The audio CD's mark: 300, 840 twips into the panel.
  const int twips = 1440 / dpi, left = 300 / twips, top = 840 / twips;
  const int size = dpi >= 144 ? 18 : 15;
  // The row through the middle of the mark, for example 84 + 18 / 2 = 93 at 144 DPI.
  const int middle = top + size / 2;
  int blue = 0;
  // Scans four pixels past the mark's width and counts only the pixels near the blue colour.
  for (int x = left; x < left + size + 4; ++x) {
    if (Near(dialog.PixelAt(dialog.panel(), x, middle), 0, 64, 224)) ++blue;
  }
  // The blue centre is the mark's size less a quarter of it on each side: 18 - 2 * 4 = 10 at 144
  // DPI, and 15 - 2 * 3 = 9 at 120 DPI.
  EXPECT_EQ(blue, size - 2 * (size / 4)) << "the blue centre across the mark";
  // The top-left pixel is the dark shadow and the bottom-right pixel the light edge.
  EXPECT_TRUE(Near(dialog.PixelAt(dialog.panel(), left, top), 128, 128, 128)) << "its shadow corner";
  EXPECT_TRUE(Near(dialog.PixelAt(dialog.panel(), left + size - 1, top + size - 1), 255, 255, 255))
      << "its light corner";
  CreateDirectoryA((ThisProgramDirectory() + "\\screenshots").c_str(), nullptr);
  RECT outer = {};
  GetWindowRect(dialog.window(), &outer);
  SaveBitmap(CopyScreen(), outer,
             ThisProgramDirectory() + "\\screenshots\\settings_dialog_" + std::to_string(dpi) +
                 "dpi.bmp");
  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
}

// The window that has the keyboard focus in the dialog's thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  // Focus belongs to a thread, so the test asks the dialog's GUI thread rather than its own; if
  // the call fails, hwndFocus stays null.
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

TEST_F(SettingsDialog, TheTabKeyVisitsTheControlsInTheirOrder) {
  // Kind 1 enables the combo, so it takes part in the Tab order.
  WriteFileBytes(settings(), SettingsBytes("1", "", ""));
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  dialog.Click(dialog.window(), 300, 240);  // on the gradient: activates, takes no focus
  // Before any Tab is pressed, the music choice must already have the focus.
  EXPECT_EQ(FocusOf(dialog.window()), dialog.choice()) << "the music choice is first";
  // The combo's edit field, the buttons left to right in reading order (the
  // disabled "..." is passed by), then round again.
  const HWND order[] = {dialog.combo(),  dialog.cmdEtc(), dialog.cmdSet(),
                        dialog.cmdCan(), dialog.choice(), dialog.combo()};
  for (HWND expected : order) {
    PressKey(VK_TAB);
    // Lets the key reach the dialog and the focus move before it is read.
    PumpMessages(150);
    HWND focus = FocusOf(dialog.window());
    // Focus inside the combo lands on its child edit field, which counts as the combo itself.
    if (focus != nullptr && GetParent(focus) == dialog.combo()) focus = dialog.combo();
    EXPECT_EQ(focus, expected);
  }
  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
}

// --- choosing the music source -------------------------------------------------

TEST_F(SettingsDialog, ACaptionOrAMarkSelectsItsKindWithEitherButton) {
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  // With no settings file the dialog starts on kind 0.
  ASSERT_EQ(dialog.SelectedMark(), 0);
  struct Step {
    int kind;
    bool onMark;
    MouseButton button;
  };
  // Covers each kind by its caption and by its mark, with both mouse buttons.
  const Step steps[] = {
      {1, false, MouseButton::Left}, {2, false, MouseButton::Right},
      {0, true, MouseButton::Left},  {1, true, MouseButton::Right},
      {0, false, MouseButton::Right}, {2, true, MouseButton::Left},
      {2, false, MouseButton::Left},  // the selected one again: nothing changes
      {1, false, MouseButton::Left}, {0, true, MouseButton::Right},
  };
  for (const Step& step : steps) {
    if (step.onMark) {
      dialog.ClickMark(step.kind, step.button);
    } else {
      dialog.ClickCaption(step.kind, step.button);
    }
    const std::string what = std::string(step.onMark ? "mark " : "caption ") +
                             std::to_string(step.kind) +
                             (step.button == MouseButton::Left ? " left" : " right");
    // Waits up to 2 seconds for all three conditions together; the EXPECTs afterwards then report
    // which one did not hold.
    WaitFor(
        [&] {
          return dialog.SelectedMark() == step.kind &&
                 (IsWindowEnabled(dialog.combo()) != FALSE) == (step.kind == 1) &&
                 dialog.FileButtonLooksEnabled() == (step.kind == 2);
        },
        2000);
    EXPECT_EQ(dialog.SelectedMark(), step.kind) << what;
    EXPECT_EQ(IsWindowEnabled(dialog.combo()) != FALSE, step.kind == 1) << what;
    EXPECT_EQ(dialog.FileButtonLooksEnabled(), step.kind == 2) << what;
  }
  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
  // Cancel after changing the kind must still write no file.
  EXPECT_EQ(GetFileAttributesA(settings().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SettingsDialog, TheFileChooserShowsTheChosenFileAndCancelKeepsIt) {
  const std::string music = MusicFile();
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  // With no settings file there is no file to show.
  EXPECT_FALSE(dialog.FileBoxHasText());
  dialog.ClickCaption(2);
  // The file button only looks enabled once kind 2 is selected, so the click below reaches an
  // active button.
  ASSERT_TRUE(WaitFor([&] { return dialog.FileButtonLooksEnabled(); }, 2000));

  dialog.ClickButton(dialog.cmdBgm());
  HWND chooser = nullptr;
  // The assignment inside the lambda keeps the chooser handle that was found.
  ASSERT_TRUE(WaitFor([&] { return (chooser = dialog.FileChooser()); }, 5000));
  EXPECT_EQ(GetWindow(chooser, GW_OWNER), dialog.window()) << "modal to the settings dialog";
  // An owned chooser with its owner disabled is how the dialog is modal.
  EXPECT_FALSE(IsWindowEnabled(dialog.window()));
  HWND types = GetDlgItem(chooser, 0x470);  // cmb1, the file types
  ASSERT_NE(types, nullptr);
  // Exactly one file type is offered.
  EXPECT_EQ(SendMessageA(types, CB_GETCOUNT, 0, 0), 1);
  wchar_t filter[64] = {};
  SendMessageW(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(filter));
  EXPECT_EQ(std::wstring(filter), L"BGM\xFF8C\xFF67\xFF72\xFF99 (MP3 WAV)");  // BGMﾌｧｲﾙ
  CreateDirectoryA((ThisProgramDirectory() + "\\screenshots").c_str(), nullptr);
  PumpMessages(300);
  RECT outer = {};
  GetWindowRect(chooser, &outer);
  SaveBitmap(CopyScreen(), outer,
             ThisProgramDirectory() + "\\screenshots\\settings_dialog_file_chooser.bmp");
  // The ANSI path is converted to UTF-16 through the active code page, the same way it was
  // written.
  DialogUnderTest::ChooseFile(chooser, WideFrom(music, CP_ACP));
  ASSERT_TRUE(WaitFor([&] { return dialog.FileChooser() == nullptr; }, 5000));
  EXPECT_TRUE(WaitFor([&] { return dialog.FileBoxHasText(); }, 2000));
  GetWindowRect(dialog.window(), &outer);
  SaveBitmap(CopyScreen(), outer,
             ThisProgramDirectory() + "\\screenshots\\settings_dialog_chosen_file.bmp");

  // Cancelling the chooser keeps the path.
  dialog.ClickButton(dialog.cmdBgm());
  ASSERT_TRUE(WaitFor([&] { return (chooser = dialog.FileChooser()); }, 5000));
  // Posting IDCANCEL closes the chooser as if Cancel had been pressed.
  PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return dialog.FileChooser() == nullptr; }, 5000));
  // Gives the dialog time to redraw after the chooser closes.
  PumpMessages(300);
  EXPECT_TRUE(dialog.FileBoxHasText());

  // Another kind keeps the file for apply.
  dialog.ClickMark(1);
  dialog.ClickButton(dialog.cmdSet());
  ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
  // Kind 1 with an empty combo writes track "0", and the file chosen earlier is still written
  // while kind 1 is selected.
  EXPECT_EQ(ReadFileBytes(settings()), SettingsBytes("1", "0", music));
}

// A name with characters code page 932 does not have ("é", "한"): the
// chooser says so in Japanese, owned by the dialog, and the old file stays,
// on the screen and in the settings file; nothing is written with "?".
TEST_F(SettingsDialog, TheFileChooserRefusesANameTheSettingsFileCannotHold) {
  const std::string music = MusicFile();
  WriteFileBytes(settings(), SettingsBytes("2", "0", music));
  // Characters outside code page 932 cannot pass through the ANSI path, which is the case this
  // test needs.
  const std::wstring foreign = L"C:\\caf\u00E9 \uD55C.mp3";
  // An empty file, created only so that the chooser can select it.
  HANDLE made = CreateFileW(foreign.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);

  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  ASSERT_TRUE(dialog.FileBoxHasText());
  dialog.ClickButton(dialog.cmdBgm());
  HWND chooser = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (chooser = dialog.FileChooser()); }, 5000));
  DialogUnderTest::ChooseFile(chooser, foreign);

  HWND box = nullptr;
  // Looks for a dialog-class window with this title owned by the saver's process.
  ASSERT_TRUE(WaitFor(
      [&] { return (box = FindWindowOf(dialog.program().id(), "#32770", "Ondira (ScreenSaver)")); },
      5000));
  EXPECT_EQ(GetWindow(box, GW_OWNER), dialog.window());
  wchar_t text[256] = {};
  // 0xFFFF is the control ID of the message text in a standard message box.
  SendMessageW(GetDlgItem(box, 0xFFFF), WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::wstring(text),
            L"このファイル名には設定ファイルに保存できない文字が含まれています。"
            L"別のファイルを選んでください。");
  HWND icon = GetDlgItem(box, 1088);
  EXPECT_TRUE(icon != nullptr && IsWindowVisible(icon) && SendMessageA(icon, STM_GETICON, 0, 0) != 0)
      << "no exclamation mark";
  // OK closes the box and returns control to the settings dialog.
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5000));

  dialog.ClickButton(dialog.cmdSet());
  ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
  // The earlier file and kind are still written byte for byte.
  EXPECT_EQ(ReadFileBytes(settings()), SettingsBytes("2", "0", music));
  DeleteFileW(foreign.c_str());
}

// --- apply --------------------------------------------------------------------

TEST_F(SettingsDialog, ApplyWritesTheWholeFileForEachKind) {
  const std::string music = MusicFile();
  {
    DialogUnderTest dialog(*install);  // no settings file: kind 0, nothing else
    ASSERT_TRUE(dialog.shown());
    dialog.ClickButton(dialog.cmdSet());
    ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
    // With no settings file, apply writes kind 0, track 0 and an empty path.
    EXPECT_EQ(ReadFileBytes(settings()), SettingsBytes("0", "0", ""));
  }
  {
    // Each block that needs a fresh start deletes the file that the previous block wrote.
    DeleteFileA(settings().c_str());
    DialogUnderTest dialog(*install);
    ASSERT_TRUE(dialog.shown());
    dialog.ClickCaption(1);
    dialog.TypeIntoCombo("12");
    dialog.ClickButton(dialog.cmdSet());
    ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
    EXPECT_EQ(ReadFileBytes(settings()), SettingsBytes("1", "12", ""));
  }
  {
    DeleteFileA(settings().c_str());
    DialogUnderTest dialog(*install);
    ASSERT_TRUE(dialog.shown());
    dialog.ClickMark(1, MouseButton::Right);
    // The mark was clicked with the right button, and the track comes from the list instead of
    // being typed.
    dialog.PickFromList(3);
    EXPECT_EQ(ComboText(dialog.combo()), "3");
    dialog.ClickButton(dialog.cmdSet());
    ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
    EXPECT_EQ(ReadFileBytes(settings()), SettingsBytes("1", "3", ""));
  }
  {
    // Kind 2 with a chosen file; the earlier track stays in the combo and is written.
    DialogUnderTest dialog(*install);
    ASSERT_TRUE(dialog.shown());
    dialog.ClickCaption(2);
    dialog.ClickButton(dialog.cmdBgm());
    HWND chooser = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (chooser = dialog.FileChooser()); }, 5000));
    DialogUnderTest::ChooseFile(chooser, WideFrom(music, CP_ACP));
    ASSERT_TRUE(WaitFor([&] { return dialog.FileChooser() == nullptr; }, 5000));
    // Lets the chosen path reach the dialog before Apply is pressed.
    PumpMessages(200);
    dialog.ClickButton(dialog.cmdSet());
    ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
    EXPECT_EQ(ReadFileBytes(settings()), SettingsBytes("2", "3", music));
  }
}

TEST_F(SettingsDialog, ApplyWritesZeroForATrackThatIsNoNumberOrOutOfRange) {
  struct Case {
    const char* typed;
    const char* written;
  };
  // Text that is not a number, or is out of range, is written as 0; "2.5" keeps only its whole
  // part.
  for (const Case& c : {Case{"99999", "0"}, Case{"abc", "0"}, Case{"2.5", "2"},
                        Case{"-40000", "0"}}) {
    DeleteFileA(settings().c_str());
    DialogUnderTest dialog(*install);
    ASSERT_TRUE(dialog.shown());
    dialog.ClickCaption(1);
    dialog.TypeIntoCombo(c.typed);
    dialog.ClickButton(dialog.cmdSet());
    ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs)) << c.typed;
    // A bad track must not make the saver fail.
    EXPECT_EQ(dialog.program().ExitCode(), 0u) << c.typed;
    EXPECT_EQ(ReadFileBytes(settings()), SettingsBytes("1", c.written, "")) << c.typed;
  }
}

// --- cancel, the close box, the home page ----------------------------------------

TEST_F(SettingsDialog, CancelAndTheCloseBoxWriteNothingAndEnd) {
  // Four runs: cancel and the close box, each with and without an existing file.
  const std::string before = SettingsBytes("1", "5", "");
  for (bool closeBox : {false, true}) {
    for (bool existing : {false, true}) {
      DeleteFileA(settings().c_str());
      if (existing) WriteFileBytes(settings(), before);
      DialogUnderTest dialog(*install);
      ASSERT_TRUE(dialog.shown());
      // Selecting kind 2 gives the dialog an unsaved change that must not be written.
      dialog.ClickCaption(2);
      if (closeBox) {
        dialog.ClickCloseBox();
      } else {
        dialog.ClickButton(dialog.cmdCan());
      }
      EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs)) << (closeBox ? "close box" : "cancel");
      if (existing) {
        EXPECT_EQ(ReadFileBytes(settings()), before);
      } else {
        // With no file before, none may exist after.
        EXPECT_EQ(GetFileAttributesA(settings().c_str()), INVALID_FILE_ATTRIBUTES);
      }
    }
  }
}

TEST_F(SettingsDialog, TheHomePageButtonOpensTheHomePageAndLeavesTheDialogUnchanged) {
  // Records each address that the home-page button opens.
  BrowserDouble browser;
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  dialog.ClickCaption(1);
  dialog.TypeIntoCombo("8");
  // Two presses must each open the page while the dialog stays open and keeps kind 1.
  for (int press = 0; press < 2; ++press) {
    dialog.ClickButton(dialog.cmdEtc());
    PumpMessages(500);
    EXPECT_FALSE(dialog.program().HasEnded());
    EXPECT_EQ(dialog.SelectedMark(), 1);
  }
  const std::string address = ONDIRA_HOME_PAGE "\n";
  // Both opens arrive as two identical lines, within 10 seconds.
  EXPECT_TRUE(WaitFor([&] { return browser.Opened() == address + address; }, 10000))
      << browser.Opened();
  dialog.ClickButton(dialog.cmdSet());
  ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
  // Apply after the home-page presses still writes the typed track "8".
  EXPECT_EQ(ReadFileBytes(settings()), SettingsBytes("1", "8", ""));
}

}  // namespace
