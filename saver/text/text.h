// Text crosses into the platform here: UTF-8 inside the program, UTF-16 at
// every wide (W) call of the system. The settings file's code page 932 is
// shift_jis.h's alone.
#pragma once

#include <string>

std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);
