/*
 * Implements the music seam on winmm: UTF-8 text becomes wide for the wide MCI and PlaySound
 * calls, and wide replies come back as UTF-8 in the caller's byte areas, cut only between
 * characters. DefaultMusicPlatform hands out the single static WinmmPlatform.
 */
#include "winmm_music_platform.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstring>
#include <vector>

#include "text.h"
#include "utf_text.h"

namespace Ondira_BGM {

namespace {

// Copies `text` (UTF-8) into `area` of `size` bytes, whole characters only,
// always ended by a NUL.
void CopyToArea(const std::string& text, char* area, unsigned size) {
  if (area == nullptr || size == 0) return;
  std::size_t length = std::min<std::size_t>(text.size(), size - 1);
  while (!StartsUtf8Character(text, length)) --length;
  std::memcpy(area, text.data(), length);
  area[length] = '\0';
}

class WinmmPlatform : public MusicPlatform {
 public:
  std::uint32_t MciSendString(const char* command, char* reply, unsigned replySize) override {
    // The extra element is never handed to MCI, so the wide text stays NUL-ended even when all
    // replySize characters are filled.
    std::vector<wchar_t> wideReply(replySize + 1, L'\0');
    const MCIERROR code = ::mciSendStringW(WideFromUtf8(command).c_str(),
                                           reply != nullptr ? wideReply.data() : nullptr,
                                           reply != nullptr ? replySize : 0, nullptr);
    // A null reply makes CopyToArea return at once; a UTF-8 reply longer than the area is cut to
    // fit.
    CopyToArea(Utf8FromWide(wideReply.data()), reply, replySize);
    return code;
  }
  bool MciGetErrorString(std::uint32_t code, char* text, unsigned textSize) override {
    std::vector<wchar_t> wideText(textSize + 1, L'\0');
    if (!::mciGetErrorStringW(code, wideText.data(), textSize)) return false;
    CopyToArea(Utf8FromWide(wideText.data()), text, textSize);
    return true;
  }
  unsigned WaveOutGetNumDevs() override { return ::waveOutGetNumDevs(); }
  // The wide call, whatever the seam's name says: `sound` is UTF-8.
  bool PlaySoundA(const char* sound, std::uint32_t flags) override {
    if (sound == nullptr) return ::PlaySoundW(nullptr, nullptr, flags) != FALSE;
    return ::PlaySoundW(WideFromUtf8(sound).c_str(), nullptr, flags) != FALSE;
  }
};

}  // namespace

MusicPlatform& WinmmMusicPlatform() {
  static WinmmPlatform platform;
  return platform;
}

MusicPlatform& DefaultMusicPlatform() { return WinmmMusicPlatform(); }

}  // namespace Ondira_BGM
