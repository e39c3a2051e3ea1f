#include "monitor_layout.h"

#include <gtest/gtest.h>

#include <ostream>

std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

const ScreenRect Primary{0, 0, 1024, 768};

struct ExpectedView {
  ScreenRect capture;
  int viewportX, viewportY, width, height;
};

struct LayoutCase {
  const char* name;
  std::vector<ScreenRect> monitors;
  ScreenRect window;
  std::vector<ExpectedView> views;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class MonitorLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MonitorLayout, CoversEveryMonitorWithItsOwnView) {
  const LayoutCase& c = GetParam();
  const EffectLayout layout = LayOutMonitors(c.monitors, Primary);
  EXPECT_EQ(layout.window, c.window);
  ASSERT_EQ(layout.views.size(), c.views.size());
  for (size_t i = 0; i < c.views.size(); ++i) {
    const MonitorView& view = layout.views[i];
    const ExpectedView& expected = c.views[i];
    EXPECT_EQ(view.capture, expected.capture) << "view " << i;
    EXPECT_EQ(view.viewportX, expected.viewportX) << "view " << i;
    EXPECT_EQ(view.viewportY, expected.viewportY) << "view " << i;
    EXPECT_EQ(view.width, expected.width) << "view " << i;
    EXPECT_EQ(view.height, expected.height) << "view " << i;
  }
  EXPECT_EQ(layout.monitors, c.monitors);
}

// Viewports count from the window's bottom-left corner, y upwards.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MonitorLayout,
    ::testing::Values(
        LayoutCase{"OneMonitor", {Primary}, Primary, {{Primary, 0, 0, 1024, 768}}},
        LayoutCase{"NoneFound", {}, Primary, {{Primary, 0, 0, 1024, 768}}},
        // One monitor whose reported rectangle disagrees with the screen size:
        // the screen size wins, as on any one-monitor machine.
        LayoutCase{"OneOddMonitor", {{0, 0, 800, 600}}, Primary, {{Primary, 0, 0, 1024, 768}}},
        LayoutCase{"SecondOnTheRight",
                   {Primary, {1024, 0, 2048, 768}},
                   {0, 0, 2048, 768},
                   {{Primary, 0, 0, 1024, 768}, {{1024, 0, 2048, 768}, 1024, 0, 1024, 768}}},
        LayoutCase{"SmallerSecondOnTheLeft",
                   {Primary, {-800, 0, 0, 600}},
                   {-800, 0, 1024, 768},
                   {{Primary, 800, 0, 1024, 768}, {{-800, 0, 0, 600}, 0, 168, 800, 600}}},
        LayoutCase{"SecondAboveAndShifted",
                   {Primary, {200, -1024, 1480, 0}},
                   {0, -1024, 1480, 768},
                   {{Primary, 0, 0, 1024, 768}, {{200, -1024, 1480, 0}, 200, 768, 1280, 1024}}},
        LayoutCase{"ThreeInARowPrimaryInTheMiddle",
                   {{-1280, -256, 0, 768}, Primary, {1024, 168, 1824, 768}},
                   {-1280, -256, 1824, 768},
                   {{{-1280, -256, 0, 768}, 0, 0, 1280, 1024},
                    {Primary, 1280, 0, 1024, 768},
                    {{1024, 168, 1824, 768}, 2304, 0, 800, 600}}},
        // Mirrored displays report one rectangle twice; an empty one shows nothing.
        LayoutCase{"MirroredAndEmptyLeftOut",
                   {Primary, Primary, {1024, 0, 1024, 768}, {1024, 0, 2048, 768}},
                   {0, 0, 2048, 768},
                   {{Primary, 0, 0, 1024, 768}, {{1024, 0, 2048, 768}, 1024, 0, 1024, 768}}},
        LayoutCase{"OnlyMirrors", {Primary, Primary}, Primary, {{Primary, 0, 0, 1024, 768}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}  // namespace
