// A stored settings number: read, rounded down, kept only when it fits 16 bits.
#include <cmath>

#include "fuzz_check.h"
#include "number_text.h"
#include "settings_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = TextOf(data, size);
  const std::optional<std::int16_t> number = ReadSettingsNumber(text);
  if (number) FUZZ_CHECK(*number == std::floor(*ReadDecimal(text)));
  if (size >= 2) {
    const std::int16_t written = static_cast<std::int16_t>(data[0] | data[1] << 8);
    FUZZ_CHECK(ReadSettingsNumber(std::to_string(written)) == written);
  }
  return 0;
}
