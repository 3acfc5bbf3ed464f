// The desktop program: the application object on the editors' views and the
// radio link's dialogs; `--demo-radio[=FILE]` attaches a simulated radio.
// Help, version and usage errors are answered before any window is made.

#include "desktop/command_line.h"
#include "desktop/compare_dlg.h"
#include "desktop/demo_radio.h"
#include "desktop/fleet_dlg.h"
#include "desktop/main_frame.h"
#include "desktop/port_dlg.h"
#include "desktop/rw_dlg.h"
#include "desktop/startup_stages.h"
#include "desktop/torvia_app.h"
#include "editors/dch_view.h"
#include "editors/dtmf_encode_system_view.h"
#include "editors/parameter_view.h"
#include "platform/drawing_preload.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitStartFailed = 1;
constexpr int kExitUsage = 2;

// Help and version to standard output; a usage error to standard error.
std::optional<int> Answer(const CommandLine& line) {
    switch (line.action) {
    case CommandLine::Action::run: return std::nullopt;
    case CommandLine::Action::help: std::fputs(qPrintable(CommandLine::HelpText()), stdout); return kExitOk;
    case CommandLine::Action::version: std::fputs(qPrintable(CommandLine::VersionText()), stdout); return kExitOk;
    case CommandLine::Action::usage:
        std::fprintf(stderr, "torvia: %s\n\n%s", qPrintable(line.problem), qPrintable(CommandLine::HelpText()));
        return kExitUsage;
    }
    return kExitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
    startup_stages::Begin();
    // File names reach the program as Unicode text; a name whose bytes are
    // not UTF-8 would come back as another name, so it is refused rather
    // than another file opened (and later saved over).
    QStringList given;
    for (int i = 1; i < argc; ++i) {
        given << QFile::decodeName(argv[i]);
        if (QFile::encodeName(given.back()) != QByteArray(argv[i])) {
            std::fprintf(stderr, "torvia: %s: the program cannot open a file whose name is not UTF-8; rename it\n",
                         argv[i]);
            return kExitUsage;
        }
    }
    if (const std::optional<int> exit = Answer(CommandLine::Parse(given, CommandLine::WindowSystemOptions::present))) {
        return *exit;
    }

    platform::DrawingPreload preload;
    QApplication application(argc, argv);
    startup_stages::Mark("application");
    const std::jthread loading = preload.Start();
    const CommandLine line =
        CommandLine::Parse(QApplication::arguments().mid(1), CommandLine::WindowSystemOptions::taken);
    if (const std::optional<int> exit = Answer(line)) return *exit;

    DemoRadio& demoRadio = TheDemoRadio();
    if (line.demoRadio) {
        std::string problem;
        if (!demoRadio.Start(*line.demoRadio, problem)) {
            std::fprintf(stderr, "torvia: demo radio: %s\n", problem.c_str());
            return kExitUsage;
        }
    }
    // In the order of the editor table: channel list, settings, DTMF.
    std::array<CTorviaApp::ViewFactory, kEditorCount> editorViews = {
        [] { return new CDchView; },
        [] { return new CParameterView; },
        [] { return new CDtmfEncodeSystemView; },
    };
    CTorviaApp app(std::move(editorViews),
                   {RunPortDialog, RunReadWriteDialog, RunWriteSeveralDialog, RunCompareWithRadio});
    if (!app.InitInstance(line.arguments)) return kExitStartFailed;
    demoRadio.Announce(*app.MainWindow());
    const int result = QApplication::exec();
    app.ExitInstance();
    demoRadio.Stop(nullptr);
    return result;
}
