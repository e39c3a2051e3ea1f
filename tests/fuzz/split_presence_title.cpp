// The effect's presence title cut from any UTF-8 path: whole characters of
// the path, the first one at most four bytes.
#include "fuzz_check.h"
#include "presence_title.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = TextOf(data, size);
  const PresenceTitleParts parts = SplitPresenceTitle(path);
  FUZZ_CHECK(parts.first.size() <= 4);
  const std::string title = parts.first + parts.rest;
  FUZZ_CHECK(path.find(title) != std::string::npos);
  bool oneByteText = true;
  for (char ch : path) oneByteText = oneByteText && static_cast<unsigned char>(ch) < 0x80;
  if (oneByteText) FUZZ_CHECK(title.find_first_of("\\/:.") == std::string::npos);
  return 0;
}
