// torvia-cli read [--port N | --device PATH] -o OUT.data: reads the whole
// radio into OUT.data. The file is written only when all 8192 bytes have
// arrived, so a failed or cancelled read leaves an existing file as it was;
// and an output that could not be written is refused before the radio is
// asked for anything. Several --device PATH -o OUT.data pairs read several
// radios at once.

#include "platform/atomic_file.h"
#include "platform/same_file.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/fleet_transfer.h"
#include "tools/cli/radio_transfer.h"

#include <cstdio>
#include <string_view>

namespace cli {

namespace {

bool WriteImage(const std::string& output, const Image& image) {
    std::error_code error;
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (platform::WriteFileAtomically(output, bytes, error)) return true;
    std::fprintf(stderr, "torvia-cli read: cannot write %s: %s\n", output.c_str(), error.message().c_str());
    return false;
}

// Backups of several radios at once: radio i into outputs[i].
int ReadSeveralRadios(const CliCommand& self, const std::vector<RadioTarget>& radios,
                      const std::vector<std::string>& outputs, bool quiet) {
    std::vector<std::shared_ptr<FleetTask>> tasks;
    for (const RadioTarget& radio : radios) {
        auto task = std::make_shared<FleetTask>();
        task->job = NewJob(Direction::read, radio);
        tasks.push_back(std::move(task));
    }
    int status = RunFleet(self.name, tasks, quiet);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const bool read = tasks[i]->outcome.load() == FleetTask::Outcome::done;
        if (read) KeepBackup(self.name, *tasks[i]->job);
        if (read && !WriteImage(outputs[i], tasks[i]->job->buffer) && status == kExitOk) status = kExitFileError;
    }
    return status;
}

}  // namespace

int RunRead(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line = RadioCommandLine({{"output", 'o', true}});
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    RadioTarget target;
    if (!ParseRadioOptions(line, target, problem)) return UsageError(self, problem);
    if (!line.Positional().empty()) return UsageError(self, "unexpected " + line.Positional()[0]);
    if (!line.IsSet("output")) return UsageError(self, "-o OUT.data is missing");

    const std::vector<std::string> outputs = line.Values("output");
    // Two radios read into one file would leave only the last of them.
    if (const auto same = platform::FindSameFiles(outputs)) {
        return UsageError(
            self, "the outputs " + outputs[same->first] + " and " + outputs[same->second] + " are the same file");
    }
    for (const std::string& output : outputs) {
        // A full disk is found out before the radio is read, not after.
        std::error_code error = platform::CheckReplaceable(output);
        if (!error) error = platform::CheckRoomFor(output, kImageSize);
        if (error) {
            std::fprintf(stderr, "torvia-cli read: cannot write %s: %s\n", output.c_str(), error.message().c_str());
            return kExitFileError;
        }
    }
    if (!LoadLinkSettings(self.name)) return kExitFileError;
    if (const std::vector<RadioTarget> radios = FleetTargets(line, target); !radios.empty()) {
        if (radios.size() != outputs.size()) return UsageError(self, "give one -o OUT.data for each radio, in order");
        if (const std::string shared = SharedDevice(radios); !shared.empty()) return UsageError(self, shared);
        return ReadSeveralRadios(self, radios, outputs, target.quiet);
    }
    if (outputs.size() != 1) return UsageError(self, "give one -o OUT.data for the radio");
    const std::string& output = outputs.front();

    const auto job = NewJob(Direction::read, target);
    const int status = RunRadioJob(self.name, job, "reading", target);
    if (status != kExitOk) return status;

    return WriteImage(output, job->buffer) ? kExitOk : kExitFileError;
}

}  // namespace cli
