#include "effect_window.h"

#include <cstring>

#include "effect_state.h"
#include "monitors.h"
#include "power_notice.h"
#include "scene.h"
#include "screen_capture.h"

namespace {

const char EffectClassName[] = "OpenGL";

// The records handed to the platform, at the sizes it expects.
static_assert(sizeof(DEVMODEA) == 156, "display-mode record");
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "pixel-format descriptor");

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

// Only the colour depth changes; the resolution stays what it is.
void SwitchDisplayTo32Bits() {
  DEVMODEA mode;
  std::memset(&mode, 0, sizeof mode);
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
  mode.dmBitsPerPel = 32;
  mode.dmPelsWidth = static_cast<DWORD>(ScreenWidth());
  mode.dmPelsHeight = static_cast<DWORD>(ScreenHeight());
  ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
}

const PIXELFORMATDESCRIPTOR& EffectPixelFormat() {
  static PIXELFORMATDESCRIPTOR descriptor = [] {
    PIXELFORMATDESCRIPTOR d;
    std::memset(&d, 0, sizeof d);
    d.nSize = sizeof d;
    d.nVersion = 1;
    d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    d.iPixelType = PFD_TYPE_RGBA;
    d.cColorBits = 32;
    d.cDepthBits = 32;
    d.iLayerType = PFD_MAIN_PLANE;
    return d;
  }();
  return descriptor;
}

bool RegisterEffectClass() {
  WNDCLASSA windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  windowClass.lpfnWndProc = EffectWindowProc;
  windowClass.hInstance = Effect.instance;
  windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = EffectClassName;
  return RegisterClassA(&windowClass) != 0;
}

// Where the desktop window manager animates windows as they appear, the
// effect window appears at once instead, already showing the desktop.
void TurnOffAppearAnimation(HWND window) {
  const DWORD TransitionsForcedDisabled = 3;  // DWMWA_TRANSITIONS_FORCEDISABLED
  using SetWindowAttributeProc = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
  using AnyProc = void (*)();
  HMODULE dwm = LoadLibraryA("dwmapi.dll");
  if (dwm == nullptr) return;
  auto setAttribute = reinterpret_cast<SetWindowAttributeProc>(
      reinterpret_cast<AnyProc>(GetProcAddress(dwm, "DwmSetWindowAttribute")));
  const BOOL disabled = TRUE;
  if (setAttribute != nullptr) setAttribute(window, TransitionsForcedDisabled, &disabled, sizeof disabled);
  FreeLibrary(dwm);
}

// Frames follow the display's refresh where the driver lets us ask for it.
void SyncSwapsToRefresh() {
  using AnyProc = void (*)();
  Effect.swapInterval = reinterpret_cast<SwapIntervalProc>(
      reinterpret_cast<AnyProc>(wglGetProcAddress("wglSwapIntervalEXT")));
  if (Effect.swapInterval != nullptr) Effect.swapInterval(1);
}

// Every window gets the one pixel format; the one rendering context is made
// on the primary's device context and stays current there between frames.
void CreateRenderingContext() {
  if (Effect.monitorWindows.empty()) {
    Effect.deviceContext = GetDC(Effect.window);
    SetEffectPixelFormat(Effect.deviceContext);
  } else {
    for (MonitorWindow& monitorWindow : Effect.monitorWindows) {
      monitorWindow.deviceContext = GetDC(monitorWindow.window);
      SetEffectPixelFormat(monitorWindow.deviceContext);
    }
    Effect.deviceContext = Effect.monitorWindows[Effect.layout.primaryView].deviceContext;
  }
  Effect.renderingContext = wglCreateContext(Effect.deviceContext);
  wglMakeCurrent(Effect.deviceContext, Effect.renderingContext);
  SyncSwapsToRefresh();
}

HWND CreateEffectWindowOn(const ScreenRect& area) {
  // Hidden until the scene is ready; painted with the copy until its first frame.
  return CreateWindowExA(WS_EX_TOPMOST, EffectClassName, nullptr, WS_POPUP, area.left, area.top,
                         area.Width(), area.Height(), nullptr, nullptr, Effect.instance, nullptr);
}

// The other monitors' windows first, the primary's last, in the foreground.
void ShowEffectWindows() {
  for (const MonitorWindow& monitorWindow : Effect.monitorWindows) {
    if (monitorWindow.window == Effect.window) continue;
    TurnOffAppearAnimation(monitorWindow.window);
    ShowWindow(monitorWindow.window, SW_SHOW);
  }
  TurnOffAppearAnimation(Effect.window);
  ShowWindow(Effect.window, SW_SHOW);
  SetForegroundWindow(Effect.window);
}

// The refresh rate of the primary display, which the frame loop keeps to
// where vertical sync does not; 0 or 1 where the display reports none.
int ReportedRefresh() {
  HDC screen = GetDC(nullptr);
  const int refresh = GetDeviceCaps(screen, VREFRESH);
  ReleaseDC(nullptr, screen);
  return refresh;
}

// Monitors added, removed, moved or resized: the views no longer match the
// screen, so the run ends. A change of colour depth alone changes nothing;
// a change of refresh rate changes the pacing.
void OnDisplayChange() {
  if (FindMonitorLayout().monitors != Effect.layout.monitors) PostQuitMessage(0);
  Effect.reportedRefresh = ReportedRefresh();
}

void SetDisplayPower(std::optional<DisplayPower> power) {
  if (!power) return;
  if (*power == DisplayPower::Off && Effect.displayPower != DisplayPower::Off) {
    GetCursorPos(&Effect.pointerAtDisplaysOff);
  }
  Effect.displayPower = *power;
}

// Moving the mouse wakes the displays. Where the platform sends no notice
// of that (Windows XP), the move itself brings the frames back; a message
// without a move (a window appearing, say) does not.
void OnMouseMove() {
  if (Effect.displayPower != DisplayPower::Off) return;
  POINT pointer = {};
  GetCursorPos(&pointer);
  if (pointer.x != Effect.pointerAtDisplaysOff.x || pointer.y != Effect.pointerAtDisplaysOff.y) {
    Effect.displayPower = DisplayPower::On;
  }
}

// SC_MONITORPOWER, which power utilities broadcast; the default handling
// still gets it.
void OnSysCommand(WPARAM command, LPARAM state) {
  if ((command & 0xFFF0) == SC_MONITORPOWER) {
    SetDisplayPower(PowerFromMonitorPowerCommand(static_cast<long>(state)));
  }
}

void OnPowerBroadcast(WPARAM event, LPARAM record) {
  if (event == PowerSettingChangeNotice && record != 0) {
    SetDisplayPower(PowerFromNotice(*reinterpret_cast<const PowerSettingRecord*>(record)));
  }
}

}  // namespace

bool CreateEffectWindows() {
  const std::vector<ScreenRect>& views = Effect.layout.views;
  if (views.size() < 2) {
    Effect.window = CreateEffectWindowOn(views.front());
    return Effect.window != nullptr;
  }
  for (const ScreenRect& view : views) {
    HWND window = CreateEffectWindowOn(view);
    if (window == nullptr) return false;
    Effect.monitorWindows.push_back(MonitorWindow{window, nullptr, view.Width(), view.Height()});
  }
  Effect.window = Effect.monitorWindows[Effect.layout.primaryView].window;
  return true;
}

void DestroyEffectWindows() {
  if (Effect.monitorWindows.empty()) {
    if (Effect.deviceContext != nullptr) ReleaseDC(Effect.window, Effect.deviceContext);
    if (Effect.window != nullptr) DestroyWindow(Effect.window);
  }
  for (const MonitorWindow& monitorWindow : Effect.monitorWindows) {
    if (monitorWindow.deviceContext != nullptr) {
      ReleaseDC(monitorWindow.window, monitorWindow.deviceContext);
    }
    DestroyWindow(monitorWindow.window);
  }
  Effect.monitorWindows.clear();
  Effect.deviceContext = nullptr;
  Effect.window = nullptr;
}

void SetEffectPixelFormat(HDC deviceContext) {
  const PIXELFORMATDESCRIPTOR& descriptor = EffectPixelFormat();
  const int format = ChoosePixelFormat(deviceContext, &descriptor);
  SetPixelFormat(deviceContext, format, &descriptor);
}

bool OpenEffectWindow() {
  Effect.instance = GetModuleHandleA(nullptr);
  if (!RegisterEffectClass()) return false;
  SwitchDisplayTo32Bits();

  // The screen is copied before anything of ours covers it, the pointer
  // hidden first so that it stays out of the copy.
  Effect.layout = FindMonitorLayout();
  ShowCursor(FALSE);
  KeepScreenCopy();

  if (!CreateEffectWindows()) {
    DestroyEffectWindows();
    ReleaseScreenCopy();
    ShowCursor(TRUE);
    ChangeDisplaySettingsA(nullptr, 0);
    UnregisterClassA(EffectClassName, Effect.instance);
    return false;
  }

  CreateRenderingContext();
  SetUpScene();
  SetProjection(ScreenWidth(), ScreenHeight());
  CaptureScreenTexture();
  Effect.reportedRefresh = ReportedRefresh();
  Effect.displayPowerNotice = RegisterDisplayPowerNotice(Effect.window);
  ShowEffectWindows();
  return true;
}

LRESULT CALLBACK EffectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove();
      return 0;
    case WM_ERASEBKGND:
      // Until the first frame the window shows the desktop it covers.
      if (PaintScreenCopy(window, reinterpret_cast<HDC>(wParam))) return 1;
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_DISPLAYCHANGE:
      OnDisplayChange();
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_SYSCOMMAND:
      OnSysCommand(wParam, lParam);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_POWERBROADCAST:
      OnPowerBroadcast(wParam, lParam);
      return DefWindowProcA(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

void CloseEffectWindow() {
  ChangeDisplaySettingsA(nullptr, 0);
  UnregisterDisplayPowerNotice(Effect.displayPowerNotice);
  Effect.displayPowerNotice = nullptr;
  Effect.displayPower = DisplayPower::On;
  glDeleteTextures(1, &Effect.ScreenTexture);
  if (!Effect.MonitorTextures.empty()) {
    glDeleteTextures(static_cast<GLsizei>(Effect.MonitorTextures.size()),
                     Effect.MonitorTextures.data());
    Effect.MonitorTextures.clear();
  }
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(Effect.renderingContext);
  Effect.renderingContext = nullptr;
  Effect.swapInterval = nullptr;
  DestroyEffectWindows();
  UnregisterClassA(EffectClassName, Effect.instance);
  Effect.instance = nullptr;
  Effect.layout = EffectLayout();
  ReleaseScreenCopy();
  ShowCursor(TRUE);
  FreeGrid(Effect.grid);
}
