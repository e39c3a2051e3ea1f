// The preview's window handle read from the argument string; a handle
// written in decimal after "/p " always comes back.
#include <cstring>

#include "fuzz_check.h"
#include "switches.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PreviewParentHandle(TextOf(data, size));
  std::int32_t handle = 0;
  std::memcpy(&handle, data, std::min(size, sizeof handle));
  FUZZ_CHECK(PreviewParentHandle("/p " + std::to_string(handle)) == handle);
  FUZZ_CHECK(PreviewParentHandle("/p:" + std::to_string(handle)) == handle);
  return 0;
}
