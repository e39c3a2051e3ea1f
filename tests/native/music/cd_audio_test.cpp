/*
 * Drives CdOpen, CdClose and CdKeepPlaying against the scripted platform and compares the exact
 * MCI strings sent. Each CdKeepPlaying poll queries the current track, the track count and the
 * mode in that order, and then sends one of four things: nothing, a plain play, a play from track
 * 1, or a play from the start position of the BgmRepeat track. State carries over from poll to
 * poll, such as whether a play was already sent and the last mode read. Tests call
 * fake.ForgetCalls between polls so that only the newest poll's commands are compared.
 */
#include "cd_audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_music_platform.h"

using namespace Ondira_BGM;
using music_test::kHardwareError;
using music_test::MciCall;
using music_test::ScriptDisc;
using music_test::ScriptNoDisc;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class CdAudioTest : public music_test::MusicTest {
 protected:
  // The play commands sent since the calls were last forgotten.
  std::vector<std::string> Plays() const {
    std::vector<std::string> plays;
    for (const std::string& command : fake.Commands()) {
      // rfind with position 0 can match only at the start, so this keeps the commands that begin
      // with play and drops the status queries.
      if (command.rfind("play", 0) == 0) plays.push_back(command);
    }
    return plays;
  }
};

TEST_F(CdAudioTest, OpenAndCloseAreTwoPlainSendsEach) {
  fake.otherwise = {kHardwareError, ""};  // failures change nothing
  CdOpen();
  CdClose();
  // A reply size of 0 shows that open and close offer no reply area, and the scripted failure
  // codes leave the sequence unchanged.
  EXPECT_THAT(fake.calls, ElementsAre(MciCall{"open cdaudio", 0},
                                      MciCall{"set cdaudio time format tmsf", 0},
                                      MciCall{"stop cdaudio", 0}, MciCall{"close cdaudio", 0}));
}

TEST_F(CdAudioTest, WithoutADiscTheFirstPollGivesUpBeforeAnyPlay) {
  // With or without a repeat track, a failing current-track query ends the poll before the track
  // count is asked, and CdAvailable is cleared.
  for (short repeat : {0, 3}) {
    BgmRepeat = repeat;
    ScriptNoDisc(fake);
    fake.ForgetCalls();
    EXPECT_FALSE(CdKeepPlaying());
    EXPECT_FALSE(CdAvailable);
    EXPECT_THAT(fake.Commands(), ElementsAre("status cdaudio current track")) << repeat;
  }
}

TEST_F(CdAudioTest, AnErrorInTheTrackCountGivesUpToo) {
  ScriptDisc(fake, 10, "1", "stopped");
  // The track count query succeeds but its reply text is ERROR, and that reply alone is enough to
  // make the poll fail with no play sent.
  fake.answers["status cdaudio number of tracks"] = {0, "ERROR"};
  EXPECT_FALSE(CdKeepPlaying());
  EXPECT_THAT(Plays(), IsEmpty());
}

TEST_F(CdAudioTest, WithoutARepeatTrackTheDiscIsStartedWheneverItHasStopped) {
  ScriptDisc(fake, 10, "1", "stopped");
  EXPECT_TRUE(CdKeepPlaying());
  // The status queries offer the 512-byte reply area, except the mode query, which offers 255. The
  // first play has no from position, so the drive resumes where it stands.
  EXPECT_THAT(fake.calls, ElementsAre(MciCall{"status cdaudio current track", 512},
                                      MciCall{"status cdaudio number of tracks", 512},
                                      MciCall{"status cdaudio mode", 255},
                                      MciCall{"play cdaudio", 512}));

  ScriptDisc(fake, 10, "4", "playing");
  fake.ForgetCalls();
  EXPECT_TRUE(CdKeepPlaying());
  EXPECT_THAT(Plays(), IsEmpty());

  // Stopped again after the first play: the end of the disc, where a drive
  // may stand still; the disc starts again from its first track.
  ScriptDisc(fake, 10, "10", "stopped");
  fake.ForgetCalls();
  EXPECT_TRUE(CdKeepPlaying());
  // Once a play has been sent, a stopped drive is restarted from track 1, and the same happens on
  // each later stopped poll.
  EXPECT_THAT(Plays(), ElementsAre("play cdaudio from 1"));
  fake.ForgetCalls();
  EXPECT_TRUE(CdKeepPlaying());
  EXPECT_THAT(Plays(), ElementsAre("play cdaudio from 1"));

  // A new run plays from where the drive stands once more.
  CdOpen();
  fake.ForgetCalls();
  EXPECT_TRUE(CdKeepPlaying());
  EXPECT_THAT(Plays(), ElementsAre("play cdaudio"));
}

TEST_F(CdAudioTest, RepeatTrackIsStartedAndJumpedBackToWhenTheNextTrackPlays) {
  BgmRepeat = 3;
  ScriptDisc(fake, 10, "1", "stopped");
  EXPECT_TRUE(CdKeepPlaying());
  // With a repeat track, the poll asks for that track's start position and plays from the reply;
  // ScriptDisc answers 03:00:00:00 for track 3.
  EXPECT_THAT(fake.Commands(),
              ElementsAre("status cdaudio current track", "status cdaudio number of tracks",
                          "status cdaudio mode", "status cdaudio position track 3",
                          "play cdaudio from 03:00:00:00"));

  ScriptDisc(fake, 10, "3", "playing");
  fake.ForgetCalls();
  EXPECT_TRUE(CdKeepPlaying());
  EXPECT_THAT(Plays(), IsEmpty());

  ScriptDisc(fake, 10, "4", "playing");
  fake.ForgetCalls();
  EXPECT_TRUE(CdKeepPlaying());
  // Track 4 is past repeat track 3, so the poll jumps back to the start of track 3.
  EXPECT_THAT(Plays(), ElementsAre("play cdaudio from 03:00:00:00"));

  // The repeat track was the last one played and the drive stopped on it.
  ScriptDisc(fake, 10, "3", "stopped");
  fake.ForgetCalls();
  EXPECT_TRUE(CdKeepPlaying());
  EXPECT_THAT(Plays(), ElementsAre("play cdaudio from 03:00:00:00"));
}

TEST_F(CdAudioTest, RepeatTrackBeyondTheDiscSendsTheErrorMarkerOnAsTheStart) {
  BgmRepeat = 12;
  ScriptDisc(fake, 10, "1", "stopped");
  EXPECT_TRUE(CdKeepPlaying());
  // Track 12 on a 10-track disc gets the out-of-range code 282 from the position query, and
  // MciQuery's Error:282 marker is passed on unchanged as the from position.
  EXPECT_THAT(Plays(), ElementsAre("play cdaudio from Error:282"));
  fake.ForgetCalls();
  EXPECT_TRUE(CdKeepPlaying());  // the polling goes on
  EXPECT_THAT(Plays(), ElementsAre("play cdaudio from Error:282"));
}

TEST_F(CdAudioTest, CurrentTrackIsReadAsANumberOnlyWithARepeatTrack) {
  struct Case { const char* track; bool available; bool jumps; };
  // Each row gives the current-track reply, whether a poll with repeat track 3 succeeds, and
  // whether it jumps back. Replies that read as 3 stay put. Other numbers, such as 4, 3.5 and -3,
  // jump. Text that is not a number as a whole, such as 3a or "3 4", fails.
  const Case cases[] = {
      {"3", true, false},  {"03", true, false}, {" 3 ", true, false}, {"3.0", true, false},
      {"4", true, true},   {"3.5", true, true}, {"-3", true, true},
      {"", false, false},  {"three", false, false}, {"3a", false, false}, {"3 4", false, false},
  };
  for (const Case& c : cases) {
    BgmRepeat = 3;
    ScriptDisc(fake, 10, c.track, "playing");
    fake.ForgetCalls();
    EXPECT_EQ(CdKeepPlaying(), c.available) << "\"" << c.track << "\"";
    EXPECT_EQ(Plays().size(), c.jumps ? 1u : 0u) << "\"" << c.track << "\"";

    // Without a repeat track only "ERR" counts, and the stopped drive is started.
    ResetMusicModuleState();
    // The reset clears the play sent in the first half of the loop; otherwise this stopped poll
    // would become a play from track 1.
    BgmRepeat = 0;
    ScriptDisc(fake, 10, c.track, "stopped");
    fake.ForgetCalls();
    EXPECT_TRUE(CdKeepPlaying()) << "\"" << c.track << "\"";
    EXPECT_THAT(Plays(), ElementsAre("play cdaudio"));
  }
}

TEST_F(CdAudioTest, NonNumericTrackFailsEvenWhenTheDriveHasStopped) {
  BgmRepeat = 3;
  // With a repeat track, a non-numeric current track fails the poll before the stopped drive can
  // be started.
  ScriptDisc(fake, 10, "?", "stopped");
  EXPECT_FALSE(CdKeepPlaying());
  EXPECT_THAT(Plays(), IsEmpty());
}

TEST_F(CdAudioTest, FailedModeQueryReadsTheLastModeAgain) {
  ScriptDisc(fake, 10, "2", "stopped");
  CdKeepPlaying();
  // The previous poll read stopped and sent a play. The failed mode query now reuses stopped, so
  // the drive is started from track 1.
  fake.answers["status cdaudio mode"] = {kHardwareError, ""};
  fake.ForgetCalls();
  EXPECT_TRUE(CdKeepPlaying());
  EXPECT_THAT(Plays(), ElementsAre("play cdaudio from 1"));

  ScriptDisc(fake, 10, "2", "playing");
  CdKeepPlaying();
  // This time the remembered mode is playing, so nothing is sent.
  fake.answers["status cdaudio mode"] = {kHardwareError, ""};
  fake.ForgetCalls();
  EXPECT_TRUE(CdKeepPlaying());
  EXPECT_THAT(Plays(), IsEmpty());
}

}  // namespace
