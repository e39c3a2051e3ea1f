// The platform's notices of the displays' power: switched off, on or dimmed
// by the power plan. Asked for at run time, so that the program still starts
// where the calls do not exist (Windows XP has neither).
#pragma once

#include <windows.h>

#include <optional>

#include "display_power.h"

// WM_POWERBROADCAST's notice of a changed power setting (Vista and later).
constexpr WPARAM PowerSettingChangeNotice = 0x8013;  // PBT_POWERSETTINGCHANGE

// The record such a notice points to (POWERBROADCAST_SETTING).
struct PowerSettingRecord {
  GUID PowerSetting;
  DWORD DataLength;
  UCHAR Data[1];
};

// GUID_CONSOLE_DISPLAY_STATE (Windows 8 and later) and GUID_MONITOR_POWER_ON (Vista and 7).
extern const GUID ConsoleDisplayStateSetting;
extern const GUID MonitorPowerOnSetting;

// The setting to ask for on this system: the console display state from
// Windows 8 on, the monitor power before it.
const GUID& DisplayPowerSettingOfThisSystem();

// Asks for the notices of that setting to `window`; null where the system
// has no such call or refuses.
HANDLE RegisterDisplayPowerNotice(HWND window);
void UnregisterDisplayPowerNotice(HANDLE notice);

// The displays' power that a notice reports; nothing for other settings
// and for values it does not know.
std::optional<DisplayPower> PowerFromNotice(const PowerSettingRecord& record);
