// The real scene code drawing into a real OpenGL window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "effect_state.h"
#include "effect_window.h"
#include "gl_window.h"
#include "scene.h"
#include "screen_capture.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

// A picture whose quadrants say where they belong: red top-left, green
// top-right, blue bottom-left, white bottom-right. Rows bottom-up, BGRA.
ScreenPixels QuadrantPicture(int width, int height) {
  ScreenPixels pixels;
  pixels.width = width;
  pixels.height = height;
  // Four bytes per pixel; the size_t cast keeps width * height * 4 out of int arithmetic.
  pixels.bgra.resize(static_cast<size_t>(width) * height * 4);
  for (int row = 0; row < height; ++row) {
    const bool top = row >= height / 2;  // the last rows are the top of the picture
    for (int x = 0; x < width; ++x) {
      const bool left = x < width / 2;
      unsigned char* p = &pixels.bgra[(static_cast<size_t>(row) * width + x) * 4];
      // Blue is set in both bottom quadrants, green in top-right and bottom-right, and red in
      // top-left and bottom-right. Only bottom-right gets all three channels and shows white.
      const unsigned char b = (!top && left) || (!top && !left) ? 255 : 0;
      const unsigned char g = (top && !left) || (!top && !left) ? 255 : 0;
      const unsigned char r = (top && left) || (!top && !left) ? 255 : 0;
      p[0] = b;
      p[1] = g;
      p[2] = r;
      p[3] = 255;
    }
  }
  return pixels;
}

enum class Hue { Red, Green, Blue, White };

::testing::AssertionResult LooksLike(unsigned pixel, Hue hue) {
  const int r = Red(pixel), g = Green(pixel), b = Blue(pixel);
  bool ok = false;
  // The thresholds leave room for filtering and lighting: one dominant channel above 150 and the
  // others below 60, or all three above 150 for white.
  switch (hue) {
    case Hue::Red: ok = r > 150 && g < 60 && b < 60; break;
    case Hue::Green: ok = g > 150 && r < 60 && b < 60; break;
    case Hue::Blue: ok = b > 150 && r < 60 && g < 60; break;
    case Hue::White: ok = r > 150 && g > 150 && b > 150; break;
  }
  if (ok) return ::testing::AssertionSuccess();
  // The failure message carries the actual channels, so a wrong colour shows in the test output.
  return ::testing::AssertionFailure() << "pixel (" << r << ", " << g << ", " << b << ")";
}

Picture DrawFirstFrame(GlWindow& window, int width, int height) {
  // Order matters: fixed state and projection come before the 64 by 48 picture is uploaded and a
  // frame is rendered. glFinish waits until drawing is done before the window's pixels are read.
  SetUpScene();
  SetProjection(width, height);
  UploadScreenTexture(QuadrantPicture(64, 48));
  RenderFrame();
  glFinish();
  return window.ReadFrame();
}

TEST(Scene, FirstFrameShowsThePictureUprightAndUnmirrored) {
  const int width = 320, height = 240;
  GlWindow window(width, height);
  const Picture frame = DrawFirstFrame(window, width, height);
  // Frame coordinates count from the top, so y 30 of 240 is near the top edge; the picture's
  // bottom-up rows must come out upright here.
  EXPECT_TRUE(LooksLike(frame.At(40, 30), Hue::Red)) << "top-left";
  EXPECT_TRUE(LooksLike(frame.At(280, 30), Hue::Green)) << "top-right";
  EXPECT_TRUE(LooksLike(frame.At(40, 210), Hue::Blue)) << "bottom-left";
  EXPECT_TRUE(LooksLike(frame.At(280, 210), Hue::White)) << "bottom-right";
  // The quadrant borders sit at the middle of a 4:3 view.
  EXPECT_TRUE(LooksLike(frame.At(150, 110), Hue::Red));
  EXPECT_TRUE(LooksLike(frame.At(170, 130), Hue::White));
}

TEST(Scene, WideViewShowsTealBandsBesideTheSheet) {
  const int width = 400, height = 200;
  GlWindow window(width, height);
  const Picture frame = DrawFirstFrame(window, width, height);
  // The sheet fills the height: about 267 pixels wide, centred.
  for (int x : {2, 50, 349, 397}) {
    // Row 100 is mid-height. x 2 and 50 lie left of the sheet and x 349 and 397 right of it, since
    // (400 - 267) / 2 is about 66.
    const unsigned pixel = frame.At(x, 100);
    // The bands are teal: red 0, with green and blue near 128. A tolerance of 1 absorbs rounding.
    EXPECT_EQ(Red(pixel), 0) << x;
    EXPECT_NEAR(Green(pixel), 128, 1) << x;
    EXPECT_NEAR(Blue(pixel), 128, 1) << x;
  }
  // Inside the sheet, which spans about x 66 to 333: (100, 50) falls in its top-left quadrant and
  // (300, 150) in its bottom-right.
  EXPECT_TRUE(LooksLike(frame.At(100, 50), Hue::Red));
  EXPECT_TRUE(LooksLike(frame.At(300, 150), Hue::White));
}

TEST(Scene, SetUpSceneLeavesTheFixedState) {
  GlWindow window(64, 48);
  SetUpScene();
  struct Case { GLenum name; GLint expected; };
  const Case cases[] = {{GL_FRONT_FACE, GL_CW},        {GL_DEPTH_FUNC, GL_LEQUAL},
                        {GL_SHADE_MODEL, GL_SMOOTH},   {GL_TEXTURE_2D, GL_TRUE},
                        {GL_DEPTH_TEST, GL_TRUE},      {GL_LIGHTING, GL_TRUE},
                        {GL_LIGHT1, GL_TRUE},          {GL_LIGHT0, GL_FALSE},
                        {GL_NORMALIZE, GL_TRUE},       {GL_COLOR_MATERIAL, GL_TRUE},
                        {GL_CULL_FACE, GL_FALSE},      {GL_BLEND, GL_FALSE},
                        {GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE}};
  for (const Case& c : cases) {
    // Starts at -1, so a query that writes nothing fails the comparison instead of matching
    // GL_FALSE.
    GLint value = -1;
    glGetIntegerv(c.name, &value);
    EXPECT_EQ(value, c.expected) << "state 0x" << std::hex << c.name;
  }
  GLfloat diffuse[4] = {};
  // Light parameters are read with glGetLightfv, not glGetIntegerv; only the alpha of light 1's
  // diffuse colour is checked.
  glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  EXPECT_EQ(diffuse[3], 0.0f);
  // SetUpScene is also expected to fill the effect's grid with 3600 entries in GridX.
  ASSERT_EQ(Effect.grid.GridX.size(), 3600u);
}

}  // namespace
