// The title of the effect program's presence window, derived from the
// program's own file name: the name without its directory, cut before its
// first ".", every character after the first lower-cased.
#pragma once

#include <string>

struct PresenceTitleParts {
  std::string first;  // the first character, whole
  std::string rest;   // the characters after it, still to be lower-cased
};

// Splits a UTF-8 file path. No byte of a character beyond ASCII is a "\",
// "/", ":" or ".", so a name like "表" or "ソ" is never cut.
PresenceTitleParts SplitPresenceTitle(const std::string& path);
