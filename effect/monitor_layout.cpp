/*
 * Turns monitor rectangles into the effect's views. Empty and repeated rectangles are dropped, and
 * with fewer than two left the primary screen stands alone. The primary view is the one at the
 * origin.
 */
#include "monitor_layout.h"

#include <algorithm>

namespace {

std::vector<ScreenRect> DistinctNonEmpty(const std::vector<ScreenRect>& monitors) {
  std::vector<ScreenRect> kept;
  for (const ScreenRect& monitor : monitors) {
    if (monitor.Width() <= 0 || monitor.Height() <= 0) continue;
    // Only the first of each repeat stays, so the views keep the given order.
    if (std::find(kept.begin(), kept.end(), monitor) != kept.end()) continue;
    kept.push_back(monitor);
  }
  return kept;
}

// The primary monitor is the one whose top-left corner is the screen's origin.
std::size_t PrimaryOf(const std::vector<ScreenRect>& views) {
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (views[i].left == 0 && views[i].top == 0) return i;
  }
  return 0;
}

}  // namespace

EffectLayout LayOutMonitors(const std::vector<ScreenRect>& monitors, const ScreenRect& primary) {
  EffectLayout layout;
  layout.monitors = monitors;
  layout.views = DistinctNonEmpty(monitors);
  if (layout.views.size() < 2) layout.views = {primary};
  layout.primaryView = PrimaryOf(layout.views);
  return layout;
}
