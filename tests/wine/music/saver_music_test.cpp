// The real saver playing its music during a run, heard through the test
// rig's recordable output, and its MCI commands read from Wine's own trace.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "saver_install.h"
#include "traced_saver.h"
#include "sound_recorder.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

const DWORD EndsAtOnceMs = 3000;

size_t CountOf(const std::vector<MciCommand>& commands, const std::string& text) {
  return std::count_if(commands.begin(), commands.end(),
                       [&](const MciCommand& c) { return c.text == text; });
}

void WriteSettings(const SaverInstall& install, int kind, const std::string& fileAnsi) {
  std::ofstream(install.settingsFile(), std::ios::binary)
      << "[Section]\r\nBGM\x8B\xE6\x95\xAA=" << kind << "\r\nBGM\xCC\xA7\xB2\xD9=" << fileAnsi
      << "\r\n";
}

// A music run: the saver started with /s and traced, ended once `runMs`
// have passed by a key, or by the messages Windows sends the saver's window
// when the user logs off; the recorder listens a while longer.
struct MusicRun {
  std::vector<std::pair<double, double>> stretches;  // loud, seconds since the start
  double saverEnded = 0;                             // seconds since the start
  double effectGone = 0;                             // seconds of Wine's clock, as the trace
  std::vector<MciCommand> commands;
  std::vector<std::string> pointerCalls;
  bool endedOnTime = false;
  bool logOffAllowed = false;  // the answer to WM_QUERYENDSESSION
};

enum class RunEnd { Key, LogOff };

// Asks the run's window whether Windows may log off, then logs off, as
// Windows does at log-off; the effect program gets its own messages and is
// ended by a key afterwards.
void LogOff(const TracedSaver& saver, MusicRun& run) {
  HWND window = FindWindowOf(saver.id(), nullptr, "Ondira_Main");
  ASSERT_NE(window, nullptr);
  DWORD_PTR answer = 0;
  const DWORD asked = GetTickCount();
  const LRESULT replied = SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                              SMTO_ABORTIFHUNG, 10000, &answer);
  std::printf("log-off: WM_QUERYENDSESSION answered in %lu ms\n",
              static_cast<unsigned long>(GetTickCount() - asked));
  run.logOffAllowed = replied != 0 && answer != 0;
  SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000,
                      &answer);
}

MusicRun RunWithMusic(const SaverInstall& install, DWORD runMs,
                      const std::string& environment = "", RunEnd end = RunEnd::Key) {
  MusicRun run;
  SoundRecorder recorder;
  EXPECT_TRUE(recorder.recording()) << "no recordable sound input";
  const std::string trace = install.folder() + "\\mci-trace.txt";
  {
    TracedSaver saver(install.saver(), "/s", trace, "+timestamp,+pid,+mci,+cursor", environment);
    EXPECT_TRUE(saver.started());
    EXPECT_TRUE(WaitFor([] { return ShownEffectWindow() != nullptr; }, 10000));
    PumpMessages(runMs);
    if (end == RunEnd::LogOff) {
      LogOff(saver, run);
      run.endedOnTime = saver.WaitForEnd(EndsAtOnceMs);
      run.saverEnded = recorder.Now();
      PressKey(VK_SPACE);
      EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Ondira") == nullptr; }, 10000));
    } else {
      const DWORD keyPressed = GetTickCount();
      PressKey(VK_SPACE);
      EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Ondira") == nullptr; }, 10000));
      const DWORD effectGone = GetTickCount();
      run.effectGone = effectGone / 1000.0;
      run.endedOnTime = saver.WaitForEnd(EndsAtOnceMs);
      run.saverEnded = recorder.Now();
      std::printf("stop: effect gone %lu ms after the key, saver gone %lu ms after the effect\n",
                  static_cast<unsigned long>(effectGone - keyPressed),
                  static_cast<unsigned long>(GetTickCount() - effectGone));
    }
    run.pointerCalls = PointerCallsIn(trace, saver.id());
  }
  PumpMessages(1200);
  recorder.Stop();
  run.stretches = recorder.LoudStretches();
  run.commands = MciCommandsIn(trace);
  // The paths below are in the system code page.
  for (MciCommand& command : run.commands) command.text = AnsiFromUtf8(command.text);
  DeleteFileA(trace.c_str());
  return run;
}

double LoudSecondsAfter(const MusicRun& run, double time) {
  double loud = 0;
  for (const auto& s : run.stretches) loud += std::max(0.0, s.second - std::max(s.first, time));
  return loud;
}

class SaverMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    sounds = Environment("ONDIRA_TEST_SOUNDS");
    if (sounds.empty()) GTEST_SKIP() << "the test sounds are made by scripts/test.sh";
    WarmUpMp3Decoding();
    install = std::make_unique<SaverInstall>("Ondira Music", true);
    music = install->folder() + "\\" + AnsiFromUtf8("曲 フォルダ");
    CreateDirectoryA(music.c_str(), nullptr);
  }
  void TearDown() override {
    if (!install) return;
    for (const char* name : {"tone 1.mp3", "tone 1.wav", "tone.mpeg", "broken.mp3", "broken.wav",
                             "empty.wav"}) {
      DeleteFileA((music + "\\" + name).c_str());
    }
    RemoveDirectoryA(music.c_str());
  }
  // The first MP3 a fresh system opens waits for the decoder's plugins to be
  // found and listed, which can take seconds; do that once before timing anything.
  void WarmUpMp3Decoding() {
    static bool warm = false;
    if (warm) return;
    warm = true;
    const std::string open = "open \"" + sounds + "\\tone.mp3\" type MPEGVideo alias warmup";
    mciSendStringA(open.c_str(), nullptr, 0, nullptr);
    mciSendStringA("close warmup", nullptr, 0, nullptr);
  }
  // A copy of one of the test sounds in the music folder, as the settings name it.
  std::string Sound(const char* source, const char* name) {
    const std::string copy = music + "\\" + name;
    CopyFileA((sounds + "\\" + source).c_str(), copy.c_str(), FALSE);
    return copy;
  }
  std::string sounds;
  std::string music;
  std::unique_ptr<SaverInstall> install;
};

TEST_F(SaverMusic, Mp3PlaysRestartsAfterItsEndAndStopsWithTheEffect) {
  const std::string mp3 = Sound("tone.mp3", "tone 1.mp3");
  WriteSettings(*install, 2, mp3);
  const MusicRun run = RunWithMusic(*install, 6000);
  EXPECT_TRUE(run.endedOnTime);

  // The path goes to MCI in double quotes, spaces and Japanese included.
  ASSERT_FALSE(run.commands.empty());
  EXPECT_EQ(run.commands.front().text, "open \"" + mp3 + "\" type MPEGVideo Alias MP3Play");
  EXPECT_GE(CountOf(run.commands, "play MP3Play from 0"), 2u);
  // Wine 10 reports the one-second tone over at the first poll after it
  // and may never return from a stop that comes soon after a restart (see
  // the rig): there the restarts follow the end with no gap to hear, and a
  // run may end on that stop, the saver ending all the same.
  const bool wine10 = WineMajorVersion() >= 10;
  ASSERT_GE(run.commands.size(), 2u);
  if (run.commands.back().text == "stop MP3Play") {
    EXPECT_TRUE(wine10) << "the run ended without closing the MP3";
  } else {
    EXPECT_EQ(run.commands[run.commands.size() - 2].text, "stop MP3Play");
    EXPECT_EQ(run.commands.back().text, "close MP3Play");
  }
  // The tick that finds the effect gone ends the music without restarting it.
  for (const MciCommand& command : run.commands) {
    if (command.time > run.effectGone) EXPECT_NE(command.text, "play MP3Play from 0");
  }
  EXPECT_LT(LoudSecondsAfter(run, run.saverEnded + 0.3), 0.05);
  if (wine10) {
    ASSERT_FALSE(run.stretches.empty()) << "the MP3 was never heard";
    const double heard = LoudSecondsAfter(run, 0.0) - LoudSecondsAfter(run, run.saverEnded);
    // More than the one-second tone once: a restart was heard. Under load
    // Wine 10 starts each play late, so no more is asked.
    EXPECT_GT(heard, 1.5) << "no restart was heard";
    std::printf("mp3 heard %.1f s of the run\n", heard);
    return;
  }

  // One-second tone: heard, heard again about a second after each end, and
  // not heard once the saver has gone.
  ASSERT_GE(run.stretches.size(), 3u);
  std::vector<double> gaps;
  for (size_t i = 1; i < run.stretches.size(); ++i) {
    if (run.stretches[i].first > run.saverEnded) break;
    gaps.push_back(run.stretches[i].first - run.stretches[i - 1].second);
  }
  ASSERT_GE(gaps.size(), 2u);
  std::sort(gaps.begin(), gaps.end());
  for (double gap : gaps) EXPECT_LT(gap, 1.6) << "restart came late";
  std::printf("mp3 restart gap median %.3f s over %u restarts\n", gaps[gaps.size() / 2],
              static_cast<unsigned>(gaps.size()));

  const double span = run.commands.back().time - run.commands.front().time;
  std::printf("mp3 run: %u MCI commands in %.1f s\n", static_cast<unsigned>(run.commands.size()),
              span);
}

// Log-off and shutdown close the run through the same query-unload handler:
// the log-off may go ahead at once, the music stops, the pointer comes back and
// the saver ends.
TEST_F(SaverMusic, LogOffDuringAnMp3RunStopsItShowsThePointerAndEnds) {
  WriteSettings(*install, 2, Sound("tone.mp3", "tone 1.mp3"));
  const MusicRun run = RunWithMusic(*install, 2500, "", RunEnd::LogOff);
  EXPECT_TRUE(run.logOffAllowed) << "the saver held up the log-off";
  EXPECT_TRUE(run.endedOnTime);
  ASSERT_GE(run.commands.size(), 2u);
  EXPECT_EQ(run.commands[run.commands.size() - 2].text, "stop MP3Play");
  EXPECT_EQ(run.commands.back().text, "close MP3Play");
  EXPECT_EQ(run.pointerCalls, (std::vector<std::string>{"0", "1"}));
  ASSERT_FALSE(run.stretches.empty()) << "the MP3 was never heard";
  EXPECT_LT(run.stretches.front().first, run.saverEnded);
  EXPECT_LT(LoudSecondsAfter(run, run.saverEnded + 0.3), 0.05);
}

TEST_F(SaverMusic, WavLoopsOnItsOwnAndStopsWithTheEffect) {
  WriteSettings(*install, 2, Sound("tone.wav", "tone 1.wav"));
  const MusicRun run = RunWithMusic(*install, 3000);
  EXPECT_TRUE(run.endedOnTime);
  EXPECT_TRUE(run.commands.empty()) << "a WAV needs no MCI and no timer";
  ASSERT_FALSE(run.stretches.empty());
  // Half-second tone looped: sound nearly all the time from its start to the end.
  const double start = run.stretches.front().first;
  const double loud = LoudSecondsAfter(run, start) - LoudSecondsAfter(run, run.saverEnded);
  EXPECT_GT(loud, 0.8 * (run.saverEnded - start - 0.5));
  EXPECT_LT(LoudSecondsAfter(run, run.saverEnded + 0.3), 0.05);
}

TEST_F(SaverMusic, CdWithoutADriveAsksOnceAndThenLeavesItAlone) {
  WriteSettings(*install, 1, "");
  const MusicRun run = RunWithMusic(*install, 2000);
  EXPECT_TRUE(run.endedOnTime);
  std::vector<std::string> texts;
  for (const MciCommand& c : run.commands) texts.push_back(c.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"open cdaudio", "set cdaudio time format tmsf",
                                             "status cdaudio current track"}));
  EXPECT_TRUE(run.stretches.empty());
}

TEST_F(SaverMusic, AFileEndingInNeitherWavNorMp3PlaysNothing) {
  WriteSettings(*install, 2, Sound("tone.mp3", "tone.mpeg"));
  const MusicRun run = RunWithMusic(*install, 2500);
  EXPECT_TRUE(run.endedOnTime);
  EXPECT_TRUE(run.commands.empty());
  EXPECT_TRUE(run.stretches.empty());
}

TEST_F(SaverMusic, UnplayableFilesLeaveTheRunSilentAndOnTime) {
  const std::string cases[] = {Sound("broken.mp3", "broken.mp3"), Sound("broken.wav", "broken.wav"),
                               Sound("empty.wav", "empty.wav")};
  for (const std::string& file : cases) {
    WriteSettings(*install, 2, file);
    const MusicRun run = RunWithMusic(*install, 1500);
    EXPECT_TRUE(run.endedOnTime) << file;
    EXPECT_TRUE(run.stretches.empty()) << file << " made a sound";
  }
  // Locked by another program: the file does not count, so no music at all.
  const std::string locked = Sound("tone.wav", "tone 1.wav");
  HANDLE lock = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  WriteSettings(*install, 2, locked);
  const MusicRun run = RunWithMusic(*install, 1500);
  CloseHandle(lock);
  EXPECT_TRUE(run.endedOnTime);
  EXPECT_TRUE(run.stretches.empty());
}

TEST_F(SaverMusic, WithoutAWaveOutputDeviceTheWavIsNotPlayed) {
  const std::string noDevice = Environment("ONDIRA_NO_SOUND_CONFIG");
  if (noDevice.empty()) GTEST_SKIP() << "the no-device configuration comes from scripts/test.sh";
  WriteSettings(*install, 2, Sound("tone.wav", "tone 1.wav"));
  const MusicRun run = RunWithMusic(
      *install, 1500, "PULSE_SERVER=unix:/nonexistent ALSA_CONFIG_PATH='" + noDevice + "'");
  EXPECT_TRUE(run.endedOnTime);
  EXPECT_TRUE(run.stretches.empty());
}

}  // namespace
