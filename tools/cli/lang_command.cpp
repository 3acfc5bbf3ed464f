// torvia-cli lang FILE SECTION KEY [--int | --unescape]: one lookup in a
// language file, as the program makes it.

#include "core/app_config.h"
#include "core/lang_file.h"
#include "core/lang_text.h"
#include "platform/code_page.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <string>

namespace cli {

namespace {

// Names typed on the command line are UTF-8; a file without a byte-order
// mark holds its names in the narrow code page.
std::string NameBytes(const QString& name, const LangFile& file) {
    const QByteArray utf8 = name.toUtf8();
    const std::string bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return file.IsUtf8() ? bytes : platform::CodePage::FromUtf8(bytes);
}

void PrintLine(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

int RunLang(const CliCommand& self, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption({"int", "print the value as an integer"});
    parser.addOption({"unescape", "print the String text with \\n and \\t unescaped"});
    if (!parser.parse(QStringList{"torvia-cli"} + arguments)) return UsageError(self, parser.errorText());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 3) return UsageError(self);
    const bool asInt = parser.isSet("int");
    const bool unescape = parser.isSet("unescape");
    if (asInt && unescape) return UsageError(self, "--int and --unescape exclude each other");
    if (unescape && positional[1].compare("String", Qt::CaseInsensitive) != 0) {
        return UsageError(self, "--unescape reads section String only");
    }

    const std::string path = QFile::encodeName(positional[0]).toStdString();
    // The lookups of the program read the current language file, so the
    // file given here becomes it.
    LangFile& file = AppConfig::langFile;
    if (!file.Open(path)) {
        std::fprintf(stderr, "torvia-cli lang: cannot open the language file %s\n", path.c_str());
        return kExitFailure;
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
