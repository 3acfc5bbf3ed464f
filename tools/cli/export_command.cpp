// torvia-cli export IMAGE.data [-o OUT.csv]: the channels in use as a
// comma-separated list in the column layout spreadsheets and other radio
// programming tools exchange; on standard output without -o.

#include "image/channel_csv.h"
#include "platform/atomic_file.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/image_document.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <filesystem>

namespace cli {

int RunExport(const CliCommand& self, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption({{"o", "output"}, "the list to write", "OUT.csv"});
    if (!parser.parse(QStringList{"torvia-cli"} + arguments)) return UsageError(self, parser.errorText());
    if (parser.positionalArguments().size() != 1) return UsageError(self);

    const std::string input = QFile::encodeName(parser.positionalArguments()[0]).toStdString();
    CTorviaDoc doc;
    if (!LoadImageDocument(self.name, input, doc)) return kExitFileError;
    const ChannelCsvExport list = ExportChannelsCsv(doc.image);

    if (parser.isSet("output")) {
        const std::filesystem::path output = QFile::encodeName(parser.value("output")).toStdString();
        std::error_code error;
        if (!platform::WriteFileAtomically(output, list.text, error)) {
            std::fprintf(stderr, "torvia-cli export: cannot write %s: %s\n", output.c_str(), error.message().c_str());
            return kExitFileError;
        }
    } else {
        std::fwrite(list.text.data(), 1, list.text.size(), stdout);
    }
    for (const int channel : list.unreadableChannels) {
        std::fprintf(stderr,
                     "torvia-cli export: channel %d is in use but holds no readable receive frequency; left out\n",
                     channel);
    }
    return list.unreadableChannels.empty() ? kExitOk : kExitFailure;
}

}  // namespace cli
