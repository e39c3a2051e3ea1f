// Where the effect draws on a machine with one or more monitors: one
// full-screen window per monitor, each showing that monitor's own part of
// the desktop. Plain arithmetic.
#pragma once

#include <cstddef>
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

struct EffectLayout {
  std::vector<ScreenRect> monitors;  // what the layout was made from
  // One effect window per monitor shown, exactly on it, in the order given;
  // each shows the desktop it covers.
  std::vector<ScreenRect> views;
  std::size_t primaryView = 0;  // the view at the screen's origin: its window takes the keys
};

// Lays out the effect over `monitors`. Empty monitors and repeats of one
// rectangle (mirrored displays) are left out; with fewer than two left, the
// effect covers `primary` alone, as on any one-monitor machine.
EffectLayout LayOutMonitors(const std::vector<ScreenRect>& monitors, const ScreenRect& primary);
