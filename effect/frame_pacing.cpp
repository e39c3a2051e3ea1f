#include "frame_pacing.h"

#include <algorithm>

int PacingRefresh(int reportedRefresh) { return reportedRefresh > 1 ? reportedRefresh : 60; }

PacingDecision DecidePacing(bool syncHolds, int reportedRefresh) {
  PacingDecision decision;
  decision.waitForFrameTime = !syncHolds;
  decision.refresh = PacingRefresh(reportedRefresh);
  return decision;
}

bool SyncHolds(long long frameWorkTicks, long long refreshPeriodTicks) {
  return frameWorkTicks * 10 >= refreshPeriodTicks * 9;
}

FramePacer::FramePacer(int reportedRefresh, long long ticksPerSecond)
    : reportedRefresh_(reportedRefresh), ticksPerSecond_(ticksPerSecond) {}

void FramePacer::SetReportedRefresh(int reportedRefresh) {
  reportedRefresh_ = reportedRefresh;
  haveDue_ = false;
}

long long FramePacer::RefreshPeriod() const {
  return ticksPerSecond_ / PacingRefresh(reportedRefresh_);
}

PacingDecision FramePacer::Decision() const {
  // Until enough frames are seen, the loop paces itself: never too many frames.
  bool holds = false;
  if (watched_ == WatchedFrames) {
    std::array<long long, WatchedFrames> sorted = work_;
    std::nth_element(sorted.begin(), sorted.begin() + WatchedFrames / 2, sorted.end());
    holds = SyncHolds(sorted[WatchedFrames / 2], RefreshPeriod());
  }
  return DecidePacing(holds, reportedRefresh_);
}

long long FramePacer::NextFrameTime(long long start, long long workTicks) {
  work_[next_] = workTicks;
  next_ = (next_ + 1) % WatchedFrames;
  watched_ = std::min(watched_ + 1, WatchedFrames);
  if (!Decision().waitForFrameTime) {
    haveDue_ = false;
    return start;
  }
  // Frame times follow one another a period apart, so that waits that end
  // a little late do not lower the rate; a frame later than a whole period
  // starts the count afresh, so that no burst of frames catches up.
  const long long period = RefreshPeriod();
  due_ = haveDue_ && start - due_ < period ? due_ + period : start + period;
  haveDue_ = true;
  return due_;
}
