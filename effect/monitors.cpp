/*
 * Asks the platform for each monitor's rectangle and passes them to LayOutMonitors, with a primary
 * screen sized from the system metrics. Where enumeration is unavailable, the list stays empty and
 * the layout falls back to that primary alone.
 */
#include "monitors.h"

#include <windows.h>

namespace {

using EnumDisplayMonitorsProc = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);

BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT rect, LPARAM parameter) {
  // The parameter is the vector handed to the enumeration, and returning TRUE keeps it going over
  // every monitor.
  auto* monitors = reinterpret_cast<std::vector<ScreenRect>*>(parameter);
  monitors->push_back(ScreenRect{rect->left, rect->top, rect->right, rect->bottom});
  return TRUE;
}

// Looked up at run time: systems without multi-monitor support lack the call.
std::vector<ScreenRect> EnumerateMonitors() {
  std::vector<ScreenRect> monitors;
  using AnyProc = void (*)();
  auto enumerate = reinterpret_cast<EnumDisplayMonitorsProc>(reinterpret_cast<AnyProc>(
      GetProcAddress(GetModuleHandleA("user32.dll"), "EnumDisplayMonitors")));
  if (enumerate != nullptr) {
    enumerate(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  }
  return monitors;
}

}  // namespace

EffectLayout FindMonitorLayout() {
  const ScreenRect primary{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return LayOutMonitors(EnumerateMonitors(), primary);
}
