#pragma once
// Stands in for the framework's JSON document, so that the command line
// needs no framework library: a value (null, true or false, a number, a
// text, an array, an object whose keys are kept in sorted order), written
// indented by four spaces with one key or entry a line, and read back from
// RFC 8259 text. Texts are UTF-8; a byte that is not part of UTF-8 is written
// as U+FFFD.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue, std::less<>>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : kind(Kind::boolean), flag(value) {}
    JsonValue(int value) : kind(Kind::number), number(value) {}
    JsonValue(long long value) : kind(Kind::number), number(static_cast<double>(value)) {}
    JsonValue(double value) : kind(Kind::number), number(value) {}
    JsonValue(const char* text) : kind(Kind::string), text(text) {}
    JsonValue(std::string text) : kind(Kind::string), text(std::move(text)) {}
    JsonValue(Array items) : kind(Kind::array), items(std::move(items)) {}
    JsonValue(Object members) : kind(Kind::object), members(std::move(members)) {}

    bool IsNull() const { return kind == Kind::null; }
    bool IsBool() const { return kind == Kind::boolean; }
    bool IsNumber() const { return kind == Kind::number; }
    bool IsString() const { return kind == Kind::string; }
    bool IsArray() const { return kind == Kind::array; }
    bool IsObject() const { return kind == Kind::object; }

    // The value as the kind asked for; the kind's empty value when it is
    // of another kind.
    bool AsBool() const { return flag; }
    double AsNumber() const { return number; }
    const std::string& AsString() const { return text; }
    const Array& AsArray() const { return items; }
    const Object& AsObject() const { return members; }

    // Of an object: the member `key`, or null when there is none (or this
    // is no object).
    const JsonValue& operator[](std::string_view key) const;
    bool Contains(std::string_view key) const;
    // Of an object: the member `key`, added when missing; a value of
    // another kind becomes an empty object first.
    JsonValue& operator[](const std::string& key);

private:
    enum class Kind : std::uint8_t { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    bool flag = false;
    double number = 0;
    std::string text;
    Array items;
    Object members;
};

// `value` as JSON text, four spaces an indent, ending in a line end.
std::string WriteJson(const JsonValue& value);

struct JsonParseError {
    std::string reason;  // "unterminated string", ...
    std::size_t offset = 0;
};

// The JSON value that `text` holds, or why it holds none and at which byte.
std::optional<JsonValue> ParseJson(std::string_view text, JsonParseError& error);

}  // namespace platform
