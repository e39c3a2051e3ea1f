#include "monitor_layout.h"

#include <gtest/gtest.h>

#include <ostream>

std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

const ScreenRect Primary{0, 0, 1024, 768};

struct LayoutCase {
  const char* name;
  std::vector<ScreenRect> monitors;
  std::vector<ScreenRect> views;
  size_t primaryView;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class MonitorLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MonitorLayout, CoversEveryMonitorWithAWindowOfItsOwn) {
  const LayoutCase& c = GetParam();
  const EffectLayout layout = LayOutMonitors(c.monitors, Primary);
  EXPECT_EQ(layout.views, c.views);
  EXPECT_EQ(layout.primaryView, c.primaryView);
  EXPECT_EQ(layout.monitors, c.monitors);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MonitorLayout,
    ::testing::Values(
        LayoutCase{"OneMonitor", {Primary}, {Primary}, 0},
        LayoutCase{"NoneFound", {}, {Primary}, 0},
        // One monitor whose reported rectangle disagrees with the screen size:
        // the screen size wins, as on any one-monitor machine.
        LayoutCase{"OneOddMonitor", {{0, 0, 800, 600}}, {Primary}, 0},
        LayoutCase{"SecondOnTheRight",
                   {Primary, {1024, 0, 2048, 768}},
                   {Primary, {1024, 0, 2048, 768}},
                   0},
        LayoutCase{"SmallerSecondOnTheLeftListedFirst",
                   {{-800, 0, 0, 600}, Primary},
                   {{-800, 0, 0, 600}, Primary},
                   1},
        // Three of different sizes, one above and one left of the primary.
        LayoutCase{"ThreeAroundThePrimary",
                   {{200, -1024, 1480, 0}, {-1280, -256, 0, 768}, Primary},
                   {{200, -1024, 1480, 0}, {-1280, -256, 0, 768}, Primary},
                   2},
        // Mirrored displays report one rectangle twice; an empty one shows nothing.
        LayoutCase{"MirroredAndEmptyLeftOut",
                   {Primary, Primary, {1024, 0, 1024, 768}, {1024, 0, 2048, 768}},
                   {Primary, {1024, 0, 2048, 768}},
                   0},
        LayoutCase{"OnlyMirrors", {Primary, Primary}, {Primary}, 0}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}  // namespace
