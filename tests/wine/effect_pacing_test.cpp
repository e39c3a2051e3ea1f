// The real effect program's frames, counted from Wine's trace of its buffer
// swaps: at most one per refresh of the display, none while the displays
// are off, and the same sheet at the same time whatever the frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "effect_state.h"
#include "gl_window.h"
#include "scene.h"
#include "screen_capture.h"
#include "traced_saver.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

std::string EffectProgramPath() { return ThisProgramDirectory() + "\\Ondira.dll"; }

// The refresh the effect must keep to: the display's, or 60 where it reports none.
int RefreshToKeep() {
  const int reported = static_cast<int>(CurrentDisplayMode().dmDisplayFrequency);
  return reported > 1 ? reported : 60;
}

// The effect started with its buffer swaps traced, ended with a key.
class TracedEffect {
 public:
  explicit TracedEffect(const char* name)
      : trace_(ThisProgramDirectory() + "\\" + name + "-trace.log"),
        program_(EffectProgramPath(), "", trace_, "+timestamp,+pid,+wgl") {
    WaitFor([&] { return (window_ = ShownEffectWindow(program_.id())) != nullptr; },
            10000);
    WaitFor([&] { return !Swaps().empty(); }, 10000);
  }
  ~TracedEffect() {
    if (!program_.WaitForEnd(0)) End();
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, program_.id());
    if (process != nullptr && !program_.WaitForEnd(0)) TerminateProcess(process, 1);
    if (process != nullptr) CloseHandle(process);
    DeleteFileA(trace_.c_str());
  }

  HWND window() const { return window_; }
  const TracedSaver& program() const { return program_; }
  std::vector<double> Swaps() const { return SwapTimesIn(trace_, program_.id()); }

  // Frames a second between two times of Wine's clock.
  double FrameRateBetween(double from, double to) const {
    int frames = 0;
    for (double t : Swaps()) frames += t > from && t <= to;
    return frames / (to - from);
  }

  // Ends the run as a user would; true when it ended.
  bool End() {
    PressKey('A');
    return program_.WaitForEnd(10000);
  }

 private:
  std::string trace_;
  TracedSaver program_;
  HWND window_ = nullptr;
};

double Now() { return GetTickCount() / 1000.0; }

TEST(EffectPacing, AtMostOneFramePerRefresh) {
  TracedEffect effect("pacing");
  ASSERT_NE(effect.window(), nullptr);
  PumpMessages(1000);
  const double from = Now();
  PumpMessages(3000);
  const double rate = effect.FrameRateBetween(from, Now());
  const int refresh = RefreshToKeep();
  std::printf("refresh %d Hz (reported %lu), %.1f frames a second\n", refresh,
              static_cast<unsigned long>(CurrentDisplayMode().dmDisplayFrequency), rate);
  EXPECT_LE(rate, refresh * 1.15);
  EXPECT_GT(rate, 5.0) << "the effect hardly draws";
  EXPECT_TRUE(effect.End());
}

// WM_SYSCOMMAND with SC_MONITORPOWER from another process, as power
// utilities send it to every top-level window.
void SendMonitorPower(HWND window, LPARAM state) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, WM_SYSCOMMAND, SC_MONITORPOWER, state, SMTO_ABORTIFHUNG, 5000,
                      &result);
}

TEST(EffectPacing, NoFrameWhileTheDisplaysAreOff) {
  TracedEffect effect("monitor-power");
  ASSERT_NE(effect.window(), nullptr);
  const int cx = GetSystemMetrics(SM_CXSCREEN) / 2, cy = GetSystemMetrics(SM_CYSCREEN) / 2;
  MoveMouseTo(cx, cy);
  struct Phase {
    const char* what;
    void (*act)(HWND effectWindow, int x, int y);
    bool draws;
  };
  const Phase phases[] = {
      {"low power", [](HWND w, int, int) { SendMonitorPower(w, 1); }, true},
      {"off", [](HWND w, int, int) { SendMonitorPower(w, 2); }, false},
      {"on again", [](HWND w, int, int) { SendMonitorPower(w, -1); }, true},
      {"off again", [](HWND w, int, int) { SendMonitorPower(w, 2); }, false},
      // Without a notice of the displays waking, as on Windows XP.
      {"the pointer moved", [](HWND, int x, int y) { MoveMouseTo(x + 50, y + 20); }, true},
  };
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.what);
    phase.act(effect.window(), cx, cy);
    PumpMessages(500);
    const double from = Now();
    PumpMessages(2500);
    const double rate = effect.FrameRateBetween(from, Now());
    if (phase.draws) {
      EXPECT_GT(rate, 5.0);
    } else {
      EXPECT_EQ(rate, 0.0);
      EXPECT_FALSE(effect.program().WaitForEnd(0)) << "the effect ended";
      EXPECT_TRUE(IsWindowVisible(effect.window()));
    }
  }
  EXPECT_TRUE(effect.End());
}

TEST(EffectPacing, AKeyEndsTheRunWhileTheDisplaysAreOff) {
  TracedEffect effect("off-key");
  ASSERT_NE(effect.window(), nullptr);
  SendMonitorPower(effect.window(), 2);
  PumpMessages(500);
  const DWORD start = GetTickCount();
  EXPECT_TRUE(effect.End());
  EXPECT_LT(GetTickCount() - start, 3000u);
}

// The sheet at a given step count, drawn by the real scene code in this
// process over the same desktop, read from the back buffer.
class StillRenderer {
 public:
  StillRenderer(int width, int height) : window_(width, height, false) {
    SetUpScene();
    SetProjection(width, height);
    KeepScreenCopy();
    KeepScreenCopy();
  CaptureScreenTexture();
  ReleaseScreenCopy();
    ReleaseScreenCopy();
    window_.Show();
  }

  Picture At(double steps) {
    Effect.animation = WaveAnimation();
    AdvanceAnimationBy(Effect.animation, steps);
    DrawFrame();
    return window_.ReadBackBuffer();
  }

 private:
  GlWindow window_;
};

// Mean difference of the colour channels over every fourth pixel each way.
double Difference(const Picture& a, const Picture& b) {
  double sum = 0.0;
  int count = 0;
  for (int y = 0; y < a.height; y += 4) {
    for (int x = 0; x < a.width; x += 4) {
      const unsigned p = a.At(x, y), q = b.At(x, y);
      sum += std::abs(Red(p) - Red(q)) + std::abs(Green(p) - Green(q)) + std::abs(Blue(p) - Blue(q));
      ++count;
    }
  }
  return sum / (3.0 * count);
}

// A desktop with something to tell positions by: a checkerboard of four colours.
Picture CheckerDesktop() {
  Picture picture;
  picture.width = GetSystemMetrics(SM_CXSCREEN);
  picture.height = GetSystemMetrics(SM_CYSCREEN);
  const unsigned colours[] = {0xE02020u, 0x20C020u, 0x2020E0u, 0xE0E0E0u};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels.push_back(colours[(x / 128 + y / 96 * 3) % 4]);
    }
  }
  return picture;
}

// Two seconds and a half into the run, the screen shows the sheet as it
// stands after 150 steps, whatever the frame rate: the still that matches it
// best lies within a few steps of the time since the first frame.
TEST(EffectPacing, TheSheetFollowsTheTimeNotTheFrames) {
  // The stills are drawn with one view over the primary screen.
  if (MonitorRects().size() > 1) GTEST_SKIP() << "two monitors";
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  PictureWindow desktop(CheckerDesktop(), 0, 0);
  PumpMessages(300);
  Picture shot;
  double shotAt = 0.0, firstFrame = 0.0, rate = 0.0;
  {
    TracedEffect effect("motion");
    ASSERT_NE(effect.window(), nullptr);
    firstFrame = effect.Swaps().front();
    WaitFor([&] { return Now() >= firstFrame + 2.5; }, 10000);
    const double before = Now();
    shot = CopyScreen();
    shotAt = (before + Now()) / 2;
    rate = effect.FrameRateBetween(firstFrame + 1.0, shotAt);
    ASSERT_TRUE(effect.End());
  }
  PumpMessages(500);
  const double expected = 60.0 * (shotAt - firstFrame);

  StillRenderer stills(width, height);
  double bestSteps = -1.0, bestDifference = 1e9;
  for (double steps = std::max(0.0, expected - 30); steps <= expected + 30; steps += 0.5) {
    const double difference = Difference(shot, stills.At(steps));
    if (difference < bestDifference) {
      bestDifference = difference;
      bestSteps = steps;
    }
  }
  std::printf("%.1f frames a second; %.2f s after the first frame: %.1f steps expected, best "
              "still at %.1f steps (mean difference %.1f)\n",
              rate, shotAt - firstFrame, expected, bestSteps, bestDifference);
  EXPECT_NEAR(bestSteps, expected, 6.0);
  EXPECT_LT(bestDifference, 3.0) << "no still looks like the screen";
}

}  // namespace
