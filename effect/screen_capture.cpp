#include "screen_capture.h"

#include <GL/glu.h>

#include "effect_state.h"

#ifndef GL_BGRA_EXT
#define GL_BGRA_EXT 0x80E1
#endif

namespace {

// Asks for 32 bits per pixel, so the layout holds even when the display
// kept a lower depth; the bitmap must not be selected into a DC meanwhile.
void ReadBitmapPixels(HDC compatibleDc, HBITMAP bitmap, ScreenPixels& pixels) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = pixels.height;  // positive: rows bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(pixels.width) * 4 * pixels.height;
  pixels.bgra.assign(info.bmiHeader.biSizeImage, 0);
  GetDIBits(compatibleDc, bitmap, 0, static_cast<UINT>(pixels.height), pixels.bgra.data(), &info,
            DIB_RGB_COLORS);
}

// A null `part` is the whole screen as the display's device context reports
// it. A part is read through the desktop window's device context, whose
// coordinates are screen coordinates everywhere; a display context made by
// name may put its origin at the top-left of the whole desktop instead.
void CopyPixelsOf(const ScreenRect* part, const std::function<void(const ScreenPixels&)>& use) {
  HDC screenDc =
      part != nullptr ? GetDC(nullptr) : CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HDC memoryDc = CreateCompatibleDC(screenDc);

  ScreenPixels pixels;
  const int left = part != nullptr ? part->left : 0;
  const int top = part != nullptr ? part->top : 0;
  pixels.width = part != nullptr ? part->Width() : GetDeviceCaps(screenDc, HORZRES);
  pixels.height = part != nullptr ? part->Height() : GetDeviceCaps(screenDc, VERTRES);

  HBITMAP bitmap = CreateCompatibleBitmap(screenDc, pixels.width, pixels.height);
  HGDIOBJ previous = SelectObject(memoryDc, bitmap);
  StretchBlt(memoryDc, 0, 0, pixels.width, pixels.height, screenDc, left, top, pixels.width,
             pixels.height, SRCCOPY);
  SelectObject(memoryDc, previous);

  ReadBitmapPixels(memoryDc, bitmap, pixels);
  use(pixels);

  if (part != nullptr) {
    ReleaseDC(nullptr, screenDc);
  } else {
    DeleteDC(screenDc);
  }
  DeleteDC(memoryDc);
  DeleteObject(bitmap);
  pixels.bgra = {};
}

void KeepPixels(const ScreenPixels& pixels) { Effect.screenCopy.push_back(pixels); }

// Bottom-up 32-bit rows, as the copy holds them, drawn one to one.
void PaintPixels(HDC dc, int x, int y, const ScreenPixels& pixels) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = pixels.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(pixels.width), static_cast<DWORD>(pixels.height),
                    0, 0, 0, static_cast<UINT>(pixels.height), pixels.bgra.data(), &info,
                    DIB_RGB_COLORS);
}

}  // namespace

void CopyScreenPixels(const std::function<void(const ScreenPixels&)>& use) {
  CopyPixelsOf(nullptr, use);
}

void CopyScreenPartPixels(const ScreenRect& part,
                          const std::function<void(const ScreenPixels&)>& use) {
  CopyPixelsOf(&part, use);
}

GLuint MakeScreenTexture(const ScreenPixels& pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 4, pixels.width, pixels.height, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                    pixels.bgra.data());
  return texture;
}

void UploadScreenTexture(const ScreenPixels& pixels) {
  Effect.ScreenTexture = MakeScreenTexture(pixels);
}

void KeepScreenCopy() {
  Effect.screenCopy.clear();
  if (Effect.layout.views.size() < 2) {
    CopyScreenPixels(KeepPixels);
    return;
  }
  for (const ScreenRect& view : Effect.layout.views) CopyScreenPartPixels(view, KeepPixels);
}

void CaptureScreenTexture() {
  if (Effect.layout.views.size() < 2) {
    if (!Effect.screenCopy.empty()) UploadScreenTexture(Effect.screenCopy.front());
    return;
  }
  for (const ScreenPixels& pixels : Effect.screenCopy) {
    Effect.MonitorTextures.push_back(MakeScreenTexture(pixels));
  }
}

bool PaintScreenCopy(HWND window, HDC windowDc) {
  // With one window its copy is the first; with more, each window's own.
  size_t i = 0;
  while (i < Effect.monitorWindows.size() && Effect.monitorWindows[i].window != window) ++i;
  if (i >= Effect.screenCopy.size()) return false;
  PaintPixels(windowDc, 0, 0, Effect.screenCopy[i]);
  return true;
}

void ReleaseScreenCopy() { std::vector<ScreenPixels>().swap(Effect.screenCopy); }
