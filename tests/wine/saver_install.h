// A copy of the saver installed in a folder of its own, as a user would
// have it, for the tests that run the real programs.
#pragma once

#include <string>

class SaverInstall {
 public:
  // Copies Ondira.scr (and Ondira.dll when `withEffect`) from beside this
  // test program into a new folder named `name` in the temporary folder;
  // `saverProgram` names another program from there to install as Ondira.scr.
  SaverInstall(const std::string& name, bool withEffect,
               const std::string& saverProgram = "Ondira.scr");
  ~SaverInstall();
  // The folder an install named `name` gets, so that a test can prepare it first.
  static std::string FolderFor(const std::string& name);
  const std::string& folder() const { return folder_; }
  std::string saver() const { return folder_ + "\\Ondira.scr"; }
  std::string settingsFile() const { return folder_ + "\\Ondira.ini"; }

 private:
  std::string folder_;
};

// What the saver says when its effect program is missing: a copy installed
// alone as `name` is started with "/s"; its message box is read, kept as
// the screenshot `picture` and closed with OK.
struct MissingProgramMessage {
  bool shown = false;
  std::wstring title;
  std::wstring text;
  bool endedAfterOk = false;  // the saver ended at once after OK
};
MissingProgramMessage ReadMissingProgramMessage(const std::string& name,
                                                const std::string& picture);

// `count` bytes of noise, the same for the same seed.
std::string PseudoRandomBytes(std::size_t count, unsigned seed);

// A settings file's bytes with the three keys in the order the dialog
// writes them; the values are ANSI text.
std::string SettingsBytes(const std::string& kind, const std::string& repeat,
                          const std::string& file);
