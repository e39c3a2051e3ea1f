// The saver as the installer left it, started as Windows starts it: the path
// registered as the current user's screen saver, run by a process of the
// system's own width (a 64-bit one on 64-bit Windows, which does not see
// SysWOW64 under the name system32). Run by scripts/test-installer.sh in its
// fresh prefixes after a silent install, with ONDIRA_SETUP naming the
// installer.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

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
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  char path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  QueryFullProcessImageNameA(process, 0, path, &size);
  CloseHandle(process);
  return path;
}

bool SameFile(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

class InstalledSaver : public ::testing::Test {
 protected:
  const std::string folder = RealSystemFolder();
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
  ASSERT_TRUE(WaitFor([&] { return (effect = FindWindowA("OpenGL", nullptr)) != nullptr; }, 20000));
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

// While the saver runs, the installer and the uninstaller change nothing and
// say so by their exit code.
TEST_F(InstalledSaver, SetupAndUninstallerRefuseWhileTheSaverRuns) {
  const char* setup = std::getenv("ONDIRA_SETUP");
  ASSERT_NE(setup, nullptr) << "ONDIRA_SETUP names the installer";
  const std::string settingsBefore = ReadFileBytes(settingsFile);
  DialogUnderTest dialog(SystemShell(), ShellRunning(saver, "/c"));
  ASSERT_TRUE(dialog.shown());
  // The uninstaller runs in place ("_?=") so that its exit code can be read.
  const std::string uninstallerInPlace = "/S _?=" + folder;
  struct Case { std::string program, arguments; };
  for (const Case& c : {Case{setup, "/S"}, Case{folder + "\\Ondira-uninstall.exe", uninstallerInPlace}}) {
    RunningProgram program(c.program, c.arguments);
    ASSERT_TRUE(program.started()) << c.program;
    ASSERT_TRUE(program.WaitForEnd(60000)) << c.program;
    EXPECT_EQ(program.ExitCode(), 2u) << c.program;
  }
  EXPECT_NE(FindWindowA(nullptr, "<Ondira>"), nullptr);
  dialog.ClickButton(dialog.cmdCan());
  ASSERT_TRUE(WaitFor([] { return FindWindowA(nullptr, "<Ondira>") == nullptr; }, 20000));
  EXPECT_NE(GetFileAttributesA(saver.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadFileBytes(settingsFile), settingsBefore);
  EXPECT_PRED2(SameFile, CurrentUserDesktopValue("SCRNSAVE.EXE"), saver);
}

}  // namespace
