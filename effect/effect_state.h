// Process-wide state of the effect program, one of each, set during start-up
// and released at shutdown.
#pragma once

#include <windows.h>
#include <GL/gl.h>

#include <vector>

#include "display_power.h"
#include "monitor_layout.h"
#include "screen_capture.h"
#include "wave_grid.h"

// One monitor's full-screen window, with two or more monitors.
struct MonitorWindow {
  HWND window = nullptr;
  HDC deviceContext = nullptr;  // kept for the whole run (the class owns its DC)
  int width = 0, height = 0;
};

using SwapIntervalProc = BOOL(WINAPI*)(int);

struct EffectState {
  HINSTANCE instance = nullptr;
  HWND window = nullptr;          // the full-screen topmost effect window; with two or
                                  // more monitors, the primary monitor's
  HDC deviceContext = nullptr;    // its device context, kept for the whole run
  std::vector<MonitorWindow> monitorWindows;  // with two or more: one per view, in its order
  HGLRC renderingContext = nullptr;  // one for every window, made current on each in turn
  SwapIntervalProc swapInterval = nullptr;  // wglSwapIntervalEXT where the driver has it
  GLuint ScreenTexture = 0;       // the captured screen, with one monitor
  EffectLayout layout;            // the monitors the windows cover
  std::vector<GLuint> MonitorTextures;  // with two or more: one per view, in its order
  std::vector<ScreenPixels> screenCopy;  // the screen before the window showed, one per
                                         // view, kept until the first frame is shown
  WaveGrid grid;
  WaveAnimation animation;
  int reportedRefresh = 0;        // the display's refresh rate, 0 or 1 where it reports none
  DisplayPower displayPower = DisplayPower::On;  // nothing is drawn while the displays are off
  HANDLE displayPowerNotice = nullptr;           // the platform's notices of it, where it has them
  POINT pointerAtDisplaysOff = {};               // where the pointer was when they went off
};

extern EffectState Effect;
