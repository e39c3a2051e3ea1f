/*
 * Drives the saver's settings dialog from outside its process. Open starts the program, waits for
 * the dialog window, finds its controls by class and position, then waits until its gradients and
 * the 設定 frame show on the screen. Clicks and keys go through SendInput at points computed from
 * client coordinates and the Laid layout, with pauses so the dialog can react, and what the dialog
 * shows is read back as screen pixels. BrowserDouble replaces the https open command in the
 * registry with the test browser and restores the earlier command on destruction.
 */
#include "dialog_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

using namespace wine_test;

// Each channel may differ by at most tolerance. For example, 0x003C74 is near (0, 60, 116), but
// 0x0050A0 is not, even with a tolerance of 12.
bool Near(unsigned pixel, int red, int green, int blue, int tolerance) {
  return std::abs(Red(pixel) - red) <= tolerance && std::abs(Green(pixel) - green) <= tolerance &&
         std::abs(Blue(pixel) - blue) <= tolerance;
}

namespace {

std::string ClassOf(HWND window) {
  char name[64] = {};
  // Names longer than 63 characters would be cut off; every class name compared here is shorter.
  GetClassNameA(window, name, sizeof name);
  return name;
}

BOOL CALLBACK Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<HWND> DescendantsOf(HWND window) {
  std::vector<HWND> found;
  // EnumChildWindows visits all descendants, not only direct children, so the button inside the
  // panel is found too.
  EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The top-left corner of `child` in its parent's client area.
POINT PlaceOf(HWND child) {
  RECT rect = {};
  GetWindowRect(child, &rect);
  POINT corner = {rect.left, rect.top};
  // Converting to the parent's client coordinates lets the bottom buttons be ordered by their x
  // position.
  ScreenToClient(GetParent(child), &corner);
  return corner;
}

unsigned ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  // COLORREF holds 0x00BBGGRR; the channels are repacked as 0x00RRGGBB.
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

void SendMouseButton(MouseButton button, bool down) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  if (button == MouseButton::Left) {
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  } else {
    input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  }
  // No coordinates are given, so the button acts wherever the pointer already is; callers move it
  // there first.
  SendInput(1, &input, sizeof input);
}

WORD KeyOf(char ch) {
  // Digits and capital letters share their virtual-key codes with ASCII, so lower-case letters are
  // raised to capitals. Any character not mapped here becomes a space.
  if (ch >= '0' && ch <= '9') return static_cast<WORD>(ch);
  if (ch >= 'a' && ch <= 'z') return static_cast<WORD>(ch - 'a' + 'A');
  if (ch == '.') return VK_OEM_PERIOD;
  if (ch == '-') return VK_OEM_MINUS;
  return VK_SPACE;
}

}  // namespace

DialogUnderTest::DialogUnderTest(const SaverInstall& install, const std::string& arguments) {
  Open(install.saver(), arguments, true);
}

DialogUnderTest::DialogUnderTest(const std::string& shell, const std::string& arguments) {
  Open(shell, arguments, false);
}

void DialogUnderTest::Open(const std::string& program, const std::string& arguments,
                           bool inThatProcess) {
  // The pointer is parked in a corner so that no control starts out under it.
  MoveMouseTo(5, 5);
  PumpMessages(30);
  // Timing starts before the process is created, so shownAfter_ covers start-up as well as
  // painting.
  const DWORD start = GetTickCount();
  program_ = std::make_unique<RunningProgram>(program, arguments);
  if (!program_->started()) return;
  HWND window = nullptr;
  const auto dialogShows = [&] {
    // When a shell starts the saver, the dialog may belong to another process, so it is looked up
    // by title alone.
    window = inThatProcess ? FindWindowOf(program_->id(), nullptr, "<Ondira>")
                           : FindWindowA(nullptr, "<Ondira>");
    return window != nullptr;
  };
  if (!WaitFor(dialogShows, 10000)) return;
  window_ = window;
  // The dialog's process id is kept for finding its drop-down list, file chooser and message
  // boxes, since that process can differ from the started program.
  GetWindowThreadProcessId(window_, &dialogProcess_);
  // The controls are all there once the window shows.
  if (!WaitFor([&] { return IsWindowVisible(window_) != FALSE; }, 10000)) {
    window_ = nullptr;
    return;
  }
  FindControls();
  // The gradients' dark top rows and light middles, and 設定's frame, at any
  // density: the middles are half the client heights.
  RECT windowArea = {}, panelArea = {}, applyArea = {};
  GetClientRect(window_, &windowArea);
  GetClientRect(panel_, &panelArea);
  GetClientRect(cmdSet_, &applyArea);
  // Points are taken at half the client sizes so the checks hold at any density; e.g. a
  // 252-pixel-high client gives row 126.
  const int windowMiddle = windowArea.bottom / 2, panelMiddle = panelArea.bottom / 2,
            applyMiddle = applyArea.right / 2;
  const bool painted = WaitFor(
      [&] {
        return Near(PixelAt(window_, 0, 0), 0, 0, 30) &&
               Near(PixelAt(window_, 4, windowMiddle), 220, 220, 250) &&
               Near(PixelAt(panel_, 0, 0), 0, 0, 30) &&
               Near(PixelAt(panel_, 2, panelMiddle), 220, 220, 250) &&
               (Near(PixelAt(cmdSet_, applyMiddle, 1), 0, 60, 116, 12) ||
                Near(PixelAt(cmdSet_, applyMiddle, 2), 0, 60, 116, 12));  // stretched
      },
      10000);
  // If the dialog never looks painted, the colours seen are printed for diagnosis and the dialog
  // counts as not shown.
  if (!painted) {
    std::fprintf(stderr,
                 "not painted: window %06x %06x, panel %06x %06x, 設定 frame %06x\n",
                 PixelAt(window_, 0, 0), PixelAt(window_, 4, windowMiddle),
                 PixelAt(panel_, 0, 0), PixelAt(panel_, 2, panelMiddle),
                 PixelAt(cmdSet_, applyMiddle, 1));
    window_ = nullptr;
    return;
  }
  shownAfter_ = GetTickCount() - start;
}

void DialogUnderTest::FindControls() {
  for (HWND child : DescendantsOf(window_)) {
    const std::string name = ClassOf(child);
    // Controls are recognised by window class, not by id; if a class occurs more than once, the
    // last match wins.
    if (name == "OndiraPictureBox") panel_ = child;
    if (name == "ComboBox") combo_ = child;
    if (name == "OndiraOptionGroup") choice_ = child;
  }
  // Along the bottom edge, left to right: その他の作品, 設定, ｷｬﾝｾﾙ.
  std::vector<HWND> bottom;
  for (HWND child : DescendantsOf(window_)) {
    if (ClassOf(child) != "Ondira.Command") continue;
    // The command button inside the panel is "..."; the others lie along the bottom edge.
    if (GetParent(child) == panel_) {
      cmdBgm_ = child;
    } else {
      bottom.push_back(child);
    }
  }
  std::sort(bottom.begin(), bottom.end(),
            [](HWND a, HWND b) { return PlaceOf(a).x < PlaceOf(b).x; });
  // Unless there are exactly three bottom buttons, their handles stay null.
  if (bottom.size() == 3) {
    cmdEtc_ = bottom[0];
    cmdSet_ = bottom[1];
    cmdCan_ = bottom[2];
  }
}

POINT DialogUnderTest::OnScreen(HWND parent, int x, int y) {
  POINT point = {x, y};
  ClientToScreen(parent, &point);
  return point;
}

void DialogUnderTest::Click(HWND parent, int x, int y, MouseButton button) {
  // Onto the point from one pixel beside it, so that the control sees the pointer move.
  const POINT point = OnScreen(parent, x, y);
  MoveMouseTo(point.x - 1, point.y);
  PumpMessages(40);
  MoveMouseTo(point.x, point.y);
  PumpMessages(40);
  SendMouseButton(button, true);
  PumpMessages(40);
  SendMouseButton(button, false);
  // The longer pause after the release gives the click's result time to show.
  PumpMessages(200);
}

void DialogUnderTest::ClickButton(HWND button) {
  RECT rect = {};
  GetClientRect(button, &rect);
  Click(button, rect.right / 2, rect.bottom / 2);
}

void DialogUnderTest::ClickCaption(int kind, MouseButton button) {
  // Offsets of 8 and 6 pixels land inside the caption text, or the mark, on the option's row.
  Click(panel_, Laid::CaptionLeft + 8, Laid::OptionTop[kind] + 6, button);
}

void DialogUnderTest::ClickMark(int kind, MouseButton button) {
  Click(panel_, Laid::MarkLeft + 6, Laid::OptionTop[kind] + 6, button);
}

void DialogUnderTest::TypeIntoCombo(const std::string& text) {
  RECT rect = {};
  GetClientRect(combo_, &rect);
  // Clicking near the left edge puts focus in the edit field rather than on the drop-down arrow.
  Click(combo_, 8, rect.bottom / 2);
  for (char ch : text) {
    PressKey(KeyOf(ch));
    PumpMessages(30);
  }
  PumpMessages(100);
}

void DialogUnderTest::PickFromList(int index) {
  RECT rect = {};
  GetClientRect(combo_, &rect);
  // 6 pixels from the right edge hits the drop-down arrow, which opens the list.
  Click(combo_, rect.right - 6, rect.bottom / 2);
  HWND list = nullptr;
  WaitFor(
      [&] {
        // The drop-down list is a separate top-level window of class ComboLBox in the dialog's
        // process.
        for (HWND window : TopLevelWindowsOf(dialogProcess_)) {
          if (ClassOf(window) == "ComboLBox" && IsWindowVisible(window)) list = window;
        }
        return list != nullptr;
      },
      3000);
  // Returns quietly when no list shows within 3 seconds.
  if (list == nullptr) return;
  const int itemHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  // Rows count from the first visible item; e.g. index 5 with top index 2 and 16-pixel items
  // clicks y 56.
  Click(list, 10, (index - top) * itemHeight + itemHeight / 2);
}

void DialogUnderTest::ClickCloseBox() {
  RECT outer = {};
  GetWindowRect(window_, &outer);
  POINT client = OnScreen(window_, 0, 0);
  // Halfway between the window's outer top and its client top lies inside the title bar.
  const int y = (outer.top + client.y) / 2;
  for (int x = outer.right - 1; x > outer.right - 80; --x) {
    DWORD_PTR hit = 0;
    // Scans leftwards up to 80 pixels from the right edge, asking the window which part each point
    // is. The timeout stops a hung dialog from blocking the test.
    SendMessageTimeoutA(window_, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 1000, &hit);
    if (hit == HTCLOSE) {
      // Clicks 2 pixels further left, inside the close box rather than on its edge.
      MoveMouseTo(x - 2, y);
      PumpMessages(40);
      SendMouseButton(MouseButton::Left, true);
      PumpMessages(60);
      SendMouseButton(MouseButton::Left, false);
      PumpMessages(200);
      return;
    }
  }
}

unsigned DialogUnderTest::PixelAt(HWND parent, int x, int y) const {
  const POINT point = OnScreen(parent, x, y);
  return ScreenPixel(point.x, point.y);
}

int DialogUnderTest::SelectedMark() const {
  int selected = -1;
  for (int kind = 0; kind <= 2; ++kind) {
    // Reads the centre of each mark: blue (0, 64, 224) marks the selected option and white an
    // unselected one.
    const unsigned centre = PixelAt(panel_, Laid::MarkLeft + 5, Laid::OptionTop[kind] + 5);
    if (Near(centre, 0, 64, 224)) {
      // A second blue mark turns the result into -2, and it stays -2. Any colour other than blue
      // or white returns -3 at once.
      selected = selected == -1 ? kind : -2;
    } else if (!Near(centre, 255, 255, 255)) {
      return -3;  // no mark at all
    }
  }
  return selected;
}

bool DialogUnderTest::FileButtonLooksEnabled() const {
  RECT rect = {};
  GetClientRect(cmdBgm_, &rect);
  const unsigned border = PixelAt(cmdBgm_, rect.right / 2, 1);
  return Near(border, 0, 60, 116, 12);  // Normal's and HighLight's frame; Disable's is light grey
}

bool DialogUnderTest::FileBoxHasText() const {
  // Black text on the gradient, inside the box's black frame.
  const Picture screen = CopyScreen();
  const POINT origin = OnScreen(panel_, 0, 0);
  int dark = 0;
  for (int y = Laid::FileBox.top + 2; y < Laid::FileBox.bottom - 2; ++y) {
    for (int x = Laid::FileBox.left + 2; x < Laid::FileBox.right - 2; ++x) {
      const unsigned pixel = screen.At(origin.x + x, origin.y + y);
      // Green is not checked: a pixel counts as dark when its red and blue are both below 60.
      if (Red(pixel) < 60 && Blue(pixel) < 60) ++dark;
    }
  }
  // Only more than 20 dark pixels, inside a 2-pixel margin, count as text, so stray frame pixels
  // are not enough.
  return dark > 20;
}

HWND DialogUnderTest::FileChooser() const {
  for (HWND window : TopLevelWindowsOf(dialogProcess_)) {
    // Message boxes share class #32770; the file-types box tells the open-file dialog apart from
    // them.
    if (ClassOf(window) == "#32770" && IsWindowVisible(window) &&
        GetDlgItem(window, 0x470) != nullptr) {  // cmb1, the file types
      return window;
    }
  }
  return nullptr;
}

HWND DialogUnderTest::OpenFileChooser() {
  ClickCaption(2);
  // Chooses the file option first, because "..." is usable only while that option is selected.
  WaitFor([&] { return FileButtonLooksEnabled(); }, 2000);
  ClickButton(cmdBgm_);
  HWND chooser = nullptr;
  WaitFor([&] { return (chooser = FileChooser()) != nullptr; }, 5000);
  return chooser;
}

void DialogUnderTest::ChooseFile(HWND chooser, const std::wstring& path) {
  HWND name = GetDlgItem(chooser, 0x480);  // edt1
  // Falls back to cmb13 when the chooser has no edt1.
  if (name == nullptr) name = GetDlgItem(chooser, 0x47C);  // cmb13
  SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  // Posted, so this thread does not wait while the chooser closes.
  PostMessageW(chooser, WM_COMMAND, IDOK, 0);
}

HWND DialogUnderTest::MessageShown(const std::wstring& title) const {
  for (HWND window : TopLevelWindowsOf(dialogProcess_)) {
    if (ClassOf(window) == "#32770" && IsWindowVisible(window) && TextOf(window) == title) {
      return window;
    }
  }
  return nullptr;
}

BrowserDouble::BrowserDouble() : log_(ThisProgramDirectory() + "\\opened addresses.txt") {
  // A log left over from an earlier run would otherwise count as opened addresses.
  DeleteFileA(log_.c_str());
  RegCreateKeyExA(HKEY_CLASSES_ROOT, "https\\shell\\open\\command", 0, nullptr, 0,
                  KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
  DWORD size = sizeof previous_;
  // The current command is saved in previous_ so the destructor can put it back.
  RegQueryValueExA(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(previous_), &size);
  // %1 becomes the address, quoted so that spaces survive; browser_double strips those quotes
  // again.
  SetCommand("\"" + ThisProgramDirectory() + "\\browser_double.exe\" \"%1\"");
}

BrowserDouble::~BrowserDouble() {
  // Restored before the key is closed, because SetCommand writes through key_.
  SetCommand(previous_);
  RegCloseKey(key_);
  DeleteFileA(log_.c_str());
}

std::string BrowserDouble::Opened() const { return ReadFileBytes(log_); }

void BrowserDouble::SetCommand(const std::string& command) {
  // The size includes the terminating null, as REG_SZ data expects.
  RegSetValueExA(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                 static_cast<DWORD>(command.size() + 1));
}
