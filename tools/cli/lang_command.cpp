// torvia-cli lang FILE SECTION KEY [--int | --unescape]: one lookup in a
// language file, as the program makes it.

#include "core/app_config.h"
#include "core/lang_file.h"
#include "core/lang_text.h"
#include "platform/code_page.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/command_line.h"
#include "tools/cli/exit_codes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

namespace {

// Names typed on the command line are UTF-8; a file without a byte-order
// mark holds its names in the narrow code page.
std::string NameBytes(const std::string& utf8, const LangFile& file) {
    return file.IsUtf8() ? utf8 : platform::CodePage::FromUtf8(utf8);
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void PrintLine(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

int RunLang(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{{"int"}, {"unescape"}};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    const std::vector<std::string>& positional = line.Positional();
    if (positional.size() != 3) return UsageError(self);
    const bool asInt = line.IsSet("int");
    const bool unescape = line.IsSet("unescape");
    if (asInt && unescape) return UsageError(self, "--int and --unescape exclude each other");
    if (unescape && !SameName(positional[1], "String")) {
        return UsageError(self, "--unescape reads section String only");
    }

    const std::string& path = positional[0];
    // The lookups of the program read the current language file, so the
    // file given here becomes it.
    LangFile& file = AppConfig::langFile;
    if (!file.Open(path)) {
        std::fprintf(stderr, "torvia-cli lang: cannot open the language file %s: %s\n", path.c_str(),
                     file.OpenError().message().c_str());
        return kExitFileError;
    }
    const std::string section = NameBytes(positional[1], file);
    const std::string key = NameBytes(positional[2], file);

    if (asInt) {
        std::printf("%d\n", file.GetInt(section.c_str(), key.c_str()));
    } else if (unescape) {
        PrintLine(GetLangString(key.c_str()));
    } else {
        char buffer[1000];
        const int length = file.GetString(section.c_str(), key.c_str(), buffer, sizeof buffer);
        PrintLine(std::string(buffer, static_cast<std::size_t>(std::max(length, 0))));
    }
    return kExitOk;
}

}  // namespace cli
