// Code page 932 (Shift-JIS), the settings file's code page, free of any
// platform, so that the file reads and writes the same whatever the
// system's own code page is. Decoding follows the system's rules: a lead
// byte takes the next byte with it whatever it is, and a pair that means
// nothing, or a lead byte at the very end, reads as "・" (U+30FB).
#pragma once

#include <optional>
#include <string>

std::u16string Utf16FromShiftJis(const std::string& bytes);
std::string Utf8FromShiftJis(const std::string& bytes);

// The bytes of `text`, or nothing when a character of it has no form in
// code page 932 (no look-alike is put in its place). Where several pairs
// mean one character, the system's choice.
std::optional<std::string> ShiftJisFromUtf16(const std::u16string& text);
std::optional<std::string> ShiftJisFromUtf8(const std::string& utf8);

// The same, with "?" for each character that has no form.
std::string ShiftJisOrQuestionMarks(const std::u16string& text);

// True for the first byte of a double-byte character.
bool IsShiftJisLeadByte(unsigned char byte);
