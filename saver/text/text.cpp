/*
 * Converts UTF-8 to wide strings and back through UTF-16, one UTF-16 unit per wide character
 * either way; the assert allows only a 2- or 4-byte wchar_t.
 */
#include "text.h"

#include "utf_text.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t) || sizeof(wchar_t) == 4,
              "wide text holds UTF-16 units");

std::wstring WideFromUtf8(const std::string& utf8) {
  const std::u16string utf16 = Utf16FromUtf8(utf8);
  return std::wstring(utf16.begin(), utf16.end());
}

std::string Utf8FromWide(const std::wstring& wide) {
  std::u16string utf16;
  utf16.reserve(wide.size());
  for (const wchar_t unit : wide) utf16 += static_cast<char16_t>(unit);
  return Utf8FromUtf16(utf16);
}
