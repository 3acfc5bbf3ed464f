#pragma once
// Stands in for the system default locale identifier, of which the program
// only asks one thing: is this a Chinese (PRC) system? On Linux the locale
// comes from LC_ALL, LC_MESSAGES or LANG, the first one set.

#include <string>

namespace platform {

// The locale name, such as "zh_CN.UTF-8"; "C" when none is set.
std::string SystemLocaleName();
// True for a zh_CN locale (the Windows locale identifier 2052).
bool IsChinesePrcLocale();

}  // namespace platform
