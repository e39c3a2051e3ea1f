/*
 * Plays BgmFile through the platform's sound player, and stops that sound.
 */
#include "wav_playback.h"

#include "bgm_settings.h"
#include "music_platform.h"

namespace Ondira_BGM {

void WavPlay() {
  // With no wave-out device nothing is played.
  if (CurrentMusicPlatform().WaveOutGetNumDevs() == 0) return;
  CurrentMusicPlatform().PlaySoundFile(BgmFile.c_str(), WavLoopFlags);
}

void WavStop() { CurrentMusicPlatform().PlaySoundFile(nullptr, 0); }

}  // namespace Ondira_BGM
