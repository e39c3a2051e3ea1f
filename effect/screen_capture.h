// The one-time copy of the screen, kept from before the effect window shows
// until its first frame, and the effect's textures made from it.
#pragma once

#include <windows.h>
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

// Copies the screen for the effect while nothing of it covers the screen:
// with one monitor the whole screen, with more each monitor on its own. A
// shown window is drawn from its own surface where the desktop is composed,
// so a copy taken later would read that window instead of the desktop.
void KeepScreenCopy();

// Uploads the kept copy: with one monitor it becomes `ScreenTexture`; with
// more, each view gets a texture of its own monitor in `MonitorTextures`.
void CaptureScreenTexture();

// Paints the part of the kept copy that an effect window covers into its
// device context, so the shown window shows the desktop until its first
// frame. False once the copy is released.
bool PaintScreenCopy(HWND window, HDC windowDc);

// Frees the kept copy: once the first frame is on the screen nothing needs it.
void ReleaseScreenCopy();
