// torvia-cli lang-check FILE [--against REFERENCE]: the translators' check,
// listing the keys of the reference language file that FILE lacks, and the
// entries of a list FILE has beyond the reference's.

#include "core/app_config.h"
#include "core/lang_check.h"
#include "core/lang_file.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/command_line.h"
#include "tools/cli/exit_codes.h"

#include <cstdio>
#include <string>

namespace cli {

namespace {

bool OpenOrSay(LangFile& file, const std::string& path) {
    if (file.Open(path)) return true;
    std::fprintf(stderr, "torvia-cli lang-check: cannot open the language file %s: %s\n", path.c_str(),
                 file.OpenError().message().c_str());
    return false;
}

}  // namespace

int RunLangCheck(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{{"against", 0, true}};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    const std::vector<std::string>& positional = line.Positional();
    if (positional.size() != 1) return UsageError(self);

    std::string referencePath;
    if (line.IsSet("against")) {
        referencePath = line.Value("against");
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
    if (!OpenOrSay(file, positional[0]) || !OpenOrSay(reference, referencePath)) {
        return kExitFileError;
    }
    const auto missing = MissingLangKeys(file, reference);
    for (const auto& key : missing) std::printf("%s %s\n", key.section.c_str(), key.key.c_str());
    const auto extra = ExtraListEntries(file, reference);
    for (const auto& key : extra) {
        std::printf("%s %s: beyond the list, which the radio has no value for\n", key.section.c_str(), key.key.c_str());
    }
    return missing.empty() && extra.empty() ? kExitOk : kExitFailure;
}

}  // namespace cli
