// The effect's frame loop: messages as they come, a frame when its time has
// come, and none while the displays are off.
#pragma once

#include <windows.h>

// Runs until WM_QUIT and returns its wParam. Each frame first moves the
// animation on by the time since the last one, then draws and swaps; the
// loop waits for the next frame's time, or for a message, whichever comes
// first, so a quit input ends it at once.
WPARAM RunFrameLoop();
