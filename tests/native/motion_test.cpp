// Motion by time and at most one frame per refresh: the stepper, the
// pacing decision and the displays' power, driven by made-up clocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "display_power.h"
#include "frame_pacing.h"
#include "motion_stepper.h"
#include "wave_grid.h"

namespace {

// A clock of the usual performance-counter frequency.
constexpr long long Ticks = 10000000;

long long TicksOf(double seconds) { return std::llround(seconds * Ticks); }

// The steps each frame takes when frames begin at `starts` (seconds).
std::vector<double> StepsOfFrames(const std::vector<double>& starts) {
  MotionStepper stepper(Ticks);
  std::vector<double> steps;
  for (double start : starts) steps.push_back(stepper.StepsAt(TicksOf(start)));
  return steps;
}

std::vector<double> EvenFrames(double rate, int count, double jitter = 0.0) {
  std::vector<double> starts;
  for (int k = 0; k < count; ++k) starts.push_back(5.0 + k / rate + (k % 2 ? jitter : -jitter));
  return starts;
}

double Sum(const std::vector<double>& values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  return sum;
}

TEST(MotionStepper, WholeStepsAtWholeDivisorsOfSixtyAndTrueTimeOtherwise) {
  struct Case {
    const char* what;
    double rate;
    double jitter;       // seconds, alternately early and late
    double eachFrame;    // steps every frame takes after the first, or 0 when fractional
  };
  const Case cases[] = {
      {"60 Hz", 60.0, 0.0, 1.0},
      {"60 Hz, frames 1 ms early and late", 60.0, 0.001, 1.0},
      {"30 Hz, frames 1 ms early and late", 30.0, 0.001, 2.0},
      {"55 Hz", 55.0, 0.0, 0.0},
      {"30 Hz", 30.0, 0.0, 2.0},
      {"20 Hz, a slow renderer", 20.0, 0.0, 3.0},
      {"75 Hz", 75.0, 0.0, 0.0},
      {"144 Hz", 144.0, 0.0, 0.0},
      {"240 Hz", 240.0, 0.0, 0.0},
      {"59.94 Hz", 59.94, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int frames = static_cast<int>(c.rate * 10) + 1;  // ten seconds
    const std::vector<double> steps = StepsOfFrames(EvenFrames(c.rate, frames, c.jitter));
    EXPECT_EQ(steps[0], 0.0) << "the first frame is the desktop unchanged";
    if (c.eachFrame > 0) {
      for (size_t k = 1; k < steps.size(); ++k) ASSERT_EQ(steps[k], c.eachFrame) << "frame " << k;
    }
    // The time from the first frame to the last, at 60 steps a second, to
    // within the rounding carried.
    EXPECT_NEAR(Sum(steps), (frames - 1) / c.rate * 60.0, MaxCarriedSteps + 1e-9);
  }
}

TEST(MotionStepper, FramesOfARateNearSixtyAreMostlyWholeSteps) {
  const std::vector<double> steps = StepsOfFrames(EvenFrames(59.94, 600));
  int whole = 0;
  for (size_t k = 1; k < steps.size(); ++k) whole += steps[k] == 1.0;
  EXPECT_GT(whole, 590);
}

TEST(MotionStepper, StallsAndBackwardClocksDoNotJump) {
  struct Case {
    const char* what;
    std::vector<double> starts;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"a debugger held it for a minute", {1.0, 1.0 + 1.0 / 60, 61.0, 61.0 + 1.0 / 60},
       {0.0, 1.0, MaxStepsPerFrame, 1.0}},
      {"a fifth of a second is still true time", {1.0, 1.2}, {0.0, 12.0}},
      {"the clock went back", {2.0, 1.0, 1.0 + 1.0 / 60}, {0.0, 0.0, 1.0}},
      {"two frames at one time", {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> steps = StepsOfFrames(c.starts);
    ASSERT_EQ(steps.size(), c.expected.size());
    for (size_t k = 0; k < steps.size(); ++k) EXPECT_NEAR(steps[k], c.expected[k], 1e-9) << k;
  }
}

TEST(MotionStepper, RestartStandsTheClockUntilTheNextFrame) {
  MotionStepper stepper(Ticks);
  stepper.StepsAt(TicksOf(1.0));
  EXPECT_EQ(stepper.StepsAt(TicksOf(1.0 + 1.0 / 60)), 1.0);
  stepper.Restart();  // the displays went off for an hour
  EXPECT_EQ(stepper.StepsAt(TicksOf(3601.0)), 0.0);
  EXPECT_EQ(stepper.StepsAt(TicksOf(3601.0 + 1.0 / 30)), 2.0);
}

TEST(FramePacing, DecisionByVerticalSyncAndReportedRefresh) {
  struct Case {
    bool syncHolds;
    int reported;
    bool wait;
    int refresh;
  };
  const Case cases[] = {
      {false, 0, true, 60},  {false, 1, true, 60},    {false, 60, true, 60},
      {false, 75, true, 75}, {false, 144, true, 144}, {false, 30, true, 30},
      {true, 0, false, 60},  {true, 60, false, 60},   {true, 144, false, 144},
  };
  for (const Case& c : cases) {
    const PacingDecision decision = DecidePacing(c.syncHolds, c.reported);
    EXPECT_EQ(decision.waitForFrameTime, c.wait) << c.syncHolds << " " << c.reported;
    EXPECT_EQ(decision.refresh, c.refresh) << c.syncHolds << " " << c.reported;
  }
}

// Frames of the given work each (seconds) through a pacer; returns the
// frame rate the loop keeps once it has decided, and the last decision.
struct PacedRun {
  double framesPerSecond;
  PacingDecision decision;
};

PacedRun RunPacer(int reported, double work, int frames = 300) {
  FramePacer pacer(reported, Ticks);
  long long now = TicksOf(100.0), settled = 0;
  for (int k = 0; k < frames; ++k) {
    if (k == 50) settled = now;
    // A wait ends up to a millisecond late.
    const long long next = pacer.NextFrameTime(now, TicksOf(work));
    now = std::max(next + TicksOf((k % 3) * 0.0005), now + TicksOf(work));
  }
  return {(frames - 50) / (static_cast<double>(now - settled) / Ticks), pacer.Decision()};
}

TEST(FramePacing, KeepsToTheRefreshWhereFramesComeFaster) {
  struct Case {
    const char* what;
    int reported;
    double work;  // seconds one frame takes without any wait of the loop's
    bool wait;
    double rate;
  };
  const Case cases[] = {
      {"no refresh reported, no sync, 11 ms frames", 0, 0.011, true, 60.0},
      {"refresh 1, no sync", 1, 0.004, true, 60.0},
      {"30 Hz, no sync", 30, 0.012, true, 30.0},
      {"75 Hz, no sync", 75, 0.004, true, 75.0},
      {"144 Hz, no sync", 144, 0.002, true, 144.0},
      {"60 Hz with sync: the swap waits", 60, 1.0 / 60, false, 60.0},
      {"144 Hz with sync", 144, 1.0 / 144, false, 144.0},
      {"slower than the refresh", 60, 0.05, false, 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PacedRun run = RunPacer(c.reported, c.work);
    EXPECT_EQ(run.decision.waitForFrameTime, c.wait);
    EXPECT_NEAR(run.framesPerSecond, c.rate, c.rate * 0.01);
  }
}

TEST(FramePacing, PacesItselfUntilItHasSeenEnoughFrames) {
  FramePacer pacer(60, Ticks);
  const long long start = TicksOf(1.0);
  EXPECT_EQ(pacer.NextFrameTime(start, TicksOf(1.0 / 60)), start + Ticks / 60);
}

TEST(FramePacing, ALateFrameDoesNotBringABurstOfFrames) {
  FramePacer pacer(60, Ticks);
  long long now = TicksOf(1.0);
  for (int k = 0; k < 20; ++k) now = pacer.NextFrameTime(now, TicksOf(0.002));
  // Half a second lost (a busy machine): the next frame is one period on.
  now += TicksOf(0.5);
  EXPECT_EQ(pacer.NextFrameTime(now, TicksOf(0.002)), now + Ticks / 60);
}

TEST(FramePacing, ANewRefreshRateTakesEffect) {
  FramePacer pacer(0, Ticks);
  long long now = TicksOf(1.0);
  for (int k = 0; k < 20; ++k) now = pacer.NextFrameTime(now, TicksOf(0.002));
  pacer.SetReportedRefresh(30);
  EXPECT_EQ(pacer.NextFrameTime(now, TicksOf(0.002)), now + Ticks / 30);
}

TEST(DisplayPower, ReportedValues) {
  using P = DisplayPower;
  struct Case {
    const char* source;
    long value;
    std::optional<DisplayPower> expected;
  };
  const Case cases[] = {
      {"console", 0, P::Off}, {"console", 1, P::On},   {"console", 2, P::Dimmed},
      {"console", 3, std::nullopt},
      {"monitor", 0, P::Off}, {"monitor", 1, P::On},   {"monitor", 2, std::nullopt},
      {"command", 2, P::Off}, {"command", -1, P::On},  {"command", 1, P::Dimmed},
      {"command", 0, std::nullopt}, {"command", 3, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string source = c.source;
    const std::optional<DisplayPower> power =
        source == "console"   ? PowerFromConsoleDisplayState(static_cast<unsigned long>(c.value))
        : source == "monitor" ? PowerFromMonitorPowerOn(static_cast<unsigned long>(c.value))
                              : PowerFromMonitorPowerCommand(c.value);
    EXPECT_EQ(power, c.expected) << c.source << " " << c.value;
  }
  EXPECT_FALSE(DrawsFrames(P::Off));
  EXPECT_TRUE(DrawsFrames(P::Dimmed));
  EXPECT_TRUE(DrawsFrames(P::On));
}

// The animation by steps: whole steps exactly as one frame each at 60 Hz,
// fractions drawn between them.
WaveAnimation AfterWholeSteps(int steps) {
  WaveAnimation animation;
  for (int k = 0; k < steps; ++k) AdvanceAnimation(animation);
  return animation;
}

void ExpectSameValues(const WaveAnimation& a, const WaveAnimation& b) {
  EXPECT_EQ(a.SpinAngle, b.SpinAngle);
  EXPECT_EQ(a.WavePhase, b.WavePhase);
  EXPECT_EQ(a.WaveAmplitude, b.WaveAmplitude);
}

TEST(WaveAnimationBySteps, FractionsAddUpToTheWholeStepsAndAreDrawnBetween) {
  // 144 Hz for 150 frames: 62.5 steps, in fractions.
  WaveAnimation animation;
  MotionStepper stepper(Ticks);
  for (double start : EvenFrames(144.0, 151)) AdvanceAnimationBy(animation, stepper.StepsAt(TicksOf(start)));
  ExpectSameValues(animation, AfterWholeSteps(62));
  EXPECT_NEAR(animation.StepFraction, 0.5, 1e-4);
  const WaveAnimation drawn = AnimationToDraw(animation);
  EXPECT_NEAR(drawn.WavePhase, 125.0f, 1e-3f);
  EXPECT_NEAR(drawn.SpinAngle, (AfterWholeSteps(62).SpinAngle + AfterWholeSteps(63).SpinAngle) / 2,
              1e-4f);
  EXPECT_NEAR(drawn.WaveAmplitude, 0.535f, 1e-4f);  // growing since step 10

  // At 60 Hz each frame is drawn with exactly the values of its whole steps.
  WaveAnimation sixty;
  for (int frame = 1; frame <= 400; ++frame) {
    SCOPED_TRACE(frame);
    ExpectSameValues(AnimationToDraw(sixty), AfterWholeSteps(frame - 1));
    AdvanceAnimationBy(sixty, 1.0);
  }
  // Nothing, or nonsense, moves nothing.
  for (double steps : {0.0, -3.0, std::nan(""), static_cast<double>(INFINITY)}) {
    AdvanceAnimationBy(sixty, steps);
    ExpectSameValues(sixty, AfterWholeSteps(400));
  }
}

}  // namespace
