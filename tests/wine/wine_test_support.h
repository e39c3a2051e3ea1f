// Small helpers for the tests that run under Wine: real windows, screen
// copies, processes and their windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wine_test {

// A 32-bit picture, rows top-down, pixels 0x00RRGGBB.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned> pixels;
  unsigned At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline int Red(unsigned pixel) { return (pixel >> 16) & 0xFF; }
inline int Green(unsigned pixel) { return (pixel >> 8) & 0xFF; }
inline int Blue(unsigned pixel) { return pixel & 0xFF; }

// The primary screen as it is now.
Picture CopyScreen();

// A part of the desktop as it is now, in screen coordinates (negative on
// monitors left of or above the primary).
Picture CopyScreenPart(const RECT& part);

// The monitors' rectangles, the primary first.
std::vector<RECT> MonitorRects();

// A topmost popup window that paints `picture` at its own top-left corner.
class PictureWindow {
 public:
  PictureWindow(const Picture& picture, int x, int y);
  ~PictureWindow();
  HWND handle() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
  Picture picture_;
  HWND window_ = nullptr;
};

// Dispatches this thread's messages for about `milliseconds`.
void PumpMessages(DWORD milliseconds);

// Waits, pumping messages, until `condition` holds or `milliseconds` pass.
template <typename Condition>
bool WaitFor(Condition condition, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > milliseconds) return false;
    PumpMessages(10);
  }
  return true;
}

// A file's bytes, and a file made of the given bytes.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// The part of a picture inside `part` as a 24-bit BMP file; what lies
// outside the picture is black.
void SaveBitmap(const Picture& screen, const RECT& part, const std::string& path);

// Keeps a picture of a window as it is on the screen, for the eye: `name`.bmp
// in the folder "screenshots" beside the test program.
void SaveScreenshot(HWND window, const std::string& name);

// UTF-8 text in the system's ANSI code page.
std::string AnsiFromUtf8(const std::string& utf8);

// Text in `codePage` (CP_ACP, CP_UTF8, 932) as wide text.
std::wstring WideFrom(const std::string& text, UINT codePage);

// A window's caption, or a control's text, as the wide calls give it; works
// for windows of other processes too.
std::wstring TextOf(HWND window);

// A variable of this process's environment; empty when it is not set.
std::string Environment(const char* name);

// The directory of this test program, without a trailing backslash.
std::string ThisProgramDirectory();

// Makes this process aware of the display's density, as the saver is: a
// program that does not declare it sees 96 DPI and coordinates scaled to it
// on Windows since Vista, and under Wine 10.
void BecomeDpiAware();

// The major version of the Wine these tests run under, as Wine itself tells
// it (ntdll's wine_get_version); 0 outside Wine.
int WineMajorVersion();

// A started program; terminated at destruction if it is still running.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& path, const std::string& arguments = "");
  ~RunningProgram();
  bool started() const { return process_.hProcess != nullptr; }
  DWORD id() const { return process_.dwProcessId; }
  bool HasEnded() const;
  bool WaitForEnd(DWORD milliseconds) const;
  DWORD ExitCode() const;

 private:
  PROCESS_INFORMATION process_ = {};
};

// The top-level window of a process with this class and title (either may
// be null for any), hidden ones included.
HWND FindWindowOf(DWORD processId, const char* className, const char* title);

// The effect's full-screen window of a process (of any process when 0) once
// it shows: it exists a moment earlier, hidden while the effect readies its
// scene. Null until then.
HWND ShownEffectWindow(DWORD processId = 0);

// Top-level windows of a process, hidden ones included.
std::vector<HWND> TopLevelWindowsOf(DWORD processId);

// The number of GDI objects this process can still create before the
// platform refuses; a difference between two counts is a leak.
int CountFreeGdiHandles();

// The display's current mode: size, colour depth, frequency.
DEVMODEA CurrentDisplayMode();

// Key and mouse input through the platform's input queue.
void PressKey(WORD virtualKey);
// Presses (`down`) or releases a key alone; a key pressed again while it is
// down arrives as the keyboard's repeat.
void HoldKey(WORD virtualKey, bool down);
void PressAltF4();
void MoveMouseTo(int x, int y);  // screen coordinates, on any monitor
void ClickMouse(DWORD downFlag, DWORD upFlag);

}  // namespace wine_test
