#include "tools/cli/image_document.h"

#include "core/app_config.h"

#include <cstdio>
#include <system_error>

namespace cli {

bool LoadImageDocument(const char* command, const std::string& path, CTorviaDoc& doc) {
    AppConfig::Load();
    doc.settingsFile = AppConfig::settingsFile;
    std::error_code error;
    if (!doc.LoadDataFile(path, error)) {
        std::fprintf(stderr, "torvia-cli %s: cannot read %s: %s\n", command, path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace cli
