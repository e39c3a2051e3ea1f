// What the settings dialog tells the user when 設定 could not save: that
// the settings were not saved, why in plain words, and the file's path.
#pragma once

#include <string>

#include "whole_file_save.h"

enum class MessageLanguage { Japanese, English };

// The message (UTF-8) for `failure` on the settings file `path` (UTF-8).
std::string SaveFailureMessage(SaveFailure failure, const std::string& path,
                               MessageLanguage language);
