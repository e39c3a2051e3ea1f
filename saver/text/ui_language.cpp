/*
 * Picks the run's language once, keeps it in a static, and returns its texts.
 */
#include "ui_language.h"

#include <windows.h>

UiLanguage RunLanguage() {
  static const UiLanguage language = UiLanguageFor(GetUserDefaultUILanguage());
  return language;
}

const UiTexts& Texts() { return TextsIn(RunLanguage()); }
