// torvia-cli write [--port N | --device PATH] [--verify] IN.data: writes a
// memory image to the radio (everything below its read-only area), and with
// --verify reads that part back and compares.

#include "platform/whole_file.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/radio_transfer.h"

#include <algorithm>
#include <cstdio>

namespace cli {

namespace {

// The image from `path`; false after saying why. A file of any other size
// is refused: writing a truncated image to a radio is never what was meant.
// One byte more than an image is all it takes to tell a file too long.
bool LoadImage(const std::string& path, Image& image) {
    std::string content;
    if (const std::error_code error = platform::ReadFileStart(path, image.size() + 1, content)) {
        std::fprintf(stderr, "torvia-cli write: cannot read %s: %s; nothing was written\n", path.c_str(),
                     error.message().c_str());
        return false;
    }
    if (content.size() != image.size()) {
        std::fprintf(stderr,
                     "torvia-cli write: %s holds %s%zu bytes, not the %zu of a memory image; nothing was written\n",
                     path.c_str(), content.size() > image.size() ? "more than " : "",
                     std::min(content.size(), image.size()), image.size());
        return false;
    }
    std::ranges::copy(content, image.begin());
    return true;
}

}  // namespace

int RunWrite(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line = RadioCommandLine({{"verify"}});
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    RadioTarget target;
    if (!ParseRadioOptions(line, target, problem)) return UsageError(self, problem);
    if (line.Positional().size() != 1) return UsageError(self);

    Image image{};
    if (!LoadImage(line.Positional()[0], image)) return kExitFileError;
    if (!LoadLinkSettings(self.name)) return kExitFileError;
    const auto job = NewJob(Direction::write, target);
    job->buffer = image;

    const int status = RunRadioJob(self.name, job, "writing", target);
    if (status != kExitOk || !line.IsSet("verify")) return status;

    // A second handshake on the port that answered, and the written part read back.
    RadioTarget sameRadio = target;
    sameRadio.port = 0;  // the port that answered is the configured port now
    const auto check = NewJob(Direction::read, sameRadio);
    check->readEnd = radio::kWritableEnd;
    const int checked = RunRadioJob(self.name, check, "verifying", target);
    if (checked != kExitOk) {
        std::fprintf(stderr,
                     "torvia-cli write: the write itself completed (every block was acknowledged), but the check\n"
                     "could not be finished, so the radio's memory was not compared with %s.\n",
                     line.Positional()[0].c_str());
        return checked;
    }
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
