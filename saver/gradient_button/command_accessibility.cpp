/*
 * Reports the gradient button to accessibility clients from the live Command state and its window,
 * and presses the button on request.
 */
#include "command_accessibility.h"

#include <oleacc.h>

#include "ui_language.h"

AccessibleFacts CommandAccessibility::Describe(long /*part*/,
                                               const AccessibleFacts& standard) const {
  AccessibleFacts facts;
  facts.Name = control_.LblMsg.Caption;
  facts.Role = ROLE_SYSTEM_PUSHBUTTON;
  // The window is always enabled: the control's own Enabled decides.
  facts.State = (standard.State & ~(STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSED |
                                    STATE_SYSTEM_PRESSED)) |
                STATE_SYSTEM_FOCUSABLE;
  // Focused, pressed and unavailable come only from the window's focus and the control, never from
  // the standard state.
  if (GetFocus() == window_) facts.State |= STATE_SYSTEM_FOCUSED;
  if (control_.Enabled == 0) facts.State |= STATE_SYSTEM_UNAVAILABLE;
  if (control_.KeyPressed != 0 || control_.LeftButtonDown != 0) {
    facts.State |= STATE_SYSTEM_PRESSED;
  }
  if (isDefault_) facts.State |= STATE_SYSTEM_DEFAULT;
  facts.DefaultAction = Texts().PressAction;
  facts.Description = description_;
  return facts;
}

bool CommandAccessibility::DoDefaultAction(long part) {
  // Only the whole button, part 0, has an action, and it has none while disabled.
  if (part != 0 || control_.Enabled == 0) return false;
  return PostMessageW(window_, BM_CLICK, 0, 0) != FALSE;
}
