// Any bytes read as code page 932: decoding never fails, whatever it gives
// is written back, and what is written back reads the same again.
#include "fuzz_check.h"
#include "shift_jis.h"
#include "utf_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = TextOf(data, size);
  const std::u16string text = Utf16FromShiftJis(bytes);
  FUZZ_CHECK(text.size() <= bytes.size());
  const std::optional<std::string> written = ShiftJisFromUtf16(text);
  FUZZ_CHECK(written.has_value());
  FUZZ_CHECK(Utf16FromShiftJis(*written) == text);
  FUZZ_CHECK(Utf8FromShiftJis(bytes) == Utf8FromUtf16(text));
  // The same bytes taken as UTF-8: stored only when every character fits.
  if (const std::optional<std::string> stored = ShiftJisFromUtf8(bytes)) {
    FUZZ_CHECK(Utf16FromShiftJis(*stored) == Utf16FromUtf8(bytes));
  }
  return 0;
}
