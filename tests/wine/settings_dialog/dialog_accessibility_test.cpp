// The real settings dialog read from this process as a screen reader reads
// it, through the platform's accessibility interface: every control's name,
// role, state and default action; the default actions of an option and of
// 設定; the events that announce focus and state changes.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "accessible_reader.h"
#include "dialog_driver.h"

using namespace wine_test;

namespace {

// Time allowed for the saver to exit after the dialog closes.
const DWORD EndsAtOnceMs = 3000;

class DialogForScreenReaders : public ::testing::Test {
 protected:
  // Shared by the whole suite: COM is initialised once for the oleacc calls, and the install with
  // its effect library is made once and removed in TearDownTestSuite.
  static void SetUpTestSuite() {
    CoInitialize(nullptr);
    install = new SaverInstall("Ondira Accessible", true);
  }
  static void TearDownTestSuite() {
    delete install;
    install = nullptr;
    CoUninitialize();
  }
  void SetUp() override {
    // Each test starts from the same settings file. Deleting it first makes the written bytes the
    // whole file.
    DeleteFileA(install->settingsFile().c_str());
    // The audio CD chosen, track 4, and a file: the combo usable, "..." not.
    WriteFileBytes(install->settingsFile(), SettingsBytes("1", "4", File));
  }
  void TearDown() override { DeleteFileA(install->settingsFile().c_str()); }
  // The file the settings name; the "..." button is expected to carry it as its description.
  static constexpr const char* File = "C:\\windows\\win.ini";
  static SaverInstall* install;
};
SaverInstall* DialogForScreenReaders::install = nullptr;

TEST_F(DialogForScreenReaders, EveryControlHasItsNameRoleStateAndDefaultAction) {
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  ASSERT_NE(dialog.choice(), nullptr);
  // Each row lists state bits that must be set (present) and bits that must be clear (absent). A
  // null action skips the default-action check.
  struct Row {
    HWND window;
    long child;
    const char* name;
    long role;  // -1: the system's own
    long present, absent;
    const char* action;
  };
  const long Radio = ROLE_SYSTEM_RADIOBUTTON, Button = ROLE_SYSTEM_PUSHBUTTON;
  const long Checked = STATE_SYSTEM_CHECKED, Focused = STATE_SYSTEM_FOCUSED,
             Unavailable = STATE_SYSTEM_UNAVAILABLE, Default = STATE_SYSTEM_DEFAULT,
             Focusable = STATE_SYSTEM_FOCUSABLE;
  // Child 0 of the option group is the group itself and children 1 to 3 are its options. With the
  // settings written in SetUp, the CD option is checked and focused and "..." is unavailable.
  const Row rows[] = {
      {dialog.choice(), 0, "BGM", ROLE_SYSTEM_GROUPING, Focusable, Unavailable, ""},
      {dialog.choice(), 1, "音楽CD", Radio, Checked | Focused | Focusable, Unavailable, "チェック"},
      {dialog.choice(), 2, "無し", Radio, Focusable, Checked | Focused, "チェック"},
      {dialog.choice(), 3, "MP3、WAV", Radio, Focusable, Checked | Focused, "チェック"},
      {dialog.combo(), 0, "曲目をﾘﾋﾟｰﾄ", -1, 0, Unavailable, nullptr},
      {dialog.cmdBgm(), 0, "...", Button, Unavailable | Focusable, Focused | Default, "押す"},
      {dialog.cmdEtc(), 0, "その他の作品", Button, Focusable, Unavailable | Focused | Default, "押す"},
      {dialog.cmdSet(), 0, "設定", Button, Focusable | Default, Unavailable | Focused, "押す"},
      {dialog.cmdCan(), 0, "ｷｬﾝｾﾙ", Button, Focusable, Unavailable | Focused | Default, "押す"},
  };
  for (const Row& row : rows) {
    const Accessible object(row.window);
    ASSERT_TRUE(object.found()) << row.name;
    EXPECT_EQ(object.Name(row.child), row.name);
    // The combo's role is the system's own, so it is not checked.
    if (row.role != -1) {
      EXPECT_EQ(object.Role(row.child), row.role) << row.name;
    }
    const long state = object.State(row.child);
    // Masking with present must give present back, so every bit in it is set. For example, a
    // present of Checked|Focused|Focusable fails against a state that lacks Focused.
    EXPECT_EQ(state & row.present, row.present) << row.name << " state " << std::hex << state;
    EXPECT_EQ(state & row.absent, 0) << row.name << " state " << std::hex << state;
    if (row.action != nullptr) {
      EXPECT_EQ(object.DefaultAction(row.child), row.action) << row.name;
    }
  }
  // Three options, numbered as children 1 to 3.
  EXPECT_EQ(Accessible(dialog.choice()).ChildCount(), 3);
  // The file box has no window: "..." carries the file it shows.
  EXPECT_EQ(Accessible(dialog.cmdBgm()).Description(0), File);

  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
}

TEST_F(DialogForScreenReaders, DefaultActionsChooseAnOptionAndApply) {
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  {
    const Accessible choice(dialog.choice());
    ASSERT_TRUE(choice.found());
    // Child 3 is the file option, which is panel kind 2, as the SelectedMark wait shows.
    EXPECT_EQ(choice.DoDefaultAction(3), S_OK);  // MP3、WAV
    // The mark is read off the screen, so the test waits until a repaint shows it.
    EXPECT_TRUE(WaitFor([&] { return dialog.SelectedMark() == 2; }, 2000));
    EXPECT_TRUE(choice.State(3) & STATE_SYSTEM_CHECKED);
    EXPECT_FALSE(choice.State(1) & STATE_SYSTEM_CHECKED);
    EXPECT_TRUE(WaitFor([&] { return dialog.FileButtonLooksEnabled(); }, 2000));
    EXPECT_FALSE(Accessible(dialog.cmdBgm()).State(0) & STATE_SYSTEM_UNAVAILABLE);
  }
  {
    const Accessible apply(dialog.cmdSet());
    ASSERT_TRUE(apply.found());
    EXPECT_EQ(apply.DoDefaultAction(0), S_OK);
  }
  // Pressing 設定 ends the program, which must have written kind 2 while keeping the repeat and file
  // values from SetUp.
  ASSERT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
  EXPECT_EQ(ReadFileBytes(install->settingsFile()), SettingsBytes("2", "4", File));
}

// The events a screen reader follows, seen from outside the dialog's process.
struct SeenEvent {
  DWORD event;
  HWND window;
  LONG object, child;
};
// The hook callback has no context argument, so the list it fills is reached through this global.
// While it is null, callbacks record nothing.
std::vector<SeenEvent>* seen = nullptr;

void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                          DWORD) {
  if (seen != nullptr) seen->push_back({event, window, object, child});
}

bool Saw(const std::vector<SeenEvent>& events, DWORD event, HWND window, LONG child) {
  for (const SeenEvent& e : events) {
    // Only events about the client object count, which is the object Accessible reads.
    if (e.event == event && e.window == window && e.object == OBJID_CLIENT && e.child == child) {
      return true;
    }
  }
  return false;
}

TEST_F(DialogForScreenReaders, FocusAndStateChangesAreAnnounced) {
  DialogUnderTest dialog(*install);
  ASSERT_TRUE(dialog.shown());
  std::vector<SeenEvent> events;
  seen = &events;
  // The range from EVENT_OBJECT_FOCUS to EVENT_OBJECT_NAMECHANGE covers the focus and state-change
  // events checked here, limited to the dialog's process. Out-of-context events arrive through
  // this thread's message queue, so PumpMessages follows each key.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr,
                                       RecordEvent, dialog.program().id(), 0,
                                       WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  PressKey(VK_DOWN);  // 音楽CD to 無し
  PumpMessages(300);
  // Moving the selection must announce the state change of the option left (1) and of the one
  // chosen (2), then focus on 2.
  EXPECT_TRUE(Saw(events, EVENT_OBJECT_STATECHANGE, dialog.choice(), 1));
  EXPECT_TRUE(Saw(events, EVENT_OBJECT_STATECHANGE, dialog.choice(), 2));
  EXPECT_TRUE(Saw(events, EVENT_OBJECT_FOCUS, dialog.choice(), 2));
  // "..." becomes usable with MP3、WAV.
  PressKey(VK_DOWN);
  PumpMessages(300);
  EXPECT_TRUE(Saw(events, EVENT_OBJECT_STATECHANGE, dialog.cmdBgm(), CHILDID_SELF));
  PressKey(VK_TAB);  // the combo is disabled now: on to "..."
  PumpMessages(300);
  EXPECT_TRUE(Saw(events, EVENT_OBJECT_FOCUS, dialog.cmdBgm(), CHILDID_SELF));
  // Unhooked before seen is cleared, so no callback can reach the local events vector after this
  // point.
  UnhookWinEvent(hook);
  seen = nullptr;

  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs));
}

}  // namespace
