/*
 * Lays a 60 by 60 grid of vertices over a flat sheet, fills in their heights as a sine wave
 * running diagonally across it, and steps the spin, phase and amplitude that drive the heights and
 * the drawing. AdvanceAnimationBy collects fractional steps and runs AdvanceAnimation once for
 * each whole one. AnimationToDraw blends the stored values toward the next step by the leftover
 * fraction. SetUpGrid must run before ComputeHeights, which writes into the arrays it sizes.
 */
#include "wave_grid.h"

#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Steps are rounded to 32-bit floats once; the products that use them are
// formed in double precision and rounded only when stored.
const float StepX = static_cast<float>(16.0 / (GridSize - 1));
const float StepY = static_cast<float>(12.0 / (GridSize - 1));
const float TextureStep = static_cast<float>(1.0 / (GridSize - 1));

}  // namespace

void SetUpGrid(WaveGrid& grid) {
  const auto count = static_cast<std::size_t>(GridSize) * GridSize;
  grid.GridX.assign(count, 0.0f);
  grid.GridY.assign(count, 0.0f);
  grid.GridZ.assign(count, 0.0f);
  for (int row = 0; row < GridSize; ++row) {
    for (int column = 0; column < GridSize; ++column) {
      const int i = GridIndex(row, column);
      // Column 0 gives -8 and column 59 gives 59 × StepX − 8, about 8, so x spans -8 to 8 and
      // likewise y spans -6 to 6.
      grid.GridX[i] = static_cast<float>(column * static_cast<double>(StepX) - 8.0);
      grid.GridY[i] = static_cast<float>(row * static_cast<double>(StepY) - 6.0);
    }
  }
}

void FreeGrid(WaveGrid& grid) {
  grid.GridX = {};
  grid.GridY = {};
  grid.GridZ = {};
}

void ComputeHeights(WaveGrid& grid, const WaveAnimation& animation) {
  for (int row = 0; row < GridSize; ++row) {
    for (int column = 0; column < GridSize; ++column) {
      // A height depends only on row + column: at phase 20, vertex (1, 2) sits at 35 degrees. An
      // amplitude of 0 keeps the sheet flat.
      const double degrees = (5.0 * column + animation.WavePhase) + 5.0 * row;
      grid.GridZ[GridIndex(row, column)] =
          static_cast<float>(animation.WaveAmplitude * std::sin(degrees * Pi / 180.0));
    }
  }
}

void AdvanceAnimation(WaveAnimation& animation) {
  animation.SpinAngle = static_cast<float>(animation.SpinAngle + 0.2);
  animation.WavePhase = static_cast<float>(animation.WavePhase + 2.0);
  // The phase reaches 20 on the tenth step, so growth starts there and stops as soon as the
  // amplitude is 1 or more.
  if (animation.WavePhase >= 20.0f && !(animation.WaveAmplitude >= 1.0f)) {
    animation.WaveAmplitude = static_cast<float>(animation.WaveAmplitude + 0.01);
  }
}

void AdvanceAnimationBy(WaveAnimation& animation, double steps) {
  // Zero, negative, NaN and infinite step counts all leave the animation untouched.
  if (!(steps > 0.0) || !std::isfinite(steps)) return;
  animation.StepFraction += steps;
  // For example, a fraction of 0.7 plus 0.5 steps gives 1.2: one step runs and 0.2 is kept.
  while (animation.StepFraction >= 1.0) {
    AdvanceAnimation(animation);
    animation.StepFraction -= 1.0;
  }
}

namespace {

float Between(float from, float to, double fraction) {
  return static_cast<float>(from + (static_cast<double>(to) - from) * fraction);
}

}  // namespace

WaveAnimation AnimationToDraw(const WaveAnimation& animation) {
  // With no fraction the stored values are drawn unchanged, so nothing is interpolated.
  if (animation.StepFraction == 0.0) return animation;
  WaveAnimation next = animation;
  AdvanceAnimation(next);
  WaveAnimation drawn;
  drawn.SpinAngle = Between(animation.SpinAngle, next.SpinAngle, animation.StepFraction);
  drawn.WavePhase = Between(animation.WavePhase, next.WavePhase, animation.StepFraction);
  drawn.WaveAmplitude = Between(animation.WaveAmplitude, next.WaveAmplitude, animation.StepFraction);
  return drawn;
}

Normal3f ComputeFaceNormal(float x1, float y1, float z1, float x2, float y2, float z2,
                           float x3, float y3, float z3) {
  const float ux = x2 - x1, uy = y2 - y1, uz = z2 - z1;
  const float vx = x3 - x1, vy = y3 - y1, vz = z3 - z1;
  // Computes v × u, which points the opposite way from u × v.
  return {vy * uz - vz * uy, vz * ux - vx * uz, vx * uy - vy * ux};
}

float TextureCoordinate(int index) {
  return static_cast<float>(index * static_cast<double>(TextureStep));
}
