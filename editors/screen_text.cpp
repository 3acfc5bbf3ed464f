#include "editors/screen_text.h"

#include "app/app_config.h"
#include "platform/code_page.h"

QString LangToScreen(const std::string& langText) {
    return AppConfig::langFile.IsUtf8() ? QString::fromStdString(langText) : NarrowToScreen(langText);
}

QString NarrowToScreen(const std::string& narrow) {
    return QString::fromStdString(platform::CodePage::ToUtf8(narrow));
}

std::string ScreenToNarrow(const QString& text) { return platform::CodePage::FromUtf8(text.toStdString()); }
