// The process command line: its argument string, the switch letter and the mode.
#include "command_line.h"
#include "fuzz_check.h"
#include "switches.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line = TextOf(data, size);
  const std::string arguments = ArgumentsOfCommandLine(line);
  // The argument string must be a tail of the line and must begin with no blank or tab.
  FUZZ_CHECK(line.size() >= arguments.size());
  FUZZ_CHECK(line.compare(line.size() - arguments.size(), arguments.size(), arguments) == 0);
  FUZZ_CHECK(arguments.empty() || (arguments[0] != ' ' && arguments[0] != '\t'));
  const std::string letter = SwitchLetter(arguments);
  // The switch letter is at most two bytes, and arguments shorter than two bytes give none.
  FUZZ_CHECK(letter.size() <= 2 && (arguments.size() >= 2 || letter.empty()));
  // Preview mode is chosen exactly when the letter reads "P".
  FUZZ_CHECK((ModeFor(arguments) == SaverMode::Preview) == (letter == "P"));
  return 0;
}
