#include "core/lang_file.h"

#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/mapped_file.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A value text never holds more than this many bytes, whatever the buffer.
constexpr std::size_t kMaxValueBytes = 999;
// An integer is read from at most this many bytes of its value.
constexpr std::size_t kMaxIntegerBytes = 63;

// Where the line's line feed is, or `end` for the last line.
const char* LineEnd(const char* line, const char* end) {
    const void* feed = std::memchr(line, '\n', static_cast<std::size_t>(end - line));
    return feed ? static_cast<const char*>(feed) : end;
}

// The start of the line after the one ending at `lineEnd`, or `end`.
const char* LineAfter(const char* lineEnd, const char* end) { return lineEnd == end ? end : lineEnd + 1; }

const char* NextLine(const char* line, const char* end) { return LineAfter(LineEnd(line, end), end); }

// The end of the line's text: before its line feed and the carriage return
// before that.
const char* TextOf(const char* line, const char* lineEnd, const char* end) {
    return lineEnd != end && lineEnd > line && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
}

const char* TextEnd(const char* line, const char* end) { return TextOf(line, LineEnd(line, end), end); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The trimmed key of a key line inside a section; nothing (null start) for
// empty lines, comments, lines without "=" and lines that begin with it.
struct KeyRange {
    const char* start = nullptr;
    const char* end = nullptr;
};

KeyRange KeyOf(const char* line, const char* lineEnd, const char* end) {
    const char* text = TextOf(line, lineEnd, end);
    if (line == text || *line == ';' || *line == '#') return {};
    const auto* equals = static_cast<const char*>(std::memchr(line, '=', static_cast<std::size_t>(text - line)));
    if (!equals || equals == line) return {};
    KeyRange key{line, equals};
    while (key.start < key.end && IsBlank(*key.start)) ++key.start;
    while (key.end > key.start && IsBlank(key.end[-1])) --key.end;
    return key;
}

}  // namespace

LangFile::~LangFile() { Close(); }

bool LangFile::Open(const std::string& path) {
    Close();
    if (!mapping.Map(path, openError)) return false;

    textStart = mapping.Data();
    const void* zero = std::memchr(textStart, '\0', mapping.Size());
    textEnd = zero ? static_cast<const char*>(zero) : textStart + mapping.Size();
    utf8 = textEnd - textStart >= 3 && std::memcmp(textStart, "\xEF\xBB\xBF", 3) == 0;
    if (utf8) textStart += 3;
    cursor = textStart;
    return true;
}

bool LangFile::OpenLanguage(const std::string& path) {
    if (!Open(path)) return false;
    if (textEnd != mapping.Data() + mapping.Size()) {
        openError = platform::FileError::notText;
    } else if (!HasKey()) {
        openError = platform::FileError::wrongKind;
    } else {
        return true;
    }
    Close();
    return false;
}

void LangFile::Close() {
    mapping.Unmap();
    textStart = textEnd = cursor = nullptr;
    utf8 = false;
}

// Names compare without regard to the case of ASCII letters; the second byte
// of a double-byte character is compared as it stands.
bool LangFile::SameName(const char* text, const char* name, std::size_t length) const {
    for (std::size_t i = 0; i < length; ++i) {
        if (FoldAscii(text[i]) != FoldAscii(name[i])) return false;
        // Only a byte beyond ASCII begins a double-byte character.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80 && IsLeadByte(byte) && i + 1 < length) {
            ++i;
            if (text[i] != name[i]) return false;
        }
    }
    return true;
}

bool LangFile::IsLeadByte(unsigned char byte) const { return !utf8 && platform::CodePage::IsLeadByte(byte); }

const char* LangFile::FindSection(const char* from, const char* to, const char* name) const {
    const std::size_t length = std::strlen(name);
    for (const char* line = from; line < to; line = NextLine(line, textEnd)) {
        if (*line != '[') continue;
        const char* text = TextEnd(line, textEnd);
        if (static_cast<std::size_t>(text - line) < length + 2) continue;
        if (line[length + 1] == ']' && SameName(line + 1, name, length)) return line;
    }
    return nullptr;
}

const char* LangFile::FindKey(const char* header, const char* end, const char* key) const {
    const std::size_t length = std::strlen(key);
    for (const char* line = NextLine(header, end); line < end && *line != '[';) {
        const char* lineEnd = LineEnd(line, end);
        const KeyRange name = KeyOf(line, lineEnd, end);
        if (name.start && static_cast<std::size_t>(name.end - name.start) == length &&
            SameName(name.start, key, length)) {
            return line;
        }
        line = LineAfter(lineEnd, end);
    }
    return nullptr;
}

bool LangFile::HasKey() const {
    bool inSection = false;
    for (const char* line = textStart; line < textEnd; line = NextLine(line, textEnd)) {
        if (*line == '[') {
            inSection = true;
        } else if (inSection && KeyOf(line, LineEnd(line, textEnd), textEnd).start) {
            return true;
        }
    }
    return false;
}

std::vector<LangFile::Key> LangFile::Keys() const {
    std::vector<Key> keys;
    std::string section;
    for (const char* line = textStart; line < textEnd; line = NextLine(line, textEnd)) {
        const char* text = TextEnd(line, textEnd);
        if (*line == '[') {
            const char* close = std::find(line + 1, text, ']');
            section = close == text ? std::string() : std::string(line + 1, close);
            continue;
        }
        const KeyRange name = KeyOf(line, LineEnd(line, textEnd), textEnd);
        if (!section.empty() && name.start != name.end) keys.push_back({section, std::string(name.start, name.end)});
    }
    return keys;
}

std::size_t LangFile::ParseValue(const char* keyLine, const char* end, char* buffer, std::size_t size) const {
    const char* valueEnd = TextEnd(keyLine, end);
    const char* value = std::find(keyLine, valueEnd, '=') + 1;
    while (value < valueEnd && IsBlank(*value)) ++value;
    while (valueEnd > value && IsBlank(valueEnd[-1])) --valueEnd;
    if (valueEnd - value >= 2 && *value == '"' && valueEnd[-1] == '"') {
        ++value;
        --valueEnd;
    }
    const std::size_t length = std::min({static_cast<std::size_t>(valueEnd - value), size - 1, kMaxValueBytes});
    std::memcpy(buffer, value, length);
    buffer[length] = '\0';
    return length;
}

// The key line of `key` in `section`, or nothing. The search for the section
// starts at the one found last, so a run of lookups in one section does not
// walk the file from its start each time.
const char* LangFile::FindValueLine(const char* section, const char* key) {
    const char* header = FindSection(cursor, textEnd, section);
    if (!header) header = FindSection(textStart, cursor, section);
    if (!header) return nullptr;
    cursor = header;
    return FindKey(header, textEnd, key);
}

int LangFile::GetString(const char* section, const char* key, char* buffer, std::size_t size) {
    if (!IsOpen()) return -1;
    if (!buffer || size == 0 || !section || !*section || !key || !*key) return -2;
    const char* line = FindValueLine(section, key);
    if (!line) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<int>(ParseValue(line, textEnd, buffer, size));
}

int LangFile::GetInt(const char* section, const char* key) {
    if (!IsOpen() || !section || !*section || !key || !*key) return 0;
    const char* line = FindValueLine(section, key);
    if (!line) return 0;
    char digits[kMaxIntegerBytes + 1];
    ParseValue(line, textEnd, digits, sizeof digits);
    // Base 0: "0x" hexadecimal, a leading "0" octal, else decimal.
    const long long value = std::strtoll(digits, nullptr, 0);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
