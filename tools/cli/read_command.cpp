// torvia-cli read [--port N | --device PATH] -o OUT.data: reads the whole
// radio into OUT.data. The file is written only when all 8192 bytes have
// arrived, so a failed or cancelled read leaves an existing file as it was;
// and an output that could not be written is refused before the radio is
// asked for anything.

#include "platform/atomic_file.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/radio_transfer.h"

#include <cstdio>
#include <string_view>

namespace cli {

int RunRead(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line = RadioCommandLine({{"output", 'o', true}});
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    RadioTarget target;
    if (!ParseRadioOptions(line, target, problem)) return UsageError(self, problem);
    if (!line.Positional().empty()) return UsageError(self, "unexpected " + line.Positional()[0]);
    if (!line.IsSet("output")) return UsageError(self, "-o OUT.data is missing");

    const std::string output = line.Value("output");
    if (const std::error_code error = platform::CheckReplaceable(output)) {
        std::fprintf(stderr, "torvia-cli read: cannot write %s: %s\n", output.c_str(), error.message().c_str());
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
