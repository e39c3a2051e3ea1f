// The application-wide pointer override: while it is the hourglass, the
// pointer shows it over every window of the process, the controls as well
// as the backgrounds of forms and picture boxes.
#include <gtest/gtest.h>

#include <windows.h>

#include "application.h"
#include "combo_box.h"
#include "command_window.h"
#include "form.h"
#include "picture_box.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

// A form with the settings dialog's kinds of child: a panel, a combo box
// inside it and a gradient button.
class ControlsForm : public Form {
 public:
  ControlsForm() : Form("pointer override", BorderStyle::None, RGB(192, 192, 192)) {
    SetClientSize(400, 160);
  }
  PictureBox panel{RGB(224, 224, 224)};
  ComboBox combo;
  HWND button = nullptr;

 protected:
  void OnLoad() override {
    panel.Create(Handle(), 10, 10, 220, 120);
    combo.Create(panel.Handle(), 10, 10, 150, 24, nullptr);
    CommandWindowOptions options;
    options.Parent = Handle();
    options.Left = 260;
    options.Top = 60;
    button = CreateCommandWindow(options);
  }
};

struct Place {
  const char* name;
  HWND window;
  POINT at;  // in the window's client area
};

// The pointer the process shows once it rests at `place`.
HCURSOR PointerOver(const Place& place) {
  POINT screen = place.at;
  ClientToScreen(place.window, &screen);
  MoveMouseTo(screen.x, screen.y);
  PumpMessages(150);
  // A second move over the same window: the first may still belong to the last.
  MoveMouseTo(screen.x + 1, screen.y);
  PumpMessages(150);
  return GetCursor();
}

TEST(PointerOverride, TheHourglassShowsOverEveryControl) {
  ControlsForm form;
  form.Show();
  SetWindowPos(form.Handle(), HWND_TOPMOST, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  // A gradient button in a container that is not one of the framework's.
  HWND plain = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 300, 200,
                               80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  CommandWindowOptions options;
  options.Parent = plain;
  options.Left = 20;
  options.Top = 20;
  HWND plainButton = CreateCommandWindow(options);
  PumpMessages(300);
  HWND edit = GetWindow(form.combo.Handle(), GW_CHILD);
  RECT combo = {};
  GetClientRect(form.combo.Handle(), &combo);
  const Place places[] = {
      {"form", form.Handle(), {300, 140}},
      {"panel", form.panel.Handle(), {180, 90}},
      {"combo's edit field", edit, {10, 8}},
      {"combo's drop button", form.combo.Handle(), {combo.right - 6, 10}},
      {"gradient button", form.button, {10, 10}},
      {"gradient button in a plain window", plainButton, {10, 10}},
  };
  const HCURSOR hourglass = LoadCursorA(nullptr, IDC_WAIT);

  App::SetMousePointer(App::MousePointer::Hourglass);
  for (const Place& place : places) {
    ASSERT_NE(place.window, nullptr) << place.name;
    EXPECT_EQ(PointerOver(place), hourglass) << place.name;
  }
  App::SetMousePointer(App::MousePointer::Default);
  for (const Place& place : places) {
    EXPECT_NE(PointerOver(place), hourglass) << place.name << " kept the hourglass";
  }
  form.Unload();
  DestroyWindow(plain);
}

}  // namespace
