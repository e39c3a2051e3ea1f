// Where the effect draws on a machine with one or more monitors: one window
// over the bounding box of every monitor, and in it one view per monitor
// that shows that monitor's own part of the desktop. Plain arithmetic.
#pragma once

#include <vector>

// A rectangle in screen coordinates: the primary monitor's top-left corner is
// (0, 0), so monitors left of or above it have negative coordinates.
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const ScreenRect& other) const {
    return left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom;
  }
  bool operator!=(const ScreenRect& other) const { return !(*this == other); }
};

// One monitor's part of the effect window.
struct MonitorView {
  ScreenRect capture;   // the monitor's part of the desktop, in screen coordinates
  int viewportX = 0;    // OpenGL viewport inside the effect window: origin at
  int viewportY = 0;    // the window's bottom-left corner, y upwards
  int width = 0;
  int height = 0;
};

struct EffectLayout {
  std::vector<ScreenRect> monitors;  // what the layout was made from
  ScreenRect window;                 // the effect window, covering every monitor
  std::vector<MonitorView> views;    // one per monitor, in the order given
};

// Lays out the effect over `monitors`. Empty monitors and repeats of one
// rectangle (mirrored displays) are left out; with fewer than two left, the
// effect covers `primary` alone, as on any one-monitor machine.
EffectLayout LayOutMonitors(const std::vector<ScreenRect>& monitors, const ScreenRect& primary);
