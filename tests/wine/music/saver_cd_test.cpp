// The real saver playing an audio CD: Wine's own MCI string parser turns
// the saver's command strings into requests to the test drive, which
// simulates the disc and logs every request it received.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "saver_install.h"
#include "test_cd_drive.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

const DWORD EndsAtOnceMs = 3000;
// Generous: on a loaded machine timer ticks come late, never early.
const DWORD ComesWithinMs = 10000;

bool StartsAPoll(const DriveRequest& request) { return request.text == "status current track"; }
bool IsAPlay(const DriveRequest& request) { return request.text.compare(0, 4, "play") == 0; }

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// The drive's log from request `from` on, for failure messages.
std::string LogFrom(const std::vector<DriveRequest>& requests, size_t from) {
  std::string log;
  for (size_t i = from; i < requests.size(); ++i) {
    log += "\n  " + requests[i].text + " | " + requests[i].answer + " | " + requests[i].state;
  }
  return log;
}

std::vector<std::string> TextsOf(const std::vector<DriveRequest>& requests) {
  std::vector<std::string> texts;
  for (const DriveRequest& request : requests) texts.push_back(request.text);
  return texts;
}

const std::vector<int> TwelveTracks(12, 5);

class SaverCd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drive.registered()) << "the test drive could not be registered";
    install = std::make_unique<SaverInstall>("Ondira CD", true);
  }
  // A case that stopped halfway leaves the effect running; a key ends it.
  void TearDown() override {
    if (FindWindowA(nullptr, "Ondira") == nullptr) return;
    PressKey(VK_SPACE);
    WaitFor([] { return FindWindowA(nullptr, "Ondira") == nullptr; }, 10000);
  }

  // Starts a run (/s) with the audio CD and `repeat`, and waits for the effect.
  void StartRun(int repeat) {
    drive.ForgetRequests();
    WriteFileBytes(install->settingsFile(), SettingsBytes("1", std::to_string(repeat), ""));
    saver = std::make_unique<RunningProgram>(install->saver(), "/s");
    ASSERT_TRUE(saver->started());
    ASSERT_TRUE(WaitFor([] { return ShownEffectWindow() != nullptr; }, 10000));
  }

  // Ends the run by a key in the effect; true when the saver then ended at once.
  bool EndRun() {
    PressKey(VK_SPACE);
    EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Ondira") == nullptr; }, 10000));
    return saver->WaitForEnd(EndsAtOnceMs);
  }

  // Waits for the drive to log a request that `matches` at or after index
  // `from`; its index, or -1 when none came.
  template <typename Match>
  int WaitForRequest(Match matches, size_t from = 0) {
    int found = -1;
    WaitFor(
        [&] {
          const std::vector<DriveRequest> requests = drive.Requests();
          for (size_t i = from; i < requests.size(); ++i) {
            if (matches(requests[i])) {
              found = static_cast<int>(i);
              return true;
            }
          }
          return false;
        },
        ComesWithinMs);
    return found;
  }

  // Waits for `count` polls to begin at or after index `from`; the index of the last.
  int WaitForPolls(size_t count, size_t from) {
    int index = static_cast<int>(from) - 1;
    for (size_t poll = 0; poll < count && (poll == 0 || index >= 0); ++poll) {
      index = WaitForRequest(StartsAPoll, static_cast<size_t>(index + 1));
    }
    return index;
  }

  // Members end in reverse: the saver goes before the drive it has loaded.
  TestCdDrive drive;
  std::unique_ptr<SaverInstall> install;
  std::unique_ptr<RunningProgram> saver;
};

// Each row: a disc, the repeat setting, and how far the drive's clock moves
// once the first play runs: to the end of the disc or of the repeat track.
struct Replay {
  const char* what;
  int repeat;
  std::vector<int> tracks;
  AtDiscEnd end;
  std::vector<std::string> firstPoll;  // requests of the poll that starts the disc
  long clockMoveMs;
  std::string replay;  // the play the first poll to see the move sends
};

const Replay Replays[] = {
    {"whole disc, drive keeps the end position",
     0,
     {4, 3, 5},
     AtDiscEnd::KeepsPosition,
     {"status current track", "status number of tracks", "status mode", "play"},
     12100,
     "play from 01:00:00:00"},
    {"whole disc, drive goes back to the start",
     0,
     {4, 3, 5},
     AtDiscEnd::GoesBackToStart,
     {"status current track", "status number of tracks", "status mode", "play"},
     12100,
     "play from 01:00:00:00"},
    {"track 3 of 12, the drive moves on to track 4",
     3,
     TwelveTracks,
     AtDiscEnd::KeepsPosition,
     {"status current track", "status number of tracks", "status mode", "status position track 3",
      "play from 03:00:00:00"},
     5100,
     "play from 03:00:00:00"},
    {"the last track, drive keeps the end position",
     12,
     TwelveTracks,
     AtDiscEnd::KeepsPosition,
     {"status current track", "status number of tracks", "status mode", "status position track 12",
      "play from 12:00:00:00"},
     5100,
     "play from 12:00:00:00"},
    {"the last track, drive goes back to the start",
     12,
     TwelveTracks,
     AtDiscEnd::GoesBackToStart,
     {"status current track", "status number of tracks", "status mode", "status position track 12",
      "play from 12:00:00:00"},
     5100,
     "play from 12:00:00:00"},
};

TEST_F(SaverCd, TheNextPollAfterTheEndPlaysAgainAndTheRunEndsWithStopAndClose) {
  for (const Replay& row : Replays) {
    SCOPED_TRACE(row.what);
    drive.InsertDisc(row.tracks, row.end);
    StartRun(row.repeat);

    // The first poll, about 200 ms after the drive was opened, starts the disc.
    const int first = WaitForRequest(IsAPlay);
    ASSERT_GE(first, 0) << "no play came";
    std::vector<DriveRequest> requests = drive.Requests();
    std::vector<std::string> expected = {"open", "set time format tmsf"};
    expected.insert(expected.end(), row.firstPoll.begin(), row.firstPoll.end());
    EXPECT_EQ(TextsOf({requests.begin(), requests.begin() + first + 1}), expected);
    EXPECT_TRUE(StartsWith(requests[first].state, "playing")) << requests[first].state;
    std::printf("%s: first play %.0f ms after the open\n", row.what,
                requests[first].time - requests.front().time);

    // While the drive plays, the polls send nothing more.
    const int playing = WaitForPolls(3, first + 1);
    ASSERT_GE(playing, 0) << "the polling stopped";
    requests = drive.Requests();
    EXPECT_EQ(std::count_if(requests.begin() + first + 1, requests.end(), IsAPlay), 0);

    // The play comes at the latest in the first poll that began after the
    // drive moved on; a poll running while the clock moved may see the move
    // halfway and send it already.
    drive.AdvanceClock(row.clockMoveMs);
    const std::string moved = "@" + std::to_string(drive.clock());
    const auto afterTheMove = [&](const DriveRequest& r) {
      return r.state.size() >= moved.size() &&
             r.state.compare(r.state.size() - moved.size(), moved.size(), moved) == 0;
    };
    const int seen = WaitForRequest(
        [&](const DriveRequest& r) { return StartsAPoll(r) && afterTheMove(r); }, playing);
    ASSERT_GE(seen, 0) << "no poll after the clock moved";
    requests = drive.Requests();
    const int firstMoved =
        static_cast<int>(std::find_if(requests.begin() + playing, requests.end(), afterTheMove) -
                         requests.begin());
    const int replay = WaitForRequest(IsAPlay, firstMoved);
    ASSERT_GE(replay, 0) << "the drive was not started again:" << LogFrom(drive.Requests(), playing);
    requests = drive.Requests();
    EXPECT_EQ(std::count_if(requests.begin() + std::min(seen + 1, replay), requests.begin() + replay,
                            StartsAPoll),
              0)
        << "the play came a poll late:" << LogFrom(requests, playing);
    EXPECT_EQ(requests[replay].text, row.replay);
    EXPECT_TRUE(StartsWith(requests[replay].state, "playing"))
        << "nothing is heard: " << requests[replay].state;

    // The run's end stops and closes the drive, the polling still on.
    EXPECT_TRUE(EndRun());
    requests = drive.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[requests.size() - 2].text, "stop");
    EXPECT_EQ(requests.back().text, "close");
  }
}

TEST_F(SaverCd, ARepeatTrackBeyondTheDiscFailsItsPlayAndThePollingGoesOn) {
  drive.InsertDisc(std::vector<int>(10, 60));
  StartRun(12);
  const int failed =
      WaitForRequest([](const DriveRequest& r) { return r.text == "status position track 12"; });
  ASSERT_GE(failed, 0);
  EXPECT_EQ(drive.Requests()[failed].answer, "error 282");  // MCIERR_OUTOFRANGE
  // "play cdaudio from Error:282" is refused by the string parser: it never
  // reaches the drive, nothing plays, and the polls go on.
  EXPECT_GE(WaitForPolls(5, failed + 1), 0) << "the polling stopped";
  EXPECT_TRUE(EndRun());
  const std::vector<DriveRequest> requests = drive.Requests();
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(), IsAPlay), 0);
  for (const DriveRequest& request : requests) EXPECT_TRUE(StartsWith(request.state, "stopped"));
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[requests.size() - 2].text, "stop");
  EXPECT_EQ(requests.back().text, "close");
}

TEST_F(SaverCd, WithoutADiscTheFirstPollFailsAndNothingMoreIsSent) {
  drive.RemoveDisc();
  StartRun(0);
  ASSERT_GE(WaitForRequest(StartsAPoll), 0);
  PumpMessages(1500);  // several polling intervals
  EXPECT_TRUE(EndRun());
  const std::vector<DriveRequest> requests = drive.Requests();
  EXPECT_EQ(TextsOf(requests),
            (std::vector<std::string>{"open", "set time format tmsf", "status current track"}));
  EXPECT_EQ(requests.back().answer, "error 262");  // MCIERR_HARDWARE
}

TEST_F(SaverCd, ADiscTakenOutStopsThePollingAndTheRunGoesOnToItsEnd) {
  drive.InsertDisc({60, 60, 60});
  StartRun(0);
  const int first = WaitForRequest(IsAPlay);
  ASSERT_GE(first, 0);
  drive.RemoveDisc();
  // The disc may go between two queries of one poll: whichever query comes
  // next fails, and that ends the polling.
  const int failed = WaitForRequest(
      [](const DriveRequest& r) { return StartsWith(r.answer, "error"); }, first);
  ASSERT_GE(failed, 0) << "no query failed:" << LogFrom(drive.Requests(), first);
  EXPECT_EQ(drive.Requests()[failed].answer, "error 262");
  EXPECT_TRUE(StartsWith(drive.Requests()[failed].text, "status"));
  PumpMessages(1500);
  EXPECT_NE(FindWindowA(nullptr, "Ondira"), nullptr) << "the effect ended with the disc";
  EXPECT_FALSE(saver->HasEnded());
  EXPECT_TRUE(EndRun());
  EXPECT_EQ(drive.Requests().size(), static_cast<size_t>(failed + 1)) << "sent after the failure";
}

// A device whose stop never returns does not keep the saver, which would
// hold up every later start: the run still ends within a few seconds.
TEST_F(SaverCd, AStopThatNeverReturnsStillEndsTheSaver) {
  drive.InsertDisc({60, 60});
  StartRun(0);
  ASSERT_GE(WaitForRequest(IsAPlay), 0);
  drive.HangOnStop();
  PressKey(VK_SPACE);
  EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Ondira") == nullptr; }, 10000));
  const DWORD effectGone = GetTickCount();
  EXPECT_TRUE(saver->WaitForEnd(5000)) << "the saver hung in the stop";
  std::printf("saver gone %lu ms after the effect\n",
              static_cast<unsigned long>(GetTickCount() - effectGone));
  EXPECT_EQ(FindWindowA(nullptr, "Ondira_Main"), nullptr);
}

TEST_F(SaverCd, PollsEvery200Milliseconds) {
  drive.InsertDisc({600});
  StartRun(0);
  const int last = WaitForPolls(16, 0);
  ASSERT_GE(last, 0) << "the polling stopped:" << LogFrom(drive.Requests(), 0);
  EXPECT_TRUE(EndRun());
  std::vector<double> starts;
  for (const DriveRequest& request : drive.Requests()) {
    if (StartsAPoll(request)) starts.push_back(request.time);
  }
  std::vector<double> intervals;
  for (size_t i = 1; i < starts.size(); ++i) intervals.push_back(starts[i] - starts[i - 1]);
  std::sort(intervals.begin(), intervals.end());
  const double median = intervals[intervals.size() / 2];
  std::printf("cd polling interval: median %.0f ms over %u intervals\n", median,
              static_cast<unsigned>(intervals.size()));
  // Late ticks on a loaded machine move single intervals, hardly the median.
  EXPECT_GT(median, 150);
  EXPECT_LT(median, 400);
}

}  // namespace
