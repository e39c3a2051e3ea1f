/*
 * Holds the Japanese and English text tables and maps a display language to one of them by its
 * primary language.
 */
#include "ui_texts.h"

namespace {

// UTF-8; the half-width katakana are the dialog's own.
const UiTexts Japanese = {
    "BGM",
    "音楽CD",
    "無し",
    "MP3、WAV",
    "曲目をﾘﾋﾟｰﾄ",
    "その他の作品",
    "設定",
    "ｷｬﾝｾﾙ",
    "ﾌｧｲﾙを開く",
    "BGMﾌｧｲﾙ (MP3 WAV)",
    "Ondira.dllが同じﾌｫﾙﾀﾞに見つかりません！",
    "このファイル名には設定ファイルに保存できない文字が含まれています。別のファイルを選んでください。",
    "設定を保存できませんでした。",
    "ファイルのあるフォルダーに書き込めません。",
    "ほかのプログラムがファイルを使用中です。",
    "ディスクに空きがありません。",
    "ファイルを変更する権限がありません。",
    "ファイルが読み取り専用になっています。",
    "ファイルに書き込めませんでした。",
    "ファイル: ",
    "押す",
    "チェック",
};

// Holds the same entries in the same order as Japanese, since both fill UiTexts by position; the
// two adjacent literals below form one entry.
const UiTexts English = {
    "Music",
    "Audio CD",
    "None",
    "MP3, WAV",
    "Repeat track",
    "More works",
    "OK",
    "Cancel",
    "Open",
    "Music files (MP3, WAV)",
    "Ondira.dll was not found in the same folder!",
    "This file's name has characters that cannot be stored in the settings file. "
    "Please choose another file.",
    "The settings could not be saved.",
    "The folder of the file cannot be written to.",
    "Another program is using the file.",
    "The disk is full.",
    "You do not have permission to change the file.",
    "The file is read-only.",
    "The file could not be written.",
    "File: ",
    "Press",
    "Check",
};

// The primary language is the low ten bits of a Windows language identifier.
constexpr unsigned short PrimaryLanguageMask = 0x3FF;
constexpr unsigned short JapanesePrimaryLanguage = 0x11;  // LANG_JAPANESE

}  // namespace

// For example, 0x0411 masks to 0x11 and gives Japanese; 0x0409 masks to 0x09 and gives English, as
// does any other language.
UiLanguage UiLanguageFor(unsigned short displayLanguage) {
  return (displayLanguage & PrimaryLanguageMask) == JapanesePrimaryLanguage ? UiLanguage::Japanese
                                                                             : UiLanguage::English;
}

// Returns a reference to a namespace-level table, valid for the whole run.
const UiTexts& TextsIn(UiLanguage language) {
  return language == UiLanguage::Japanese ? Japanese : English;
}
