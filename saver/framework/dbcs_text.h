// Text in a double-byte ANSI code page, free of any platform: which bytes
// lead a two-byte character, where characters start, and upper-casing that
// leaves two-byte characters alone. Both programs use it: the lowest layer
// of the saver is the one piece the effect program shares.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Tells the first byte of a double-byte character.
using LeadByteTest = std::function<bool(unsigned char)>;

// Code page 932's lead bytes, 0x81 to 0x9F and 0xE0 to 0xFC: the saver's
// settings and music paths are in it.
bool IsCp932LeadByte(unsigned char byte);

// Calls visit(offset, length) for each character in turn (length 2 for a
// lead byte and its trail, 1 otherwise, a lead byte at the very end
// included) until visit returns false.
void ForEachCharacter(const std::string& text, const LeadByteTest& isLeadByte,
                      const std::function<bool(std::size_t at, std::size_t length)>& visit);

// True when the byte at `at` begins a character rather than ending a
// double-byte one.
bool StartsCharacter(const std::string& text, std::size_t at, const LeadByteTest& isLeadByte);

// "a" to "z" of the single-byte characters upper-cased; a trail byte that
// happens to be a letter stays as it is.
std::string UpperCaseAscii(const std::string& text, const LeadByteTest& isLeadByte);
