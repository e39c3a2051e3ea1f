/*
 * Wraps a system drop-down combo box and converts UTF-8 to and from its wide-character messages.
 * Giving the box an accessible name subclasses its window: the object is stored as a window
 * property, and NamedWindowProc answers WM_GETOBJECT through AnswerGetObject with Describe.
 * Describe keeps the system's role and state and replaces only the name. Every other message goes
 * on to the system's procedure, and WM_NCDESTROY undoes the subclass.
 */
#include "combo_box.h"

#include <vector>

#include "application.h"
#include "text.h"

namespace {

const wchar_t ComboBoxProperty[] = L"OndiraComboBox";

// Null for a window without the property, including after WM_NCDESTROY removed it; AnswerGetObject
// then reports the control as gone.
ComboBox* ComboBoxOf(HWND window) { return static_cast<ComboBox*>(GetPropW(window, ComboBoxProperty)); }

AccessibleControl* AccessibleComboBoxOf(HWND window) { return ComboBoxOf(window); }

}  // namespace

void ComboBox::Create(HWND parent, int left, int top, int width, int height, HFONT font) {
  // The window's height includes the dropped list.
  window_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"COMBOBOX", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN |
                                CBS_AUTOHSCROLL,
                            left, top, width, height + 200, parent, nullptr, App::Instance(),
                            nullptr);
  if (font != nullptr) SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void ComboBox::AddItem(const std::string& text) {
  SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(text).c_str()));
}

int ComboBox::ListCount() const {
  return static_cast<int>(SendMessageW(window_, CB_GETCOUNT, 0, 0));
}

std::string ComboBox::ListItem(int index) const {
  const LRESULT length = SendMessageW(window_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // An index out of range gives CB_ERR and an empty string, with no read.
  if (length == CB_ERR) return std::string();
  // One extra element holds the terminating null the control writes.
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
  SendMessageW(window_, CB_GETLBTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.data()));
  return Utf8FromWide(text.data());
}

std::string ComboBox::Text() const {
  const int length = GetWindowTextLengthW(window_);
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
  // GetWindowTextW's count includes the terminator, hence length + 1.
  GetWindowTextW(window_, text.data(), length + 1);
  return Utf8FromWide(text.data());
}

void ComboBox::SetText(const std::string& text) { SetWindowTextW(window_, WideFromUtf8(text).c_str()); }

int ComboBox::ListIndex() const {
  return static_cast<int>(SendMessageW(window_, CB_GETCURSEL, 0, 0));
}

bool ComboBox::Enabled() const { return IsWindowEnabled(window_) != FALSE; }

void ComboBox::SetEnabled(bool enabled) { EnableWindow(window_, enabled ? TRUE : FALSE); }

void ComboBox::SetAccessibleName(const std::string& name) {
  accessibleName_ = name;
  // Only the first call made after Create subclasses the window; later calls just replace the
  // stored name, which Describe reads on every request. A name set before Create is kept but not
  // served until another call follows Create.
  if (window_ == nullptr || systemProcedure_ != nullptr) return;
  SetPropW(window_, ComboBoxProperty, this);
  // SetWindowLongPtrW returns the previous procedure. Every unhandled message goes through it, and
  // the final restore puts it back.
  systemProcedure_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NamedWindowProc)));
}

AccessibleFacts ComboBox::Describe(long /*part*/, const AccessibleFacts& standard) const {
  // The system's role and state are kept, and only the name changes, whatever part is asked for.
  AccessibleFacts facts = standard;
  facts.Name = accessibleName_;
  return facts;
}

// The system's combo box, with WM_GETOBJECT answered by an object that
// carries the name.
LRESULT CALLBACK ComboBox::NamedWindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  ComboBox* box = ComboBoxOf(window);
  if (box == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // Read before dispatch, because the WM_NCDESTROY handling below removes the property.
  const WNDPROC system = box->systemProcedure_;
  if (message == WM_GETOBJECT) {
    // A zero answer means the request was not for the client object, so the system's procedure
    // makes its own.
    if (const LRESULT answer = AnswerGetObject(window, wParam, lParam, AccessibleComboBoxOf)) {
      return answer;
    }
  }
  if (message == WM_NCDESTROY) {
    // The property goes and the system procedure is restored before that procedure gets this last
    // message, so nothing later reaches this object.
    RemovePropW(window, ComboBoxProperty);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(system));
  }
  return CallWindowProcW(system, window, message, wParam, lParam);
}
