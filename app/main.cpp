// The desktop program: the application object on the editors' views.

#include "app/editor_form_view.h"
#include "app/torvia_app.h"
#include "res/dialog_templates.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    CTorviaApp app({
        [] { return new CEditorFormView(res::ChannelForm(), kChannelListEditor); },
        [] { return new CEditorFormView(res::SettingsForm(), kSettingsEditor); },
        [] { return new CEditorFormView(res::DtmfForm(), kDtmfEditor); },
    });
    if (!app.InitInstance(QApplication::arguments().mid(1))) return 1;
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
