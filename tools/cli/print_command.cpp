// torvia-print IMAGE.data -o OUT.pdf [--lang FILE] [--any-size], which
// torvia-cli print runs: the printout of the program's Print command as a
// PDF, made without a window, in the language of the settings file or of
// FILE.

#include "tools/cli/print_command.h"
#include "core/app_config.h"
#include "editors/printout.h"
#include "platform/atomic_file.h"
#include "platform/same_file.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/image_document.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace cli {

namespace {

// Qt looks for the session's runtime folder as it starts; without one it
// says so on standard error and makes /tmp/runtime-<user>. A printout needs
// none: a private one of the run's own is there while it runs.
class RuntimeFolderForRun {
public:
    RuntimeFolderForRun() {
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return;
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "torvia-runtime-XXXXXX").string();
        if (error || !::mkdtemp(pattern.data())) return;
        folder = pattern;
        qputenv("XDG_RUNTIME_DIR", QByteArray(folder.c_str()));
    }
    ~RuntimeFolderForRun() {
        if (folder.empty()) return;
        qunsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    RuntimeFolderForRun(const RuntimeFolderForRun&) = delete;
    RuntimeFolderForRun& operator=(const RuntimeFolderForRun&) = delete;

private:
    std::string folder;
};

}  // namespace

int DrawPrintout(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{{"output", 'o', true}, {"lang", 0, true}, kAnySizeOption};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    if (line.Positional().size() != 1 || !line.IsSet("output")) return UsageError(self);
    const std::string& input = line.Positional()[0];
    const std::string output = line.Value("output");
    if (platform::IsSameFile(output, input))
        return UsageError(self, "the output " + output + " is the image it is made from");

    CTorviaDoc doc;
    if (!LoadImageDocument(self.name, input, line.IsSet("any-size"), doc)) return kExitFileError;
    if (line.IsSet("lang") && !AppConfig::langFile.OpenLanguage(line.Value("lang"))) {
        std::fprintf(stderr, "torvia-cli print: cannot use the language file %s: %s\n", line.Value("lang").c_str(),
                     AppConfig::langFile.OpenError().message().c_str());
        return kExitFileError;
    }
    // The forms that give the settings their labels are laid out off any
    // screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const RuntimeFolderForRun runtimeFolder;
    int argc = 1;
    char name[] = "torvia-cli";
    char* argv[] = {name, nullptr};
    const QApplication application(argc, argv);

    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Torvia"));
        const QString title = QFileInfo(QString::fromLocal8Bit(input)).fileName();
        writer.setTitle(title);
        const QString html = PrintoutHtml(doc, title, QDate::currentDate());
        SetUpPrintoutPages(html, writer);
        PrintPrintout(html, writer);
    }
    std::error_code error;
    if (!platform::WriteFileAtomically(output, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                                       error)) {
        std::fprintf(stderr, "torvia-cli print: cannot write %s: %s\n", output.c_str(), error.message().c_str());
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace cli
