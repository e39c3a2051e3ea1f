// The gradient button as a real window on the screen, driven by real mouse
// input: its face, its frames, when it raises Click, and what a repaint and
// a hover-poll tick cost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "button_host.h"
#include "button_state_pictures.h"
#include "command_input.h"
#include "draw_button.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

// The host's corner on the screen; PointAway aims 300 across and 150 down from it, well clear of
// the button placed at (20, 20).
constexpr int HostLeft = 100;
constexpr int HostTop = 100;
constexpr int Width = 117;  // the design size, 1755 x 420 twips
constexpr int Height = 28;

// Packs channels as 0x00RRGGBB, the layout the tests compare screen pixels in.
unsigned Rgb(int red, int green, int blue) { return (red << 16) | (green << 8) | blue; }

// Each channel must be within tolerance on its own: with the default of 3, a pixel 4 off in a
// single channel fails.
bool Near(unsigned pixel, double red, double green, double blue, double tolerance = 3) {
  return std::abs(Red(pixel) - red) <= tolerance && std::abs(Green(pixel) - green) <= tolerance &&
         std::abs(Blue(pixel) - blue) <= tolerance;
}

// Pixel (x, y), y from the top, of an embedded state picture, as 0x00RRGGBB.
unsigned PicturePixel(const unsigned char* file, int x, int y) {
  // The data starts after a 54-byte header and holds 25 rows of 64 three-byte pixels, stored
  // bottom-up and blue first. Each row is 192 bytes with no padding, so (0, 0) lies at 54 + 24 *
  // 192 = 4662.
  const unsigned char* p = file + 54 + (24 - y) * 64 * 3 + x * 3;
  return Rgb(p[2], p[1], p[0]);
}

// All inputs reach SendInput in one call, so they enter the queue together with no timer tick
// between them. Only a move carries coordinates, made absolute on the 0 to 65535 scale: on a
// 1024-pixel-wide screen, x = 1023 gives 65535.
void SendMouse(std::vector<DWORD> flags, int x = 0, int y = 0) {
  std::vector<INPUT> inputs;
  for (DWORD flag : flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    if (flag & MOUSEEVENTF_MOVE) {
      input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
      input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
      input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

class GradientButtonWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer is parked far from the host first, so the new button does not start under it.
    MoveMouseTo(900, 700);
    PumpMessages(50);
    host_ = std::make_unique<ButtonHost>(HostLeft, HostTop, 400, 200);
    // The handler only counts; the tests read clicks_ to learn how many Click events were raised.
    button_ = host_->AddButton(20, 20, Width, Height, "設定", [this] { ++clicks_; });
    PumpMessages(150);
  }
  void TearDown() override {
    // Destroying the host takes its buttons with it, and the pump lets the destroy messages run
    // before the next test builds a new host.
    host_.reset();
    PumpMessages(50);
  }

  // Every read of ButtonState and LeftButtonDown below goes through this Command, found by
  // CommandOf from the button window.
  Command& Control() { return *CommandOf(button_); }

  POINT ScreenPoint(int x, int y) const {
    POINT point = {x, y};
    ClientToScreen(button_, &point);
    return point;
  }
  void PointAt(int x, int y) {
    const POINT point = ScreenPoint(x, y);
    MoveMouseTo(point.x, point.y);
  }
  // Hovers the pointer over the button's face, away from the caption.
  void Hover() {
    // x = 8 keeps the pointer left of the centred caption. As these tests use ButtonState, 0 is
    // before Initialize, 1 is neither hovered nor focused, 2 is hovered, 3 is focused, and 4 is
    // both, so 2 or 4 both mean hovered.
    PointAt(8, Height / 2);
    ASSERT_TRUE(
        WaitFor([&] { return Control().ButtonState == 2 || Control().ButtonState == 4; }, 2000));
  }
  void PointAway() { MoveMouseTo(HostLeft + 300, HostTop + 150); }

  // The button's pixels as they are on the screen now.
  Picture Face() {
    // The pause lets a pending repaint reach the screen before it is copied. The face is the Width
    // by Height block starting at the button's client origin.
    PumpMessages(80);
    const Picture screen = CopyScreen();
    const POINT origin = ScreenPoint(0, 0);
    Picture face;
    face.width = Width;
    face.height = Height;
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) face.pixels.push_back(screen.At(origin.x + x, origin.y + y));
    }
    return face;
  }

  // The face's top-left corner is that of the state picture `file`.
  bool FramedBy(const unsigned char* file) {
    // Only the 4 by 4 top-left corner is compared, pixel for pixel with no tolerance.
    const Picture face = Face();
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        if (face.At(x, y) != PicturePixel(file, x, y)) return false;
      }
    }
    return true;
  }

  std::unique_ptr<ButtonHost> host_;
  HWND button_ = nullptr;
  int clicks_ = 0;
};

// The gradient's colour on row `row` of a `height`-pixel face.
void ExpectGradientColumn(const Picture& face, int x, bool lavenderOnTop) {
  // The 4 frame rows at the top and bottom are skipped. Expected channels run from white at share
  // 0 to (198, 197, 215) at share 1: for row 4 of 28, t = 4 / 27 = 0.148, giving about (246.6,
  // 246.4, 249.1) with white on top.
  for (int row = 4; row < face.height - 4; ++row) {
    const double t = static_cast<double>(row) / (face.height - 1);
    const double share = lavenderOnTop ? 1 - t : t;  // of lavender
    EXPECT_TRUE(Near(face.At(x, row), 255 - share * 57, 255 - share * 58, 255 - share * 40))
        << "row " << row << " is " << std::hex << face.At(x, row);
  }
}

TEST_F(GradientButtonWindow, FaceIsWhiteOverLavenderAndTurnsOverWhileHovered) {
  Initialize(Control());
  const Picture normal = Face();
  // Row 4 of the 28 gives share 0.148, so about (246.6, 246.4, 249.1), within 3 of (246, 246,
  // 248).
  EXPECT_TRUE(Near(normal.At(6, 4), 246, 246, 248)) << std::hex << normal.At(6, 4);
  ExpectGradientColumn(normal, 6, false);
  ExpectGradientColumn(normal, Width - 7, false);

  Hover();
  EXPECT_EQ(Control().ButtonState, 2);
  const Picture hovered = Face();
  ExpectGradientColumn(hovered, 6, true);
  // Row 0 lies in the frame, which hovering leaves as it was; only the gradient turns over.
  EXPECT_EQ(hovered.At(30, 0), normal.At(30, 0));

  PointAway();
  ASSERT_TRUE(WaitFor([&] { return Control().ButtonState == 1; }, 2000));
  ExpectGradientColumn(Face(), 6, false);
}

TEST_F(GradientButtonWindow, EachStatePictureFramesTheFace) {
  const struct {
    StatePicture picture;
    const unsigned char* file;
  } pictures[] = {
      {StatePicture::Normal, NormalPicture},
      {StatePicture::HighLight, HighLightPicture},
      {StatePicture::Selected, SelectedPicture},
      {StatePicture::HighLightSelect, HighLightSelectPicture},
      {StatePicture::Pressed, PressedPicture},
      {StatePicture::Disable, DisablePicture},
  };
  // With no caption, no text covers the centre pixel checked below.
  WriteCaption(Control(), "");
  for (const auto& p : pictures) {
    DrawButton(Control(), p.picture);
    const Picture face = Face();
    const int name = static_cast<int>(p.picture);
    // The corners one to one.
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(face.At(x, y), PicturePixel(p.file, x, y))
            << name << " top-left " << x << "," << y;
        // The face's 4-pixel corners come from the picture's columns 60 to 63 and rows 21 to 24.
        // The 64 by 25 picture thus keeps its corners unscaled on the 117 by 28 face.
        EXPECT_EQ(face.At(Width - 4 + x, y), PicturePixel(p.file, 60 + x, y)) << name;
        EXPECT_EQ(face.At(x, Height - 4 + y), PicturePixel(p.file, x, 21 + y)) << name;
        EXPECT_EQ(face.At(Width - 4 + x, Height - 4 + y), PicturePixel(p.file, 60 + x, 21 + y))
            << name << " bottom-right " << x << "," << y;
      }
    }
    // The edges stretched: the middle of each edge shows the picture's edge.
    for (int i = 0; i < 4; ++i) {
      // The face's middle column 58 shows picture column 32, and its middle row 14 shows picture
      // row 12.
      EXPECT_EQ(face.At(Width / 2, i), PicturePixel(p.file, 32, i)) << name << " top " << i;
      EXPECT_EQ(face.At(Width / 2, Height - 4 + i), PicturePixel(p.file, 32, 21 + i)) << name;
      EXPECT_EQ(face.At(i, Height / 2), PicturePixel(p.file, i, 12)) << name << " left " << i;
      EXPECT_EQ(face.At(Width - 4 + i, Height / 2), PicturePixel(p.file, 60 + i, 12)) << name;
    }
    // The centre is the gradient, whatever the picture.
    EXPECT_TRUE(Near(face.At(Width / 2, Height / 2), 225, 225, 234, 6)) << name;
  }
}

TEST_F(GradientButtonWindow, CaptionIsCentredInTheDialogFontAndGreyedWhenDisabled) {
  // A pixel's lightness is taken as its largest channel. The lambda returns the darkest one inside
  // the frame and boxes every pixel below 140; with none found, right and bottom stay -1.
  const auto darkest = [](const Picture& face, int* left, int* right, int* top, int* bottom) {
    int dark = 255;
    *left = face.width, *right = -1, *top = face.height, *bottom = -1;
    for (int y = 4; y < face.height - 4; ++y) {
      for (int x = 4; x < face.width - 4; ++x) {
        const int value = std::max({Red(face.At(x, y)), Green(face.At(x, y)), Blue(face.At(x, y))});
        dark = std::min(dark, value);
        if (value < 140) {
          *left = std::min(*left, x), *right = std::max(*right, x);
          *top = std::min(*top, y), *bottom = std::max(*bottom, y);
        }
      }
    }
    return dark;
  };
  int left, right, top, bottom;
  EXPECT_LT(darkest(Face(), &left, &right, &top, &bottom), 40);  // black text
  // The box's midpoint must lie within 2.5 pixels of column 58, the face's centre.
  EXPECT_NEAR((left + right) / 2.0, (Width - 1) / 2.0, 2.5);
  // The label lies 5 to 18 pixels down: (420 - 195 - 20) / 2 twips, 195 high.
  EXPECT_GE(top, 5);
  EXPECT_LE(bottom, 18);
  EXPECT_GT(right - left, 15);  // two glyphs, drawn

  WriteEnabled(Control(), BoolFalse);
  // Disabled, even the darkest caption pixel keeps every channel above 90.
  EXPECT_GT(darkest(Face(), &left, &right, &top, &bottom), 90);  // grey, not black
}

TEST_F(GradientButtonWindow, HoverThenClickRaisesClickOnce) {
  Initialize(Control());
  Hover();
  ClickMouse(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(WaitFor([&] { return clicks_ == 1; }, 2000));
  PumpMessages(200);
  EXPECT_EQ(clicks_, 1);
  // The left click gives the button the focus, so hovered and focused make state 4, and after
  // PointAway it falls to 3.
  EXPECT_EQ(GetFocus(), button_);
  EXPECT_EQ(Control().ButtonState, 4);

  PointAway();
  EXPECT_TRUE(WaitFor([&] { return Control().ButtonState == 3; }, 2000));
}

// Space and Enter on the focused button: the pressed frame while the key is
// down (its repeats included), one Click on the release; nothing while the
// button is disabled, and nothing when the focus leaves before the release.
TEST_F(GradientButtonWindow, SpaceAndEnterPressTheFocusedButtonOnce) {
  Initialize(Control());
  SetForegroundWindow(host_->window());
  SetFocus(button_);
  PumpMessages(100);
  ASSERT_EQ(GetFocus(), button_);
  int expected = 0;
  for (WORD key : {VK_SPACE, VK_RETURN}) {
    // Two downs with no up between them stand for the key's auto-repeat; neither may raise Click.
    HoldKey(key, true);
    HoldKey(key, true);  // the key's repeat
    PumpMessages(100);
    EXPECT_TRUE(FramedBy(PressedPicture)) << key;
    EXPECT_EQ(clicks_, expected) << key;
    HoldKey(key, false);
    EXPECT_TRUE(WaitFor([&] { return clicks_ == expected + 1; }, 2000)) << key;
    ++expected;
    PumpMessages(100);
    EXPECT_EQ(clicks_, expected) << key;
    // After the release the button keeps the focus without the hover, so it shows the Selected
    // frame.
    EXPECT_TRUE(FramedBy(SelectedPicture)) << key;
  }

  // Space goes down on the focused button, the focus moves away, and only then is Space released.
  // The click count below shows this raised nothing.
  HoldKey(VK_SPACE, true);
  PumpMessages(100);
  SetFocus(host_->window());
  HoldKey(VK_SPACE, false);
  SetFocus(button_);
  // Disabled, neither key raises Click, and the face shows the Disable frame.
  WriteEnabled(Control(), BoolFalse);
  PressKey(VK_SPACE);
  PressKey(VK_RETURN);
  PumpMessages(200);
  EXPECT_EQ(clicks_, expected);
  EXPECT_TRUE(FramedBy(DisablePicture));
}

TEST_F(GradientButtonWindow, ClickWithNoMovementBeforeRaisesNothing) {
  PointAt(8, Height / 2);  // moves before Initialize change nothing
  PumpMessages(200);
  // Before Initialize a move over the button leaves ButtonState at 0.
  EXPECT_EQ(Control().ButtonState, 0);
  Initialize(Control());
  PumpMessages(250);  // poll ticks with the pointer over the button

  // No move has come since Initialize, so this click takes the focus but raises nothing.
  ClickMouse(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  PumpMessages(300);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(GetFocus(), button_);

  // One pixel across counts as a move. With the focus taken by the first click, the hover now
  // gives state 4.
  PointAt(9, Height / 2);
  ASSERT_TRUE(WaitFor([&] { return Control().ButtonState == 4; }, 2000));
  ClickMouse(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(WaitFor([&] { return clicks_ == 1; }, 2000));
}

TEST_F(GradientButtonWindow, DragOffAndReleaseBeforeTheNextTickRaisesClick) {
  Initialize(Control());
  Hover();
  SendMouse({MOUSEEVENTF_LEFTDOWN});
  ASSERT_TRUE(
      WaitFor([&] { return Control().ButtonState == 4 && Control().LeftButtonDown; }, 2000));
  // The move off and the release arrive together, before any tick.
  SendMouse({MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTUP}, HostLeft + 300, HostTop + 150);
  // Click is still raised, though the pointer is already off the button when the release is
  // handled.
  EXPECT_TRUE(WaitFor([&] { return clicks_ == 1; }, 2000));
  EXPECT_TRUE(WaitFor([&] { return Control().ButtonState == 3; }, 2000));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(GradientButtonWindow, DragOffPastATickAndBackRaisesNothing) {
  Initialize(Control());
  Hover();
  SendMouse({MOUSEEVENTF_LEFTDOWN});
  ASSERT_TRUE(WaitFor([&] { return Control().ButtonState == 4; }, 2000));
  // The press hands the mouse capture to the button.
  EXPECT_EQ(GetCapture(), button_);
  PointAway();
  ASSERT_TRUE(WaitFor([&] { return Control().ButtonState == 3; }, 2000));
  PointAt(10, Height / 2);  // back over the button, still held: no hover look
  PumpMessages(250);
  // Held down and back over the button, the state stays 3 through the poll ticks.
  EXPECT_EQ(Control().ButtonState, 3);
  SendMouse({MOUSEEVENTF_LEFTUP});
  PumpMessages(300);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

// Another window takes the capture during a press (a menu, another
// program's drag): no release will come, so the press ends there, and the
// next click on the button works.
TEST_F(GradientButtonWindow, CaptureTakenDuringAPressEndsThePress) {
  Initialize(Control());
  Hover();
  SendMouse({MOUSEEVENTF_LEFTDOWN});
  ASSERT_TRUE(
      WaitFor([&] { return Control().ButtonState == 4 && Control().LeftButtonDown; }, 2000));
  EXPECT_TRUE(FramedBy(PressedPicture));
  // Taking the capture notifies the losing window at once, so LeftButtonDown is already false by
  // the next line.
  SetCapture(host_->window());
  EXPECT_FALSE(Control().LeftButtonDown);
  EXPECT_TRUE(FramedBy(HighLightSelectPicture)) << "the face stays pressed";
  SendMouse({MOUSEEVENTF_LEFTUP});
  PumpMessages(200);
  ReleaseCapture();
  // The release after the capture was lost raises nothing.
  EXPECT_EQ(clicks_, 0);

  PointAway();
  ASSERT_TRUE(WaitFor([&] { return Control().ButtonState == 3; }, 2000));
  PointAt(10, Height / 2);
  ASSERT_TRUE(WaitFor([&] { return Control().ButtonState == 4; }, 2000));
  ClickMouse(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(WaitFor([&] { return clicks_ == 1; }, 2000)) << "the next click was swallowed";
}

// The focus moving to another window takes the focused looks away, hovered or not.
TEST_F(GradientButtonWindow, LosingTheFocusShowsNormal) {
  Initialize(Control());
  // The unhovered round runs first; the second round adds the hover before focusing.
  for (bool hovered : {false, true}) {
    if (hovered) Hover();
    SetFocus(button_);
    ASSERT_EQ(Control().ButtonState, hovered ? 4 : 3);
    SetFocus(host_->window());
    EXPECT_EQ(Control().ButtonState, 1) << (hovered ? "hovered" : "not hovered");
    EXPECT_TRUE(FramedBy(NormalPicture)) << (hovered ? "hovered" : "not hovered");
  }
}

// The poll's ticks counted against a 100 ms timer of the test's own in the
// same message loop, so that a loaded machine delays both alike.
TEST_F(GradientButtonWindow, PollTicksEveryHundredMilliseconds) {
  Initialize(Control());
  const UINT_PTR referenceId = 0x7E57;
  SetTimer(host_->window(), referenceId, 100, nullptr);
  int pollTicks = 0, referenceTicks = 0;
  MSG message;
  // Every WM_TIMER for the button counts as a poll tick, whatever its id. The loop stops after 30
  // reference ticks, about 3 seconds.
  while (referenceTicks < 30 && GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) {
      if (message.hwnd == button_) ++pollTicks;
      if (message.hwnd == host_->window() && message.wParam == referenceId) ++referenceTicks;
    }
    DispatchMessageA(&message);
  }
  KillTimer(host_->window(), referenceId);
  std::printf("poll ticks: %d against %d reference ticks\n", pollTicks, referenceTicks);
  // Poll ticks must lie between two thirds and three halves of the reference ticks: for 30
  // reference ticks, 20 to 45 pass.
  EXPECT_GE(pollTicks * 3, referenceTicks * 2);
  EXPECT_LE(pollTicks * 2, referenceTicks * 3);
}

TEST_F(GradientButtonWindow, RightReleaseOverAHoveredButtonRaisesClickAndLeavesTheFace) {
  Initialize(Control());
  Hover();
  const Picture before = Face();
  ClickMouse(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  ASSERT_TRUE(WaitFor([&] { return clicks_ == 1; }, 2000));
  // A right click leaves the focus where it was, so the state stays 2 and the face pixels stay the
  // same.
  EXPECT_EQ(Control().ButtonState, 2);
  EXPECT_EQ(Face().pixels, before.pixels);
}

TEST_F(GradientButtonWindow, ReleaseOfAPressMadeElsewhereRaisesNothing) {
  Initialize(Control());
  // The right press happens before the pointer reaches the button, so its release over the button
  // raises nothing.
  SendMouse({MOUSEEVENTF_RIGHTDOWN});
  PumpMessages(100);
  Hover();
  SendMouse({MOUSEEVENTF_RIGHTUP});
  PumpMessages(300);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(GradientButtonWindow, DisabledButtonShowsDisableAndRaisesNothing) {
  Initialize(Control());
  WriteEnabled(Control(), BoolFalse);
  const Picture disabled = Face();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(disabled.At(x, y), PicturePixel(DisablePicture, x, y));
  }
  PointAt(8, Height / 2);
  PumpMessages(250);
  ClickMouse(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  ClickMouse(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  PumpMessages(300);
  EXPECT_EQ(clicks_, 0);
  // Disabled, the button keeps state 1 even with the pointer over it.
  EXPECT_EQ(Control().ButtonState, 1);
  EXPECT_EQ(GetFocus(), button_);  // it still takes the focus
  EXPECT_EQ(Face().pixels, disabled.pixels);
}

TEST_F(GradientButtonWindow, ClickHandlerMayDestroyTheButton) {
  // The handler captures doomed by reference, so it reads the handle stored once AddButton has
  // returned.
  HWND doomed = host_->AddButton(20, 80, Width, Height, "ｷｬﾝｾﾙ", [&] {
    ++clicks_;
    DestroyWindow(doomed);
  });
  Initialize(*CommandOf(doomed));
  POINT point = {8, 10};
  ClientToScreen(doomed, &point);
  MoveMouseTo(point.x, point.y);
  ASSERT_TRUE(WaitFor([&] { return CommandOf(doomed)->ButtonState == 2; }, 2000));
  ClickMouse(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(WaitFor([&] { return clicks_ == 1; }, 2000));
  PumpMessages(300);
  EXPECT_FALSE(IsWindow(doomed));
  // Destroying the button from inside its own Click handler leaves no capture behind.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(GradientButtonWindow, TransparentBackgroundShowsTheContainerAndTheCaption) {
  // With 0, the container's colour shows through where the face would be, and the caption is still
  // drawn.
  WriteVisible(Control(), 0);
  const Picture transparent = Face();
  // Both the corner and a point low in the middle show the host's background colour.
  EXPECT_EQ(transparent.At(3, 3), Rgb(236, 233, 216));
  EXPECT_EQ(transparent.At(Width / 2, 24), Rgb(236, 233, 216));
  bool text = false;
  for (unsigned pixel : transparent.pixels)
    text = text || std::max({Red(pixel), Green(pixel), Blue(pixel)}) < 40;
  EXPECT_TRUE(text);

  WriteVisible(Control(), 255);
  // Column 1 of row 12 lies in the left frame, which shows the Normal picture again once the value
  // is 255.
  EXPECT_EQ(Face().At(1, 12), PicturePixel(NormalPicture, 1, 12));
}

TEST_F(GradientButtonWindow, DestroyingButtonsReleasesTheirGdiObjects) {
  const auto makeAndDestroy = [&] {
    HWND made = host_->AddButton(20, 80, Width, Height, "設定");
    Initialize(*CommandOf(made));
    WriteFont(*CommandOf(made), DialogFont());
    UpdateWindow(made);  // the caption's font is made by the first paint
    DestroyWindow(made);
  };
  // One round is run before counting, so any allocations made only on the first round are not
  // counted.
  makeAndDestroy();
  const int before = CountFreeGdiHandles();
  for (int i = 0; i < 20; ++i) makeAndDestroy();
  // Twenty rounds may leave at most 5 fewer free handles than before.
  EXPECT_GE(CountFreeGdiHandles(), before - 5);
}

TEST_F(GradientButtonWindow, TakesItsPlaceInTheTabOrder) {
  HWND last = host_->AddButton(20, 80, Width, Height, "last");
  // The last argument places the new button after button_, giving the tab order button_, between,
  // last.
  HWND between = host_->AddButton(20, 140, Width, Height, "between", nullptr, button_);
  EXPECT_TRUE(GetWindowLongA(between, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ(GetNextDlgTabItem(host_->window(), button_, FALSE), between);
  EXPECT_EQ(GetNextDlgTabItem(host_->window(), between, FALSE), last);
  // A disabled button shows no focus: the tab key passes it by.
  WriteEnabled(*CommandOf(between), BoolFalse);
  // While disabled, between is skipped, and the tab order goes straight from button_ to last.
  EXPECT_EQ(GetNextDlgTabItem(host_->window(), button_, FALSE), last);
  WriteEnabled(*CommandOf(between), BoolTrue);
  EXPECT_EQ(GetNextDlgTabItem(host_->window(), button_, FALSE), between);
}

// Only the ticks of the timer run: a tick that changes no state leaves the
// window valid, and the tick that moves the state asks for a paint.
TEST_F(GradientButtonWindow, PollRepaintsOnlyWhenTheStateChanges) {
  Initialize(Control());
  const auto runTicks = [&](int count) {
    // Dispatches only the button's WM_TIMER messages, up to count of them or for 3 seconds. It
    // returns how many ran, which is less than count if time ran out.
    int ticks = 0;
    const DWORD start = GetTickCount();
    while (ticks < count && GetTickCount() - start < 3000) {
      MSG message;
      if (PeekMessageA(&message, button_, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        DispatchMessageA(&message);
        ++ticks;
      } else {
        Sleep(5);
      }
    }
    return ticks;
  };
  PumpMessages(150);
  // Pending paints are cleared, so any region that is still invalid after the ticks was
  // invalidated by a tick.
  ValidateRect(button_, nullptr);
  EXPECT_EQ(runTicks(5), 5);
  EXPECT_FALSE(GetUpdateRect(button_, nullptr, FALSE));

  Hover();
  PumpMessages(150);
  ValidateRect(button_, nullptr);
  EXPECT_EQ(runTicks(3), 3);  // the pointer stays over the button
  EXPECT_FALSE(GetUpdateRect(button_, nullptr, FALSE));

  PointAway();
  PumpMessages(0);
  ValidateRect(button_, nullptr);
  // The first tick after the pointer leaves moves the state to 1 and leaves a region to repaint.
  runTicks(1);
  EXPECT_EQ(Control().ButtonState, 1);
  EXPECT_TRUE(GetUpdateRect(button_, nullptr, FALSE));
}

double MedianMicroseconds(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  // With an even count, the upper of the two middle samples is taken: for 1000 samples, index 500
  // after sorting.
  return samples[samples.size() / 2];
}

template <typename Work>
std::vector<double> Time(int count, Work work) {
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> samples;
  for (int i = 0; i < count; ++i) {
    QueryPerformanceCounter(&before);
    work();
    QueryPerformanceCounter(&after);
    // Counter ticks become microseconds: 250 ticks at a frequency of 10,000,000 give 25 us.
    samples.push_back((after.QuadPart - before.QuadPart) * 1e6 / frequency.QuadPart);
  }
  return samples;
}

TEST_F(GradientButtonWindow, TimesOfARepaintAndOfAPollTick) {
  Initialize(Control());
  PumpMessages(150);
  const double repaint =
      MedianMicroseconds(Time(1000, [&] { DrawButton(Control(), StatePicture::Normal); }));
  // A tick with the pointer elsewhere and nothing to change, as most ticks are.
  const double tick =
      MedianMicroseconds(Time(1000, [&] { SendMessageA(button_, WM_TIMER, 1, 0); }));
  // HoverPoll is called directly with the window under the pointer, the button and the host. This
  // measures the poll's own work without the message dispatch.
  const double pollOnly = MedianMicroseconds(Time(1000, [&] {
    POINT pointer;
    GetCursorPos(&pointer);
    HoverPoll(Control(), reinterpret_cast<WindowId>(WindowFromPoint(pointer)),
              reinterpret_cast<WindowId>(button_), reinterpret_cast<WindowId>(host_->window()));
  }));
  std::printf("DrawButton, 117 x 28: median %.1f us\n", repaint);
  std::printf(
      "poll tick through WM_TIMER: median %.1f us; GetCursorPos + WindowFromPoint + "
      "compare: median %.1f us\n",
      tick, pollOnly);
  // The medians are saved as test properties as well as printed.
  RecordProperty("DrawButtonMedianMicroseconds", std::to_string(repaint));
  RecordProperty("PollTickMedianMicroseconds", std::to_string(tick));
  // The limits are 20 ms for a repaint and 5 ms for a tick sent through WM_TIMER.
  EXPECT_LT(repaint, 20000);
  EXPECT_LT(tick, 5000);
}

}  // namespace
