/*
 * Entry of the saver: quits when its main or settings window is already open, shows the preview in
 * preview mode, and otherwise loads the settings, requires the effect program, then opens the
 * settings dialog, quits, or starts the run window.
 */
#include "main.h"

#include <windows.h>

#include "application.h"
#include "ondira_b.h"
#include "ondira_p.h"
#include "ondira_r.h"
#include "ondira_s.h"
#include "switches.h"
#include "ui_language.h"

namespace Ondira_B {

namespace {

bool AnotherInstanceIsBusy() {
  const bool running = FindWindowW(nullptr, L"Ondira_Main") != nullptr;
  const bool configuring = FindWindowW(nullptr, L"<Ondira>") != nullptr;
  return running || configuring;
}

}  // namespace

void Main() {
  if (AnotherInstanceIsBusy()) App::TerminateAtOnce();

  const SaverMode mode = ModeFor(App::Arguments());
  if (mode == SaverMode::Preview) {
    // Preview returns before the settings are loaded and the effect program is checked.
    Ondira_R::ShowPreview(PreviewParentHandle(App::Arguments()));
    return;
  }

  LoadSettings();
  if (!FileExists(EffectProgramPath())) {
    App::ShowMessage(Texts().MissingEffectProgram);
    App::TerminateAtOnce();
  }
  switch (mode) {
    case SaverMode::Configure:
      Ondira_P::ShowModal();
      App::TerminateAtOnce();
    case SaverMode::Refuse:
      App::TerminateAtOnce();
    // Only this mode hides the pointer before the run window loads.
    case SaverMode::RunHidingPointer:
      ShowCursor(FALSE);
      Ondira_S::LoadRunWindow();
      return;
    default:
      Ondira_S::LoadRunWindow();
      return;
  }
}

}  // namespace Ondira_B
