// The CD poll fed with any MCI replies: statuses, reply texts that fill the
// whole reply area without an end, and error texts.
#include <algorithm>
#include <cstring>

#include "bgm_settings.h"
#include "cd_audio.h"
#include "fuzz_check.h"
#include "music_platform.h"
#include "music_state.h"

namespace {

// Each MCI call takes one byte (0: success, else that error code), one byte
// of length and that many reply bytes from the input.
class FuzzedDrive : public Ondira_BGM::MusicPlatform {
 public:
  FuzzedDrive(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint32_t MciSendString(const char* command, char* reply, unsigned replySize) override {
    FUZZ_CHECK(command != nullptr && *command != '\0');
    const std::uint8_t code = Take();
    FillArea(reply, replySize);
    return code;
  }
  bool MciGetErrorString(std::uint32_t, char* text, unsigned textSize) override {
    if (Take() % 2 == 0) return false;
    FillArea(text, textSize);
    return true;
  }
  unsigned WaveOutGetNumDevs() override { return 0; }
  bool PlaySoundFile(const char*, std::uint32_t) override { return false; }
  bool exhausted() const { return at_ >= size_; }

 private:
  std::uint8_t Take() { return at_ < size_ ? data_[at_++] : 0; }
  void FillArea(char* area, unsigned areaSize) {
    const std::size_t length = std::min<std::size_t>(Take(), size_ - at_);
    if (area != nullptr) std::memcpy(area, data_ + at_, std::min<std::size_t>(length, areaSize));
    at_ += length;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  FuzzedDrive drive(data + 2, size - 2);
  Ondira_BGM::ResetMusicModuleState();
  Ondira_BGM::SetMusicPlatform(&drive);
  Ondira_BGM::BgmRepeat = static_cast<std::int16_t>(data[0] | data[1] << 8);
  for (int poll = 0; poll < 16 && !drive.exhausted(); ++poll) {
    FUZZ_CHECK(Ondira_BGM::CdKeepPlaying() == Ondira_BGM::CdAvailable);
  }
  Ondira_BGM::SetMusicPlatform(nullptr);
  return 0;
}
