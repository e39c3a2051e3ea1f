#include "frame_loop.h"

#include <mmsystem.h>

#include "effect_state.h"
#include "frame_pacing.h"
#include "motion_stepper.h"
#include "scene.h"
#include "screen_capture.h"

namespace {

long long ClockTicksPerSecond() {
  LARGE_INTEGER frequency = {};
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

long long ClockNow() {
  LARGE_INTEGER now = {};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// Waits to the millisecond rather than the system's default 15.6 ms,
// for as long as the loop runs.
class FineWaits {
 public:
  FineWaits() { timeBeginPeriod(1); }
  ~FineWaits() { timeEndPeriod(1); }
  FineWaits(const FineWaits&) = delete;
  FineWaits& operator=(const FineWaits&) = delete;
};

// Dispatches every queued message; false once WM_QUIT came, its wParam in `exitCode`.
bool DispatchQueuedMessages(WPARAM& exitCode) {
  MSG message = {};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      exitCode = message.wParam;
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

// Waits until a message comes or `milliseconds` pass; true when a message came.
bool WaitForMessage(DWORD milliseconds) {
  return MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
         WAIT_OBJECT_0;
}

// Waits until the clock reaches `time` or a message comes; true when a
// message came first. Less than a millisecond before the time counts as the
// time: the next frame's time is counted from this one's, not from its start.
bool WaitForFrameTime(long long time, long long ticksPerSecond) {
  const long long left = time - ClockNow();
  if (left <= 0) return false;
  const auto milliseconds = static_cast<DWORD>(left * 1000 / ticksPerSecond);
  return milliseconds > 0 && WaitForMessage(milliseconds);
}

}  // namespace

WPARAM RunFrameLoop() {
  const long long ticksPerSecond = ClockTicksPerSecond();
  MotionStepper stepper(ticksPerSecond);
  FramePacer pacer(Effect.reportedRefresh, ticksPerSecond);
  int pacedRefresh = Effect.reportedRefresh;
  FineWaits fineWaits;
  long long nextFrame = ClockNow();
  WPARAM exitCode = 0;
  while (DispatchQueuedMessages(exitCode)) {
    if (!DrawsFrames(Effect.displayPower)) {
      // The motion clock stands while the displays are off: they come on
      // again to the sheet as they left it.
      stepper.Restart();
      WaitForMessage(INFINITE);
      continue;
    }
    if (WaitForFrameTime(nextFrame, ticksPerSecond)) continue;
    if (pacedRefresh != Effect.reportedRefresh) {
      pacedRefresh = Effect.reportedRefresh;
      pacer.SetReportedRefresh(pacedRefresh);
    }
    const long long start = ClockNow();
    AdvanceAnimationBy(Effect.animation, stepper.StepsAt(start));
    RenderFrame();
    ReleaseScreenCopy();
    nextFrame = pacer.NextFrameTime(start, ClockNow() - start);
  }
  return exitCode;
}
