// torvia-cli import IMAGE.data IN.csv [-o OUT.data] [--append] [--dry-run]:
// stores the rows of a channel list into the memory image. Rows that cannot
// be stored are reported and skipped, the others are written (exit 1 when
// any was skipped); a file that is no channel list changes nothing (exit 6).
// Without -o the image file itself is replaced, atomically.

#include "image/channel_csv.h"
#include "platform/console.h"
#include "platform/same_file.h"
#include "platform/whole_file.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/command_line.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/image_document.h"

#include <cstdio>

namespace cli {

namespace {

// What is wrong, with %s for the text at fault where there is one.
const char* ProblemText(CsvProblem problem) {
    switch (problem) {
    case CsvProblem::badLocation: return "Location '%s' is not a channel number 1-128";
    case CsvProblem::duplicateLocation: return "an earlier row already names Location %s";
    case CsvProblem::noFreeChannel: return "no empty channel is left";  // no text at fault
    case CsvProblem::pastLastChannel: return "no channel is left below channel 128";
    case CsvProblem::badFrequency: return "Frequency '%s' is not a frequency in MHz";
    case CsvProblem::outsideBands: return "Frequency %s MHz lies outside both bands";
    case CsvProblem::badDuplex: return "Duplex '%s' is not one of '', +, -, split, off";
    case CsvProblem::badOffset: return "Offset '%s' does not give a transmit frequency";
    case CsvProblem::transmitOutsideBands: return "the transmit frequency %s MHz lies outside both bands";
    case CsvProblem::badTone: return "'%s' is no tone setting of this radio";
    case CsvProblem::toneNotRepresentable: return "tone mode %s cannot be represented on this radio";
    case CsvProblem::badMode: return "Mode '%s' is neither FM nor NFM";
    case CsvProblem::nameCharacterReplaced:
        return "the name '%s' holds characters the code page cannot hold; '?' stands for them";
    case CsvProblem::nameControlReplaced: return "the name '%s' holds control characters; '?' stands for them";
    case CsvProblem::nameFirstByteReplaced:
        return "the name '%s' cannot start with that character on this radio; '?' stands for it";
    case CsvProblem::nameCut: return "the name '%s' is longer than 10 bytes and was cut";
    case CsvProblem::unknownPower: return "Power '%s' is unknown; High is used";
    case CsvProblem::unknownSkip: return "Skip '%s' is unknown; the channel is scanned";
    case CsvProblem::frequencyMoved: return "Frequency %s MHz: moved to the nearest channel step";
    case CsvProblem::transmitRemoved: return "Frequency %s MHz is below 136 MHz: the channel only receives";
    case CsvProblem::transmitMoved: return "TX frequency %s MHz: moved to the nearest channel step";
    case CsvProblem::toneNotStandard: return "%s Hz is no standard tone; other tools refuse it";
    case CsvProblem::crossModeAssumed: return "Cross without a CrossMode column is taken as %s";
    case CsvProblem::readInCodePage: return "the file is not UTF-8; read in code page %s";
    }
    return "%s";
}

const char* RefusalText(CsvRefusal refusal) {
    switch (refusal) {
    case CsvRefusal::none: return "";
    case CsvRefusal::notText: return "is not a comma-separated text (binary data in line %d)";
    case CsvRefusal::unclosedQuote: return "is not a comma-separated text (the quote opened in line %d never closes)";
    case CsvRefusal::empty: return "is empty";
    case CsvRefusal::noLocationColumn: return "has no Location column";
    case CsvRefusal::noFrequencyColumn: return "has no Frequency column";
    case CsvRefusal::tooManyRows: return "has more rows than any channel list (line %d is row 10001)";
    }
    return "";
}

void PrintReport(const ChannelCsvImport& result) {
    for (const CsvReportEntry& entry : result.report) {
        std::printf("line %d: %s: ", entry.line, SkipsRow(entry.issue.problem) ? "skipped" : "warning");
        std::printf(ProblemText(entry.issue.problem), platform::Printable(entry.issue.detail).c_str());
        std::printf("\n");
    }
    std::printf("%d imported, %d skipped, %d warnings\n", result.imported, result.skipped, result.warnings);
}

}  // namespace

int RunImport(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{{"output", 'o', true}, {"append"}, {"dry-run"}, kAnySizeOption};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    const std::vector<std::string>& positional = line.Positional();
    if (positional.size() != 2) return UsageError(self);
    const std::string& imagePath = positional[0];
    const std::string& listPath = positional[1];
    const std::string output = line.IsSet("output") ? line.Value("output") : imagePath;

    if (platform::IsSameFile(output, listPath))
        return UsageError(self, "the output " + output + " is the channel list");
    CTorviaDoc doc;
    if (!LoadImageDocument(self.name, imagePath, line.IsSet("any-size"), doc)) return kExitFileError;
    std::string list;
    if (const std::error_code error = platform::ReadWholeFile(listPath, kChannelListFileLimit, list)) {
        std::fprintf(stderr, "torvia-cli import: cannot read %s: %s\n", listPath.c_str(), error.message().c_str());
        return kExitFileError;
    }

    const ChannelCsvImport result =
        ImportChannelsCsv(doc, list, line.IsSet("append") ? CsvPlacement::append : CsvPlacement::byLocation);
    if (result.refusal != CsvRefusal::none) {
        std::fprintf(stderr, "torvia-cli import: %s ", listPath.c_str());
        std::fprintf(stderr, RefusalText(result.refusal), result.refusalLine);
        std::fprintf(stderr, "; nothing was changed\n");
        return kExitFileError;
    }
    // The image is saved before the report is printed: a reader of the
    // report that goes away early must not cost the import.
    if (!line.IsSet("dry-run")) {
        doc.image = result.image;
        std::error_code error;
        if (!doc.SaveDataFile(output, error)) {
            std::fprintf(stderr, "torvia-cli import: cannot write %s: %s\n", output.c_str(), error.message().c_str());
            return kExitFileError;
        }
    }
    PrintReport(result);
    return result.skipped == 0 ? kExitOk : kExitFailure;
}

}  // namespace cli
