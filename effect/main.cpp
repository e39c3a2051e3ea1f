// The effect program: the captured desktop waves and tumbles until a key,
// a left click or the window's destruction.
#include <windows.h>

#include "effect_window.h"
#include "frame_loop.h"
#include "presence_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  CreatePresenceWindow(instance);
  // Without the window no quit input could ever reach the loop.
  if (!OpenEffectWindow()) return 1;
  const WPARAM exitCode = RunFrameLoop();
  CloseEffectWindow();
  return static_cast<int>(exitCode);
}
