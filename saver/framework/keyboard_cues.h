// Keyboard cues (focus rectangles) as the system keeps them: hidden while
// the window is used with the mouse, shown from the first key that moves
// around it. The top-level window holds the state; its controls ask it.
#pragma once

#include <windows.h>

// True while `control`'s top-level window hides focus rectangles.
bool FocusCuesHidden(HWND control);

// Asks `control`'s top-level window to show focus rectangles from now on.
void ShowFocusCues(HWND control);

// True for a key that moves the focus or the selection around a window:
// the tab and arrow keys.
bool IsNavigationKey(const MSG& message);

// Sends WM_UPDATEUISTATE with `wParam` to every window inside `window`.
void TellDescendantsOfUiState(HWND window, WPARAM wParam);
