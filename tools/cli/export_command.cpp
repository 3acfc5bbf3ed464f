// torvia-cli export IMAGE.data [-o OUT.csv]: the channels in use as a
// comma-separated list in the column layout spreadsheets and other radio
// programming tools exchange; on standard output without -o.

#include "image/channel_csv.h"
#include "platform/atomic_file.h"
#include "platform/same_file.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/command_line.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/image_document.h"

#include <cstdio>

namespace cli {

// Standard output carries nothing but the list, so it can be piped; each note about a channel goes
// to standard error. The load also applies the program's settings before the channels are turned
// into text.
int RunExport(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{{"output", 'o', true}, kAnySizeOption};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    if (line.Positional().size() != 1) return UsageError(self);

    const std::string& input = line.Positional()[0];
    // Tested before the image is opened, because writing the list replaces the output file: the
    // same file named twice, perhaps by another path, would lose its image.
    if (line.IsSet("output") && platform::IsSameFile(line.Value("output"), input)) {
        return UsageError(self, "the output " + line.Value("output") + " is the image it is made from");
    }
    CTorviaDoc doc;
    if (!LoadImageDocument(self.name, input, line.IsSet("any-size"), doc)) return kExitFileError;
    const ChannelCsvExport list = ExportChannelsCsv(doc.image);

    if (line.IsSet("output")) {
        const std::string output = line.Value("output");
        std::error_code error;
        if (!platform::WriteFileAtomically(output, list.text, error)) {
            std::fprintf(stderr, "torvia-cli export: cannot write %s: %s\n", output.c_str(), error.message().c_str());
            return kExitFileError;
        }
    } else {
        std::fwrite(list.text.data(), 1, list.text.size(), stdout);
    }
    // The notes follow the writing, so a list that could not be written ends with that error
    // alone.
    for (const int channel : list.unreadableChannels) {
        std::fprintf(stderr,
                     "torvia-cli export: channel %d is in use but holds no readable receive frequency; left out\n",
                     channel);
    }
    for (const int channel : list.nonStandardToneChannels) {
        std::fprintf(stderr,
                     "torvia-cli export: channel %d has a tone that is no standard tone; other tools refuse its row\n",
                     channel);
    }
    for (const int channel : list.unnamedValueChannels) {
        std::fprintf(stderr,
                     "torvia-cli export: channel %d holds a power, mode or skip value the list has no word for; its "
                     "cell is empty\n",
                     channel);
    }
    // Only a channel left out makes the export a failure, and the list is written even then. One
    // unreadable channel gives 1; odd tones or empty cells alone still give 0.
    return list.unreadableChannels.empty() ? kExitOk : kExitFailure;
}

}  // namespace cli
