// How far the wave and the tumble move on between two frames: by the time
// that passed, at 60 steps a second, whatever the frame rate. Plain
// arithmetic over the ticks of a monotonic clock.
#pragma once

// The motion's reference rate: one step per frame of a 60 Hz display.
constexpr double StepsPerSecond = 60.0;

// The most one frame may take after a stall (a debugger, a suspended
// machine): a fifth of a second. Below five frames a second the motion
// slows down instead of jumping.
constexpr double MaxStepsPerFrame = 12.0;

// A frame that comes within this much (2.5 ms) of a whole number of steps
// takes that whole number, so that a 60 Hz display shows exactly one step
// per frame however the measured times scatter; the difference is carried,
// so the motion keeps to the clock. Once the carry would pass
// MaxCarriedSteps (a display a little slower or faster than 60 Hz), the
// next frame pays it out.
constexpr double WholeStepTolerance = 0.15;
constexpr double MaxCarriedSteps = 0.25;

class MotionStepper {
 public:
  explicit MotionStepper(long long ticksPerSecond) : ticksPerSecond_(ticksPerSecond) {}

  // The steps the motion takes for a frame begun at `now`: none for the
  // first frame, and none for the first after Restart.
  double StepsAt(long long now);

  // The motion clock stands until the next frame: it does not run while
  // nothing is drawn.
  void Restart() { started_ = false; }

 private:
  long long ticksPerSecond_;
  bool started_ = false;
  long long lastFrame_ = 0;
  double carry_ = 0.0;  // steps owed to (or taken from) the clock by rounding
};
