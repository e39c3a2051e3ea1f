// The saver's entry: the one place that knows every mode, above the host
// and the settings dialog it hands the process to.
#pragma once

namespace Ondira_B {

// Decides what this process becomes: preview, settings dialog, full-screen
// run, or nothing. Returns only for the preview and the run, whose windows
// then keep the process alive.
void Main();

}  // namespace Ondira_B
