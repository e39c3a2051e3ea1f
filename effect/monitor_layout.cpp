#include "monitor_layout.h"

#include <algorithm>

namespace {

std::vector<ScreenRect> DistinctNonEmpty(const std::vector<ScreenRect>& monitors) {
  std::vector<ScreenRect> kept;
  for (const ScreenRect& monitor : monitors) {
    if (monitor.Width() <= 0 || monitor.Height() <= 0) continue;
    if (std::find(kept.begin(), kept.end(), monitor) != kept.end()) continue;
    kept.push_back(monitor);
  }
  return kept;
}

ScreenRect BoundingBox(const std::vector<ScreenRect>& rects) {
  ScreenRect box = rects.front();
  for (const ScreenRect& rect : rects) {
    box.left = std::min(box.left, rect.left);
    box.top = std::min(box.top, rect.top);
    box.right = std::max(box.right, rect.right);
    box.bottom = std::max(box.bottom, rect.bottom);
  }
  return box;
}

MonitorView ViewOf(const ScreenRect& monitor, const ScreenRect& window) {
  MonitorView view;
  view.capture = monitor;
  view.viewportX = monitor.left - window.left;
  view.viewportY = window.bottom - monitor.bottom;
  view.width = monitor.Width();
  view.height = monitor.Height();
  return view;
}

}  // namespace

EffectLayout LayOutMonitors(const std::vector<ScreenRect>& monitors, const ScreenRect& primary) {
  EffectLayout layout;
  layout.monitors = monitors;
  std::vector<ScreenRect> shown = DistinctNonEmpty(monitors);
  if (shown.size() < 2) shown = {primary};
  layout.window = BoundingBox(shown);
  for (const ScreenRect& monitor : shown) layout.views.push_back(ViewOf(monitor, layout.window));
  return layout;
}
