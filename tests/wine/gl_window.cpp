/*
 * Builds and tears down an OpenGL window for tests and reads back what it shows. The constructor
 * makes its context current and points the shared `Effect` at its device context, so scene code
 * draws here. The destructor undoes both and resets `Effect`. ReadFrame reads the screen, while
 * ReadBackBuffer reads the unswapped buffer.
 */
#include "gl_window.h"

#include <GL/gl.h>

#include <vector>

#include "effect_state.h"
#include "effect_window.h"

using namespace wine_test;

GlWindow::GlWindow(int width, int height, bool visible) : width_(width), height_(height) {
  WNDCLASSA windowClass = {};
  // CS_OWNDC gives the window a device context of its own, so the one taken below stays valid for
  // the context's whole life.
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "OndiraTestGl";
  RegisterClassA(&windowClass);
  window_ = CreateWindowExA(WS_EX_TOPMOST, "OndiraTestGl", nullptr,
                            WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, width, height, nullptr,
                            nullptr, windowClass.hInstance, nullptr);
  dc_ = GetDC(window_);
  // The pixel format must be set before wglCreateContext, which makes a context for the format the
  // device context already has.
  SetEffectPixelFormat(dc_);
  context_ = wglCreateContext(dc_);
  wglMakeCurrent(dc_, context_);
  Effect.deviceContext = dc_;
  PumpMessages(100);
}

GlWindow::~GlWindow() {
  // The screen texture is deleted while this context is still current, before the context is
  // unbound and deleted.
  glDeleteTextures(1, &Effect.ScreenTexture);
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(context_);
  ReleaseDC(window_, dc_);
  DestroyWindow(window_);
  Effect = EffectState();
  PumpMessages(50);
}

void GlWindow::Show() {
  ShowWindow(window_, SW_SHOW);
  PumpMessages(200);
}

Picture GlWindow::ReadFrame() const {
  PumpMessages(100);
  // The window sits at the screen's top-left corner, so the screen's first width by height pixels
  // are the window's.
  const Picture screen = CopyScreen();
  Picture frame;
  frame.width = width_;
  frame.height = height_;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) frame.pixels.push_back(screen.At(x, y));
  }
  return frame;
}

Picture GlWindow::ReadBackBuffer() const {
  // glFinish lets queued drawing complete before the pixels are read.
  glFinish();
  std::vector<unsigned char> bgra(static_cast<size_t>(width_) * height_ * 4);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, 0x80E1 /* GL_BGRA_EXT */, GL_UNSIGNED_BYTE, bgra.data());
  Picture frame;
  frame.width = width_;
  frame.height = height_;
  frame.pixels.resize(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    // OpenGL's rows run bottom-up.
    const unsigned char* row = &bgra[static_cast<size_t>(height_ - 1 - y) * width_ * 4];
    for (int x = 0; x < width_; ++x) {
      const unsigned char* p = row + x * 4;
      // Bytes in blue, green, red order become 0x00RRGGBB, and the fourth byte is dropped: bytes
      // 10, 20, 30 give 0x1E140A.
      frame.pixels[static_cast<size_t>(y) * width_ + x] =
          (static_cast<unsigned>(p[2]) << 16) | (static_cast<unsigned>(p[1]) << 8) | p[0];
    }
  }
  return frame;
}
