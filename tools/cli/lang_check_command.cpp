// torvia-cli lang-check FILE [--against REFERENCE]: the translators' check,
// listing the keys of the reference language file that FILE lacks.

#include "core/app_config.h"
#include "core/lang_check.h"
#include "core/lang_file.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <string>

namespace cli {

namespace {

bool OpenOrSay(LangFile& file, const std::string& path) {
    if (file.Open(path)) return true;
    std::fprintf(stderr, "torvia-cli lang-check: cannot open the language file %s\n", path.c_str());
    return false;
}

}  // namespace

int RunLangCheck(const CliCommand& self, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption({"against", "the reference language file", "REFERENCE"});
    if (!parser.parse(QStringList{"torvia-cli"} + arguments)) return UsageError(self, parser.errorText());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) return UsageError(self);

    std::string referencePath;
    if (parser.isSet("against")) {
        referencePath = QFile::encodeName(parser.value("against")).toStdString();
    } else {
        // The program's own English file, in its shipped Data folder.
        if (!AppConfig::Load()) {
            std::fprintf(stderr, "torvia-cli lang-check: %s\n", AppConfig::loadProblem.c_str());
            return kExitFileError;
        }
        referencePath = (AppConfig::locations.shippedData / "lang_en.lng").string();
    }

    LangFile file;
    LangFile reference;
    if (!OpenOrSay(file, QFile::encodeName(positional[0]).toStdString()) ||
        !OpenOrSay(reference, referencePath)) {
        return kExitFileError;
    }
    const auto missing = MissingLangKeys(file, reference);
    for (const auto& key : missing) std::printf("%s %s\n", key.section.c_str(), key.key.c_str());
    return missing.empty() ? kExitOk : kExitFailure;
}

}  // namespace cli
