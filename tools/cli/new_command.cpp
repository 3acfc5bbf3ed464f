// torvia-cli new OUT.data: writes the memory image of a new radio, as the
// program's New command makes it.

#include "core/app_config.h"
#include "image/torvia_doc.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"

#include <QFile>

#include <cstdio>

namespace cli {

int RunNew(const CliCommand& self, const QStringList& arguments) {
    if (arguments.size() != 1 || arguments[0].startsWith("-")) return UsageError(self);
    const std::string path = QFile::encodeName(arguments[0]).toStdString();
    // As the program's New: the settings file gives the band limits (they
    // are not part of the image), and without one the built-in limits apply.
    AppConfig::Load();
    CTorviaDoc doc(AppConfig::settingsFile);
    doc.OnNewDocument();
    std::error_code error;
    if (!doc.SaveDataFile(path, error)) {
        std::fprintf(stderr, "torvia-cli new: cannot write %s: %s\n", path.c_str(), error.message().c_str());
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace cli
