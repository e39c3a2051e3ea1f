// The one-time copy of the whole screen into the effect's texture.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

#include "monitor_layout.h"

// The screen as 32-bit pixels: blue, green, red, fourth byte; rows from the
// bottom of the screen to the top, width * 4 bytes each.
struct ScreenPixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bgra;
};

// Copies the whole screen, reads it out as 32-bit pixels whatever the
// display's depth, hands them to `use`, then releases every GDI object it
// made: the screen DC, the memory DC, the bitmap, and last the pixel buffer.
void CopyScreenPixels(const std::function<void(const ScreenPixels&)>& use);

// The same for one part of the screen, given in screen coordinates (a
// monitor's rectangle, negative where it lies left of or above the primary).
void CopyScreenPartPixels(const ScreenRect& part,
                          const std::function<void(const ScreenPixels&)>& use);

// Uploads pixels as a new mipmapped, linearly filtered texture and leaves it bound.
GLuint MakeScreenTexture(const ScreenPixels& pixels);

// MakeScreenTexture into `ScreenTexture`.
void UploadScreenTexture(const ScreenPixels& pixels);

// The capture of the effect's start-up. With one monitor the whole screen
// becomes `ScreenTexture`; with more, each view of the layout gets a texture
// of its own monitor's part in `MonitorTextures`.
void CaptureScreenTexture();
