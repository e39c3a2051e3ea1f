// The saver as the installer left it, started as Windows starts it: the path
// registered as the current user's screen saver, run by a process of the
// system's own width (a 64-bit one on 64-bit Windows, which does not see
// SysWOW64 under the name system32). Run by scripts/test-installer.sh in its
// fresh prefixes after a silent install, with ONDIRA_SETUP naming the
// installer; after an install for the user alone ONDIRA_INSTALLED_FOLDER
// names the user's folder and ONDIRA_SETUP_SWITCHES the installer's
// switches ("/S /CurrentUser"); ONDIRA_HOME_PAGE is the home page the
// release was built with.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "dialog_driver.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

std::string CurrentUserDesktopValue(const char* name) {
  char value[MAX_PATH] = {};
  DWORD size = sizeof value;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return "";
  }
  RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return value;
}

// Where the installed files belong: SysWOW64 on 64-bit Windows, the system
// folder elsewhere.
std::string RealSystemFolder() {
  char folder[MAX_PATH] = {};
  if (GetSystemWow64DirectoryA(folder, MAX_PATH) == 0) GetSystemDirectoryA(folder, MAX_PATH);
  return folder;
}

std::string EnvironmentOr(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : otherwise;
}

// The command interpreter of the system's own width; a 32-bit process
// reaches the 64-bit one through "sysnative".
std::string SystemShell() {
  BOOL wow64 = FALSE;
  IsWow64Process(GetCurrentProcess(), &wow64);
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  return std::string(windows) + (wow64 ? "\\sysnative\\cmd.exe" : "\\system32\\cmd.exe");
}

std::string ShellRunning(const std::string& program, const std::string& arguments) {
  return "/c \"" + program + "\" " + arguments;
}

std::string ImageOf(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
  char path[MAX_PATH] = {};
  GetModuleFileNameExA(process, nullptr, path, MAX_PATH);
  CloseHandle(process);
  return path;
}

bool SameFile(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

class InstalledSaver : public ::testing::Test {
 protected:
  const std::string folder = EnvironmentOr("ONDIRA_INSTALLED_FOLDER", RealSystemFolder());
  const std::string saver = folder + "\\Ondira.scr";
  const std::string settingsFile = folder + "\\Ondira.ini";
};

TEST_F(InstalledSaver, IsTheCurrentUsersSaver) {
  EXPECT_PRED2(SameFile, CurrentUserDesktopValue("SCRNSAVE.EXE"), saver);
  EXPECT_EQ(CurrentUserDesktopValue("ScreenSaveActive"), "1");
}

TEST_F(InstalledSaver, RegisteredPathRunsTheEffectUntilAKey) {
  RunningProgram shell(SystemShell(), ShellRunning(CurrentUserDesktopValue("SCRNSAVE.EXE"), "/s"));
  ASSERT_TRUE(shell.started());
  HWND effect = nullptr;
  ASSERT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Ondira_Main") != nullptr; }, 20000));
  ASSERT_TRUE(WaitFor([&] { return (effect = ShownEffectWindow()) != nullptr; }, 20000));
  EXPECT_PRED2(SameFile, ImageOf(effect), folder + "\\Ondira.dll");
  PumpMessages(1000);
  PressKey(VK_SPACE);
  EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Ondira") == nullptr; }, 20000));
  EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Ondira_Main") == nullptr; }, 20000));
}

TEST_F(InstalledSaver, RegisteredPathConfiguresAndApplySavesBesideTheSaver) {
  DialogUnderTest dialog(SystemShell(), ShellRunning(CurrentUserDesktopValue("SCRNSAVE.EXE"), "/c"));
  ASSERT_TRUE(dialog.shown());
  dialog.ClickCaption(1);  // the audio CD
  dialog.ClickButton(dialog.cmdSet());
  ASSERT_TRUE(WaitFor([] { return FindWindowA(nullptr, "<Ondira>") == nullptr; }, 20000));
  EXPECT_EQ(ReadFileBytes(settingsFile), SettingsBytes("1", "0", ""));
}

// その他の作品 opens the release's own home page, whatever this test was
// built with.
TEST_F(InstalledSaver, HomePageButtonOpensTheReleasesHomePage) {
  const std::string homePage = EnvironmentOr("ONDIRA_HOME_PAGE", "");
  ASSERT_FALSE(homePage.empty()) << "ONDIRA_HOME_PAGE names the release's home page";
  BrowserDouble browser;
  DialogUnderTest dialog(SystemShell(), ShellRunning(saver, "/c"));
  ASSERT_TRUE(dialog.shown());
  dialog.ClickButton(dialog.cmdEtc());
  EXPECT_TRUE(WaitFor([&] { return browser.Opened() == homePage + "\n"; }, 10000)) << browser.Opened();
  dialog.ClickButton(dialog.cmdCan());
  EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "<Ondira>") == nullptr; }, 20000));
}

// The installer's and the uninstaller's exit codes, each run silently now.
// The uninstaller runs in place ("_?=") so that its own code can be read.
std::vector<DWORD> SilentSetupAndUninstallCodes(const std::string& folder) {
  const char* setup = std::getenv("ONDIRA_SETUP");
  if (setup == nullptr) {
    ADD_FAILURE() << "ONDIRA_SETUP names the installer";
    return {};
  }
  std::vector<DWORD> codes;
  const std::pair<std::string, std::string> runs[] = {
      {setup, EnvironmentOr("ONDIRA_SETUP_SWITCHES", "/S")}, {folder + "\\Ondira-uninstall.exe", "/S _?=" + folder}};
  for (const auto& run : runs) {
    RunningProgram program(run.first, run.second);
    codes.push_back(program.WaitForEnd(60000) ? program.ExitCode() : 0xDEAD);
  }
  return codes;
}

// While the saver runs, the installer and the uninstaller change nothing and
// say so by their exit code (2: stopped by the script).
TEST_F(InstalledSaver, SetupAndUninstallerRefuseWhileTheDialogIsOpen) {
  const std::string settingsBefore = ReadFileBytes(settingsFile);
  DialogUnderTest dialog(SystemShell(), ShellRunning(saver, "/c"));
  ASSERT_TRUE(dialog.shown());
  EXPECT_EQ(SilentSetupAndUninstallCodes(folder), (std::vector<DWORD>{2, 2}));
  EXPECT_NE(FindWindowA(nullptr, "<Ondira>"), nullptr);
  dialog.ClickButton(dialog.cmdCan());
  ASSERT_TRUE(WaitFor([] { return FindWindowA(nullptr, "<Ondira>") == nullptr; }, 20000));
  EXPECT_NE(GetFileAttributesA(saver.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadFileBytes(settingsFile), settingsBefore);
  EXPECT_PRED2(SameFile, CurrentUserDesktopValue("SCRNSAVE.EXE"), saver);
}

// A preview leaves no window of its own to find, but keeps Ondira.scr in use.
TEST_F(InstalledSaver, SetupAndUninstallerRefuseWhileAPreviewRuns) {
  HWND monitor = CreateWindowExA(0, "STATIC", "monitor", WS_POPUP | WS_VISIBLE, 300, 200, 152,
                                 112, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  {
    RunningProgram preview(saver, "/p " + std::to_string(reinterpret_cast<INT_PTR>(monitor)));
    ASSERT_TRUE(WaitFor([&] { return GetWindow(monitor, GW_CHILD) != nullptr; }, 20000));
    EXPECT_EQ(SilentSetupAndUninstallCodes(folder), (std::vector<DWORD>{2, 2}));
    EXPECT_NE(GetFileAttributesA(saver.c_str()), INVALID_FILE_ATTRIBUTES);
  }
  DestroyWindow(monitor);
}

// The effect program, which may outlive its saver, keeps Ondira.dll in use.
TEST_F(InstalledSaver, SetupAndUninstallerRefuseWhileTheEffectRuns) {
  RunningProgram effect(folder + "\\Ondira.dll");
  ASSERT_TRUE(WaitFor([] { return ShownEffectWindow() != nullptr; }, 20000));
  EXPECT_EQ(SilentSetupAndUninstallCodes(folder), (std::vector<DWORD>{2, 2}));
  PumpMessages(500);
  PressKey(VK_SPACE);
  EXPECT_TRUE(effect.WaitForEnd(20000));
  EXPECT_NE(GetFileAttributesA((folder + "\\Ondira.dll").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
