/*
 * Turns JSON values into indented text and reads them back, one recursive walk in each direction.
 * The writing side appends to a single output string, dispatching on the kind of each value. The
 * reading side is a recursive descent parser that shares one byte position among its methods; each
 * consumes its piece and leaves the position just after it. A failing step records its reason and
 * position, and an empty optional then travels up through the callers. Both directions share the
 * escape table and the UTF-8 helpers, and the lookups by key on a value sit at the end.
 */
#include "platform/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// Returned by reference when a lookup finds nothing. It is null and its own members are empty, so
// chained lookups such as value["a"]["b"] end here too.
const JsonValue kNull;

// Documents deeper than this are refused, so that a file of brackets cannot
// exhaust the stack.
constexpr int kDeepest = 512;

// The length of the UTF-8 sequence at the start of `text`, or 0 when it is
// none (a stray, overlong or surrogate sequence).
std::size_t Utf8Length(std::string_view text) {
    // Plain char may be signed, which would make bytes from 0x80 up compare as negative numbers;
    // hence the cast. `text` must not be empty, since byte 0 is read at once.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms, so two-byte
    // sequences need no overlong check further down.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        code = code << 6 | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The upper limit matters for the lead 0xF4, whose second byte can still take the code beyond
    // 0x10FFFF.
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

// The inverse of the decoding above: 0x20AC gives E2 82 AC. It does not check for surrogates, so
// callers replace those first.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// The characters a text writes with a backslash, each with the letter that
// follows it; "/" is only read.
struct Escape {
    char character;
    char letter;
};
constexpr Escape kEscapes[] = {{'"', '"'}, {'\\', '\\'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};

void WriteText(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text[0]);
        std::size_t length = 1;
        const auto escape = std::ranges::find(kEscapes, text[0], &Escape::character);
        if (escape != std::end(kEscapes)) {
            out += '\\';
            out += escape->letter;
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if ((length = Utf8Length(text)) != 0) {
            out.append(text.substr(0, length));
        } else {
            AppendUtf8(out, kReplacement);
            // Only one byte is skipped, so reading resumes at the very next one: E2 82 41 gives
            // two replacement characters and then the letter A.
            length = 1;
        }
        text.remove_prefix(length);
    }
    out += '"';
}

void WriteNumber(std::string& out, double number) {
    // JSON has no spelling for infinities or NaN, so these read back as null and not as a number.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char digits[32];
    // Below 2^53 a whole double converts to long long exactly. Writing it as an integer keeps
    // 100000 from coming out as 1e+05, the shorter form that to_chars would choose for a double.
    const bool whole = number == std::trunc(number) && std::fabs(number) < 9007199254740992.0;
    const auto written = whole ? std::to_chars(digits, digits + sizeof digits, static_cast<long long>(number))
                               : std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, written.ptr);
}

// The caller has already indented the line on which the value starts; `depth` serves the entries,
// one level further in, and the closing bracket.
void Write(std::string& out, const JsonValue& value, int depth) {
    const auto indent = [&out](int level) { out.append(static_cast<std::size_t>(4 * level), ' '); };
    if (value.IsObject()) {
        out += "{\n";
        const JsonValue::Object& members = value.AsObject();
        for (auto member = members.begin(); member != members.end(); ++member) {
            if (member != members.begin()) out += ",\n";
            indent(depth + 1);
            WriteText(out, member->first);
            out += ": ";
            Write(out, member->second, depth + 1);
        }
        // An empty object has no entry line to end, so its closing brace directly follows the line
        // end written after the opening one.
        out += members.empty() ? "" : "\n";
        indent(depth);
        out += '}';
    } else if (value.IsArray()) {
        out += "[\n";
        const JsonValue::Array& items = value.AsArray();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i != 0) out += ",\n";
            indent(depth + 1);
            Write(out, items[i], depth + 1);
        }
        out += items.empty() ? "" : "\n";
        indent(depth);
        out += ']';
    } else if (value.IsString()) {
        WriteText(out, value.AsString());
    } else if (value.IsNumber()) {
        WriteNumber(out, value.AsNumber());
    } else if (value.IsBool()) {
        out += value.AsBool() ? "true" : "false";
    } else {
        out += "null";
    }
}

// A reader of one document; the first fault ends it with its reason and
// the byte it was found at.
class Parser {
public:
    Parser(std::string_view text, JsonParseError& error) : text(text), error(error) {}

    std::optional<JsonValue> Document() {
        std::optional<JsonValue> value = Value(0);
        // Trailing white space is allowed. It is skipped before the comparison, so the reported
        // offset is that of the first byte that does not belong.
        if (value && (SkipSpace(), at != text.size())) return Fail("garbage at the end of the document");
        return value;
    }

private:
    // Returns nullopt so that a method with any optional result can return the call directly.
    // Callers that receive an empty optional from a method that already failed here pass it on
    // without calling this again, which keeps the first reason.
    std::nullopt_t Fail(const char* reason) {
        error = {reason, at};
        return std::nullopt;
    }
    void SkipSpace() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
            ++at;
        }
    }
    // White space is consumed even when `c` is not there, so a failure reported next points at the
    // offending byte and not at the gap before it.
    bool Take(char c) {
        SkipSpace();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    // Does not look at what follows the word: in "truex" the value true is read, and the caller
    // then trips over the x.
    bool Word(std::string_view word) {
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }

    std::optional<JsonValue> Value(int depth) {
        if (depth > kDeepest) return Fail("too deeply nested document");
        SkipSpace();
        // This test must come before the switch, which reads the byte at the position.
        if (at == text.size()) return Fail("illegal value");
        switch (text[at]) {
        case '{': return ObjectValue(depth);
        case '[': return ArrayValue(depth);
        case '"': {
            std::optional<std::string> content = Text();
            if (!content) return std::nullopt;
            return JsonValue(std::move(*content));
        }
        default: break;
        }
        if (Word("true")) return JsonValue(true);
        if (Word("false")) return JsonValue(false);
        if (Word("null")) return JsonValue(nullptr);
        if (text[at] != '-' && (text[at] < '0' || text[at] > '9')) return Fail("illegal value");
        return Number();
    }

    // Expects the position on the opening brace, which Value has already seen.
    std::optional<JsonValue> ObjectValue(int depth) {
        ++at;
        JsonValue::Object members;
        if (Take('}')) return JsonValue(std::move(members));
        do {
            SkipSpace();
            // A comma always leads back here, so a trailing one, as in {"a":1,}, is refused.
            if (at == text.size() || text[at] != '"') return Fail("missing name of a member");
            std::optional<std::string> key = Text();
            if (!key) return std::nullopt;
            if (!Take(':')) return Fail("missing name separator");
            std::optional<JsonValue> member = Value(depth + 1);
            if (!member) return std::nullopt;
            // Of duplicate names the last wins: {"a":1,"a":2} holds 2.
            members.insert_or_assign(std::move(*key), std::move(*member));
        } while (Take(','));
        if (!Take('}')) return Fail("unterminated object");
        return JsonValue(std::move(members));
    }

    std::optional<JsonValue> ArrayValue(int depth) {
        ++at;
        JsonValue::Array items;
        if (Take(']')) return JsonValue(std::move(items));
        do {
            // After a comma a value is required, so [1,] fails on the bracket as an illegal value.
            std::optional<JsonValue> item = Value(depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        } while (Take(','));
        if (!Take(']')) return Fail("unterminated array");
        return JsonValue(std::move(items));
    }

    // Checks the JSON grammar by hand first, because from_chars is laxer: it would accept 01 or 1.
    // as well.
    std::optional<JsonValue> Number() {
        const std::size_t start = at;
        const auto digits = [&] {
            const std::size_t first = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
            return at - first;
        };
        if (at < text.size() && text[at] == '-') ++at;
        const std::size_t intStart = at;
        const std::size_t whole = digits();
        // A leading zero must stand alone: 0 and -0.5 pass, 01 does not.
        if (whole == 0 || (whole > 1 && text[intStart] == '0')) return Fail("illegal number");
        if (at < text.size() && text[at] == '.' && (++at, digits() == 0)) return Fail("illegal number");
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
            if (digits() == 0) return Fail("illegal number");
        }
        double number = 0;
        const auto read = std::from_chars(text.data() + start, text.data() + at, number);
        // The grammar is already satisfied here, so this catches numbers a double cannot hold,
        // such as 1e999. The position goes back so that the error names the start of the number.
        if (read.ec != std::errc()) {
            at = start;
            return Fail("illegal number");
        }
        return JsonValue(number);
    }

    // Four hexadecimal digits of a \u escape.
    std::optional<char32_t> Hex4() {
        // Fails without recording a reason; Text does that. The position stays on the first digit
        // in that case.
        if (text.size() - at < 4) return std::nullopt;
        unsigned value = 0;
        const auto read = std::from_chars(text.data() + at, text.data() + at + 4, value, 16);
        // from_chars stops quietly at the first byte that is no hexadecimal digit, so 12G4 would
        // pass as 0x12 without this check.
        if (read.ptr != text.data() + at + 4) return std::nullopt;
        at += 4;
        return value;
    }

    std::optional<std::string> Text() {
        ++at;
        std::string content;
        while (at < text.size() && text[at] != '"') {
            const unsigned char c = static_cast<unsigned char>(text[at]);
            if (c < 0x20) return Fail("control character in a string");
            if (c != '\\') {
                const std::size_t length = Utf8Length(text.substr(at));
                if (length == 0) return Fail("invalid UTF8 string");
                content.append(text.substr(at, length));
                at += length;
                continue;
            }
            // A backslash as the last byte leaves the loop and is reported as an unterminated
            // string.
            if (++at == text.size()) break;
            const char escaped = text[at++];
            const auto escape = std::ranges::find(kEscapes, escaped, &Escape::letter);
            if (escape != std::end(kEscapes) || escaped == '/') {
                content += escape != std::end(kEscapes) ? escape->character : '/';
                continue;
            }
            if (escaped != 'u') {
                // Steps back so that the error points at the unknown letter.
                --at;
                return Fail("invalid escape sequence");
            }
            std::optional<char32_t> code = Hex4();
            if (!code) return Fail("invalid escape sequence");
            if (*code >= 0xD800 && *code <= 0xDBFF && Word("\\u")) {
                const std::optional<char32_t> low = Hex4();
                if (!low) return Fail("invalid escape sequence");
                code = *low >= 0xDC00 && *low <= 0xDFFF ? 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00)
                                                        : kReplacement;
            } else if (*code >= 0xD800 && *code <= 0xDFFF) {
                // A surrogate on its own has no UTF-8 form.
                code = kReplacement;
            }
            AppendUtf8(content, *code);
        }
        if (at == text.size()) return Fail("unterminated string");
        ++at;
        return content;
    }

    std::string_view text;
    JsonParseError& error;
    // The next byte to read, never beyond the end of `text`; Fail reports it as the offset.
    std::size_t at = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](std::string_view key) const {
    // A value of another kind has no members, so the search needs no check of the kind.
    const Object& members = AsObject();
    const auto member = members.find(key);
    return member == members.end() ? kNull : member->second;
}

bool JsonValue::Contains(std::string_view key) const { return AsObject().find(key) != AsObject().end(); }

JsonValue& JsonValue::operator[](const std::string& key) {
    // Whatever the value held before, such as a text or an array, is dropped here. A missing key
    // is then added as null.
    if (!IsObject()) *this = Object();
    return members[key];
}

std::string WriteJson(const JsonValue& value) {
    std::string out;
    Write(out, value, 0);
    out += '\n';
    return out;
}

// `error` is written only on failure; after a success it still holds what the caller had in it.
std::optional<JsonValue> ParseJson(std::string_view text, JsonParseError& error) {
    return Parser(text, error).Document();
}

}  // namespace platform
