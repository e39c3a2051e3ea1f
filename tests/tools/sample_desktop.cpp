// A stand-in desktop for the demo and the tests: a full-screen window on
// each monitor with a picture whose orientation is easy to read (corner
// labels, a title bar, a colour ramp, text); the primary's ramp runs from
// orange to violet, the other monitors' from green to blue, and each names
// its monitor. It closes on Escape or when one of its windows is closed.
#include <windows.h>

#include <vector>

#include "wine_test_support.h"

namespace {

HFONT MakeFont(int height, int weight) {
  return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                     DEFAULT_PITCH, L"IPAGothic");
}

// Each call makes and frees its own brush, so nothing leaks however often a window repaints.
void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT box = {left, top, right, bottom};
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

void Text(HDC dc, int x, int y, const wchar_t* text, HFONT font, COLORREF colour) {
  // The previous font is selected back before returning, so the caller can delete its font later
  // without it still being selected into the device context.
  HGDIOBJ previous = SelectObject(dc, font);
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, x, y, text, lstrlenW(text));
  SelectObject(dc, previous);
}

// In bands from the top down: orange to violet on the primary monitor,
// green to blue on the others.
void PaintBackground(HDC dc, int width, int height, bool primary) {
  const int bands = 48;
  for (int i = 0; i < bands; ++i) {
    // Band 0 on the primary is RGB(250,150,40) and band 47 is RGB(109,56,228); on the others they
    // are RGB(40,200,60) and RGB(87,59,248). Every channel stays within 0 to 255 for all 48 bands.
    const COLORREF colour = primary ? RGB(250 - i * 3, 150 - i * 2, 40 + i * 4)
                                    : RGB(40 + i, 200 - i * 3, 60 + i * 4);
    // Each band's edges come from i * height / bands, so the bands meet with no gaps and reach the
    // bottom exactly; at a height of 1080 they are 22 or 23 pixels tall.
    FillBox(dc, 0, i * height / bands, width, (i + 1) * height / bands, colour);
  }
  // White stripes two pixels wide, one every 64 pixels, run the full height on top of the bands.
  for (int x = 0; x < width; x += 64) FillBox(dc, x, 0, x + 2, height, RGB(255, 255, 255));
}

void PaintSampleWindow(HDC dc, int left, int top, int width, int height, HFONT titleFont,
                       HFONT bodyFont) {
  FillBox(dc, left, top, left + width, top + height, RGB(236, 233, 216));
  FillBox(dc, left, top, left + width, top + 28, RGB(10, 36, 106));
  Text(dc, left + 8, top + 4, L"サンプル デスクトップ", titleFont, RGB(255, 255, 255));
  const wchar_t* lines[] = {L"これは画面の見本です。", L"波の上でも上下左右が読めます。",
                            L"Ondira: the desktop waves like cloth."};
  for (int i = 0; i < 3; ++i) {
    Text(dc, left + 16, top + 48 + i * 30, lines[i], bodyFont, RGB(0, 0, 0));
  }
}

// `monitor` counts from 0, the primary.
void PaintDesktop(HDC dc, int width, int height, int monitor) {
  HFONT large = MakeFont(64, FW_BOLD);
  HFONT medium = MakeFont(22, FW_BOLD);
  HFONT small = MakeFont(20, FW_NORMAL);
  PaintBackground(dc, width, height, monitor == 0);
  FillBox(dc, 0, 0, 180, 90, RGB(200, 0, 0));
  Text(dc, 12, 24, L"↖ 左上 TOP", medium, RGB(255, 255, 255));
  FillBox(dc, width - 180, height - 90, width, height, RGB(0, 120, 0));
  Text(dc, width - 168, height - 60, L"右下 END ↘", medium, RGB(255, 255, 255));
  for (int i = 0; i < 4; ++i) {
    // Four 56-pixel squares go down the left edge, 90 pixels apart, shading from RGB(40,200,230)
    // to RGB(190,80,230).
    FillBox(dc, 30, 130 + i * 90, 86, 186 + i * 90, RGB(40 + i * 50, 200 - i * 40, 230));
  }
  Text(dc, width / 2 - 150, height / 2 - 40, L"Ondira 波", large, RGB(255, 255, 255));
  if (monitor > 0) {
    wchar_t label[32];
    // Monitors are labelled from 1, so index 1 shows "モニター 2"; the primary, index 0, gets no
    // label.
    wsprintfW(label, L"モニター %d", monitor + 1);
    Text(dc, width / 2 - 150, height / 2 - 110, label, medium, RGB(255, 255, 255));
  }
  PaintSampleWindow(dc, width / 2 - 50, height / 2 + 60, 380, 150, medium, small);
  DeleteObject(large);
  DeleteObject(medium);
  DeleteObject(small);
}

LRESULT CALLBACK DesktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      // The client rectangle starts at 0,0, so right and bottom are its width and height. The
      // monitor index is the one stored at WM_NCCREATE.
      PaintDesktop(dc, client.right, client.bottom,
                   static_cast<int>(GetWindowLongPtrW(window, GWLP_USERDATA)));
      EndPaint(window, &paint);
      return 0;
    }
    // WM_NCCREATE arrives before any paint, so the index is stored before it is first needed. The
    // message must still go on to DefWindowProcW, because returning 0 here would stop the window
    // being created.
    case WM_NCCREATE:
      SetWindowLongPtrW(
          window, GWLP_USERDATA,
          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_ERASEBKGND:
      // Erasing is skipped because PaintDesktop covers the whole client area and the class has no
      // background brush.
      return 1;
    case WM_KEYDOWN:
      // Escape closes only this window, but its WM_DESTROY posts the quit that ends the shared
      // loop, so every window closes.
      if (wParam == VK_ESCAPE) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = DesktopProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"OndiraSampleDesktop";
  RegisterClassW(&windowClass);
  std::vector<RECT> monitors = wine_test::MonitorRects();
  if (monitors.empty()) {
    // With no monitors reported, one window covers the primary screen's size.
    monitors.push_back(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  }
  for (size_t i = 0; i < monitors.size(); ++i) {
    const RECT& area = monitors[i];
    // The loop index travels as the creation parameter and becomes the monitor number. Index 0 is
    // painted as the primary, so the order MonitorRects returns decides which window gets the
    // orange ramp.
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Sample desktop", WS_POPUP,
                                  area.left, area.top, area.right - area.left,
                                  area.bottom - area.top, nullptr, nullptr, instance,
                                  reinterpret_cast<void*>(i));
    ShowWindow(window, SW_SHOW);
  }
  MSG message;
  // GetMessageW returns -1 on failure, so testing for > 0 ends the loop on an error as well as on
  // WM_QUIT.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
