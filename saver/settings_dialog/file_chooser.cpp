#include "file_chooser.h"

#include <commdlg.h>

#include <cstddef>

#include "application.h"
#include "shift_jis.h"
#include "text.h"
#include "ui_language.h"

namespace {

// The record in its first, 76-byte form: up to and with lpTemplateName,
// whatever later fields the headers declare.
constexpr DWORD RecordSize = 76;
static_assert(offsetof(OPENFILENAMEW, lpTemplateName) + sizeof(LPCWSTR) == RecordSize,
              "the 76-byte OPENFILENAME");

constexpr DWORD BufferSize = 255;

// One description and pattern pair, each ended by a NUL, the list by a second NUL.
std::wstring Filter() {
  std::wstring filter = WideFromUtf8(Texts().OpenFilter);
  filter += L'\0';
  filter += L"*.MP3;*.WAV";
  filter += L'\0';
  filter += L'\0';
  return filter;
}

}  // namespace

std::optional<std::string> ChooseBgmFile(HWND owner) {
  const std::wstring filter = Filter();
  const std::wstring title = WideFromUtf8(Texts().OpenTitle);
  wchar_t file[BufferSize] = {};
  wchar_t fileTitle[BufferSize] = {};

  OPENFILENAMEW record = {};
  record.lStructSize = RecordSize;
  record.hwndOwner = owner;
  record.hInstance = App::Instance();
  record.lpstrFilter = filter.c_str();
  record.lpstrCustomFilter = nullptr;
  record.nMaxCustFilter = 0;
  record.nFilterIndex = 0;
  record.lpstrFile = file;
  record.nMaxFile = BufferSize;
  record.lpstrFileTitle = fileTitle;
  record.nMaxFileTitle = BufferSize;
  record.lpstrInitialDir = nullptr;
  record.lpstrTitle = title.c_str();
  record.Flags = 0;
  record.nFileOffset = 0;
  record.nFileExtension = 0;
  record.lpstrDefExt = nullptr;
  record.lCustData = 0;
  record.lpfnHook = nullptr;
  record.lpTemplateName = nullptr;
  if (GetOpenFileNameW(&record) == 0) return std::nullopt;
  file[BufferSize - 1] = L'\0';
  const std::string chosen = Utf8FromWide(file);
  // The settings file keeps what a 255-byte buffer held in code page 932.
  const std::optional<std::string> stored = ShiftJisFromUtf8(chosen);
  if (stored && stored->size() >= BufferSize) return std::nullopt;
  return chosen;
}
