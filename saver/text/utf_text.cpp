/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. NextCodePoint decodes one UTF-8
 * sequence and gives U+FFFD for anything malformed, and AppendUtf8 encodes one point back.
 * Utf16FromUtf8 splits points above U+FFFF into surrogate pairs. Utf8FromUtf16 joins valid pairs,
 * turns any other surrogate into U+FFFD, then encodes.
 */
#include "utf_text.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point at `at`, moving `at` past it.
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t point = 0;
  char32_t least = 0;
  // Leads 0xC0 and 0xC1 could only begin overlong two-byte forms, and leads from 0xF5 up only
  // points past U+10FFFF, so those fall to the replacement; each accepted lead sets the count of
  // continuations and the smallest point that length may carry.
  if (lead >= 0xC2 && lead <= 0xDF) length = 1, point = lead & 0x1F, least = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 2, point = lead & 0x0F, least = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 3, point = lead & 0x07, least = 0x10000;
  else return Replacement;
  for (int i = 0; i < length; ++i) {
    // A missing or non-continuation byte ends the sequence early; `at` stays on that byte, so the
    // next call decodes it afresh as a lead.
    if (at >= text.size() || !IsContinuation(static_cast<unsigned char>(text[at]))) {
      return Replacement;
    }
    point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), points above U+10FFFF from F4
  // leads, and encoded surrogates.
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return Replacement;
  return point;
}

void AppendUtf8(std::string& text, char32_t point) {
  if (point < 0x80) {
    text += static_cast<char>(point);
  } else if (point < 0x800) {
    text += static_cast<char>(0xC0 | (point >> 6));
    text += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    text += static_cast<char>(0xE0 | (point >> 12));
    text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    // Only points from 0x10000 reach here, and both callers give at most 0x10FFFF, so four bytes
    // always suffice.
    text += static_cast<char>(0xF0 | (point >> 18));
    text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace

std::u16string Utf16FromUtf8(const std::string& utf8) {
  std::u16string utf16;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t point = NextCodePoint(utf8, at);
    if (point < 0x10000) {
      utf16 += static_cast<char16_t>(point);
    } else {
      // Example: U+1F600 less 0x10000 is 0xF600; the high unit is 0xD800 + 0x3D = 0xD83D and the
      // low unit is 0xDC00 + 0x200 = 0xDE00.
      utf16 += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
      utf16 += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
    }
  }
  return utf16;
}

std::string Utf8FromUtf16(const std::u16string& utf16) {
  std::string utf8;
  for (std::size_t at = 0; at < utf16.size(); ++at) {
    char32_t point = utf16[at];
    // A high surrogate joins the next unit only when that unit is a low surrogate; a high one at
    // the end or before anything else, and any lone low one, become U+FFFD below.
    if (point >= 0xD800 && point <= 0xDBFF && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 &&
        utf16[at + 1] <= 0xDFFF) {
      point = 0x10000 + ((point - 0xD800) << 10) + (utf16[++at] - 0xDC00);
    } else if (point >= 0xD800 && point <= 0xDFFF) {
      point = Replacement;
    }
    AppendUtf8(utf8, point);
  }
  return utf8;
}

bool StartsUtf8Character(const std::string& text, std::size_t at) {
  return at >= text.size() || !IsContinuation(static_cast<unsigned char>(text[at]));
}

std::string UpperCaseAscii(const std::string& text) {
  std::string upper = text;
  for (char& ch : upper) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return upper;
}
