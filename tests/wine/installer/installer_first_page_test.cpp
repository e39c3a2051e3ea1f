// The installer's first page, driven as a user drives it: it offers the
// install for all users (chosen unless /CurrentUser is given) and the one
// for the user alone, and "only me" installs in the user's own program
// folder without asking for anything else. Run by scripts/test-installer.sh
// in a fresh prefix with ONDIRA_SETUP naming the installer; the script then
// checks the prefix and uninstalls.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "wine_test_support.h"

using namespace wine_test;

namespace {

const char* const kAllUsers = "すべてのユーザー";
const char* const kOnlyMe = "自分だけ";
const char* const kOpenSettings = "スクリーン セーバーの設定を開く";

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
  } cases[] = {{"", kAllUsers, kOnlyMe}, {"/CurrentUser", kOnlyMe, kAllUsers}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.switches);
    RunningProgram setup(InstallerPath(), each.switches);
    HWND window = WindowShowing(setup, kOnlyMe);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsChecked(ControlStartingWith(window, each.chosen)));
    EXPECT_FALSE(IsChecked(ControlStartingWith(window, each.other)));
    Click(GetDlgItem(window, IDCANCEL));
    EXPECT_TRUE(setup.WaitForEnd(20000));
  }
}

TEST(InstallerFirstPage, OnlyMeInstallsInTheUsersOwnFolder) {
  RunningProgram setup(InstallerPath());
  HWND window = WindowShowing(setup, kOnlyMe);
  ASSERT_NE(window, nullptr);
  Click(ControlStartingWith(window, kOnlyMe));
  Click(GetDlgItem(window, IDOK));
  ASSERT_NE(WindowShowing(setup, kOpenSettings), nullptr);
  Click(ControlStartingWith(window, kOpenSettings));  // Wine has no Screen Saver settings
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
