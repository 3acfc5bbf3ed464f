// The desktop program: the application object on the editors' views and the
// radio link's dialogs; `--demo-radio[=FILE]` attaches a simulated radio.

#include "desktop/demo_radio.h"
#include "desktop/editor_form_view.h"
#include "desktop/main_frame.h"
#include "desktop/port_dlg.h"
#include "desktop/rw_dlg.h"
#include "desktop/torvia_app.h"
#include "editors/dch_view.h"
#include "editors/parameter_view.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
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
    editorViews[kSettingsEditor] = [] { return new CParameterView; };
    CTorviaApp app(std::move(editorViews), {RunPortDialog, RunReadWriteDialog});
    if (!app.InitInstance(arguments)) return 1;
    demoRadio.Announce(*app.MainWindow());
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
