#include "com_apartment.h"

#include <objbase.h>

#include "library_function.h"

// ole32 is looked up when a dialog opens: the saver's other modes never load it.

ComApartment::ComApartment() {
  static const auto enter =
      LibraryFunction<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
  if (enter == nullptr) return;
  // S_FALSE: already in this apartment; it still needs its own leave.
  // RPC_E_CHANGED_MODE (another kind of apartment) needs none.
  entered_ = SUCCEEDED(enter(nullptr, COINIT_APARTMENTTHREADED));
}

ComApartment::~ComApartment() {
  static const auto leave =
      LibraryFunction<decltype(&CoUninitialize)>(L"ole32.dll", "CoUninitialize");
  if (entered_ && leave != nullptr) leave();
}
