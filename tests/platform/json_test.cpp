// Our JSON against Qt's, which the command line wrote and read before: the
// same text for the same values, the same values read from a document.

#include "platform/json.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using platform::JsonValue;

std::string QtText(const std::string& json) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).toJson(QJsonDocument::Indented).toStdString();
}

TEST(JsonTest, ValuesAreWrittenAsQtWroteThem) {
    const JsonValue values[] = {
        JsonValue::Object{},
        JsonValue::Array{},
        JsonValue::Object{{"b", JsonValue::Array{}}, {"a", JsonValue::Object{}}, {"c", nullptr}},
        JsonValue::Array{1, -7, 0, 40000000, 2.5, -0.125, true, false, nullptr},
        JsonValue::Array{JsonValue::Array{JsonValue::Object{{"deep", "x"}}}, JsonValue::Array{}},
        JsonValue::Object{{"quote", "A\"B\\C/"}, {"controls", "\b\f\n\r\t\x01\x1f\x7f"}},
        JsonValue::Object{{"name", "\xE4\xBD\xA0\xE5\xA5\xBD caf\xC3\xA9 \xF0\x9F\x93\xBB"}},
        JsonValue::Array{"", " ", "{\"not\": \"json\"}"},
    };
    for (const JsonValue& value : values) {
        const std::string written = platform::WriteJson(value);
        EXPECT_EQ(written, QtText(written));
        platform::JsonParseError error;
        const std::optional<JsonValue> read = platform::ParseJson(written, error);
        ASSERT_TRUE(read) << error.reason << " at " << error.offset << " in " << written;
        EXPECT_EQ(platform::WriteJson(*read), written);
    }
}

// A byte that is not UTF-8 (a path in another encoding) becomes U+FFFD, so
// that what is written is always JSON.
TEST(JsonTest, BytesThatAreNoUtf8BecomeTheReplacementCharacter) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"caf\xE9", "\"caf\xEF\xBF\xBD\""},
        {"\xC3", "\"\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},      // an overlong "/"
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::WriteJson(c.text), std::string(c.written) + "\n") << c.text;
    }
}

// What RFC 8259 allows is taken, with the values Qt read from it; Qt also
// took a few things JSON does not allow ("[.5]", "\x", a line end inside a
// text), which are refused now, as other JSON tools refuse them.
TEST(JsonTest, DocumentsAreTakenExactlyWhenTheyAreJson) {
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {R"( {"a": [1, 2.5e3, -0, 1E-2], "b": {"c": null}} )", true},
        {R"({"a": "\u00e9\ud83d\udcfb\/\"\\\b\f\n\r\t"})", true},
        {R"({"a": 1, "a": 2})", true},
        {"{\"a\":\t\r\n true}", true},
        {"[]", true},
        {"", false},
        {"{", false},
        {R"({"a" 1})", false},
        {R"({"a": 1,})", false},
        {R"({a: 1})", false},
        {"[1,]", false},
        {"[1 2]", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[-]", false},
        {"[1e]", false},
        {"[+1]", false},
        {"[tru]", false},
        {R"(["\x"])", false},
        {R"(["\u12G4"])", false},
        {"[\"a\nb\"]", false},
        {"[\"caf\xE9\"]", false},
        {R"(["open)", false},
        {"{} {}", false},
        {"[1] x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform::JsonParseError error;
        const std::optional<JsonValue> read = platform::ParseJson(c.text, error);
        EXPECT_EQ(read.has_value(), c.taken) << error.reason;
        if (read) {
            EXPECT_EQ(platform::WriteJson(*read), QtText(c.text));
        } else {
            EXPECT_FALSE(error.reason.empty());
        }
    }
}

TEST(JsonTest, AFaultIsNamedWithItsByte) {
    platform::JsonParseError error;
    EXPECT_FALSE(platform::ParseJson(R"({"channels": [{"txPower": 1} {}]})", error));
    EXPECT_EQ(error.reason, "unterminated array");
    EXPECT_EQ(error.offset, 29u);
}

TEST(JsonTest, ADocumentOfBracketsIsRefusedWithoutExhaustingTheStack) {
    platform::JsonParseError error;
    EXPECT_FALSE(platform::ParseJson(std::string(1 << 20, '['), error));
    EXPECT_EQ(error.reason, "too deeply nested document");
}

TEST(JsonTest, MembersAreFoundByKeyAndAddedWhenSet) {
    JsonValue object = JsonValue::Object{{"inUse", true}, {"txPower", 2}};
    const JsonValue& read = object;
    EXPECT_TRUE(read.Contains("inUse"));
    EXPECT_FALSE(read.Contains("name"));
    EXPECT_EQ(read["txPower"].AsNumber(), 2);
    EXPECT_TRUE(read["name"].IsNull());
    object["name"] = "HIKE";
    EXPECT_EQ(read["name"].AsString(), "HIKE");
    EXPECT_TRUE(JsonValue(3)["anything"].IsNull());
}

}  // namespace
