#pragma once
// Stands in for the system default locale identifier, of which the program
// asks two things: is this a Chinese (PRC) system, and what paper does the
// user print on? On Linux the locale comes from LC_ALL, the category's own
// variable (LC_MESSAGES, LC_PAPER) or LANG, the first one set.

#include <string>

namespace platform {

// The locale name, such as "zh_CN.UTF-8"; "C" when none is set.
std::string SystemLocaleName();
// True for a zh_CN locale (the Windows locale identifier 2052).
bool IsChinesePrcLocale();

enum class Paper { a4, letter };
// The paper of the LC_PAPER locale: from the C library's locale data where
// it is installed, else from the locale name's territory (Letter in the
// Americas' Letter countries and the Philippines, A4 elsewhere).
Paper LocalePaper();

}  // namespace platform
