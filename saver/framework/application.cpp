/*
 * Answers process-wide questions through Win32 calls made on demand: the executable's folder and
 * arguments, message boxes, the start and end of processes, screen units and the mouse-pointer
 * override. Only two things persist between calls: the pointer override and the converted command
 * line. SetMousePointer writes the override, and CurrentMousePointer and ShowPointerOverride read
 * it; windows call ShowPointerOverride from their WM_SETCURSOR handling.
 */
#include "application.h"

#include <vector>

#include "command_line.h"
#include "text.h"

namespace App {

const char Title[] = "Ondira (ScreenSaver)";

namespace {

// Starts as the default pointer; only SetMousePointer changes it.
MousePointer pointerOverride = MousePointer::Default;

// Asks the screen's device context for its density on one axis. A value of 0 or less falls back to
// 96, so the twip functions below never divide by zero.
int PixelsPerInch(int axis) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, axis);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

std::string Directory() {
  // GetModuleFileNameW returns the buffer size when the path was cut short, so a length below the
  // size means the whole path fit. Otherwise the buffer doubles (260, 520, ...) and the call
  // repeats.
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      const std::string full = Utf8FromWide(std::wstring(path.data(), length));
      const std::size_t slash = full.find_last_of('\\');
      // A path with no backslash at all gives an empty directory.
      return slash == std::string::npos ? std::string() : full.substr(0, slash);
    }
    path.resize(path.size() * 2);
  }
}

std::string Arguments() {
  // The wide command line, converted once for the whole run.
  static const std::string arguments = ArgumentsOfCommandLine(Utf8FromWide(GetCommandLineW()));
  return arguments;
}

void TerminateAtOnce() { ExitProcess(0); }

namespace {

DWORD WINAPI TerminateAfter(LPVOID milliseconds) {
  // The delay travels in the thread parameter itself, cast through a pointer-sized integer, so no
  // memory has to outlive the caller.
  Sleep(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(milliseconds)));
  // TerminateProcess, not ExitProcess: a thread stuck while holding a lock
  // would hold up the libraries' detach notices as well.
  TerminateProcess(GetCurrentProcess(), 0);
  return 0;
}

}  // namespace

void TerminateAtTheLatestIn(unsigned long milliseconds) {
  HANDLE thread = CreateThread(nullptr, 0, TerminateAfter,
                               reinterpret_cast<LPVOID>(static_cast<ULONG_PTR>(milliseconds)), 0,
                               nullptr);
  // Closing the handle does not stop the thread; nothing waits for it.
  if (thread != nullptr) CloseHandle(thread);
}

bool StartProgram(const std::string& path) {
  const std::wstring program = WideFromUtf8(path);
  // The program path is quoted so that blanks in it do not split the command line.
  std::wstring commandLine = L"\"" + program + L"\"";
  // CreateProcessW may write into its command line, so it gets a mutable, null-terminated copy.
  std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
  writable.push_back(L'\0');
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  // Both handles are closed at once, and the started process runs on unwatched.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

void ShowMessage(const std::string& text) {
  MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(Title).c_str(),
              MB_OK | MB_SETFOREGROUND);
}

void ShowWarning(HWND owner, const std::string& text) {
  MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(Title).c_str(),
              MB_OK | MB_ICONEXCLAMATION);
}

bool CanOpenForReading(const std::string& path) {
  HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  const bool opened = file != INVALID_HANDLE_VALUE;
  if (opened) CloseHandle(file);
  // The last error is reset, so callers never see the failed open's code through GetLastError.
  SetLastError(ERROR_SUCCESS);
  return opened;
}

void RunMessageLoop() {
  MSG message;
  // GetMessageA returns 0 for the quit message and -1 on error; either one ends the loop.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// There are 1440 twips to the inch: at 96 DPI, 1440 / 96 = 15; at 120 DPI, 12; at 144 DPI, 10.
// Integer division truncates densities that do not divide 1440.
int TwipsPerPixelX() { return 1440 / PixelsPerInch(LOGPIXELSX); }
int TwipsPerPixelY() { return 1440 / PixelsPerInch(LOGPIXELSY); }
int ScreenWidthTwips() { return GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX(); }
int ScreenHeightTwips() { return GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY(); }

void SetMousePointer(MousePointer pointer) {
  pointerOverride = pointer;
  // The cursor changes at once too, without waiting for the next WM_SETCURSOR.
  SetCursor(LoadCursorA(nullptr, pointer == MousePointer::Hourglass ? IDC_WAIT : IDC_ARROW));
}

MousePointer CurrentMousePointer() { return pointerOverride; }

bool ShowPointerOverride() {
  // Only the hourglass overrides; under Default the window's own cursor stays in force.
  if (pointerOverride != MousePointer::Hourglass) return false;
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  return true;
}

}  // namespace App
