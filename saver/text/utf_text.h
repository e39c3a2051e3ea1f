// UTF-8 and UTF-16, free of any platform: the program's text is UTF-8, the
// system's wide calls and the profile rules count in UTF-16 units.
#pragma once

#include <cstddef>
#include <string>

// A malformed sequence gives U+FFFD, a lone surrogate too.
std::u16string Utf16FromUtf8(const std::string& utf8);
std::string Utf8FromUtf16(const std::u16string& utf16);

// True when the byte at `at` begins a character rather than continuing one
// (the end of the text counts as a beginning).
bool StartsUtf8Character(const std::string& text, std::size_t at);

// "a" to "z" upper-cased; every byte of a longer character is above 0x7F,
// so none is touched.
std::string UpperCaseAscii(const std::string& text);
