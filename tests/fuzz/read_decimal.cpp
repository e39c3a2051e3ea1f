// Decimal reading and the saver's rounding, halves to even.
#include <cmath>

#include "fuzz_check.h"
#include "number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = TextOf(data, size);
  // A decimal prefix never runs past the text, even on bytes that are not digits at all.
  FUZZ_CHECK(DecimalPrefixLength(text) <= text.size());
  const std::optional<double> number = ReadDecimal(text);
  if (!number) return 0;
  FUZZ_CHECK(!std::isnan(*number));
  const double rounded = RoundHalfToEven(*number);
  // An infinite reading cannot be checked for rounding; a finite one must round to a whole number
  // within a half of it.
  if (std::isfinite(*number)) {
    FUZZ_CHECK(rounded == std::floor(rounded));
    FUZZ_CHECK(std::fabs(rounded - *number) <= 0.5);
  }
  return 0;
}
