/*
 * Installs a copy of the saver in a folder of its own under the temporary directory and removes it
 * again. It also offers helpers for tests that run the real programs: reading the message box a
 * saver shows with "/s" when installed without its effect library, making repeatable noise bytes,
 * and building settings file text. The constructor creates the folder and copies programs from
 * beside the test executable. The destructor deletes the known files before removing the folder,
 * because RemoveDirectoryA removes only empty directories.
 */
#include "saver_install.h"

#include <windows.h>

#include "wine_test_support.h"

SaverInstall::SaverInstall(const std::string& name, bool withEffect,
                           const std::string& saverProgram)
    : folder_(FolderFor(name)) {
  // Failures are not checked: an existing folder is simply reused, and the FALSE given to
  // CopyFileA below overwrites files already there.
  CreateDirectoryA(folder_.c_str(), nullptr);
  const std::string from = wine_test::ThisProgramDirectory();
  CopyFileA((from + "\\" + saverProgram).c_str(), saver().c_str(), FALSE);
  if (withEffect) CopyFileA((from + "\\Ondira.dll").c_str(), (folder_ + "\\Ondira.dll").c_str(), FALSE);
}

std::string SaverInstall::FolderFor(const std::string& name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The process id keeps two test processes that use the same name apart, e.g. "Ondira Accessible
  // 1234". GetTempPathA's result already ends in a backslash, so none is added before the name.
  return std::string(temp) + name + " " + std::to_string(GetCurrentProcessId());
}

SaverInstall::~SaverInstall() {
  for (const char* file : {"\\Ondira.scr", "\\Ondira.dll", "\\Ondira.ini"}) {
    DeleteFileA((folder_ + file).c_str());
  }
  RemoveDirectoryA((folder_ + "\\Ondira.dll").c_str());
  RemoveDirectoryA((folder_ + "\\Ondira.ini").c_str());
  RemoveDirectoryA(folder_.c_str());
}

MissingProgramMessage ReadMissingProgramMessage(const std::string& name,
                                                const std::string& picture) {
  MissingProgramMessage message;
  // Installed without Ondira.dll, so the saver has the missing effect program to report.
  SaverInstall bare(name, false);
  wine_test::RunningProgram saver(bare.saver(), "/s");
  HWND box = nullptr;
  message.shown = wine_test::WaitFor(
      [&] {
        // #32770 is the system dialog class that message boxes use.
        box = wine_test::FindWindowOf(saver.id(), "#32770", nullptr);
        return box != nullptr && IsWindowVisible(box);
      },
      5000);
  if (!message.shown) return message;
  message.title = wine_test::TextOf(box);
  // The control with id 0xFFFF inside the box holds the message text.
  message.text = wine_test::TextOf(GetDlgItem(box, 0xFFFF));
  wine_test::SaveScreenshot(box, picture);
  // Posted rather than sent, so this process does not wait on the saver's modal loop; endedAfterOk
  // then records whether the saver exits within 3 seconds.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  message.endedAfterOk = saver.WaitForEnd(3000);
  return message;
}

std::string PseudoRandomBytes(std::size_t count, unsigned seed) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Keeps bits 16 to 23 of the new state. From seed 0 the first state is 12345, and its byte is
    // 0.
    bytes += static_cast<char>(seed >> 16);
  }
  return bytes;
}

std::string SettingsBytes(const std::string& kind, const std::string& repeat,
                          const std::string& file) {
  // Lines end in CRLF and the key names are fixed byte strings, so tests can compare file bytes
  // exactly with what the dialog writes.
  return "[Section]\r\n"
         "BGM\x8B\xE6\x95\xAA=" + kind + "\r\n"
         "BGM\xD8\xCB\xDF\xB0\xC4=" + repeat + "\r\n"
         "BGM\xCC\xA7\xB2\xD9=" + file + "\r\n";
}
