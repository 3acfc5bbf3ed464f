#include "platform/system_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

// The locale of one category: LC_ALL, then the category's variable, then LANG.
std::string CategoryLocaleName(const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

// The territories whose locales print on Letter.
constexpr std::string_view kLetterTerritories[] = {"US", "CA", "MX", "CL", "CO", "CR", "DO",
                                                   "GT", "NI", "PA", "PH", "PR", "SV", "VE"};
constexpr int kLetterWidthMm = 216;

}  // namespace

std::string SystemLocaleName() { return CategoryLocaleName("LC_MESSAGES"); }

bool IsChinesePrcLocale() { return SystemLocaleName().starts_with("zh_CN"); }

Paper LocalePaper() {
    const std::string name = CategoryLocaleName("LC_PAPER");
    if (const locale_t locale = newlocale(LC_PAPER_MASK, name.c_str(), nullptr)) {
        // The C library hands the width in millimetres out as the pointer's value.
        const auto width = static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
        freelocale(locale);
        return width == kLetterWidthMm ? Paper::letter : Paper::a4;
    }
    const std::size_t underscore = name.find('_');
    const std::string_view territory =
        underscore == std::string::npos ? std::string_view() : std::string_view(name).substr(underscore + 1, 2);
    return std::ranges::find(kLetterTerritories, territory) != std::end(kLetterTerritories) ? Paper::letter : Paper::a4;
}

}  // namespace platform
