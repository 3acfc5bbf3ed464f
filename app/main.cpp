// The desktop program: the application object on the editors' views.

#include "app/editor_form_view.h"
#include "app/torvia_app.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    CTorviaApp app(TemplateEditorViews());
    if (!app.InitInstance(QApplication::arguments().mid(1))) return 1;
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
