#pragma once
// Stands in for the system's narrow (multibyte) code page: the one place where
// the byte strings of channel names and language files become Unicode text
// for display, and back. Built on iconv.

#include <string>
#include <string_view>

namespace platform {

// The two code pages names are kept in: Western European and Chinese.
inline constexpr const char* kWesternCodePage = "CP1252";
inline constexpr const char* kChineseCodePage = "GBK";

class CodePage {
public:
    // The iconv name of the narrow code page ("GBK", "CP1252", ...), chosen
    // once at start-up from the settings file or the locale. A name that
    // iconv does not know is refused (false) and the choice stays as it was.
    static bool Select(std::string name);
    // The selected code page; the locale default until one is selected.
    static const std::string& Name();
    // The default for the process locale: GBK for zh_CN, CP1252 otherwise.
    static std::string LocaleDefault();

    // Narrow bytes in `codePage` to UTF-8; bytes that do not convert become
    // U+FFFD.
    static std::string ToUtf8(std::string_view narrow, std::string_view codePage = Name());
    // UTF-8 to narrow bytes in `codePage`; characters the code page cannot
    // represent become "?".
    static std::string FromUtf8(std::string_view utf8, std::string_view codePage = Name());
    // The same, counting in `replaced` the characters that became "?".
    static std::string FromUtf8(std::string_view utf8, std::size_t& replaced, std::string_view codePage = Name());
    // Whether `byte` starts a double-byte character in `codePage`.
    static bool IsLeadByte(unsigned char byte, std::string_view codePage = Name());
    // The first `maxBytes` bytes of a narrow text in `codePage` (which may
    // be "UTF-8"), never splitting a character.
    static std::string Cut(std::string_view narrow, std::size_t maxBytes, std::string_view codePage = Name());
};

}  // namespace platform
