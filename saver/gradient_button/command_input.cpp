/*
 * Moves ButtonState among 1 normal, 2 highlight, 3 selected and 4 highlight-selected as the mouse,
 * focus, keys and hover poll report, and DrawButton draws the matching picture. LeftButtonDown and
 * KeyPressed record presses in progress. Click is always raised from a copy of the callback as the
 * last step.
 */
#include "command_input.h"

#include "draw_button.h"

void MouseDown(Command& c, int button) {
  if (c.Enabled == 0) return;
  if (button == LeftButton) {
    c.LeftButtonDown = BoolTrue;
    DrawButton(c, StatePicture::Pressed);
  }
}

void MouseMove(Command& c) {
  if (c.Enabled == 0) return;
  // On entry, normal becomes highlight, and a focused button not held by the left mouse button
  // becomes highlight-selected.
  if (c.ButtonState == 1) {
    c.ButtonState = 2;
    DrawButton(c, StatePicture::HighLight);
  } else if (c.ButtonState == 3 && c.LeftButtonDown == 0) {
    c.ButtonState = 4;
    DrawButton(c, StatePicture::HighLightSelect);
  }
}

void MouseUp(Command& c, int button) {
  if (c.Enabled == 0) return;
  if (button == LeftButton) {
    c.LeftButtonDown = BoolFalse;
    if (c.ButtonState == 2) {
      DrawButton(c, StatePicture::Normal);
    } else if (c.ButtonState == 4) {
      DrawButton(c, StatePicture::HighLightSelect);
    }
  }
  // Releasing any button, not only the left, raises Click unless the state is 3, which is focused
  // with the pointer away.
  if (c.ButtonState != 3 && c.Enabled != 0 && c.Click) {
    // The handler may destroy `c`, and the callback with it: call a copy,
    // and touch nothing afterwards.
    const auto click = c.Click;
    click();
  }
}

void KeyDown(Command& c) {
  if (c.Enabled == 0 || c.KeyPressed != 0) return;
  c.KeyPressed = BoolTrue;
  DrawButton(c, StatePicture::Pressed);
}

void KeyUp(Command& c) {
  if (c.Enabled == 0 || c.KeyPressed == 0) return;
  c.KeyPressed = BoolFalse;
  ShowState(c);
  if (c.Click) {
    const auto click = c.Click;  // may destroy `c`: nothing after this
    click();
  }
}

void GotFocus(Command& c) {
  if (c.Enabled == 0) return;
  // A hovered button that gains focus becomes 4 but shows the pressed picture.
  if (c.ButtonState == 2) {
    c.ButtonState = 4;
    DrawButton(c, StatePicture::Pressed);
  } else {
    c.ButtonState = 3;
    DrawButton(c, StatePicture::Selected);
  }
}

void LostFocus(Command& c) {
  const bool keyWasDown = c.KeyPressed != 0;
  c.KeyPressed = BoolFalse;  // a key released elsewhere does not click
  if (c.Enabled == 0) return;
  // Losing focus returns any state to normal. A button that is already normal is redrawn only if a
  // key was held, which clears its pressed face.
  if (c.ButtonState != 1) {
    c.ButtonState = 1;
    DrawButton(c, StatePicture::Normal);
  } else if (keyWasDown) {
    ShowState(c);
  }
}

void PerformClick(Command& c) {
  if (c.Enabled == 0 || !c.Click) return;
  const auto click = c.Click;  // may destroy `c`: nothing after this
  click();
}

void CancelPress(Command& c) {
  if (c.Enabled == 0 || c.LeftButtonDown == 0) return;
  c.LeftButtonDown = BoolFalse;
  ShowState(c);
}

void ShowState(Command& c) {
  switch (c.ButtonState) {
    case 2:
      DrawButton(c, StatePicture::HighLight);
      break;
    case 3:
      DrawButton(c, StatePicture::Selected);
      break;
    case 4:
      DrawButton(c, StatePicture::HighLightSelect);
      break;
    default:
      DrawButton(c, StatePicture::Normal);
      break;
  }
}

void HoverPoll(Command& c, WindowId pointerWindow, WindowId ownWindow, WindowId containerWindow) {
  if (c.Enabled == 0) return;
  if (pointerWindow == containerWindow || pointerWindow != ownWindow) LeaveButton(c);
}

void LeaveButton(Command& c) {
  // Only the hover half of the state is dropped: 2 becomes 1 and 4 becomes 3, so focus is kept.
  // This runs even while the button is disabled.
  if (c.ButtonState == 2) {
    c.ButtonState = 1;
    DrawButton(c, StatePicture::Normal);
  } else if (c.ButtonState == 4) {
    c.ButtonState = 3;
    DrawButton(c, StatePicture::Selected);
  }
}
