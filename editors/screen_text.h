#pragma once
// Where the program's narrow byte strings meet the texts on screen. Language
// texts are UTF-8 when their file starts with a byte-order mark and in the
// system's code page otherwise; channel names and typed values are in the
// code page.

#include <QString>

#include <string>

// A text from the current language file, for display.
QString LangToScreen(const std::string& langText);
// A code-page text (a channel name, a formatted value), for display.
QString NarrowToScreen(const std::string& narrow);
// A text typed on screen, back in the code page.
std::string ScreenToNarrow(const QString& text);
