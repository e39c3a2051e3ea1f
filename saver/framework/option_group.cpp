/*
 * Presents options that the container draws as one focusable child window of zero size. That
 * window takes the keyboard focus and answers screen readers, with each option as a numbered part.
 * The window's user data points to the group from WM_NCCREATE until WM_NCDESTROY or the
 * destructor. Keys and accessibility actions only report a choice through onChoose; the selection
 * changes, repaints the container and notifies screen readers only when SetSelected is called.
 * FocusRectangle paints the focus frame around the focused option's caption.
 */
#include "option_group.h"

#include <oleacc.h>

#include "application.h"
#include "keyboard_cues.h"
#include "ui_language.h"

namespace {

const wchar_t OptionGroupClassName[] = L"OndiraOptionGroup";

// Posted to choose an option (its index in wParam) once a screen reader's
// request has returned.
const UINT ChooseOptionMessage = WM_APP + 1;

AccessibleControl* OptionGroupOf(HWND window) {
  // Null once WM_NCDESTROY or the destructor has cleared the user data, so an object a screen
  // reader still holds learns that the group is gone.
  return reinterpret_cast<OptionGroup*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

OptionGroup::OptionGroup() : focusFrame_(*this) {}

OptionGroup::~OptionGroup() {
  if (window_ != nullptr) {
    // Detached first, so the destroy messages find no group.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void OptionGroup::Create(HWND container, std::string name, std::vector<Option> options) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = App::Instance();
    windowClass.lpszClassName = OptionGroupClassName;
    registered = RegisterClassW(&windowClass) != 0;
  }
  container_ = container;
  name_ = std::move(name);
  options_ = std::move(options);
  // No size: the container draws the options and takes their mouse presses.
  CreateWindowExW(0, OptionGroupClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0,
                  0, 0, 0, container, nullptr, App::Instance(), this);
}

void OptionGroup::SetSelected(int option) {
  // Any index outside the options, such as -2 or the option count, becomes -1, meaning no
  // selection.
  if (option < -1 || option >= static_cast<int>(options_.size())) option = -1;
  // Setting the current selection again repaints nothing and notifies no one.
  if (option == selected_) return;
  const int previous = selected_;
  selected_ = option;
  RepaintContainer();
  if (window_ == nullptr) return;
  // A part is the option index + 1, with part 0 being the group. Both the old and the new option
  // change their checked state.
  if (previous >= 0) NotifyStateChange(window_, previous + 1);
  if (option >= 0) NotifyStateChange(window_, option + 1);
  // The focus follows the selection, because the focused option is the selected one.
  if (option >= 0 && GetFocus() == window_) NotifyFocus(window_, option + 1);
}

AccessibleFacts OptionGroup::Describe(long part, const AccessibleFacts& standard) const {
  AccessibleFacts facts;
  if (part == 0) {
    facts.Name = name_;
    facts.Role = ROLE_SYSTEM_GROUPING;
    // Without this change the zero-size window would be reported as invisible or off-screen.
    facts.State = (standard.State & ~(STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) |
                  STATE_SYSTEM_FOCUSABLE;
    return facts;
  }
  // Part n is option n - 1.
  const int option = static_cast<int>(part) - 1;
  facts.Name = options_[option].caption->caption;
  facts.Role = ROLE_SYSTEM_RADIOBUTTON;
  facts.State = STATE_SYSTEM_FOCUSABLE;
  if (option == selected_) facts.State |= STATE_SYSTEM_CHECKED;
  // With no selection, the first option is the focused one.
  if (GetFocus() == window_ && option == FocusedOption()) facts.State |= STATE_SYSTEM_FOCUSED;
  if (!IsWindowEnabled(window_)) facts.State |= STATE_SYSTEM_UNAVAILABLE;
  facts.DefaultAction = Texts().CheckAction;
  return facts;
}

RECT OptionGroup::PartLocation(long part) const {
  // A part's place is the union of its mark and its caption, mapped from the container's client
  // coordinates to screen pixels.
  const Option& option = options_[static_cast<size_t>(part - 1)];
  RECT place = {};
  UnionRect(&place, &option.mark->bounds, &option.caption->bounds);
  MapWindowPoints(container_, nullptr, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

bool OptionGroup::DoDefaultAction(long part) {
  if (part < 1 || part > PartCount()) return false;
  // Posted rather than chosen at once: the choice may close the window, and the screen reader's
  // request has to return first.
  PostMessageW(window_, ChooseOptionMessage, static_cast<WPARAM>(part - 1), 0);
  return true;
}

void OptionGroup::FocusRectangle::Paint(HDC dc) const {
  // Nothing is drawn unless the group has the focus, has options and the cues are shown.
  if (!group_.ShowsFocus()) return;
  RECT around = group_.options_[static_cast<size_t>(group_.FocusedOption())].caption->bounds;
  // Two pixels wider and one taller on each side: a 50 by 13 caption gets a 54 by 15 frame.
  InflateRect(&around, 2, 1);
  DrawFocusRect(dc, &around);
}

LRESULT CALLBACK OptionGroup::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // The group given to CreateWindowExW arrives in the creation parameters. Storing it here lets
    // the rest of creation's messages reach it.
    auto* group = static_cast<OptionGroup*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    group->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(group));
  }
  auto* group = reinterpret_cast<OptionGroup*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (group == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return group->HandleMessage(message, wParam, lParam);
}

LRESULT OptionGroup::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Arrow keys come to the group instead of moving the dialog's focus; Tab still leaves it.
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_UP:
        case VK_LEFT:
          // An arrow chooses the neighbouring option; it does not just move the focus.
          MoveBy(-1);
          return 0;
        case VK_DOWN:
        case VK_RIGHT:
          MoveBy(1);
          return 0;
        case VK_SPACE:
          Choose(FocusedOption());
          return 0;
        default:
          break;
      }
      break;
    case WM_SETFOCUS:
      RepaintContainer();
      // Tells screen readers which option has the focus, numbered as a part.
      NotifyFocus(window_, FocusedOption() + 1);
      return 0;
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
      // Both messages change whether the focus frame shows, and the container is what draws it.
      RepaintContainer();
      return 0;
    case WM_GETOBJECT:
      // A zero answer for other objects falls through to DefWindowProc.
      if (const LRESULT answer = AnswerGetObject(window_, wParam, lParam, OptionGroupOf)) {
        return answer;
      }
      break;
    case ChooseOptionMessage:
      Choose(static_cast<int>(wParam));
      return 0;
    case WM_NCDESTROY: {
      HWND window = window_;
      // Detached before the default handling, so no later message or screen-reader request reaches
      // this object.
      window_ = nullptr;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// Without a selection the first option takes the focus, so a group with options always has a
// focused one.
int OptionGroup::FocusedOption() const { return selected_ >= 0 ? selected_ : 0; }

bool OptionGroup::ShowsFocus() const {
  return window_ != nullptr && !options_.empty() && GetFocus() == window_ &&
         !FocusCuesHidden(window_);
}

void OptionGroup::Choose(int option) {
  // An out-of-range index, posted or passed directly, is ignored.
  if (option < 0 || option >= static_cast<int>(options_.size())) return;
  if (onChoose) onChoose(option);
}

// The arrow keys go round the group, as between option buttons.
void OptionGroup::MoveBy(int step) {
  const int count = static_cast<int>(options_.size());
  if (count == 0) return;
  // Adding count keeps the sum non-negative: from option 0 with step -1 among 3 options, (0 - 1 +
  // 3) % 3 = 2, the last one.
  Choose((FocusedOption() + step + count) % count);
}

void OptionGroup::RepaintContainer() const {
  // The whole container is invalidated without erasing, since it paints both the options and the
  // focus frame.
  if (container_ != nullptr) InvalidateRect(container_, nullptr, FALSE);
}
