#include "platform/ini_file.h"

#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <vector>

namespace platform {

namespace {

// The file as lines without their terminators, and the terminator it uses.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct IniText {
    std::vector<std::string> lines;
    std::string lineEnd = "\n";
    bool byteOrderMark = false;  // kept in front when the file is written again
};

// A file that cannot be read gives no lines, and `error` says why.
IniText ReadIniText(const std::filesystem::path& file, std::error_code& error) {
    IniText text;
    std::string content;
    error = ReadWholeFile(file, kSettingsFileLimit, content);
    if (error) return text;
    // An editor's UTF-8 byte-order mark must not hide the first section.
    if (content.starts_with(kByteOrderMark)) {
        text.byteOrderMark = true;
        content.erase(0, kByteOrderMark.size());
    }
    if (content.find("\r\n") != std::string::npos) text.lineEnd = "\r\n";

    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text.lines.push_back(std::move(line));
        start = end + 1;
    }
    return text;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The name of a "[section]" line, or nothing for any other line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    line = Trim(line);
    return !line.empty() && (line.front() == ';' || line.front() == '#');
}

// The key of a "key=value" line, or nothing for any other line.
std::optional<std::string_view> KeyOf(std::string_view line) {
    if (IsComment(line)) return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return key;
}

std::string_view ValueOf(std::string_view line) {
    std::string_view value = Trim(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// Line range [first, last) of the section's keys: from the line after its
// first header to the next header.
struct SectionRange {
    std::size_t first;
    std::size_t last;
};

std::optional<SectionRange> FindSection(const IniText& text, std::string_view section) {
    const auto& lines = text.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionOf(lines[i]);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionOf(lines[end])) ++end;
        return SectionRange{i + 1, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const IniText& text, SectionRange range, std::string_view key) {
    for (std::size_t i = range.first; i < range.last; ++i) {
        const auto name = KeyOf(text.lines[i]);
        if (name && SameName(*name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> FindValue(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key) {
    std::error_code unreadable;  // reads as a missing file: the defaults
    const IniText text = ReadIniText(file, unreadable);
    const auto range = FindSection(text, section);
    if (!range) return std::nullopt;
    const auto line = FindKey(text, *range, key);
    if (!line) return std::nullopt;
    return std::string(ValueOf(text.lines[*line]));
}

// Replaces the key's line in place, or adds it at the end of its section,
// creating the section when needed.
void SetKey(IniText& text, std::string_view section, std::string_view key, std::string_view value) {
    std::string keyLine = std::string(key) + "=" + std::string(value);
    if (const auto range = FindSection(text, section)) {
        if (const auto line = FindKey(text, *range, key)) {
            text.lines[*line] = std::move(keyLine);
        } else {
            // After the section's last non-blank line, so the blank lines
            // that separate it from the next section stay where they are.
            std::size_t at = range->last;
            while (at > range->first && Trim(text.lines[at - 1]).empty()) --at;
            text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(keyLine));
        }
    } else {
        text.lines.push_back("[" + std::string(section) + "]");
        text.lines.push_back(std::move(keyLine));
    }
}

}  // namespace

std::string ReadProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                            std::string_view defaultText, std::size_t bufferSize) {
    std::string value = FindValue(file, section, key).value_or(std::string(defaultText));
    if (bufferSize == 0) return {};
    if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
    return value;
}

int ReadProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                   int defaultValue) {
    const auto value = FindValue(file, section, key);
    if (!value) return defaultValue;

    std::string_view digits = *value;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    long long number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') break;
        number = std::min<long long>(number * 10 + (c - '0'), 1LL + INT_MAX);
    }
    if (negative) number = -number;
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

bool WriteProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      std::string_view value, std::error_code& error) {
    return UpdateProfileTexts(
        file, section, {std::string(key)},
        [&](const std::vector<std::string>&) { return std::vector{std::string(value)}; }, error);
}

bool UpdateProfileTexts(const std::filesystem::path& file, std::string_view section,
                        const std::vector<std::string>& keys, const ProfileChange& change, std::error_code& error) {
    // Another program writing the file at the same time must not lose a line
    // of ours, nor we one of its: the values are read under the lock.
    const FileLock lock(file, kFileLockPatience, error);
    if (error) return false;
    IniText text = ReadIniText(file, error);
    // Only a missing file is written from nothing; one that cannot be read
    // would lose every other line.
    if (error && error != std::errc::no_such_file_or_directory) return false;
    error.clear();
    std::vector<std::string> held;
    std::vector<bool> present;
    for (const std::string& key : keys) {
        const auto range = FindSection(text, section);
        const auto line = range ? FindKey(text, *range, key) : std::nullopt;
        held.emplace_back(line ? ValueOf(text.lines[*line]) : std::string_view());
        present.push_back(line.has_value());
    }
    const std::vector<std::string> values = change(held);
    bool changed = false;
    for (std::size_t k = 0; k < keys.size() && k < values.size(); ++k) {
        // A line break would end the line early and let the rest of the text
        // stand as lines of their own: sections and keys nobody wrote.
        for (const std::string_view part : {section, std::string_view(keys[k]), std::string_view(values[k])}) {
            if (part.find_first_of("\r\n") != std::string_view::npos) {
                error = std::make_error_code(std::errc::invalid_argument);
                return false;
            }
        }
        if (present[k] && values[k] == held[k]) continue;
        SetKey(text, section, keys[k], values[k]);
        changed = true;
    }
    // A file that already holds every value is left as it is: not replaced,
    // so that its date, its links and an editor's view of it stay.
    if (!changed) return true;
    std::string content(text.byteOrderMark ? kByteOrderMark : std::string_view());
    for (const auto& line : text.lines) content += line + text.lineEnd;
    return WriteFileAtomically(file, content, error);
}

}  // namespace platform
