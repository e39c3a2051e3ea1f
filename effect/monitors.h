// The monitors of this machine, as the effect lays itself out over them.
#pragma once

#include "monitor_layout.h"

// The layout over the monitors the platform reports now; the primary screen
// alone when there is one monitor or the platform cannot enumerate them.
EffectLayout FindMonitorLayout();
