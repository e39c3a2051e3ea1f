/*
 * Paints a window from a persistent drawing surface with windowless controls on top, and routes
 * the window's paint, mouse-press and cursor messages to them. Each paint is composed on a fresh
 * off-screen canvas and copied out in one step. HandleMessage returns true when it has answered a
 * message, with the answer in result; otherwise the window handles the message itself.
 */
#include "control_surface.h"

#include "application.h"

void ControlSurface::Resize(int width, int height) { surface_.Resize(width, height, background_); }

void ControlSurface::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) {
  surface_.DrawLine(x1, y1, x2, y2, colour);
}

void ControlSurface::Paint(HDC target) const {
  // Composing off-screen and copying once keeps the surface from ever showing without its controls
  // mid-paint.
  Canvas frame;
  frame.Resize(surface_.width(), surface_.height(), background_);
  if (frame.dc() == nullptr) return;
  surface_.CopyTo(frame.dc(), 0, 0);
  for (const WindowlessControl* control : controls_) {
    if (control->visible) control->Paint(frame.dc());
  }
  frame.CopyTo(target, 0, 0);
}

bool ControlSurface::PassMouseDown(int button, LPARAM position) const {
  // Client coordinates are signed 16-bit values; the short cast keeps positions left of or above
  // the window negative.
  const int x = static_cast<short>(LOWORD(position));
  const int y = static_cast<short>(HIWORD(position));
  // The search starts from the last control added, which is painted on top, so with overlapping
  // controls the visible one gets the press. Only the first hit gets it.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    WindowlessControl* control = *it;
    if (control->visible && control->Contains(x, y)) {
      if (control->onMouseDown) control->onMouseDown(button, CurrentShiftState(), x, y);
      return true;
    }
  }
  return false;
}

bool ControlSurface::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT& result) const {
  result = 0;
  switch (message) {
    case WM_ERASEBKGND:
      // Nonzero tells the system the background is erased; Paint covers the whole client area
      // anyway.
      result = 1;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      Paint(dc);
      EndPaint(window, &paint);
      return true;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The press counts as handled even when it hits no control.
      PassMouseDown(PressedButtonOf(message), lParam);
      return true;
    // Child windows of system classes (the combo box and its edit field)
    // ask their parent first, so the override covers them too.
    case WM_SETCURSOR:
      if (!App::ShowPointerOverride()) return false;
      result = TRUE;
      return true;
    default:
      return false;
  }
}

int CurrentShiftState() {
  // The bits are 1 for Shift, 2 for Control and 4 for Alt. GetKeyState is negative while a key is
  // down, so Shift with Alt gives 5.
  return ((GetKeyState(VK_SHIFT) < 0) ? 1 : 0) | ((GetKeyState(VK_CONTROL) < 0) ? 2 : 0) |
         ((GetKeyState(VK_MENU) < 0) ? 4 : 0);
}

// 1 for left, 2 for right and 4 for middle; any other message gives 0.
int PressedButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return 1;
    case WM_RBUTTONDOWN:
      return 2;
    case WM_MBUTTONDOWN:
      return 4;
    default:
      return 0;
  }
}
