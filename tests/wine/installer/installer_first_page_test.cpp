// The installer's first page, driven as a user drives it: it offers the
// install for all users (chosen unless /CurrentUser is given) and the one
// for the user alone, and "only me" installs in the user's own program
// folder without asking for anything else; while Ondira runs, it says so and
// changes nothing. Its pages read in Japanese on a Japanese display language,
// in English on any other (ONDIRA_DISPLAY_LANGUAGE from the rig). Run by
// scripts/test-installer.sh in a fresh prefix with ONDIRA_SETUP naming the
// installer; the script then checks the prefix and uninstalls.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "wine_test_support.h"

using namespace wine_test;

namespace {

bool InJapanese() {
  const std::string language = Environment("ONDIRA_DISPLAY_LANGUAGE");
  return language.empty() || language == "ja";
}

// The beginnings of the texts the pages show.
struct PageTexts {
  const char* welcome;
  const char* allUsers;
  const char* onlyMe;
  const char* openSettings;
  const char* running;
};
const PageTexts& Texts() {
  static const PageTexts japanese = {"デスクトップが布のようにはためく", "すべてのユーザー",
                                     "自分だけ", "スクリーン セーバーの設定を開く",
                                     "Ondira が動作中です。"};
  static const PageTexts english = {"This installs Ondira", "All users", "Only me",
                                    "Open the Screen Saver settings", "Ondira is running."};
  return InJapanese() ? japanese : english;
}

std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0],
                                  static_cast<int>(wide.size())));
  return wide;
}

struct Search {
  std::wstring start;
  HWND found;
};

BOOL CALLBACK RememberIfTextStarts(HWND child, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  wchar_t text[256] = {};
  GetWindowTextW(child, text, 256);
  if (std::wstring(text).compare(0, search->start.size(), search->start) != 0) return TRUE;
  search->found = child;
  return FALSE;
}

// The control anywhere in `top` whose text begins with `start`.
HWND ControlStartingWith(HWND top, const std::string& start) {
  Search search{Wide(start), nullptr};
  EnumChildWindows(top, RememberIfTextStarts, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

std::string InstallerPath() {
  const std::string setup = Environment("ONDIRA_SETUP");
  EXPECT_FALSE(setup.empty()) << "ONDIRA_SETUP names the installer";
  return setup;
}

// The installer's window, once its page shows a control starting so.
HWND WindowShowing(const RunningProgram& setup, const std::string& start) {
  HWND window = nullptr;
  WaitFor(
      [&] {
        window = FindWindowOf(setup.id(), "#32770", nullptr);
        return window != nullptr && ControlStartingWith(window, start) != nullptr;
      },
      20000);
  return window;
}

bool KeyExists(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

TEST(InstallerFirstPage, ChoosesAllUsersUnlessCurrentUserIsGiven) {
  const struct {
    const char* switches;
    const char* chosen;
    const char* other;
  } cases[] = {{"", Texts().allUsers, Texts().onlyMe},
               {"/CurrentUser", Texts().onlyMe, Texts().allUsers}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.switches);
    RunningProgram setup(InstallerPath(), each.switches);
    HWND window = WindowShowing(setup, Texts().onlyMe);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(ControlStartingWith(window, Texts().welcome), nullptr);
    EXPECT_TRUE(IsChecked(ControlStartingWith(window, each.chosen)));
    EXPECT_FALSE(IsChecked(ControlStartingWith(window, each.other)));
    Click(GetDlgItem(window, IDCANCEL));
    EXPECT_TRUE(setup.WaitForEnd(20000));
  }
}

// A window titled as the open settings dialog stands for a running saver.
TEST(InstallerFirstPage, WhileOndiraRunsItSaysSoAndChangesNothing) {
  HWND dialog = CreateWindowExW(0, L"STATIC", L"<Ondira>", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(dialog, nullptr);
  RunningProgram setup(InstallerPath(), "/CurrentUser");
  HWND window = WindowShowing(setup, Texts().onlyMe);
  ASSERT_NE(window, nullptr);
  Click(GetDlgItem(window, IDOK));
  HWND message = nullptr;
  EXPECT_TRUE(WaitFor(
      [&] {
        for (HWND each : TopLevelWindowsOf(setup.id())) {
          if (each != window && IsWindowVisible(each) &&
              ControlStartingWith(each, Texts().running) != nullptr) {
            message = each;
            return true;
          }
        }
        return false;
      },
      20000));
  if (message != nullptr) PostMessageW(message, WM_COMMAND, IDCANCEL, 0);
  PumpMessages(1000);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(setup.WaitForEnd(20000));
  DestroyWindow(dialog);
  char local[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local), S_OK);
  const std::string saver = std::string(local) + "\\Programs\\Ondira\\Ondira.scr";
  EXPECT_EQ(GetFileAttributesA(saver.c_str()), INVALID_FILE_ATTRIBUTES) << saver;
}

TEST(InstallerFirstPage, OnlyMeInstallsInTheUsersOwnFolder) {
  RunningProgram setup(InstallerPath());
  HWND window = WindowShowing(setup, Texts().onlyMe);
  ASSERT_NE(window, nullptr);
  Click(ControlStartingWith(window, Texts().onlyMe));
  Click(GetDlgItem(window, IDOK));
  ASSERT_NE(WindowShowing(setup, Texts().openSettings), nullptr);
  Click(ControlStartingWith(window, Texts().openSettings));  // Wine has no Screen Saver settings
  Click(GetDlgItem(window, IDOK));
  ASSERT_TRUE(setup.WaitForEnd(20000));
  EXPECT_EQ(setup.ExitCode(), 0u);

  char local[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local), S_OK);
  const std::string saver = std::string(local) + "\\Programs\\Ondira\\Ondira.scr";
  EXPECT_NE(GetFileAttributesA(saver.c_str()), INVALID_FILE_ATTRIBUTES) << saver;
  const char* entry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ondira";
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, entry));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, entry));
}

}  // namespace
