// torvia-cli read [--port N | --device PATH] -o OUT.data: reads the whole
// radio into OUT.data. The file is written only when all 8192 bytes have
// arrived, so a failed or cancelled read leaves an existing file as it was.

#include "platform/atomic_file.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/radio_transfer.h"

#include <QFile>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace cli {

int RunRead(const CliCommand& self, const QStringList& arguments) {
    QCommandLineParser parser;
    AddRadioOptions(parser);
    parser.addOption({{"o", "output"}, "the memory image to write", "OUT.data"});
    if (!parser.parse(QStringList{"torvia-cli"} + arguments)) return UsageError(self, parser.errorText());
    RadioTarget target;
    QString problem;
    if (!ParseRadioOptions(parser, target, problem)) return UsageError(self, problem);
    if (!parser.positionalArguments().isEmpty()) return UsageError(self, "unexpected " + parser.positionalArguments()[0]);
    if (!parser.isSet("output")) return UsageError(self, "-o OUT.data is missing");

    const std::filesystem::path output = QFile::encodeName(parser.value("output")).toStdString();
    const std::filesystem::path folder = output.has_parent_path() ? output.parent_path() : ".";
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "torvia-cli read: the folder %s does not exist\n", folder.c_str());
        return kExitFileError;
    }
    if (!LoadLinkSettings(self.name)) return kExitFileError;

    const auto job = NewJob(Direction::read, target);
    const int status = RunRadioJob(self.name, job, "reading", target);
    if (status != kExitOk) return status;

    std::error_code error;
    const std::string_view bytes(reinterpret_cast<const char*>(job->buffer.data()), job->buffer.size());
    if (!platform::WriteFileAtomically(output, bytes, error)) {
        std::fprintf(stderr, "torvia-cli read: cannot write %s: %s\n", output.c_str(), error.message().c_str());
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace cli
