// The saver's settings file and the effect program beside it; the entry
// Main, in saver/program, dispatches the modes over them.
#pragma once

#include <string>
#include <vector>

#include "whole_file_save.h"

namespace Ondira_B {

// The settings file is code page 932 whatever the system's code page:
// section, key and value of the two profile routines are its bytes; the
// file's path, like every other text of the program, is UTF-8.

// The value under `key` in `section` of the profile file `file`, at most
// 255 bytes of it; empty when the file, the section or the key is missing.
std::string ReadIniValue(const std::string& section, const std::string& key,
                         const std::string& file);

// Stores the values under their keys in `section`, in order, creating the
// file, section or keys as needed, in one save: the file holds all of them
// or is left as it was. Returns why the save failed, or SaveFailure::None.
SaveFailure WriteIniValues(const std::string& section, const std::vector<ProfileValue>& values,
                           const std::string& file);

// The same for one value.
SaveFailure WriteIniValue(const std::string& section, const std::string& key,
                          const std::string& value, const std::string& file);

// True when a file of that name can be opened for reading; a trailing "\"
// is dropped first, so a folder never counts.
bool FileExists(const std::string& path);

// The settings file beside the saver.
std::string SettingsFilePath();

// Fills BgmKind, BgmRepeat and BgmFile from the settings file.
void LoadSettings();

// The effect program beside the saver.
std::string EffectProgramPath();

}  // namespace Ondira_B
