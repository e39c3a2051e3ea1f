// The stored text of a font: any text either reads as a font or not at
// all, and a font read comes back the same through its text form.
#include "fuzz_check.h"
#include "property_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<FontObject> font = FontFromText(TextOf(data, size));
  if (!font) return 0;
  FUZZ_CHECK(font->Size > 0);
  const std::optional<FontObject> again = FontFromText(FontToText(*font));
  FUZZ_CHECK(again && *again == *font);
  return 0;
}
