/*
 * Reads MCI reply texts: a case-blind search for an error marker, and a strict number check that
 * scans the text by hand before strtod converts it.
 */
#include "reply_text.h"

#include <cstdlib>

#include "utf_text.h"

namespace Ondira_BGM {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

}  // namespace

bool ContainsErrorMarker(const std::string& reply) {
  // Upper-casing first lets lower- or mixed-case error replies match as well.
  return UpperCaseAscii(reply).find("ERR") != std::string::npos;
}

bool ReadAsNumber(const std::string& reply, double& number) {
  std::size_t at = 0;
  std::size_t end = reply.size();
  while (at < end && IsBlank(reply[at])) ++at;
  while (end > at && IsBlank(reply[end - 1])) --end;
  const std::string text = reply.substr(at, end - at);

  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // A sign or dot alone, such as "-" or ".", has no digits and is refused.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  // Trailing text such as "12abc" is refused here, though strtod alone would read 12.
  if (i != text.size()) return false;
  number = std::strtod(text.c_str(), nullptr);
  return true;
}

}  // namespace Ondira_BGM
