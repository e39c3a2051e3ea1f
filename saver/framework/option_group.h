// A column of option buttons that its container draws without windows, a
// mark and a caption each, made one stop of the keyboard by a window of no
// size inside the container: Tab reaches the group, the arrow keys move the
// selection as in any group of option buttons, a focus rectangle around the
// focused option's caption shows where the keyboard is (once keyboard cues
// show), and screen readers find a group of radio buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "accessible_object.h"
#include "windowless.h"

class OptionGroup : public AccessibleControl {
 public:
  struct Option {
    const Image* mark;
    const Label* caption;
  };

  OptionGroup();
  ~OptionGroup() override;
  OptionGroup(const OptionGroup&) = delete;
  OptionGroup& operator=(const OptionGroup&) = delete;

  // Creates the group's window inside `container`, after its existing
  // children in the tab order. `options` are in the order they are shown.
  void Create(HWND container, std::string name, std::vector<Option> options);
  HWND Handle() const { return window_; }

  // Runs when the keyboard or a screen reader chooses option `option`; the
  // host selects it with SetSelected.
  std::function<void(int option)> onChoose;
  // The option shown as selected; -1 for none.
  void SetSelected(int option);
  int Selected() const { return selected_; }

  // The focus rectangle: the container paints it after the captions.
  WindowlessControl& FocusFrame() { return focusFrame_; }

  long PartCount() const override { return static_cast<long>(options_.size()); }
  AccessibleFacts Describe(long part, const AccessibleFacts& standard) const override;
  RECT PartLocation(long part) const override;
  long FocusedPart() const override { return FocusedOption() + 1; }
  bool DoDefaultAction(long part) override;

 private:
  class FocusRectangle : public WindowlessControl {
   public:
    explicit FocusRectangle(const OptionGroup& group) : group_(group) {}
    void Paint(HDC dc) const override;

   private:
    const OptionGroup& group_;
  };

  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  int FocusedOption() const;
  bool ShowsFocus() const;
  void Choose(int option);
  void MoveBy(int step);
  void RepaintContainer() const;

  HWND window_ = nullptr;
  HWND container_ = nullptr;
  std::string name_;
  std::vector<Option> options_;
  int selected_ = -1;
  FocusRectangle focusFrame_;
};
