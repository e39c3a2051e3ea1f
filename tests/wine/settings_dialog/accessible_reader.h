// A window's accessible object as another process reads it, a screen
// reader's way: names, roles, states, default actions and places.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

class Accessible {
 public:
  explicit Accessible(HWND window);
  ~Accessible();
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;

  bool found() const { return object_ != nullptr; }
  // Texts in UTF-8; empty where there is none.
  std::string Name(long child) const;
  std::string Description(long child) const;
  std::string DefaultAction(long child) const;
  long Role(long child) const;
  long State(long child) const;
  long ChildCount() const;
  // Where the part is on the screen; empty when it has no place.
  RECT Location(long child) const;
  HRESULT DoDefaultAction(long child) const;

 private:
  long Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long child) const;
  IAccessible* object_ = nullptr;
};
