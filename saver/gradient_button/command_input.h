// The gradient button's reactions to the mouse, the keyboard focus and the
// hover poll. Every handler does nothing while the button is disabled.
#pragma once

#include <cstdint>

#include "command.h"

// `button` is LeftButton, RightButton or MiddleButton.
void MouseDown(Command& c, int button);
void MouseMove(Command& c);
// Raises `Click` last: the host may destroy the control in its handler.
void MouseUp(Command& c, int button);
// Space or Enter on the focused control: the pressed face while the key is
// down; the release raises `Click` once, last, whatever the hover state.
// A repeat of the held key changes nothing.
void KeyDown(Command& c);
void KeyUp(Command& c);
// Raises `Click` for a request from outside (a screen reader's default
// action), while the control is enabled; the face does not change.
void PerformClick(Command& c);
void GotFocus(Command& c);
void LostFocus(Command& c);
// Ends a left press that will see no release, because another window took
// the mouse capture: no Click, and the face shows the state again.
void CancelPress(Command& c);
// The face of the current state: what shows once a press is over.
void ShowState(Command& c);

// Identifies a window for the hover poll.
using WindowId = std::uintptr_t;

// One tick of `TmrMouse`: `pointerWindow` is the window under the pointer;
// any window but the control's own counts as the pointer having left.
void HoverPoll(Command& c, WindowId pointerWindow, WindowId ownWindow, WindowId containerWindow);
void LeaveButton(Command& c);
