// The language of this run, from the user's display language, chosen once,
// on the first call, and the texts in it.
#pragma once

#include "ui_texts.h"

UiLanguage RunLanguage();
const UiTexts& Texts();
