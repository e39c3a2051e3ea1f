// What the gradient button tells a screen reader: a push button named by
// its caption, focusable, unavailable while disabled, pressed while held,
// the dialog's default button where it is one, described by what the host
// sets (such as the file the button chose); its default action presses it.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "accessible_object.h"
#include "command.h"

class CommandAccessibility : public AccessibleControl {
 public:
  CommandAccessibility(const Command& control, HWND window, bool isDefault)
      : control_(control), window_(window), isDefault_(isDefault) {}

  AccessibleFacts Describe(long part, const AccessibleFacts& standard) const override;
  void SetDescription(std::string description) { description_ = std::move(description); }
  // Posts BM_CLICK to the button, which raises Click once the request has returned.
  bool DoDefaultAction(long part) override;

 private:
  const Command& control_;
  HWND window_;
  bool isDefault_;
  std::string description_;
};
