// The displays' power state as the platform reports it, and what the
// effect draws in each: nothing while they are off, as usual when they are
// on or only dimmed. Plain arithmetic over the reported values.
#pragma once

#include <optional>

enum class DisplayPower { On, Dimmed, Off };

// The value of a GUID_CONSOLE_DISPLAY_STATE notice (Windows 8 and later):
// 0 off, 1 on, 2 dimmed.
std::optional<DisplayPower> PowerFromConsoleDisplayState(unsigned long value);

// The value of a GUID_MONITOR_POWER_ON notice (Vista and 7): 0 off, 1 on.
std::optional<DisplayPower> PowerFromMonitorPowerOn(unsigned long value);

// The lParam of WM_SYSCOMMAND with SC_MONITORPOWER: 2 off, -1 on, 1 low power.
std::optional<DisplayPower> PowerFromMonitorPowerCommand(long value);

inline bool DrawsFrames(DisplayPower power) { return power != DisplayPower::Off; }
