/*
 * Runs a top-level window's life. Load registers the class once, creates the window hidden at the
 * stored client size, arms the timers and calls OnLoad. Show and ShowModal display the window, and
 * Unload runs the query-unload and unload handlers before destroying it. WindowProc finds the Form
 * and hands each message first to the control surface (paint, mouse and cursor), then to the
 * form's own cases, then to OnOtherMessage. window_ stays set until WM_NCDESTROY, so IsLoaded and
 * the modal loop follow the window however it goes.
 */
#include "form.h"

#include "application.h"
#include "window_object.h"
#include "text.h"
#include "timer.h"

namespace {

const wchar_t FormClassName[] = L"OndiraForm";

void RegisterFormClass(WNDPROC procedure) {
  // Registration is tried again until it succeeds once; after that every Form uses the same class.
  static bool registered = false;
  if (registered) return;
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = App::Instance();
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = FormClassName;
  registered = RegisterClassW(&windowClass) != 0;
}

DWORD StyleOf(BorderStyle border) {
  // FixedSingle gets a caption and a system menu; None gets a bare popup with no frame.
  return border == BorderStyle::FixedSingle ? (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU)
                                            : WS_POPUP;
}

}  // namespace

Form::Form(std::string caption, BorderStyle border, COLORREF background)
    : caption_(std::move(caption)), border_(border), surface_(background) {}

Form::~Form() {
  if (window_ != nullptr) {
    // Cleared before destroying, as at WM_NCDESTROY, so the window is detached from this object
    // while it goes.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool Form::Load() {
  // A second Load keeps the existing window and runs no handler again.
  if (window_ != nullptr) return true;
  RegisterFormClass(WindowProc);
  RECT outer = {0, 0, clientWidth_, clientHeight_};
  // Turns the stored client size into the outer size the style needs; the size is 0 by 0 unless
  // SetClientSize came first.
  AdjustWindowRectEx(&outer, StyleOf(border_), FALSE, 0);
  window_ = CreateWindowExW(0, FormClassName, WideFromUtf8(caption_).c_str(), StyleOf(border_),
                            CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                            outer.bottom - outer.top, nullptr, nullptr, App::Instance(), this);
  if (window_ == nullptr) return false;
  // Timers added before the window existed are armed now that there is a window.
  for (auto& entry : timers_) entry.second->Arm();
  // OnLoad runs while the window is still hidden.
  OnLoad();
  return true;
}

void Form::Show() {
  if (!Load()) return;
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

void Form::ShowModal() {
  Show();
  MSG message;
  // The loop ends when the window goes (window_ is cleared at WM_NCDESTROY) or the thread's
  // message queue ends.
  while (window_ != nullptr) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      // A quit message taken here is posted again with its exit code, so an outer loop such as
      // RunMessageLoop ends too.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    // IsDialogMessageA gives Tab and arrow-key navigation between the window's controls. The
    // window may have gone during the last dispatch, hence the second check.
    if (window_ != nullptr && IsDialogMessageA(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void Form::Unload() {
  // unloading_ stops re-entry, for example a WM_CLOSE or a session end arriving while the handlers
  // run.
  if (window_ == nullptr || unloading_) return;
  unloading_ = true;
  OnQueryUnload();
  OnUnload();
  // The window stays attached while it goes, so its destroy handling runs
  // as it does when a parent takes it along.
  if (window_ != nullptr) DestroyWindow(window_);
  unloading_ = false;
}

int Form::ScaleWidth() const { return clientWidth_; }
int Form::ScaleHeight() const { return clientHeight_; }

void Form::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  // Before Load only the stored size changes, and Load then uses it.
  if (window_ == nullptr) return;
  RECT outer = {0, 0, width, height};
  // The window's actual style is used, so the outer size fits whatever frame it has.
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), FALSE, 0);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) {
  surface_.DrawLine(x1, y1, x2, y2, colour);
}

void Form::SetIcon(HICON icon) {
  if (window_ == nullptr) return;
  SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void Form::AddControl(WindowlessControl& control) { surface_.AddControl(control); }

void Form::Refresh() {
  if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

LRESULT Form::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window_, message, wParam, lParam);
}

UINT_PTR Form::AddTimer(Timer& timer) {
  const UINT_PTR id = nextTimerId_++;
  timers_[id] = &timer;
  return id;
}

void Form::RemoveTimer(UINT_PTR id) { timers_.erase(id); }

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = WindowObjectOf<Form>(window, message, lParam);
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // window_ is set at WM_NCCREATE, so handlers that run during creation, WM_SIZE among them,
  // already have the handle.
  if (message == WM_NCCREATE) form->window_ = window;
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The surface goes first: the messages it takes (paint, mouse presses, WM_SETCURSOR under the
  // hourglass) never reach the cases below or OnOtherMessage.
  if (surface_.HandleMessage(window_, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_SIZE:
      // LOWORD and HIWORD hold the new client width and height.
      clientWidth_ = LOWORD(lParam);
      clientHeight_ = HIWORD(lParam);
      surface_.Resize(clientWidth_, clientHeight_);
      OnResize();
      Refresh();
      return 0;
    case WM_TIMER: {
      const auto found = timers_.find(wParam);
      // Ticks for unknown ids, such as timers already removed, are ignored.
      if (found != timers_.end()) found->second->Tick();
      return 0;
    }
    case WM_CLOSE:
      // Closing runs the unload handlers instead of DefWindowProc's direct destroy.
      Unload();
      return 0;
    case WM_DESTROY:
      for (auto& entry : timers_) KillTimer(window_, entry.first);
      // This is a break, not a return, so OnOtherMessage also sees WM_DESTROY.
      break;
    case WM_NCDESTROY: {
      HWND window = window_;
      // Cleared before the default handling, so IsLoaded and ShowModal see the window as gone.
      window_ = nullptr;
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_QUERYENDSESSION:
      // The form never vetoes the end of the session.
      return TRUE;
    case WM_ENDSESSION:
      // Unloads only when the session really ends, with wParam nonzero.
      if (wParam) Unload();
      return 0;
    default:
      break;
  }
  return OnOtherMessage(message, wParam, lParam);
}
