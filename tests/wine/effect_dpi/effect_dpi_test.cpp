// The effect's monitors and screen copies at the system's density, in a
// process that carries the effect program's manifest: every rectangle and
// copy is in the display's physical pixels, whatever the density. Wine shows
// one density for every monitor, so monitors of different scale cannot be
// shown here; each monitor's own mode stands for its physical size.
#include <gtest/gtest.h>

#include <windows.h>

#include "effect_state.h"
#include "effect_window.h"
#include "monitors.h"
#include "screen_capture.h"
#include "wine_test_support.h"

namespace {

// Density awareness of this thread, from calls newer than XP: 2 for
// per-monitor, 1 for system, 0 for none, -1 where the system has no such call.
int ThreadDpiAwareness() {
  using AnyProc = void (*)();
  using GetContextProc = HANDLE(WINAPI*)();
  using AwarenessProc = int(WINAPI*)(HANDLE);
  HMODULE user32 = GetModuleHandleA("user32.dll");
  auto getContext = reinterpret_cast<GetContextProc>(
      reinterpret_cast<AnyProc>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
  auto awareness = reinterpret_cast<AwarenessProc>(
      reinterpret_cast<AnyProc>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  if (getContext == nullptr || awareness == nullptr) return -1;
  return awareness(getContext());
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// Each monitor's rectangle with the size of its current mode, which is
// physical pixels at any density.
std::vector<ScreenRect> PhysicalMonitors() {
  std::vector<ScreenRect> physical;
  for (const RECT& rect : wine_test::MonitorRects()) {
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    MONITORINFOEXA info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromPoint(centre, MONITOR_DEFAULTTOPRIMARY), &info);
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsA(info.szDevice, ENUM_CURRENT_SETTINGS, &mode);
    physical.push_back(ScreenRect{rect.left, rect.top, rect.left + static_cast<int>(mode.dmPelsWidth),
                                  rect.top + static_cast<int>(mode.dmPelsHeight)});
  }
  return physical;
}

TEST(EffectAtHigherDensities, MonitorsAndCopiesAreInPhysicalPixels) {
  std::printf("system density %d dpi, thread awareness %d\n", SystemDpi(), ThreadDpiAwareness());
  EXPECT_EQ(ThreadDpiAwareness(), 2) << "the manifest does not make the effect per-monitor aware";

  const std::vector<ScreenRect> physical = PhysicalMonitors();
  const EffectLayout layout = FindMonitorLayout();
  ASSERT_FALSE(layout.views.empty());
  if (physical.size() < 2) {
    ASSERT_EQ(layout.views.size(), 1u);
    EXPECT_EQ(layout.views.front(), physical.front());
    ScreenPixels copy;
    CopyScreenPixels([&](const ScreenPixels& pixels) { copy = pixels; });
    EXPECT_EQ(copy.width, physical.front().Width());
    EXPECT_EQ(copy.height, physical.front().Height());
    return;
  }
  ASSERT_EQ(layout.views.size(), physical.size());
  for (size_t i = 0; i < physical.size(); ++i) {
    EXPECT_EQ(layout.views[i], physical[i]) << "monitor " << i;
    ScreenPixels copy;
    CopyScreenPartPixels(layout.views[i], [&](const ScreenPixels& pixels) { copy = pixels; });
    EXPECT_EQ(copy.width, physical[i].Width()) << "monitor " << i;
    EXPECT_EQ(copy.height, physical[i].Height()) << "monitor " << i;
  }
}

// Three monitors of different sizes, one above and one left of the primary:
// a window lies exactly on each, in physical pixels, and the primary's is
// the effect window.
TEST(EffectAtHigherDensities, AWindowLiesExactlyOnEachMonitor) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = EffectWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "OpenGL";
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  Effect.instance = windowClass.hInstance;
  const ScreenRect primary{0, 0, 1024, 768};
  Effect.layout = LayOutMonitors({{200, -1024, 1480, 0}, {-1280, -256, 0, 768}, primary}, primary);

  ASSERT_TRUE(CreateEffectWindows());
  ASSERT_EQ(Effect.monitorWindows.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    RECT rect = {};
    GetWindowRect(Effect.monitorWindows[i].window, &rect);
    EXPECT_EQ((ScreenRect{rect.left, rect.top, rect.right, rect.bottom}), Effect.layout.views[i])
        << "window " << i;
    EXPECT_TRUE(GetWindowLongA(Effect.monitorWindows[i].window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(IsWindowVisible(Effect.monitorWindows[i].window)) << "shown before its scene";
  }
  EXPECT_EQ(Effect.window, Effect.monitorWindows[2].window);

  DestroyEffectWindows();
  EXPECT_TRUE(Effect.monitorWindows.empty());
  EXPECT_EQ(FindWindowA("OpenGL", nullptr), nullptr);
  UnregisterClassA("OpenGL", Effect.instance);
  Effect = EffectState();
}

}  // namespace
