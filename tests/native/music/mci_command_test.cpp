/*
 * Checks the MCI helpers over the scripted platform. MciSend returns the status code and fills a
 * reply string with either the device reply or an error text. MciQuery turns a failing status into
 * an Error:code marker. MciPlay builds a play command from optional from and to positions, and
 * SendMciString sends with no reply area. The last test unsets the platform to check the default,
 * where commands fail and there are no wave devices.
 */
#include "mci_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_music_platform.h"

using namespace Ondira_BGM;
using music_test::MciCall;
using music_test::MusicTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using MciSendTest = MusicTest;

TEST_F(MciSendTest, EmptyCommandIsRefusedWithoutSending) {
  std::string reply = "old";
  // An empty command returns -1 with a fixed message in the reply and never reaches the platform;
  // MciQuery turns it into Error:-1.
  EXPECT_EQ(MciSend("", reply), -1);
  EXPECT_EQ(reply, "コマンド文字列が指定されていません");
  EXPECT_EQ(MciQuery(""), "Error:-1");
  EXPECT_THAT(fake.calls, IsEmpty());
}

TEST_F(MciSendTest, SuccessReturnsTheDeviceReplyFromA512ByteArea) {
  fake.answers["status cdaudio number of tracks"] = {0, "12"};
  std::string reply;
  EXPECT_EQ(MciSend("status cdaudio number of tracks", reply), 0);
  EXPECT_EQ(reply, "12");
  EXPECT_THAT(fake.calls, ElementsAre(MciCall{"status cdaudio number of tracks", 512}));
  EXPECT_EQ(MciQuery("status cdaudio number of tracks"), "12");
}

TEST_F(MciSendTest, ReplyThatFillsTheWholeAreaIsReadNoFurther) {
  fake.fillsWholeArea = true;
  std::string reply;
  EXPECT_EQ(MciSend("status cdaudio mode", reply), 0);
  // The reply is read as exactly the 512 bytes of the area, with no search for a NUL past its end.
  EXPECT_EQ(reply, std::string(512, 'x'));
}

TEST_F(MciSendTest, FailureGivesTheCodeAndTheSystemsErrorText) {
  const std::string text = "指定されたコマンドは認識できません。";
  fake.otherwise = {261, ""};
  fake.errorTexts[261] = text;
  std::string reply;
  EXPECT_EQ(MciSend("bogus", reply), 261);
  // On failure, the reply is the text that MciGetErrorString gives for code 261.
  EXPECT_EQ(reply, text);
  EXPECT_EQ(MciQuery("bogus"), "Error:261");
}

TEST_F(MciSendTest, FailureWithoutAnErrorTextSaysSo) {
  fake.otherwise = {275, ""};
  std::string reply;
  EXPECT_EQ(MciSend("open nowhere", reply), 275);
  // Code 275 has no entry in errorTexts, so MciGetErrorString fails and a fixed fallback message
  // is returned instead.
  EXPECT_EQ(reply, "Error (文字列が取れません)");
}

TEST_F(MciSendTest, QueryMarksEveryFailingStatusInDecimal) {
  struct Case { std::uint32_t code; const char* marker; };
  const Case cases[] = {
      {263, "Error:263"},
      {1, "Error:1"},
      {0xFFFFFFFEu, "Error:-2"},        // codes with the top bit set read as negative
      {0x80000000u, "Error:-2147483648"},
  };
  for (const Case& c : cases) {
    fake.otherwise = {c.code, ""};
    // The marker prints the code as a signed 32-bit decimal, so 0x80000000 prints as -2147483648.
    EXPECT_EQ(MciQuery("status x mode"), c.marker) << c.code;
  }
}

TEST_F(MciSendTest, PlayBuildsOneOfFourCommandsFromThePositionsAsGiven) {
  struct Case { const char* from; const char* to; const char* command; };
  // Empty positions are left out, and non-empty ones follow from and to exactly as given, even
  // with spaces or an error marker in them.
  const Case cases[] = {
      {"", "", "play cdaudio"},
      {"03:00:00:00", "", "play cdaudio from 03:00:00:00"},
      {"", "04", "play cdaudio to 04"},
      {"Error:282", "x y", "play cdaudio from Error:282 to x y"},
  };
  for (const Case& c : cases) {
    fake.ForgetCalls();
    EXPECT_EQ(MciPlay("cdaudio", c.from, c.to), 0);
    EXPECT_THAT(fake.calls, ElementsAre(MciCall{c.command, 512})) << c.command;
  }
  fake.otherwise = {282, ""};
  // MciPlay returns the platform's status code unchanged.
  EXPECT_EQ(MciPlay("cdaudio", "", ""), 282);
}

TEST_F(MciSendTest, PlainSendsOfferNoReplyArea) {
  fake.otherwise = {263, ""};
  EXPECT_EQ(SendMciString("close cdaudio"), 263u);
  EXPECT_THAT(fake.calls, ElementsAre(MciCall{"close cdaudio", 0}));
}

TEST(DefaultMusicPlatform, OutsideWindowsEveryCommandFailsAndNothingSounds) {
  SetMusicPlatform(nullptr);
  std::string reply;
  EXPECT_NE(MciSend("open cdaudio", reply), 0);
  EXPECT_EQ(CurrentMusicPlatform().WaveOutGetNumDevs(), 0u);
}

}  // namespace
