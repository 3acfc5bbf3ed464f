// torvia-cli write [--port N | --device PATH] [--verify] IN.data: writes a
// memory image to the radio (everything below its read-only area), and with
// --verify reads that part back and compares.

#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/radio_transfer.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace cli {

namespace {

// The image from `path`; false after saying why. A file of any other size
// is refused: writing a truncated image to a radio is never what was meant.
bool LoadImage(const std::string& path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "torvia-cli write: cannot read %s\n", path.c_str());
        return false;
    }
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        std::fprintf(stderr, "torvia-cli write: cannot read %s\n", path.c_str());
        return false;
    }
    if (content.size() != image.size()) {
        std::fprintf(stderr,
                     "torvia-cli write: %s holds %zu bytes, not the %zu of a memory image; nothing was written\n",
                     path.c_str(), content.size(), image.size());
        return false;
    }
    std::copy(content.begin(), content.end(), image.begin());
    return true;
}

}  // namespace

int RunWrite(const CliCommand& self, const QStringList& arguments) {
    QCommandLineParser parser;
    AddRadioOptions(parser);
    parser.addOption({"verify", "read the written part back and compare"});
    if (!parser.parse(QStringList{"torvia-cli"} + arguments)) return UsageError(self, parser.errorText());
    RadioTarget target;
    QString problem;
    if (!ParseRadioOptions(parser, target, problem)) return UsageError(self, problem);
    if (parser.positionalArguments().size() != 1) return UsageError(self);

    const std::string input = QFile::encodeName(parser.positionalArguments()[0]).toStdString();
    Image image{};
    if (!LoadImage(input, image)) return kExitFileError;
    if (!LoadLinkSettings(self.name)) return kExitFileError;
    const auto job = NewJob(Direction::write, target);
    job->buffer = image;

    const int status = RunRadioJob(self.name, job, "writing", target);
    if (status != kExitOk || !parser.isSet("verify")) return status;

    // A second handshake on the port that answered, and the written part read back.
    RadioTarget sameRadio = target;
    sameRadio.port = 0;  // the port that answered is the configured port now
    const auto check = NewJob(Direction::read, sameRadio);
    check->readEnd = radio::kWritableEnd;
    const int checked = RunRadioJob(self.name, check, "verifying", target);
    if (checked != kExitOk) return checked;
    const auto end = job->buffer.begin() + radio::kWritableEnd;
    const auto [wrote, holds] = std::mismatch(job->buffer.begin(), end, check->buffer.begin());
    if (wrote != end) {
        std::fprintf(stderr, "torvia-cli write: verify failed: the radio holds 0x%02X at 0x%04X, 0x%02X was written\n",
                     *holds, static_cast<unsigned>(wrote - job->buffer.begin()), *wrote);
        return kExitWriteFailed;
    }
    std::printf("verified\n");
    return kExitOk;
}

}  // namespace cli
