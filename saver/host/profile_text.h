// A profile (INI) file read and changed the way the system's profile calls
// (GetPrivateProfileStringA, WritePrivateProfileStringA) do on a Japanese
// system, free of any platform: names, values and the file's text in code
// page 932 whatever the system's own code page is. A file that begins with
// a UTF-8 or UTF-16 byte-order mark is read and written in that encoding.
//
// The rules: lines end at CR or LF; blanks (tab to CR, ^Z, space) around
// lines, names and values do not count; "[name]" starts a section (up to
// its last "]"); a key is what comes before a line's first "="; names
// match whatever their case; the first matching section and the first
// matching key in it are the ones read and written.
#pragma once

#include <optional>
#include <string>

// The value under `key` in `section` of the file `fileBytes`, as
// GetPrivateProfileStringA gives it into a buffer of 256 bytes: one pair of
// surrounding quotes removed, at most 255 characters and 255 bytes, whole
// characters only; empty when the section or the key is missing. All texts
// in code page 932.
std::string ReadProfileValue(const std::string& fileBytes, const std::string& section,
                             const std::string& key);

// The file's bytes after storing `value` under `key` in `section`: the key
// line rewritten in place, a missing key added after the last line of its
// section, a missing section added at the end, a missing or empty file made
// as "[section]" and "key=value" lines; lines end in CR LF. Blanks leading
// the value are not stored. Nothing when the file already holds that value.
std::optional<std::string> WriteProfileValue(const std::string& fileBytes,
                                             const std::string& section, const std::string& key,
                                             const std::string& value);
