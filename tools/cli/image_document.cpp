/*
 * Prepares a memory image for a command: the settings are loaded first, then the file's length is
 * checked, and only then does the document read it. Problems in the settings are mere notes, while
 * a wrong length or a failed read ends the load with false.
 */
#include "tools/cli/image_document.h"

#include "core/app_config.h"
#include "platform/whole_file.h"

#include <filesystem>

#include <cstdio>
#include <system_error>

namespace cli {

void NoteSettingsProblems(const char* command) {
    if (const std::string& problem = AppConfig::LanguageProblem(); !problem.empty()) {
        std::fprintf(stderr, "torvia-cli %s: note: the language cannot be used, so texts are in English: %s\n", command,
                     problem.c_str());
    }
    for (const std::string* problem : {&AppConfig::codePageProblem, &AppConfig::backupsKeptProblem}) {
        if (!problem->empty()) std::fprintf(stderr, "torvia-cli %s: note: %s\n", command, problem->c_str());
    }
}

bool LoadImageDocument(const char* command, const std::string& path, bool anySize, CTorviaDoc& doc) {
    // Settings that do not load are no reason to stop; only the notes are skipped.
    if (AppConfig::Load()) NoteSettingsProblems(command);
    doc.settingsFile = AppConfig::settingsFile;
    // The file's own length, read as far as one byte past an image (a
    // size the system reports may be none, as for files under /proc).
    std::string start;
    std::error_code error = platform::ReadFileStart(path, kImageSize + 1, start);
    // A read error passes by here, so that LoadDataFile reports it rather than a length of 0.
    if (!error && start.size() != kImageSize && !anySize) {
        std::error_code unknown;
        // A short file was read whole, so its length is known. For a longer one the system is
        // asked, and if it cannot tell, the message says "more than 8192".
        const std::uintmax_t size =
            start.size() > kImageSize ? std::filesystem::file_size(path, unknown) : start.size();
        std::fprintf(stderr,
                     "torvia-cli %s: %s is %s%ju bytes long, not the %zu of a memory image; give --any-size to read "
                     "it anyway\n",
                     command, path.c_str(), unknown ? "more than " : "", unknown ? kImageSize : size, kImageSize);
        return false;
    }
    if (!doc.LoadDataFile(path, error)) {
        std::fprintf(stderr, "torvia-cli %s: cannot read %s: %s\n", command, path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace cli
