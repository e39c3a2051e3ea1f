#include "ondira_s.h"

#include <windows.h>

#include <memory>

#include "application.h"
#include "bgm_file_ending.h"
#include "bgm_settings.h"
#include "cd_audio.h"
#include "form.h"
#include "mp3_playback.h"
#include "ondira_b.h"
#include "switches.h"
#include "timer.h"
#include "wav_playback.h"

namespace Ondira_S {

namespace {

class RunWindow : public Form {
 public:
  RunWindow()
      : Form("Ondira_Main", BorderStyle::None, RGB(0, 0, 0)),
        Timer1(*this, 1000, [this] { KeepMp3Playing(); }),
        Timer2(*this, 200, [this] { KeepCdPlaying(); }),
        Timer3(*this, 500, [this] { WatchPresence(); }) {}

  // Stops the music, shows the pointer again for the run switch and ends
  // the process: the query-unload handler's work, also done when the
  // window cannot be made at all.
  void EndRun() {
    using namespace Ondira_BGM;
    // A music device whose stop never returns (Wine 10's MP3 playback, now
    // and then) must not keep the saver, whose window holds up every later
    // start: the process ends regardless, a little later.
    App::TerminateAtTheLatestIn(2000);
    if (Timer2.Enabled()) {
      Timer2.SetEnabled(false);
      CdClose();
    }
    if (BgmKind == 2) {
      if (BgmFileEnding() == BgmEnding::Wav) WavStop();
      if (BgmFileEnding() == BgmEnding::Mp3) Mp3Close();
    }
    if (SwitchLetter(App::Arguments()) == "S") ShowCursor(TRUE);
    App::TerminateAtOnce();
  }

 private:
  void OnLoad() override {
    using namespace Ondira_BGM;
    App::StartProgram(effectProgram_);
    if (BgmKind == 1) {
      CdOpen();
      Timer2.SetEnabled(true);
    }
    if (BgmKind == 2) {
      if (BgmFileEnding() == BgmEnding::Wav) WavPlay();
      if (BgmFileEnding() == BgmEnding::Mp3) {
        Mp3Start();
        Timer1.SetEnabled(true);
      }
    }
    Timer3.SetEnabled(true);
  }

  // Runs however the window comes to close (the presence watch, log-off,
  // shutdown), never cancels, and ends the process.
  void OnQueryUnload() override { EndRun(); }

  // Without a disc the polling stops for good.
  void KeepCdPlaying() {
    Ondira_BGM::CdKeepPlaying();
    Timer2.SetEnabled(Ondira_BGM::CdAvailable);
  }

  // The effect runs as long as a top-level window carries its title.
  static bool EffectRuns() { return FindWindowW(nullptr, L"Ondira") != nullptr; }

  // The poll and the presence watch may fall in one tick: once the effect
  // has gone the run ends there, without restarting a song that is over.
  void KeepMp3Playing() {
    if (!EffectRuns()) {
      EndWatch();
      return;
    }
    Ondira_BGM::Mp3KeepPlaying();
  }

  void WatchPresence() {
    if (!EffectRuns()) EndWatch();
  }

  void EndWatch() {
    Timer1.SetEnabled(false);
    Timer3.SetEnabled(false);
    Unload();
  }

  const std::string effectProgram_ = Ondira_B::EffectProgramPath();
  Timer Timer1;
  Timer Timer2;
  Timer Timer3;
};

}  // namespace

void LoadRunWindow() {
  static std::unique_ptr<RunWindow> window;
  window = std::make_unique<RunWindow>();
  // Without its window nothing would watch the effect or stop the music.
  if (!window->Load()) window->EndRun();
}

}  // namespace Ondira_S
