// The system's open-file dialog for the music file.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Shows the dialog modal to `owner`; the chosen path (UTF-8), or nothing
// when the user cancelled or the call failed (a path longer than 254
// characters, or than 254 bytes in the settings file's code page, among them).
std::optional<std::string> ChooseBgmFile(HWND owner);
