/*
 * Checks that the paper size follows LC_ALL, then LC_PAPER, then LANG, and is A4 when none of them
 * is set. A row sets or clears all three, so nothing carries over from the row before or from the
 * user's environment. The guard object must exist before the first change, as the environment is
 * shared by the whole process.
 */
#include "platform/system_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets the locale variables of one case and puts the old ones back.
class LocaleVariables {
public:
    LocaleVariables() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            // The text is copied because a later setenv may make the pointer invalid. An unset
            // variable leaves its entry empty, which differs from a variable set to "".
            if (const char* value = std::getenv(kNames[i])) saved[i] = value;
        }
    }
    ~LocaleVariables() {
        // A variable that was unset is removed again, not set to an empty text.
        for (std::size_t i = 0; i < std::size(kNames); ++i) Set(kNames[i], saved[i] ? saved[i]->c_str() : nullptr);
    }
    static void Set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    static constexpr const char* kNames[] = {"LC_ALL", "LC_PAPER", "LANG"};

private:
    std::optional<std::string> saved[std::size(kNames)];
};

TEST(LocalePaperTest, ThePaperFollowsLcPaperThenTheLocale) {
    const struct Case {
        const char* lcAll;
        const char* lcPaper;
        const char* lang;
        platform::Paper paper;
    } cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", platform::Paper::letter},
        {nullptr, nullptr, "en_CA.UTF-8", platform::Paper::letter},
        {nullptr, nullptr, "en_GB.UTF-8", platform::Paper::a4},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", platform::Paper::a4},
        {nullptr, "es_MX.UTF-8", "de_DE.UTF-8", platform::Paper::letter},
        {"fr_FR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", platform::Paper::a4},
        {nullptr, nullptr, nullptr, platform::Paper::a4},
    };
    LocaleVariables restore;
    for (const Case& c : cases) {
        LocaleVariables::Set("LC_ALL", c.lcAll);
        LocaleVariables::Set("LC_PAPER", c.lcPaper);
        LocaleVariables::Set("LANG", c.lang);
        EXPECT_EQ(platform::LocalePaper(), c.paper)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcPaper ? c.lcPaper : "-") << " " << (c.lang ? c.lang : "-");
    }
}

}  // namespace
