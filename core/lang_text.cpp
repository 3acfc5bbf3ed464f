/*
 * Turns keys into user-visible text by asking the current language file first and the shipped
 * English one second. Texts of section "String" then have their escapes resolved while still in
 * the file's own encoding, because the double-byte check needs the raw bytes; conversion to UTF-8
 * is a separate, later step that LangStringOr adds. Item texts skip the unescaping.
 */
#include "core/lang_text.h"

#include "core/app_config.h"
#include "platform/code_page.h"

#include <string>

namespace {

// The buffer every lookup passes: values come back cut to 999 bytes.
constexpr std::size_t kTextBufferSize = 1000;

// A text the current language file lacks is the shipped English one.
std::string Lookup(const char* section, const char* key) {
    char buffer[kTextBufferSize];
    // A result of zero, whether the key is absent or its text empty, moves on to the next file.
    if (AppConfig::langFile.GetString(section, key, buffer, sizeof buffer) > 0) return buffer;
    if (AppConfig::englishFile.GetString(section, key, buffer, sizeof buffer) > 0) return buffer;
    return {};
}

// Replaces every backslash followed by `letter` with `replacement`, stepping
// over double-byte characters, whose second byte may be a backslash.
void Unescape(std::string& text, char letter, char replacement) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A lead byte that ends the text has no partner, so it is copied alone by the last branch.
        if (AppConfig::langFile.IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
            result += c;
            result += text[++i];
        } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == letter) {
            result += replacement;
            ++i;
        } else {
            result += c;
        }
    }
    text = std::move(result);
}

}  // namespace

std::string GetLangString(const char* key) {
    std::string text = Lookup("String", key);
    Unescape(text, 'n', '\n');
    Unescape(text, 't', '\t');
    return text;
}

std::string LangStringOr(const char* key, std::string_view builtIn) {
    const std::string text = LangTextUtf8(GetLangString(key));
    return text.empty() ? std::string(builtIn) : text;
}

std::string CountedKey(const char* key, long long count) {
    const std::string one = std::string(key) + "_1";
    return count == 1 && !GetLangString(one.c_str()).empty() ? one : key;
}

std::string GetLangItemText(const char* section, int number) { return Lookup(section, std::to_string(number).c_str()); }

std::string LangTextUtf8(std::string_view narrow) {
    if (AppConfig::langFile.IsUtf8()) return std::string(narrow);
    return platform::CodePage::ToUtf8(narrow);
}

std::string FilledText(std::string_view text, std::string_view value) {
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The inserted value is not scanned again: a "%1" inside it stays, and "%10" gives the
        // value followed by "0".
        if (text.substr(i, 2) == "%1") {
            filled += value;
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}
