// Renders one frame of the real effect scene over whatever the screen shows
// and saves it as a 24-bit BMP: the source of the saver's preview still.
//   render_still.exe FRAME OUTPUT.bmp
#include <windows.h>

#include <GL/gl.h>

#include <cstdlib>

#include "effect_state.h"
#include "gl_window.h"
#include "scene.h"
#include "screen_capture.h"
#include "wine_test_support.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const int frame = std::atoi(argv[1]);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);

  // Created hidden: the capture must see the desktop, not this window.
  GlWindow window(width, height, false);
  SetUpScene();
  SetProjection(width, height);
  KeepScreenCopy();
  CaptureScreenTexture();
  ReleaseScreenCopy();
  window.Show();
  // Frame k of a 60 Hz display is drawn k - 1 steps on.
  AdvanceAnimationBy(Effect.animation, frame - 1);
  RenderFrame();
  glFinish();
  Sleep(300);
  wine_test::SaveBitmap(wine_test::CopyScreen(), RECT{0, 0, width, height}, argv[2]);
  return 0;
}
