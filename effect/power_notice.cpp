/*
 * Registers a window for the display-power setting suited to this system, chosen by whether a
 * newer kernel32 call exists, and decodes the record a WM_POWERBROADCAST notice carries into
 * DisplayPower. Both registration calls are looked up in user32 at run time. Where they are
 * absent, registering yields null and unregistering does nothing.
 */
#include "power_notice.h"

#include <cstring>

const GUID ConsoleDisplayStateSetting = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
const GUID MonitorPowerOnSetting = {
    0x02731015, 0x4510, 0x4526, {0x99, 0xe6, 0xe5, 0xa1, 0x7e, 0xbd, 0x1a, 0xea}};

namespace {

using AnyProc = void (*)();
using RegisterProc = HANDLE(WINAPI*)(HANDLE, const GUID*, DWORD);
using UnregisterProc = BOOL(WINAPI*)(HANDLE);
constexpr DWORD NotifyWindowHandle = 0;  // DEVICE_NOTIFY_WINDOW_HANDLE

AnyProc User32Call(const char* name) {
  return reinterpret_cast<AnyProc>(GetProcAddress(GetModuleHandleA("user32.dll"), name));
}

// Told by a call that came with Windows 8, since the version the system
// reports depends on the program's manifest.
bool IsWindows8OrLater() {
  return GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetSystemTimePreciseAsFileTime") !=
         nullptr;
}

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

const GUID& DisplayPowerSettingOfThisSystem() {
  return IsWindows8OrLater() ? ConsoleDisplayStateSetting : MonitorPowerOnSetting;
}

HANDLE RegisterDisplayPowerNotice(HWND window) {
  auto registerNotice =
      reinterpret_cast<RegisterProc>(User32Call("RegisterPowerSettingNotification"));
  if (registerNotice == nullptr) return nullptr;
  // The returned handle is what UnregisterDisplayPowerNotice later takes, and a null one is
  // skipped there.
  return registerNotice(window, &DisplayPowerSettingOfThisSystem(), NotifyWindowHandle);
}

void UnregisterDisplayPowerNotice(HANDLE notice) {
  auto unregisterNotice =
      reinterpret_cast<UnregisterProc>(User32Call("UnregisterPowerSettingNotification"));
  if (notice != nullptr && unregisterNotice != nullptr) unregisterNotice(notice);
}

std::optional<DisplayPower> PowerFromNotice(const PowerSettingRecord& record) {
  // With fewer than four data bytes there is no value to read.
  if (record.DataLength < sizeof(DWORD)) return std::nullopt;
  DWORD value = 0;
  // The first four data bytes are read whatever the setting, and the GUID then chooses which
  // mapping applies.
  std::memcpy(&value, record.Data, sizeof value);
  if (SameGuid(record.PowerSetting, ConsoleDisplayStateSetting)) {
    return PowerFromConsoleDisplayState(value);
  }
  if (SameGuid(record.PowerSetting, MonitorPowerOnSetting)) return PowerFromMonitorPowerOn(value);
  return std::nullopt;
}
