// Whether the frame loop holds frames back itself, and to what rate: at
// most one frame per refresh of the display. Where vertical sync holds, the
// buffer swap already waits for the refresh and the loop does not; where it
// does not (frames come faster than the refresh), the loop waits for the
// next frame's time. Plain arithmetic over the ticks of a monotonic clock.
#pragma once

#include <array>

// The refresh rate the loop paces itself to: the one the display reports,
// or 60 where it reports none (0 or 1, "the hardware's default").
int PacingRefresh(int reportedRefresh);

struct PacingDecision {
  bool waitForFrameTime = false;  // the loop waits itself before each frame
  int refresh = 60;               // frames a second it then keeps to
};

PacingDecision DecidePacing(bool syncHolds, int reportedRefresh);

// Vertical sync holds when a frame, without any wait of the loop's own,
// takes at least nine tenths of a refresh period: the swap waited for the
// refresh, or the frame is slower than the refresh anyway.
bool SyncHolds(long long frameWorkTicks, long long refreshPeriodTicks);

class FramePacer {
 public:
  FramePacer(int reportedRefresh, long long ticksPerSecond);

  // The display changed its mode: its refresh may be another.
  void SetReportedRefresh(int reportedRefresh);

  // A frame began at `start` and took `workTicks` without any wait of the
  // loop's; returns the time at which the next frame may begin (`start`
  // itself where the loop does not wait).
  long long NextFrameTime(long long start, long long workTicks);

  // The decision over the last few frames (the median of their work).
  PacingDecision Decision() const;

 private:
  long long RefreshPeriod() const;

  static constexpr int WatchedFrames = 9;
  int reportedRefresh_;
  long long ticksPerSecond_;
  std::array<long long, WatchedFrames> work_{};
  int watched_ = 0;  // frames recorded so far, up to WatchedFrames
  int next_ = 0;     // where the next frame's work goes
  long long due_ = 0;
  bool haveDue_ = false;
};
