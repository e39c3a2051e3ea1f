#include "com_apartment.h"

#include <objbase.h>

namespace {

// ole32 is looked up when a dialog opens, not linked: the saver's other
// modes never load it.
struct Ole32 {
  decltype(&CoInitializeEx) Enter = nullptr;
  decltype(&CoUninitialize) Leave = nullptr;
};

const Ole32& LoadOle32() {
  static const Ole32 functions = [] {
    Ole32 loaded;
    if (HMODULE library = LoadLibraryW(L"ole32.dll")) {
      loaded.Enter = reinterpret_cast<decltype(&CoInitializeEx)>(
          reinterpret_cast<void*>(GetProcAddress(library, "CoInitializeEx")));
      loaded.Leave = reinterpret_cast<decltype(&CoUninitialize)>(
          reinterpret_cast<void*>(GetProcAddress(library, "CoUninitialize")));
    }
    return loaded;
  }();
  return functions;
}

}  // namespace

ComApartment::ComApartment() {
  const Ole32& ole32 = LoadOle32();
  if (ole32.Enter == nullptr || ole32.Leave == nullptr) return;
  // S_FALSE: already in this apartment; it still needs its own leave.
  // RPC_E_CHANGED_MODE (another kind of apartment) needs none.
  entered_ = SUCCEEDED(ole32.Enter(nullptr, COINIT_APARTMENTTHREADED));
}

ComApartment::~ComApartment() {
  if (entered_) LoadOle32().Leave();
}
