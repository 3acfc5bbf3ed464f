/*
 * Converts between code-page bytes and QString, passing through UTF-8 in both directions.
 */
#include "editors/screen_text.h"

#include "platform/code_page.h"

QString NarrowToScreen(const std::string& narrow) { return QString::fromStdString(platform::CodePage::ToUtf8(narrow)); }

std::string ScreenToNarrow(const QString& text) { return platform::CodePage::FromUtf8(text.toStdString()); }
