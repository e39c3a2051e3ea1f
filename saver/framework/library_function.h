// Functions of system libraries looked up when first needed rather than
// linked: the programs' imports and start-up stay as small as they are.
#pragma once

#include <windows.h>

// `name` from `library`, loaded as needed (and kept); null where either is missing.
template <typename Function>
Function LibraryFunction(const wchar_t* library, const char* name) {
  HMODULE module = LoadLibraryW(library);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
