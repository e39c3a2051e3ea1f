/*
 * Reads and changes the focus-cue state by asking a control's root window through the system's
 * UI-state messages, and passes a state change on to every descendant.
 */
#include "keyboard_cues.h"

namespace {

BOOL CALLBACK UpdateUiState(HWND child, LPARAM wParam) {
  // The state travels in the enumeration's LPARAM, and returning TRUE continues to the next child.
  SendMessageW(child, WM_UPDATEUISTATE, static_cast<WPARAM>(wParam), 0);
  return TRUE;
}

}  // namespace

bool FocusCuesHidden(HWND control) {
  HWND root = GetAncestor(control, GA_ROOT);
  if (root == nullptr) return false;
  return (SendMessageW(root, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
}

void ShowFocusCues(HWND control) {
  HWND root = GetAncestor(control, GA_ROOT);
  if (root != nullptr) SendMessageW(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

bool IsNavigationKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  switch (message.wParam) {
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

void TellDescendantsOfUiState(HWND window, WPARAM wParam) {
  // EnumChildWindows also visits the children of children, so nested controls hear the change.
  EnumChildWindows(window, UpdateUiState, static_cast<LPARAM>(wParam));
}
