// The desktop program: the application object on the editors' views and the
// radio link's dialogs; `--demo-radio[=FILE]` attaches a simulated radio.

#include "desktop/editor_form_view.h"
#include "desktop/main_frame.h"
#include "desktop/torvia_app.h"
#include "editors/dch_view.h"
#include "desktop/demo_radio.h"
#include "desktop/port_dlg.h"
#include "desktop/rw_dlg.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // File names reach the program as Unicode text; a name whose bytes are
    // not UTF-8 would come back as another name, so it is refused rather
    // than another file opened (and later saved over).
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QFile::decodeName(argv[i]);
        if (QFile::encodeName(argument) != QByteArray(argv[i])) {
            std::fprintf(stderr, "torvia: %s: the program cannot open a file whose name is not UTF-8; rename it\n",
                         argv[i]);
            return 2;
        }
        arguments.append(argument);
    }
    DemoRadio demoRadio;
    if (const std::optional<QString> memoryFile = DemoRadio::TakeOption(arguments)) {
        std::string problem;
        if (!demoRadio.Start(*memoryFile, problem)) {
            std::fprintf(stderr, "torvia: demo radio: %s\n", problem.c_str());
            return 2;
        }
    }
    std::array<CTorviaApp::ViewFactory, kEditorCount> editorViews = TemplateEditorViews();
    editorViews[kChannelListEditor] = [] { return new CDchView; };
    CTorviaApp app(std::move(editorViews), {RunPortDialog, RunReadWriteDialog});
    if (!app.InitInstance(arguments)) return 1;
    demoRadio.Announce(*app.MainWindow());
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
