// What a control that draws itself tells a screen reader. WM_GETOBJECT is
// answered with the system's standard object for the window, wrapped so that
// the control's own name, role, state and default action replace the
// standard ones, and so that parts drawn without a window of their own
// (option buttons in a group) appear as its children.
#pragma once

#include <windows.h>

#include <string>

struct AccessibleFacts {
  std::string Name;           // UTF-8
  long Role = 0;              // ROLE_SYSTEM_...
  long State = 0;             // STATE_SYSTEM_...
  std::string DefaultAction;  // UTF-8; empty: none
  std::string Description;    // UTF-8; what the control shows beyond its name
};

class AccessibleControl {
 public:
  virtual ~AccessibleControl() = default;
  // The windowless parts, numbered 1 to PartCount; 0 is the control itself.
  virtual long PartCount() const { return 0; }
  // The facts of the control (part 0) or of one part. `standard` is what the
  // system's object says of the control's window (role and state only).
  virtual AccessibleFacts Describe(long part, const AccessibleFacts& standard) const = 0;
  // A part's rectangle in screen pixels.
  virtual RECT PartLocation(long /*part*/) const { return RECT{0, 0, 0, 0}; }
  // The part that has the focus while the window has it; 0 for none.
  virtual long FocusedPart() const { return 0; }
  // Starts the default action once the caller's request has returned (the
  // action may close the window); false when there is none.
  virtual bool DoDefaultAction(long /*part*/) { return false; }
};

// The control behind a window, or nullptr once it has gone: an object a
// screen reader still holds then answers that it is no longer there.
using AccessibleControlOf = AccessibleControl* (*)(HWND window);

// The answer to WM_GETOBJECT for the window's client object; 0 for any
// other object, which the system then makes itself.
LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleControlOf controlOf);

// Screen readers follow the focus, and the state and name of what has it.
void NotifyFocus(HWND window, long part = 0);
void NotifyStateChange(HWND window, long part = 0);
void NotifyNameChange(HWND window, long part = 0);
void NotifyDescriptionChange(HWND window, long part = 0);
