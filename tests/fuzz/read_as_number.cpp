// An MCI reply read as a number: it accepts exactly the decimal texts the
// settings accept, with the same value.
#include "fuzz_check.h"
#include "number_text.h"
#include "reply_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply = TextOf(data, size);
  Ondira_BGM::ContainsErrorMarker(reply);
  double number = 0;
  const bool read = Ondira_BGM::ReadAsNumber(reply, number);
  const std::optional<double> decimal = ReadDecimal(reply);
  FUZZ_CHECK(read == decimal.has_value());
  if (read) FUZZ_CHECK(number == *decimal);
  return 0;
}
