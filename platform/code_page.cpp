#include "platform/code_page.h"

#include "platform/system_locale.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <map>

namespace platform {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

std::string& SelectedName() {
    static std::string name = CodePage::LocaleDefault();
    return name;
}

// One iconv conversion, closed when it goes out of scope.
class Converter {
public:
    Converter(std::string_view to, std::string_view from)
        : cd(::iconv_open(std::string(to).c_str(), std::string(from).c_str())) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
        if (IsValid()) ::iconv_close(cd);
    }
    bool IsValid() const { return cd != reinterpret_cast<iconv_t>(-1); }

    // Converts `input`; a sequence that does not convert is skipped by
    // `badLength` bytes and stands as `replacement` in the result, and is
    // counted in `replaced`.
    std::string Convert(std::string_view input, std::string_view replacement,
                        std::size_t (*badLength)(std::string_view), std::size_t& replaced) {
        std::string result;
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char buffer[256];
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t done = ::iconv(cd, &in, &inLeft, &out, &outLeft);
            result.append(buffer, static_cast<std::size_t>(out - buffer));
            if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
            // EILSEQ: not convertible; EINVAL: a character cut off at the end.
            result += replacement;
            ++replaced;
            const std::size_t skip = std::min(inLeft, badLength({in, inLeft}));
            in += skip;
            inLeft -= skip;
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        char buffer[32];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        ::iconv(cd, nullptr, nullptr, &out, &outLeft);  // back to the initial shift state
        result.append(buffer, static_cast<std::size_t>(out - buffer));
        return result;
    }

    // True when `byte` alone is the start of an unfinished character.
    bool IsIncomplete(unsigned char byte) {
        char input = static_cast<char>(byte);
        char* in = &input;
        std::size_t inLeft = 1;
        char buffer[16];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const bool incomplete =
            ::iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) && errno == EINVAL;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        return incomplete;
    }

private:
    iconv_t cd;
};

std::size_t OneByte(std::string_view) { return 1; }

// One UTF-8 character: its first byte and the continuation bytes after it.
std::size_t OneUtf8Character(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && length < 4 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

// For a code page iconv does not know: ASCII passes, anything else is
// replaced (each byte, or each character of `characterLength`).
std::string KeepAscii(std::string_view text, std::string_view replacement,
                      std::size_t (*characterLength)(std::string_view), std::size_t& replaced) {
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            result += text[i++];
        } else {
            result += replacement;
            ++replaced;
            i += characterLength(text.substr(i));
        }
    }
    return result;
}

using LeadByteTable = std::array<bool, 256>;

// A byte leads a double-byte character when iconv finds it alone to be an
// unfinished character. Only bytes from 0x80 up can.
LeadByteTable ProbeLeadBytes(std::string_view codePage) {
    LeadByteTable table{};
    Converter converter("UTF-8", codePage);
    if (!converter.IsValid()) return table;
    for (int byte = 0x80; byte < 0x100; ++byte) {
        table[static_cast<std::size_t>(byte)] = converter.IsIncomplete(static_cast<unsigned char>(byte));
    }
    return table;
}

// Asked for every byte of a name comparison, so each code page is probed
// once and the last one asked about is at hand.
const LeadByteTable& LeadBytes(std::string_view codePage) {
    thread_local std::map<std::string, LeadByteTable, std::less<>> tables;
    thread_local const std::pair<const std::string, LeadByteTable>* last = nullptr;
    if (last && last->first == codePage) return last->second;
    auto found = tables.find(codePage);
    if (found == tables.end()) found = tables.emplace(std::string(codePage), ProbeLeadBytes(codePage)).first;
    last = &*found;
    return found->second;
}

}  // namespace

bool CodePage::Select(std::string name) {
    if (!Converter("UTF-8", name).IsValid()) return false;
    SelectedName() = std::move(name);
    return true;
}

const std::string& CodePage::Name() { return SelectedName(); }

std::string CodePage::LocaleDefault() { return IsChinesePrcLocale() ? kChineseCodePage : kWesternCodePage; }

std::string CodePage::ToUtf8(std::string_view narrow, std::string_view codePage) {
    std::size_t replaced = 0;
    Converter converter("UTF-8", codePage);
    if (!converter.IsValid()) return KeepAscii(narrow, kReplacementCharacter, OneByte, replaced);
    return converter.Convert(narrow, kReplacementCharacter, OneByte, replaced);
}

std::string CodePage::FromUtf8(std::string_view utf8, std::string_view codePage) {
    std::size_t replaced = 0;
    return FromUtf8(utf8, replaced, codePage);
}

std::string CodePage::FromUtf8(std::string_view utf8, std::size_t& replaced, std::string_view codePage) {
    replaced = 0;
    Converter converter(codePage, "UTF-8");
    if (!converter.IsValid()) return KeepAscii(utf8, "?", OneUtf8Character, replaced);
    return converter.Convert(utf8, "?", OneUtf8Character, replaced);
}

bool CodePage::IsLeadByte(unsigned char byte, std::string_view codePage) { return LeadBytes(codePage)[byte]; }

std::string CodePage::Cut(std::string_view narrow, std::size_t maxBytes, std::string_view codePage) {
    const bool utf8 = codePage == "UTF-8";
    std::size_t end = 0;
    while (end < narrow.size()) {
        const auto byte = static_cast<unsigned char>(narrow[end]);
        std::size_t length = 1;
        if (utf8) {
            if (byte >= 0xF0)
                length = 4;
            else if (byte >= 0xE0)
                length = 3;
            else if (byte >= 0xC0)
                length = 2;
        } else if (IsLeadByte(byte, codePage)) {
            length = 2;
        }
        if (end + length > maxBytes) break;
        end += length;
    }
    return std::string(narrow.substr(0, std::min(end, narrow.size())));
}

}  // namespace platform
