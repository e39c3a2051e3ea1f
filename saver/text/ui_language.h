// The texts of this run: the table of the user's display language, chosen
// once, on the first call.
#pragma once

#include "ui_texts.h"

const UiTexts& Texts();
