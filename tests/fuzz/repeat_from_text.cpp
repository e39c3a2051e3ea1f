// The CD track typed into the dialog's combo box; every track the list
// shows reads back as itself.
#include "fuzz_check.h"
#include "repeat_track.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RepeatFromText(TextOf(data, size));
  if (size >= 2) {
    const std::int16_t track = static_cast<std::int16_t>(data[0] | data[1] << 8);
    FUZZ_CHECK(RepeatFromText(FormatRepeat(track)) == track);
  }
  return 0;
}
