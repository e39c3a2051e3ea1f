// The real effect program, started as its own process on the test display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "wine_test_support.h"

using namespace wine_test;

namespace {

std::string EffectProgramPath() { return ThisProgramDirectory() + "\\Ondira.dll"; }

// A sample desktop behind the effect: four coloured quadrants.
Picture QuadrantDesktop() {
  Picture picture;
  picture.width = GetSystemMetrics(SM_CXSCREEN);
  picture.height = GetSystemMetrics(SM_CYSCREEN);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool left = x < picture.width / 2, top = y < picture.height / 2;
      picture.pixels.push_back(top ? (left ? 0xE00000u : 0x00E000u) : (left ? 0x0000E0u : 0xE0E0E0u));
    }
  }
  return picture;
}

bool IsTeal(unsigned pixel) {
  return Red(pixel) == 0 && std::abs(Green(pixel) - 128) <= 1 && std::abs(Blue(pixel) - 128) <= 1;
}

double ShareOf(const Picture& picture, const std::function<bool(unsigned)>& test) {
  int count = 0;
  for (unsigned pixel : picture.pixels) count += test(pixel) ? 1 : 0;
  return static_cast<double>(count) / picture.pixels.size();
}

// Starts the effect and waits for its full-screen window.
class EffectRun {
 public:
  EffectRun() : program_(EffectProgramPath()) {
    WaitFor([&] { return (window_ = ShownEffectWindow(program_.id())) != nullptr; },
            10000);
    PumpMessages(300);
  }
  RunningProgram& program() { return program_; }
  HWND window() const { return window_; }

 private:
  RunningProgram program_;
  HWND window_ = nullptr;
};

TEST(EffectProgram, PresenceWindowExistsHiddenFromTheFirstMoment) {
  const DWORD start = GetTickCount();
  RunningProgram program(EffectProgramPath());
  ASSERT_TRUE(program.started());
  HWND presence = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (presence = FindWindowOf(program.id(), nullptr, "Ondira")); },
                      5000));
  const DWORD found = GetTickCount() - start;
  EXPECT_LT(found, 500u) << "presence window after " << found << " ms";
  EXPECT_FALSE(IsWindowVisible(presence));
  // The saver looks for the title in every process with no class name.
  EXPECT_EQ(FindWindowA(nullptr, "Ondira"), presence);
  RECT rect = {};
  GetWindowRect(presence, &rect);
  EXPECT_EQ(rect.right - rect.left, 0);
  EXPECT_EQ(rect.bottom - rect.top, 0);
  // Ended by a key once it shows, as a user ends it, rather than killed
  // halfway through its display switch, which could leave the display
  // settings half changed for the tests after it.
  EXPECT_TRUE(WaitFor([&] { return ShownEffectWindow(program.id()) != nullptr; }, 10000));
  PressKey(VK_SPACE);
  EXPECT_TRUE(program.WaitForEnd(5000));
}

TEST(EffectProgram, ShowsTheWavingDesktopInATopmostFullScreenWindow) {
  PictureWindow desktop(QuadrantDesktop(), 0, 0);
  EffectRun run;
  ASSERT_NE(run.window(), nullptr);
  EXPECT_TRUE(IsWindowVisible(run.window()));
  EXPECT_TRUE(GetWindowLongA(run.window(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT rect = {};
  GetWindowRect(run.window(), &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));

  // The desktop lies on the sheet: its colours are on the screen, and as the
  // sheet waves and tumbles the teal background shows more and more.
  const Picture early = CopyScreen();
  PumpMessages(4000);
  const Picture later = CopyScreen();
  ASSERT_FALSE(early.pixels.empty() || later.pixels.empty())
      << "this process was told of a screen of no size";
  auto isDesktopRed = [](unsigned p) { return Red(p) > 100 && Green(p) < 40 && Blue(p) < 40; };
  auto isDesktopBlue = [](unsigned p) { return Blue(p) > 100 && Red(p) < 40 && Green(p) < 40; };
  EXPECT_GT(ShareOf(early, isDesktopRed), 0.05);
  EXPECT_GT(ShareOf(later, isDesktopRed) + ShareOf(later, isDesktopBlue), 0.02);
  EXPECT_GT(ShareOf(later, IsTeal), ShareOf(early, IsTeal) + 0.05);
  int changed = 0;
  for (size_t i = 0; i < early.pixels.size(); ++i) changed += early.pixels[i] != later.pixels[i];
  EXPECT_GT(changed, static_cast<int>(early.pixels.size() / 10));
}

void DispatchWaitingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Milliseconds on the high-resolution clock.
double NowMs() {
  LARGE_INTEGER frequency = {}, now = {};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Read every few milliseconds from the start until the sheet waves: the
// screen keeps showing the desktop while the effect starts, then the sheet
// with the desktop on it; it is never black or white at the points read.
// Wine may show a window black for about one refresh while it maps it.
TEST(EffectProgram, TheScreenNeverGoesBlankFromTheStartToTheWave) {
  PictureWindow desktop(QuadrantDesktop(), 0, 0);
  PumpMessages(300);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  std::vector<POINT> points;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) points.push_back(POINT{width * i / 4 - 7, height * j / 4 - 5});
  }
  HDC screen = GetDC(nullptr);
  auto blankNow = [&] {
    for (const POINT& point : points) {
      const COLORREF colour = GetPixel(screen, point.x, point.y);
      if (colour == RGB(0, 0, 0) || colour == RGB(255, 255, 255)) return true;
    }
    return false;
  };

  RunningProgram program(EffectProgramPath());
  ASSERT_TRUE(program.started());
  // A blank stretch is timed from its first blank read to its last, so that
  // a read that comes late on a busy machine does not lengthen it; the
  // longest pause between reads is reported beside it.
  const double start = NowMs();
  double shownAt = -1, blankSince = -1, lastBlank = -1, longestBlank = 0, totalBlank = 0;
  double last = start, longestPause = 0;
  int samples = 0;
  for (double now = start; now - start < 3000; now = NowMs()) {
    if (shownAt < 0 && ShownEffectWindow(program.id()) != nullptr) shownAt = now - start;
    if (blankNow()) {
      if (blankSince < 0) blankSince = now;
      if (lastBlank >= 0) totalBlank += now - lastBlank;
      lastBlank = now;
      longestBlank = std::max(longestBlank, now - blankSince);
    } else {
      blankSince = lastBlank = -1;
    }
    longestPause = std::max(longestPause, now - last);
    last = now;
    ++samples;
    DispatchWaitingMessages();
    Sleep(1);
  }
  ReleaseDC(nullptr, screen);
  std::printf(
      "%d reads in 3 s, %.1f ms apart at most; window shown at %.0f ms; blank %.1f ms in all, "
      "%.1f ms at most\n",
      samples, longestPause, shownAt, totalBlank, longestBlank);
  EXPECT_GE(shownAt, 0) << "the effect window never showed";
  EXPECT_LT(longestBlank, 100.0);

  PressKey(VK_SPACE);
  EXPECT_TRUE(program.WaitForEnd(5000));
}

TEST(EffectProgram, MouseMovesAndOtherButtonsDoNotEndIt) {
  EffectRun run;
  ASSERT_NE(run.window(), nullptr);
  const int cx = GetSystemMetrics(SM_CXSCREEN) / 2, cy = GetSystemMetrics(SM_CYSCREEN) / 2;
  MoveMouseTo(cx, cy);
  MoveMouseTo(cx + 100, cy + 50);
  ClickMouse(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  ClickMouse(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP);
  MoveMouseTo(cx - 200, cy - 100);
  EXPECT_FALSE(run.program().WaitForEnd(1500));
}

struct QuitInput {
  const char* name;
  void (*send)();
};

void PrintTo(const QuitInput& input, std::ostream* out) { *out << input.name; }

class EffectQuitInput : public ::testing::TestWithParam<QuitInput> {};

TEST_P(EffectQuitInput, EndsTheRunCleanly) {
  const DEVMODEA before = CurrentDisplayMode();
  EffectRun run;
  ASSERT_NE(run.window(), nullptr);
  MoveMouseTo(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
  GetParam().send();
  ASSERT_TRUE(run.program().WaitForEnd(10000));
  EXPECT_EQ(run.program().ExitCode(), 0u);
  EXPECT_TRUE(TopLevelWindowsOf(run.program().id()).empty());
  EXPECT_EQ(FindWindowA(nullptr, "Ondira"), nullptr);
  EXPECT_EQ(FindWindowA("OpenGL", nullptr), nullptr);
  const DEVMODEA after = CurrentDisplayMode();
  EXPECT_EQ(after.dmPelsWidth, before.dmPelsWidth);
  EXPECT_EQ(after.dmPelsHeight, before.dmPelsHeight);
  EXPECT_EQ(after.dmBitsPerPel, before.dmBitsPerPel);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EffectQuitInput,
    ::testing::Values(QuitInput{"Key", [] { PressKey('A'); }},
                      QuitInput{"LeftClick",
                                [] { ClickMouse(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }},
                      QuitInput{"AltF4", [] { PressAltF4(); }}),
    [](const ::testing::TestParamInfo<QuitInput>& info) { return info.param.name; });

// On two monitors: each shows its own part of the desktop on the sheet.
// These run on the rig's two-monitor X server and are skipped elsewhere.
class EffectOnTwoMonitors : public ::testing::Test {
 protected:
  void SetUp() override {
    monitors_ = MonitorRects();
    if (monitors_.size() < 2) GTEST_SKIP() << "one monitor only";
  }
  const RECT& primary() const { return monitors_[0]; }
  const RECT& second() const { return monitors_[1]; }
  static POINT CentreOf(const RECT& rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  // Ends a run with a key, as a user would: an effect terminated from
  // outside leaves Wine's display state to chance on this server (see the rig).
  static void EndWithKey(EffectRun& run) {
    PressKey('A');
    EXPECT_TRUE(run.program().WaitForEnd(10000));
  }

  std::vector<RECT> monitors_;
};

bool IsRed(unsigned p) { return Red(p) > 100 && Green(p) < 40 && Blue(p) < 40; }
bool IsBlue(unsigned p) { return Blue(p) > 100 && Red(p) < 40 && Green(p) < 40; }
bool IsGreen(unsigned p) { return Green(p) > 100 && Red(p) < 40 && Blue(p) < 40; }
bool IsYellow(unsigned p) { return Red(p) > 100 && Green(p) > 100 && Blue(p) < 40; }

// A desktop of two colours, one per half, the size of a monitor.
Picture HalvesDesktop(const RECT& monitor, unsigned left, unsigned right) {
  Picture picture;
  picture.width = monitor.right - monitor.left;
  picture.height = monitor.bottom - monitor.top;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels.push_back(x < picture.width / 2 ? left : right);
    }
  }
  return picture;
}

TEST_F(EffectOnTwoMonitors, EachMonitorWavesItsOwnDesktop) {
  PictureWindow primaryDesktop(HalvesDesktop(primary(), 0xE00000u, 0x0000E0u), primary().left,
                               primary().top);
  PictureWindow secondDesktop(HalvesDesktop(second(), 0x00E000u, 0xE0E000u), second().left,
                              second().top);
  EffectRun run;
  ASSERT_NE(run.window(), nullptr);
  // A topmost window exactly on each monitor; the primary's takes the keys.
  std::vector<HWND> windows;
  for (HWND window : TopLevelWindowsOf(run.program().id())) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "OpenGL") windows.push_back(window);
  }
  ASSERT_EQ(windows.size(), monitors_.size());
  for (const RECT& monitor : monitors_) {
    const auto on = std::find_if(windows.begin(), windows.end(), [&](HWND window) {
      RECT rect = {};
      GetWindowRect(window, &rect);
      return EqualRect(&rect, &monitor) != FALSE;
    });
    ASSERT_NE(on, windows.end()) << "no window on monitor at " << monitor.left << "," << monitor.top;
    EXPECT_TRUE(IsWindowVisible(*on));
    EXPECT_TRUE(GetWindowLongA(*on, GWL_EXSTYLE) & WS_EX_TOPMOST);
    if (monitor.left == 0 && monitor.top == 0) EXPECT_EQ(GetForegroundWindow(), *on);
  }

  const Picture early[] = {CopyScreenPart(primary()), CopyScreenPart(second())};
  PumpMessages(4000);
  const Picture later[] = {CopyScreenPart(primary()), CopyScreenPart(second())};

  struct Colours { std::function<bool(unsigned)> own1, own2, other1, other2; };
  const Colours colours[] = {{IsRed, IsBlue, IsGreen, IsYellow},
                             {IsGreen, IsYellow, IsRed, IsBlue}};
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(m == 0 ? "primary monitor" : "second monitor");
    const Colours& c = colours[m];
    // At first the monitor shows its own desktop almost unchanged, each
    // half in its place...
    const Picture& first = early[m];
    EXPECT_GT(ShareOf(first, c.own1), 0.3);
    EXPECT_GT(ShareOf(first, c.own2), 0.3);
    EXPECT_TRUE(c.own1(first.At(first.width / 4, first.height / 2)));
    EXPECT_TRUE(c.own2(first.At(first.width * 3 / 4, first.height / 2)));
    // ...later a waving, tumbling sheet before teal, still with its own
    // colours and never the other monitor's.
    EXPECT_GT(ShareOf(later[m], c.own1) + ShareOf(later[m], c.own2), 0.05);
    EXPECT_GT(ShareOf(later[m], IsTeal), ShareOf(early[m], IsTeal) + 0.05);
    for (const Picture* picture : {&early[m], &later[m]}) {
      EXPECT_LT(ShareOf(*picture, c.other1), 0.005);
      EXPECT_LT(ShareOf(*picture, c.other2), 0.005);
    }
    int changed = 0;
    for (size_t i = 0; i < early[m].pixels.size(); ++i) {
      changed += early[m].pixels[i] != later[m].pixels[i];
    }
    EXPECT_GT(changed, static_cast<int>(early[m].pixels.size() / 10));
  }
  EndWithKey(run);
}

bool PointerShows() {
  CURSORINFO info = {};
  info.cbSize = sizeof info;
  GetCursorInfo(&info);
  return (info.flags & CURSOR_SHOWING) != 0;
}

std::vector<DEVMODEA> DisplayModes() {
  std::vector<DEVMODEA> modes;
  DISPLAY_DEVICEA device = {};
  device.cb = sizeof device;
  for (DWORD i = 0; EnumDisplayDevicesA(nullptr, i, &device, 0); ++i) {
    if (!(device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP)) continue;
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsA(device.DeviceName, ENUM_CURRENT_SETTINGS, &mode);
    modes.push_back(mode);
  }
  return modes;
}

struct TwoMonitorQuit {
  const char* name;
  bool onSecond;  // the pointer rests on the second monitor for the quit input
  void (*send)();
};

void PrintTo(const TwoMonitorQuit& input, std::ostream* out) { *out << input.name; }

class EffectOnTwoMonitorsQuit : public EffectOnTwoMonitors,
                                public ::testing::WithParamInterface<TwoMonitorQuit> {};

TEST_P(EffectOnTwoMonitorsQuit, EndsTheRunAndPutsEverythingBack) {
  const std::vector<DEVMODEA> before = DisplayModes();
  ASSERT_GE(before.size(), 2u);
  // A desktop window on each monitor, beneath the effect: a click that the
  // effect does not cover lands there instead.
  PictureWindow primaryDesktop(HalvesDesktop(primary(), 0xE00000u, 0x0000E0u), primary().left,
                               primary().top);
  PictureWindow secondDesktop(HalvesDesktop(second(), 0x00E000u, 0xE0E000u), second().left,
                              second().top);
  PumpMessages(200);
  EffectRun run;
  ASSERT_NE(run.window(), nullptr);
  // The pointer is hidden on either monitor.
  for (const RECT* monitor : {&primary(), &second()}) {
    MoveMouseTo(CentreOf(*monitor).x, CentreOf(*monitor).y);
    PumpMessages(200);
    EXPECT_FALSE(PointerShows());
  }
  const POINT rest = CentreOf(GetParam().onSecond ? second() : primary());
  MoveMouseTo(rest.x + 40, rest.y - 30);
  EXPECT_FALSE(run.program().WaitForEnd(500)) << "ended by moving the pointer";
  GetParam().send();
  ASSERT_TRUE(run.program().WaitForEnd(10000));
  EXPECT_EQ(run.program().ExitCode(), 0u);
  EXPECT_TRUE(TopLevelWindowsOf(run.program().id()).empty());
  EXPECT_EQ(FindWindowA("OpenGL", nullptr), nullptr);
  EXPECT_TRUE(PointerShows());
  const std::vector<DEVMODEA> after = DisplayModes();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].dmPelsWidth, before[i].dmPelsWidth) << "display " << i;
    EXPECT_EQ(after[i].dmPelsHeight, before[i].dmPelsHeight) << "display " << i;
    EXPECT_EQ(after[i].dmBitsPerPel, before[i].dmBitsPerPel) << "display " << i;
    EXPECT_EQ(after[i].dmPosition.x, before[i].dmPosition.x) << "display " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EffectOnTwoMonitorsQuit,
    ::testing::Values(TwoMonitorQuit{"Key", false, [] { PressKey('A'); }},
                      TwoMonitorQuit{"LeftClickOnSecondMonitor", true,
                                     [] { ClickMouse(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }}),
    [](const ::testing::TestParamInfo<TwoMonitorQuit>& info) { return info.param.name; });

TEST_F(EffectOnTwoMonitors, DisplayChangeNoticeWithTheSameMonitorsKeepsItRunning) {
  EffectRun run;
  ASSERT_NE(run.window(), nullptr);
  SendMessageA(run.window(), WM_DISPLAYCHANGE, 32,
               MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_FALSE(run.program().WaitForEnd(1500));
  EndWithKey(run);
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!EqualRect(&a[i], &b[i])) return false;
  }
  return true;
}

// Gives every display its stored mode back, however the test ends, and
// waits for the monitors to settle where they were, for the tests after it.
class StoredModesAtEnd {
 public:
  explicit StoredModesAtEnd(const std::vector<RECT>& monitors) : monitors_(monitors) {}
  ~StoredModesAtEnd() {
    ChangeDisplaySettingsExA(nullptr, nullptr, nullptr, 0, nullptr);
    EXPECT_TRUE(WaitFor([&] { return SameRects(MonitorRects(), monitors_); }, 10000));
  }

 private:
  std::vector<RECT> monitors_;
};

TEST_F(EffectOnTwoMonitors, ChangedMonitorLayoutEndsTheRunCleanly) {
  StoredModesAtEnd restore(monitors_);
  EffectRun run;
  ASSERT_NE(run.window(), nullptr);
  // Smaller than the second monitor of either rig layout.
  DEVMODEA smaller = {};
  smaller.dmSize = sizeof smaller;
  smaller.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  smaller.dmPelsWidth = 640;
  smaller.dmPelsHeight = 480;
  DISPLAY_DEVICEA device = {};
  device.cb = sizeof device;
  ASSERT_TRUE(EnumDisplayDevicesA(nullptr, 1, &device, 0));
  ASSERT_EQ(ChangeDisplaySettingsExA(device.DeviceName, &smaller, nullptr, CDS_FULLSCREEN, nullptr),
            DISP_CHANGE_SUCCESSFUL);
  ASSERT_TRUE(run.program().WaitForEnd(10000));
  EXPECT_EQ(run.program().ExitCode(), 0u);
  EXPECT_TRUE(TopLevelWindowsOf(run.program().id()).empty());
}

}  // namespace
