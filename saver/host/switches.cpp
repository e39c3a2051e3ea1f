/*
 * Reads the screen-saver switch letter and the preview handle from the UTF-8 argument string by
 * character position. ModeFor maps the letter to a mode.
 */
#include "switches.h"

#include <cstdlib>

#include "utf_text.h"
#include "number_text.h"

std::string SwitchLetter(const std::string& arguments) {
  // The second character runs from the first character start after byte 0
  // to the next one.
  std::size_t start = 1;
  while (!StartsUtf8Character(arguments, start)) ++start;
  // Arguments shorter than two characters give no letter, so in ModeFor "" maps to Run and "x" to
  // Refuse.
  if (start >= arguments.size()) return std::string();
  std::size_t end = start + 1;
  while (!StartsUtf8Character(arguments, end)) ++end;
  return UpperCaseAscii(arguments.substr(start, end - start));
}

std::int32_t PreviewParentHandle(const std::string& arguments) {
  // The fourth character starts after three characters.
  std::size_t fourth = 0;
  for (int skipped = 0; skipped < 3 && fourth < arguments.size(); ++skipped) {
    do ++fourth; while (!StartsUtf8Character(arguments, fourth));
  }
  // For example, "/p 1234" skips "/", "p" and the space, leaving "1234". With "/p 12 34" the
  // squeeze still gives 1234.
  if (fourth >= arguments.size()) return 0;
  std::string squeezed;
  for (char ch : arguments.substr(fourth)) {
    if (ch != ' ' && ch != '\t' && ch != '\n') squeezed += ch;
  }
  const std::size_t length = DecimalPrefixLength(squeezed);
  if (length == 0) return 0;
  const double value = RoundHalfToEven(std::strtod(squeezed.substr(0, length).c_str(), nullptr));
  // The range is checked before the cast because converting an out-of-range double to int32 is
  // undefined; the negated form also turns down NaN.
  if (!(value >= INT32_MIN && value <= INT32_MAX)) return 0;
  return static_cast<std::int32_t>(value);
}

SaverMode ModeFor(const std::string& arguments) {
  const std::string letter = SwitchLetter(arguments);
  if (letter == "P") return SaverMode::Preview;
  if (letter == "C") return SaverMode::Configure;
  if (letter == "S") return SaverMode::RunHidingPointer;
  if (arguments.empty()) return SaverMode::Run;
  return SaverMode::Refuse;
}
