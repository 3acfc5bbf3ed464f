#include "platform/system_locale.h"

#include <cstdlib>

namespace platform {

std::string SystemLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

bool IsChinesePrcLocale() { return SystemLocaleName().starts_with("zh_CN"); }

}  // namespace platform
