#include "ui_language.h"

#include <windows.h>

const UiTexts& Texts() {
  static const UiTexts& texts = TextsIn(UiLanguageFor(GetUserDefaultUILanguage()));
  return texts;
}
