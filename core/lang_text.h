#pragma once
// The lookups on the current language file (`AppConfig::langFile`): the only
// sources of text that the user sees.

#include <string>
#include <string_view>

// Section "String": `\n` and `\t` sequences become a line feed and a tab.
std::string GetLangString(const char* key);
// The key `number` printed in decimal in `section`, as it stands.
std::string GetLangItemText(const char* section, int number);
// Section "String" as UTF-8, or `builtIn` where no language file has it.
std::string LangStringOr(const char* key, std::string_view builtIn);
// The key of a text that says how many: "<key>_1" when `count` is one and
// the language file has that form ("%1 channel copied"), else `key`.
std::string CountedKey(const char* key, long long count);
// `text` with each "%1" replaced by `value`.
std::string FilledText(std::string_view text, std::string_view value);
// A text of the language file as UTF-8: as it stands in a UTF-8 file, else
// from the code page.
std::string LangTextUtf8(std::string_view narrow);
