/*
 * Hosts a drawing surface in a child window. Create registers the window class once and makes the
 * window, passing the object as the creation parameter so that WindowProc can bind it at
 * WM_NCCREATE. Each message goes to the surface first, and WM_SIZE then resizes the surface and
 * reports through onResize. DrawLine changes only the surface, and nothing shows until Refresh
 * asks for a repaint.
 */
#include "picture_box.h"

#include "application.h"
#include "window_object.h"

namespace {

const char PictureBoxClassName[] = "OndiraPictureBox";

}  // namespace

PictureBox::~PictureBox() {
  if (window_ != nullptr) {
    // The user-data slot is emptied before DestroyWindow, so the messages sent during destruction
    // reach no object.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void PictureBox::Create(HWND parent, int left, int top, int width, int height) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = App::Instance();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = PictureBoxClassName;
    // This is set only on success, so a failed registration is tried again on the next Create.
    registered = RegisterClassA(&windowClass) != 0;
  }
  const DWORD frame = border ? WS_EX_CLIENTEDGE : 0;
  CreateWindowExA(WS_EX_CONTROLPARENT | frame, PictureBoxClassName, "",
                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, left, top,
                  width, height, parent, nullptr, App::Instance(), this);
}

void PictureBox::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) {
  surface_.DrawLine(x1, y1, x2, y2, colour);
}

void PictureBox::Refresh() {
  if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK PictureBox::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = WindowObjectOf<PictureBox>(window, message, lParam);
  if (box == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  // window_ is bound at WM_NCCREATE, before HandleMessage runs for this window.
  if (message == WM_NCCREATE) box->window_ = window;
  return box->HandleMessage(message, wParam, lParam);
}

LRESULT PictureBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (surface_.HandleMessage(window_, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_SIZE:
      surface_.Resize(LOWORD(lParam), HIWORD(lParam));
      if (onResize) onResize();
      Refresh();
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}
