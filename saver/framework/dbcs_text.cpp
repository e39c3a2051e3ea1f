/*
 * Walks double-byte text one character at a time with a caller's lead-byte test, and builds the
 * character-start check and ASCII upper-casing on that walk.
 */
#include "dbcs_text.h"

bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

void ForEachCharacter(const std::string& text, const LeadByteTest& isLeadByte,
                      const std::function<bool(std::size_t at, std::size_t length)>& visit) {
  for (std::size_t i = 0; i < text.size();) {
    // A lead byte in the last position has no trail to pair with, so it counts as a one-byte
    // character.
    const std::size_t length =
        (isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    if (!visit(i, length)) return;
    i += length;
  }
}

bool StartsCharacter(const std::string& text, std::size_t at, const LeadByteTest& isLeadByte) {
  std::size_t next = 0;  // the first character start at or after `at`
  ForEachCharacter(text, isLeadByte, [&](std::size_t i, std::size_t length) {
    next = i;
    // The walk stops at the first start at or past at, so next equals at only when at is itself a
    // start. With a lead and trail at 0 and 1, at 1 gives next 2: false.
    if (i >= at) return false;
    next = i + length;
    return true;
  });
  return next == at;
}

std::string UpperCaseAscii(const std::string& text, const LeadByteTest& isLeadByte) {
  std::string upper = text;
  ForEachCharacter(text, isLeadByte, [&](std::size_t at, std::size_t length) {
    char& ch = upper[at];
    if (length == 1 && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return true;
  });
  return upper;
}
