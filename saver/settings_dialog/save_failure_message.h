// What the settings dialog tells the user when its apply button could not
// save: that the settings were not saved, why in plain words, and the
// file's path.
#pragma once

#include <string>

#include "ui_texts.h"
#include "whole_file_save.h"

// The message (UTF-8) for `failure` on the settings file `path` (UTF-8), in
// the language of `texts`.
std::string SaveFailureMessage(SaveFailure failure, const std::string& path, const UiTexts& texts);
