#include "switches.h"

#include <cstdlib>

#include "dbcs_text.h"
#include "number_text.h"

std::string SwitchLetter(const std::string& arguments) {
  std::string letter;
  int index = 0;
  ForEachCharacter(arguments, IsCp932LeadByte, [&](std::size_t at, std::size_t length) {
    if (index++ < 1) return true;
    letter = arguments.substr(at, length);
    return false;
  });
  return UpperCaseAscii(letter, IsCp932LeadByte);
}

std::int32_t PreviewParentHandle(const std::string& arguments) {
  if (arguments.size() < 4) return 0;
  std::string squeezed;
  for (char ch : arguments.substr(3)) {
    if (ch != ' ' && ch != '\t' && ch != '\n') squeezed += ch;
  }
  const std::size_t length = DecimalPrefixLength(squeezed);
  if (length == 0) return 0;
  const double value = RoundHalfToEven(std::strtod(squeezed.substr(0, length).c_str(), nullptr));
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
