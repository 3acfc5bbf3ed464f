#include "editors/lang_display.h"

#include "core/app_config.h"
#include "core/lang_text.h"
#include "platform/code_page.h"

QString LangText(std::string_view narrow) {
    if (AppConfig::langFile.IsUtf8()) {
        return QString::fromUtf8(narrow.data(), static_cast<qsizetype>(narrow.size()));
    }
    return QString::fromStdString(platform::CodePage::ToUtf8(narrow));
}

QString LangString(const char* key) { return LangText(GetLangString(key)); }

QString LangItem(const char* section, int number) {
    return LangText(GetLangItemText(section, number));
}

std::string CutLangText(std::string_view narrow, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < narrow.size()) {
        const auto byte = static_cast<unsigned char>(narrow[end]);
        std::size_t length = 1;
        if (AppConfig::langFile.IsUtf8()) {
            if (byte >= 0xF0) length = 4;
            else if (byte >= 0xE0) length = 3;
            else if (byte >= 0xC0) length = 2;
        } else if (platform::CodePage::IsLeadByte(byte)) {
            length = 2;
        }
        if (end + length > maxBytes) break;
        end += length;
    }
    return std::string(narrow.substr(0, std::min(end, narrow.size())));
}
