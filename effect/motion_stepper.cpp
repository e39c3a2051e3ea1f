/*
 * Converts the clock ticks between frames into animation steps at 60 a second, capped per frame.
 * Counts near a whole number are snapped to it, and the rounding is carried to later frames.
 */
#include "motion_stepper.h"

#include <algorithm>
#include <cmath>

double MotionStepper::StepsAt(long long now) {
  if (!started_) {
    started_ = true;
    lastFrame_ = now;
    carry_ = 0.0;
    return 0.0;
  }
  // A clock that went backwards counts as no time.
  const long long elapsed = std::max(0LL, now - lastFrame_);
  lastFrame_ = now;
  const double measured = std::min(
      static_cast<double>(elapsed) * StepsPerSecond / static_cast<double>(ticksPerSecond_),
      MaxStepsPerFrame);
  // At 60 Hz, a measured 1.05 returns 1 and carries 0.05, and a following 0.95 returns 1 and
  // clears the carry.
  const double whole = std::floor(measured + 0.5);
  if (whole >= 1.0 && std::fabs(measured - whole) <= WholeStepTolerance &&
      std::fabs(carry_ + measured - whole) <= MaxCarriedSteps) {
    carry_ += measured - whole;
    return whole;
  }
  const double due = measured + carry_;
  carry_ = 0.0;
  return std::max(0.0, due);
}
