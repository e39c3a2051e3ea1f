// The saver's own entry, in a process whose forms cannot be made: a CBT
// hook refuses every window of the framework's form class, as the system
// refuses one when it runs out of window handles or memory. Installed as
// "Ondira.scr" by the tests that show each mode then still ends.
#include <windows.h>

#include <cstring>

#include "application.h"
#include "main.h"

namespace {

LRESULT CALLBACK RefuseForms(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    char name[32] = {};
    GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
    if (std::strcmp(name, "OndiraForm") == 0) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  SetWindowsHookExA(WH_CBT, RefuseForms, nullptr, GetCurrentThreadId());
  Ondira_B::Main();
  App::RunMessageLoop();
  return 0;
}
