// A top-level window with the effect's pixel format and a current OpenGL
// context at the screen's top-left corner, standing in for the effect
// window: the real scene code draws into it through `Effect`.
#pragma once

#include <windows.h>

#include "wine_test_support.h"

class GlWindow {
 public:
  // Hidden windows stay out of a screen capture until shown.
  GlWindow(int width, int height, bool visible = true);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  void Show();

  // What the window shows on the screen now, rows top-down.
  wine_test::Picture ReadFrame() const;

  // The frame drawn but not yet swapped, rows top-down.
  wine_test::Picture ReadBackBuffer() const;

 private:
  int width_, height_;
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
};
