#pragma once
// Where the code page's narrow byte strings (channel names, typed values)
// meet the texts on screen.

#include <QString>

#include <string>

// A code-page text (a channel name, a formatted value), for display.
QString NarrowToScreen(const std::string& narrow);
// A text typed on screen, back in the code page.
std::string ScreenToNarrow(const QString& text);
