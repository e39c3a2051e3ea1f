/*
 * Win32 helpers for tests run under Wine. They copy the screen into a Picture, show a Picture in a
 * window, pump messages for WaitFor, convert text, start programs and find their windows, count
 * GDI handles and send synthetic input. A Picture is 32-bit and top-down with the top byte
 * cleared. That layout is what CopyScreenPart produces, what PictureWindow paints and what
 * SaveBitmap reads. Capture and painting release their GDI objects before returning, and
 * RunningProgram closes its process handles in its destructor.
 */
#include "wine_test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace wine_test {

Picture CopyScreen() {
  // Right after another process changed the display mode, Wine 8 has told
  // this process of a screen of no size: once for a moment, once for seconds
  // (see the rig). A moment is waited out.
  WaitFor([] { return GetSystemMetrics(SM_CXSCREEN) > 0 && GetSystemMetrics(SM_CYSCREEN) > 0; },
          2000);
  return CopyScreenPart(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

Picture CopyScreenPart(const RECT& part) {
  Picture picture;
  picture.width = part.right - part.left;
  picture.height = part.bottom - part.top;
  // Zero-filled, width × height entries: 1920 × 1080 gives 2,073,600.
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  // A negative height makes the section top-down, so source row 0 is the top row, as Picture
  // expects.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // BitBlt draws into the section only while it is selected; the previous object is put back
  // before the section is deleted.
  HGDIOBJ previous = SelectObject(memory, section);
  BitBlt(memory, 0, 0, picture.width, picture.height, screen, part.left, part.top, SRCCOPY);
  // Flushes GDI's batched drawing before the bits are read through the pointer.
  GdiFlush();
  const unsigned* source = static_cast<const unsigned*>(bits);
  // The mask clears the top byte, leaving 0x00RRGGBB.
  for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = source[i] & 0xFFFFFF;
  SelectObject(memory, previous);
  DeleteObject(section);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

namespace {

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT rect, LPARAM parameter) {
  auto* rects = reinterpret_cast<std::vector<RECT>*>(parameter);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoA(monitor, &info);
  // The primary goes to the front and the others follow in enumeration order, so the primary comes
  // first.
  rects->insert((info.dwFlags & MONITORINFOF_PRIMARY) ? rects->begin() : rects->end(), *rect);
  return TRUE;
}

}  // namespace

std::vector<RECT> MonitorRects() {
  std::vector<RECT> rects;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&rects));
  return rects;
}

// The picture is copied, so the caller's may go away while the window lives.
PictureWindow::PictureWindow(const Picture& picture, int x, int y) : picture_(picture) {
  static const char className[] = "OndiraTestPicture";
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);
  // `this` is the creation parameter that Procedure stores at WM_NCCREATE. A frameless popup has
  // the picture's exact size.
  window_ = CreateWindowExA(WS_EX_TOPMOST, className, "picture", WS_POPUP, x, y, picture.width,
                            picture.height, nullptr, nullptr, GetModuleHandleA(nullptr), this);
  // SW_SHOWNOACTIVATE leaves the focus where it was.
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  // Gives the window time to paint before the caller inspects the screen.
  PumpMessages(300);
}

PictureWindow::~PictureWindow() {
  DestroyWindow(window_);
  // Lets the destruction and the repaint beneath the window be processed.
  PumpMessages(50);
}

LRESULT CALLBACK PictureWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    // Until this message the user data is zero, so `self` is null and earlier messages go to
    // DefWindowProcA.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<PictureWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_PAINT && self != nullptr) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = self->picture_.width;
    info.bmiHeader.biHeight = -self->picture_.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Uses the same top-down 32-bit layout as CopyScreenPart and draws all rows from row 0.
    SetDIBitsToDevice(dc, 0, 0, self->picture_.width, self->picture_.height, 0, 0, 0,
                      self->picture_.height, self->picture_.pixels.data(), &info, DIB_RGB_COLORS);
    EndPaint(window, &paint);
    return 0;
  }
  // Claims the erase as done, so no background is drawn before WM_PAINT covers the whole client
  // area.
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcA(window, message, wParam, lParam);
}

void PumpMessages(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(5);
  } while (GetTickCount() - start < milliseconds);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::wstring WideFrom(const std::string& text, UINT codePage) {
  // The -1 length makes the count include the terminator, which pop_back removes.
  const int length = MultiByteToWideChar(codePage, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.c_str(), -1, &wide[0], length);
  wide.pop_back();
  return wide;
}

std::string AnsiFromUtf8(const std::string& utf8) {
  const std::wstring wide = WideFrom(utf8, CP_UTF8);
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &ansi[0], bytes, nullptr, nullptr);
  ansi.pop_back();
  return ansi;
}

std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  // Text beyond 511 characters is cut.
  GetWindowTextW(window, text, 512);
  return text;
}

void SaveBitmap(const Picture& screen, const RECT& part, const std::string& path) {
  const int width = part.right - part.left, height = part.bottom - part.top;
  if (width <= 0 || height <= 0) return;
  // BMP rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16.
  const int rowSize = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  // A positive height makes the file bottom-up, so the loop writes the last row first.
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = static_cast<DWORD>(rowSize * height);
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + info.biSizeImage;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  for (int y = height - 1; y >= 0; --y) {
    std::string row(static_cast<size_t>(rowSize), '\0');
    for (int x = 0; x < width; ++x) {
      const int sx = part.left + x, sy = part.top + y;
      const bool inside = sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height;
      // Points outside the picture come out black.
      const unsigned pixel = inside ? screen.At(sx, sy) : 0;
      // Each pixel is stored as blue, green, red.
      row[static_cast<size_t>(x) * 3] = static_cast<char>(Blue(pixel));
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>(Green(pixel));
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>(Red(pixel));
    }
    bytes += row;
  }
  WriteFileBytes(path, bytes);
}

std::string Environment(const char* name) {
  char value[1024] = {};
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  // A result as large as the buffer means the value did not fit, and 0 means unset; both give
  // empty.
  return length > 0 && length < sizeof value ? value : "";
}

std::string ThisProgramDirectory() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string directory = path;
  return directory.substr(0, directory.find_last_of('\\'));
}

void SaveScreenshot(HWND window, const std::string& name) {
  const std::string folder = ThisProgramDirectory() + "\\screenshots";
  // The result is ignored, so an existing folder is reused.
  CreateDirectoryA(folder.c_str(), nullptr);
  PumpMessages(300);
  RECT outer = {};
  GetWindowRect(window, &outer);
  // GetWindowRect includes the frame. The copy covers only the primary screen, so parts beyond it
  // come out black.
  SaveBitmap(CopyScreen(), outer, folder + "\\" + name + ".bmp");
}

void BecomeDpiAware() {
  using SetAware = BOOL(WINAPI*)();
  auto setAware = reinterpret_cast<SetAware>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDPIAware")));
  // Where SetProcessDPIAware is not exported, nothing happens.
  if (setAware != nullptr) setAware();
}

int WineMajorVersion() {
  using VersionText = const char*(CDECL*)();
  auto version = reinterpret_cast<VersionText>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
  // atoi reads the leading number of the version text, up to the first dot.
  return version != nullptr ? std::atoi(version()) : 0;
}

RunningProgram::RunningProgram(const std::string& path, const std::string& arguments) {
  // Quoting keeps a path with spaces as one argument.
  std::string commandLine = "\"" + path + "\"";
  if (!arguments.empty()) commandLine += " " + arguments;
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (!CreateProcessA(path.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process_)) {
    // On failure process_ is zeroed, so started() is false and the destructor returns early.
    process_ = {};
  }
}

RunningProgram::~RunningProgram() {
  if (process_.hProcess == nullptr) return;
  if (!HasEnded()) {
    // A still-running program is ended with exit code 99, with up to 5 seconds for it to go.
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

// A zero timeout only polls.
bool RunningProgram::HasEnded() const { return WaitForEnd(0); }

bool RunningProgram::WaitForEnd(DWORD milliseconds) const {
  return WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

DWORD RunningProgram::ExitCode() const {
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

namespace {

BOOL CALLBACK CollectWindowOf(HWND window, LPARAM parameter) {
  // `parameter` carries the process id and the vector the matches go into.
  auto* search = reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->first) search->second.push_back(window);
  return TRUE;
}

void SendInputs(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT KeyInput(WORD virtualKey, DWORD flags) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  // Mapping type 0 turns the virtual key into its scan code.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, 0));
  input.ki.dwFlags = flags;
  return input;
}

INPUT MouseInput(DWORD flags, LONG x = 0, LONG y = 0) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = x;
  input.mi.dy = y;
  input.mi.dwFlags = flags;
  return input;
}

}  // namespace

HWND FindWindowOf(DWORD processId, const char* className, const char* title) {
  // Each call continues after the previous match among top-level windows, hidden ones included.
  for (HWND window = FindWindowExA(nullptr, nullptr, className, title); window != nullptr;
       window = FindWindowExA(nullptr, window, className, title)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId) return window;
  }
  return nullptr;
}

HWND ShownEffectWindow(DWORD processId) {
  // With 0, the first "OpenGL" window of any process is taken.
  HWND window = processId != 0 ? FindWindowOf(processId, "OpenGL", nullptr)
                               : FindWindowA("OpenGL", nullptr);
  return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
  std::pair<DWORD, std::vector<HWND>> search{processId, {}};
  EnumWindows(CollectWindowOf, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

int CountFreeGdiHandles() {
  std::vector<HGDIOBJ> made;
  // Pens are created until creation fails or more than 200000 exist. All are then deleted, and the
  // count is how many succeeded.
  for (;;) {
    HGDIOBJ pen = CreatePen(PS_SOLID, 1, 0);
    if (pen == nullptr || made.size() > 200000) {
      if (pen != nullptr) DeleteObject(pen);
      break;
    }
    made.push_back(pen);
  }
  for (HGDIOBJ pen : made) DeleteObject(pen);
  return static_cast<int>(made.size());
}

DEVMODEA CurrentDisplayMode() {
  DEVMODEA mode = {};
  mode.dmSize = sizeof mode;
  // On failure the mode stays zeroed apart from dmSize.
  EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
  return mode;
}

void PressKey(WORD virtualKey) {
  // Down and up go in one SendInput call, which inserts them serially without other input between
  // them.
  SendInputs({KeyInput(virtualKey, 0), KeyInput(virtualKey, KEYEVENTF_KEYUP)});
}

void HoldKey(WORD virtualKey, bool down) {
  SendInputs({KeyInput(virtualKey, down ? 0 : KEYEVENTF_KEYUP)});
}

void PressAltF4() {
  // Alt goes down before F4 and is released after it.
  SendInputs({KeyInput(VK_MENU, 0), KeyInput(VK_F4, 0), KeyInput(VK_F4, KEYEVENTF_KEYUP),
              KeyInput(VK_MENU, KEYEVENTF_KEYUP)});
}

// Absolute input counts across the whole desktop, from its top-left corner.
void MoveMouseTo(int x, int y) {
  // Absolute input spans 0 to 65535 across the virtual desktop. For one 1920-pixel screen at 0, x
  // = 0 gives 0 and x = 1919 gives 65535. With the desktop starting at -1920 and 3840 wide, x = 0
  // gives 32776.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const LONG ax = MulDiv(x - left, 65535, GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1);
  const LONG ay = MulDiv(y - top, 65535, GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1);
  SendInputs(
      {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, ax, ay)});
}

void ClickMouse(DWORD downFlag, DWORD upFlag) {
  // Down then up at the pointer's current place, such as MOUSEEVENTF_LEFTDOWN and
  // MOUSEEVENTF_LEFTUP.
  SendInputs({MouseInput(downFlag), MouseInput(upFlag)});
}

}  // namespace wine_test
