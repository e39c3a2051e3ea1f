#include "ondira_p.h"

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <vector>

#include "application.h"
#include "apply_settings.h"
#include "bgm_kind_view.h"
#include "bgm_settings.h"
#include "com_apartment.h"
#include "combo_box.h"
#include "command_window.h"
#include "control_group.h"
#include "dialog_layout.h"
#include "file_chooser.h"
#include "font.h"
#include "form.h"
#include "gradient_on.h"
#include "option_group.h"
#include "ondira_b.h"
#include "ondira_build_info.h"
#include "picture_box.h"
#include "repeat_track.h"
#include "resources.h"
#include "save_failure_message.h"
#include "set_command_buttons.h"
#include "settings_rules.h"
#include "shift_jis.h"
#include "text.h"
#include "ui_language.h"
#include "windowless.h"
#include "zoom.h"

namespace Ondira_P {

namespace {

// About as wide as the designed label: it ends well left of Cmd_Etc.
const char CreditLine[] = "Designed by " ONDIRA_PUBLISHER " Ver." ONDIRA_VERSION_TEXT;

const COLORREF Black = RGB(0, 0, 0);
const COLORREF White = RGB(255, 255, 255);

// Every label's and button's font: "ＭＳ Ｐゴシック" 9.75 pt, Shift-JIS, for
// the Japanese texts; for the English ones the Western dialog font, Tahoma
// 8.25 pt, narrower, so that they fit the same places (any character set:
// a file name in the file box is drawn through the system's font links).
FontRef DialogFont() {
  auto font = std::make_shared<FontObject>();
  if (RunLanguage() == UiLanguage::Japanese) {
    font->FaceName = "ＭＳ Ｐゴシック";
    font->Size = 9.75;
    font->Charset = SHIFTJIS_CHARSET;
  } else {
    font->FaceName = "Tahoma";
    font->Size = 8.25;
    font->Charset = DEFAULT_CHARSET;
  }
  font->Weight = 400;
  return font;
}

// The mark pictures drawn at `size` pixels.
int MarkResource(int size, bool selected) {
  switch (size) {
    case 15:
      return selected ? IDB_MARK_ON_15 : IDB_MARK_OFF_15;
    case 18:
      return selected ? IDB_MARK_ON_18 : IDB_MARK_OFF_18;
    default:
      return selected ? IDB_MARK_ON : IDB_MARK_OFF;
  }
}

// The values apply chooses, gathered for one save of the settings file in
// its code page 932; one that it cannot hold (never chosen: the file
// chooser refuses it) is left out.
class ChosenValues : public SettingsWriter {
 public:
  void WriteValue(const std::string& key, const std::string& value) override {
    if (const std::optional<std::string> bytes = ShiftJisFromUtf8(value)) {
      values.emplace_back(key, *bytes);
    }
  }
  std::vector<ProfileValue> values;
};

class SettingsDialog : public Form {
 public:
  SettingsDialog()
      : Form("<Ondira>", BorderStyle::FixedSingle, RGB(192, 192, 192)),
        font_(DialogFont()),
        gdiFont_(CreateFontOf(*font_)),
        Pic_C(RGB(224, 224, 224)) {
    SetClientSize(PixelsFromTwips(DialogLayout::ClientWidth, App::TwipsPerPixelX()),
                  PixelsFromTwips(DialogLayout::ClientHeight, App::TwipsPerPixelY()));
  }
  ~SettingsDialog() override { DeleteObject(gdiFont_); }

 protected:
  void OnLoad() override {
    CreateControls();
    PlaceWindow();
    SetCommandButtons(Handle(), true, true);
    ShowBgmKind(Ondira_BGM::BgmKind);
    BGM_Repeat.SetText(FormatRepeat(Ondira_BGM::BgmRepeat));
    for (int track = 0; track <= RepeatListLast; ++track) {
      BGM_Repeat.AddItem(FormatRepeat(static_cast<std::int16_t>(track)));
    }
    lbl_Fname.caption = Ondira_BGM::BgmFile;
    DescribeFileButton();
    POINT pointer = {0, 0};
    if (!GetCursorPos(&pointer)) pointer = {0, 0};
    Ondira_B::OpenCursorX = static_cast<std::int16_t>(pointer.x);
    Ondira_B::OpenCursorY = static_cast<std::int16_t>(pointer.y);
    Ondira_B::ZoomFromPoint(Handle());
    App::SetMousePointer(App::MousePointer::Default);
  }

  // The gradients of the window and of the panel, each from its own size.
  // The first resize comes when the window is first shown, after load.
  void OnResize() override {
    PaintGradientOn(*this);
    if (Pic_C.Handle() == nullptr) return;
    PaintGradientOn(Pic_C);
    Pic_C.Refresh();
  }

  void OnUnload() override { Ondira_B::ZoomToPoint(Handle()); }

  LRESULT OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ACTIVATE) {
      KeepFocus(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    }
    // The dialog manager's Enter (where the focused control does not take
    // it) and Escape: Cmd_Set is the default button, Escape cancels.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      if (LOWORD(wParam) == IDOK) {
        Cmd_Set_Click();
        return 0;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        Cmd_Can_Click();
        return 0;
      }
    }
    return Form::OnOtherMessage(message, wParam, lParam);
  }

 private:
  PixelBox Pixels(const TwipsBox& box) const {
    return PixelsFromTwips(box, App::TwipsPerPixelX(), App::TwipsPerPixelY());
  }

  // The controls as the window is designed, in tab order within each parent.
  void CreateControls() {
    HWND window = Handle();
    SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | WS_CLIPCHILDREN);
    SetIcon(LoadIconA(App::Instance(), MAKEINTRESOURCEA(IDI_ONDIRA)));

    const int markSize = MarkPictureSize(App::TwipsPerPixelX());
    Img_Ra(0).picture = Picture::FromResource(MarkResource(markSize, false));
    Img_Ra(1).picture = Picture::FromResource(MarkResource(markSize, true));
    PlaceOnWindow(Img_Ra(0), DialogLayout::Img_Ra_0);
    PlaceOnWindow(Img_Ra(1), DialogLayout::Img_Ra_1);
    MakeLabel(lbl(7), DialogLayout::lbl_7, CreditLine, White, true);
    AddControl(lbl(7));

    const PixelBox panel = Pixels(DialogLayout::Pic_C);
    Pic_C.border = true;
    Pic_C.Create(window, panel.Left, panel.Top, panel.Width, panel.Height);
    HWND inside = Pic_C.Handle();
    PlaceInPanel(Shape3, DialogLayout::Shape3);
    Shape3.borderColour = Black;
    MakeLabel(lbl(15), DialogLayout::lbl_15, Texts().MusicGroup, Black, false);
    lbl(15).alignment = Label::Alignment::Centre;
    Pic_C.AddControl(lbl(15));
    MakeOption(1, DialogLayout::Img_BGM_1, DialogLayout::lbl_BGM_1, Texts().MusicCd);
    MakeLabel(lbl(14), DialogLayout::lbl_14, Texts().RepeatTrack, Black, true);
    Pic_C.AddControl(lbl(14));
    MakeOption(0, DialogLayout::Img_BGM_0, DialogLayout::lbl_BGM_0, Texts().MusicNone);
    MakeOption(2, DialogLayout::Img_BGM_2, DialogLayout::lbl_BGM_2, Texts().MusicFile);
    MakeLabel(lbl_Fname, DialogLayout::lbl_Fname, "", Black, false);
    lbl_Fname.border = true;
    lbl_Fname.wordWrap = true;
    Pic_C.AddControl(lbl_Fname);
    MakeBgmChoice(inside);

    // The keyboard visits the windows in the order they are made: the music
    // choice, the repeat track, "...", then the buttons left to right.
    const PixelBox combo = Pixels(DialogLayout::BGM_Repeat);
    BGM_Repeat.Create(inside, combo.Left, combo.Top, combo.Width, combo.Height, gdiFont_);
    BGM_Repeat.SetAccessibleName(lbl(14).caption);
    Cmd_BGM = MakeButton(inside, DialogLayout::Cmd_BGM, "...", [this] { Cmd_BGM_Click(); });
    Cmd_Etc = MakeButton(window, DialogLayout::Cmd_Etc, Texts().MoreWorks, [this] { Cmd_Etc_Click(); });
    Cmd_Set = MakeButton(window, DialogLayout::Cmd_Set, Texts().Apply, [this] { Cmd_Set_Click(); }, true);
    Cmd_Can = MakeButton(window, DialogLayout::Cmd_Can, Texts().Cancel, [this] { Cmd_Can_Click(); });
  }

  // The three options as one stop of the keyboard, named by the panel's title.
  void MakeBgmChoice(HWND inside) {
    std::vector<OptionGroup::Option> rows;
    for (int row = 0; row <= 2; ++row) {
      const int k = BgmKindOnRow(row);
      rows.push_back({&Img_BGM(k), &lbl_BGM(k)});
    }
    BgmChoice.Create(inside, lbl(15).caption, rows);
    BgmChoice.onChoose = [this](int row) { SelectBgmKind(BgmKindOnRow(row)); };
    Pic_C.AddControl(BgmChoice.FocusFrame());
  }

  void PlaceOnWindow(WindowlessControl& control, const TwipsBox& box) {
    const PixelBox at = Pixels(box);
    control.SetBounds(at.Left, at.Top, at.Width, at.Height);
    AddControl(control);
  }

  void PlaceInPanel(WindowlessControl& control, const TwipsBox& box) {
    const PixelBox at = Pixels(box);
    control.SetBounds(at.Left, at.Top, at.Width, at.Height);
    Pic_C.AddControl(control);
  }

  // A label with a transparent background; `fitText` sizes it to its caption.
  void MakeLabel(Label& label, const TwipsBox& box, const char* caption, COLORREF colour,
                 bool fitText) {
    const PixelBox at = Pixels(box);
    label.SetBounds(at.Left, at.Top, at.Width, at.Height);
    label.caption = caption;
    label.font = gdiFont_;
    label.textColour = colour;
    if (fitText) {
      HDC screen = GetDC(nullptr);
      label.SizeToCaption(screen);
      ReleaseDC(nullptr, screen);
    }
  }

  // The mark and the caption of option k; a press of any button on either selects it.
  void MakeOption(int k, const TwipsBox& mark, const TwipsBox& caption, const char* text) {
    PlaceInPanel(Img_BGM(k), mark);
    MakeLabel(lbl_BGM(k), caption, text, Black, true);
    Pic_C.AddControl(lbl_BGM(k));
    const auto select = [this, k](int, int, int, int) { SelectBgmKind(k); };
    Img_BGM(k).onMouseDown = select;
    lbl_BGM(k).onMouseDown = select;
  }

  // A gradient button with only its caption and font stored, as designed.
  HWND MakeButton(HWND parent, const TwipsBox& box, const char* caption,
                  std::function<void()> click, bool isDefault = false) {
    PropertyStore stored;
    stored.WriteProperty("Caption", caption, "Command");
    WriteFont(stored, "Font", font_, nullptr);
    const PixelBox at = Pixels(box);
    CommandWindowOptions options;
    options.Parent = parent;
    options.Left = at.Left;
    options.Top = at.Top;
    options.Width = at.Width;
    options.Height = at.Height;
    options.StoredProperties = &stored;
    options.AmbientFont = font_;
    options.Click = std::move(click);
    options.Default = isDefault;
    return CreateCommandWindow(options);
  }

  // Centred across the screen, a third of the free height down, in twips.
  void PlaceWindow() {
    RECT outer = {};
    if (!GetWindowRect(Handle(), &outer)) return;
    const int twipsX = App::TwipsPerPixelX();
    const int twipsY = App::TwipsPerPixelY();
    const TwipsPosition at =
        PlaceDialog(App::ScreenWidthTwips(), App::ScreenHeightTwips(),
                    (outer.right - outer.left) * twipsX, (outer.bottom - outer.top) * twipsY);
    SetWindowPos(Handle(), nullptr, PixelsFromTwips(at.Left, twipsX),
                 PixelsFromTwips(at.Top, twipsY), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void SetFileButtonEnabled(bool enabled) {
    if (Command* button = CommandOf(Cmd_BGM)) WriteEnabled(*button, enabled ? BoolTrue : BoolFalse);
  }

  // The marks and the extra controls for `kind`, on load and on every selection.
  void ShowBgmKind(std::int16_t kind) {
    SetFileButtonEnabled(false);
    BGM_Repeat.SetEnabled(false);
    for (int k = 0; k <= 2; ++k) Img_BGM(k).picture = Img_Ra(0).picture;
    const BgmKindView view = ViewOfBgmKind(kind);
    if (view.SelectedMark >= 0) Img_BGM(view.SelectedMark).picture = Img_Ra(1).picture;
    if (view.RepeatEnabled) BGM_Repeat.SetEnabled(true);
    if (view.FileButtonEnabled) SetFileButtonEnabled(true);
    BgmChoice.SetSelected(RowOfBgmKind(kind));
    Pic_C.Refresh();
  }

  // The file box has no window a screen reader could read: the "..." button
  // that chooses the file carries the path it shows as its description.
  void DescribeFileButton() { SetAccessibleDescription(Cmd_BGM, lbl_Fname.caption); }

  void SelectBgmKind(int k) {
    Ondira_BGM::BgmKind = static_cast<std::int16_t>(k);
    ShowBgmKind(Ondira_BGM::BgmKind);
  }

  void Cmd_BGM_Click() {
    const std::optional<std::string> chosen = ChooseBgmFile(Handle());
    if (!chosen) return;
    if (!ShiftJisFromUtf8(*chosen)) {
      App::ShowWarning(Handle(), Texts().UnstorableFileName);
      return;
    }
    Ondira_BGM::BgmFile = *chosen;
    lbl_Fname.caption = Ondira_BGM::BgmFile;
    DescribeFileButton();
    Pic_C.Refresh();
  }

  // Saves the chosen values whole and closes; a save that fails is told,
  // and the dialog stays with the choices so that the user can try again.
  void Cmd_Set_Click() {
    ChosenValues chosen;
    ApplySettings(chosen, BGM_Repeat.Text());
    const std::string file = Ondira_B::SettingsFilePath();
    const SaveFailure failure = Ondira_B::WriteIniValues(SettingsKeys::Section, chosen.values, file);
    if (failure != SaveFailure::None) {
      App::ShowWarning(Handle(), SaveFailureMessage(failure, file, Texts()));
      return;
    }
    Unload();
  }

  void Cmd_Can_Click() { Unload(); }

  void Cmd_Etc_Click() {
    App::SetMousePointer(App::MousePointer::Hourglass);
    ShellExecuteW(Handle(), L"open", WideFromUtf8(ONDIRA_HOME_PAGE).c_str(), L"", L"",
                  SW_SHOWNORMAL);
    App::SetMousePointer(App::MousePointer::Default);
  }

  // The control that had the focus gets it back when the window is
  // activated again; at first the music choice has it, the first in tab order.
  void KeepFocus(bool activated) {
    if (!activated) {
      HWND focus = GetFocus();
      if (focus != nullptr && IsChild(Handle(), focus)) lastFocus_ = focus;
      return;
    }
    HWND target = lastFocus_;
    if (target == nullptr || !IsWindow(target) || !IsWindowEnabled(target)) {
      target = BgmChoice.Handle();
    }
    if (target != nullptr) SetFocus(target);
  }

  FontRef font_;
  HFONT gdiFont_;
  // Pic_C(0), the one element of its group.
  PictureBox Pic_C;
  ControlGroup<Label> lbl;
  ControlGroup<Label> lbl_BGM;
  ControlGroup<Image> Img_BGM;
  ControlGroup<Image> Img_Ra;
  Shape Shape3;
  Label lbl_Fname;
  ComboBox BGM_Repeat;
  OptionGroup BgmChoice;
  HWND Cmd_BGM = nullptr;
  HWND Cmd_Set = nullptr;
  HWND Cmd_Can = nullptr;
  HWND Cmd_Etc = nullptr;
  HWND lastFocus_ = nullptr;
};

}  // namespace

void ShowModal() {
  // Screen readers reach the dialog's controls through COM: the thread is
  // in its apartment before the first window is made, until the last is gone.
  const ComApartment apartment;
  SettingsDialog dialog;
  dialog.ShowModal();
}

}  // namespace Ondira_P
