/*
 * Maps the platform's three encodings of display power to DisplayPower. Each function returns
 * nothing for a value it does not know, so the caller keeps its state.
 */
#include "display_power.h"

std::optional<DisplayPower> PowerFromConsoleDisplayState(unsigned long value) {
  switch (value) {
    case 0: return DisplayPower::Off;
    case 1: return DisplayPower::On;
    case 2: return DisplayPower::Dimmed;
    default: return std::nullopt;
  }
}

std::optional<DisplayPower> PowerFromMonitorPowerOn(unsigned long value) {
  switch (value) {
    case 0: return DisplayPower::Off;
    case 1: return DisplayPower::On;
    default: return std::nullopt;
  }
}

// Signed because on is -1 here, while 2, not 0, means off.
std::optional<DisplayPower> PowerFromMonitorPowerCommand(long value) {
  switch (value) {
    case 2: return DisplayPower::Off;
    case -1: return DisplayPower::On;
    case 1: return DisplayPower::Dimmed;
    default: return std::nullopt;
  }
}
