#pragma once
// A program folder of its own for each test (Data/setting.txt and language
// files written by the test), the user's settings in a temporary folder, and
// the application started on the template editor views or the editors' own. Modal windows are
// answered through the seam.

#include "core/app_config.h"
#include "desktop/editor_form_view.h"
#include "desktop/main_frame.h"
#include "desktop/torvia_app.h"
#include "editors/dch_view.h"
#include "editors/dtmf_encode_system_view.h"
#include "editors/parameter_view.h"
#include "platform/modal_seam.h"
#include "res/main_menu.h"
#include "tests/support/qt_application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        ASSERT_TRUE(home.isValid());
        qputenv("TORVIA_HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        // Recovery files and radio backups of this test alone.
        qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        QDir(home.path()).mkpath("Data");
        SetSettings("language=a\n");
        scope.emplace(answers);
    }

    void TearDown() override {
        app.reset();
        scope.reset();
        AppConfig::langFile.Close();
    }

    QString Path(const QString& relative) const { return home.path() + '/' + relative; }

    void WriteFile(const QString& relative, const QByteArray& text) const {
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void SetSettings(const QByteArray& setupLines) const {
        WriteFile("Data/setting.txt", "[setup]\n" + setupLines + "[Torvia]\ntitle=Torvia\n");
    }

    // The shipped English texts, chosen in the settings.
    void UseShippedEnglish() const {
        QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/lang_en.lng"), Path("Data/lang_en.lng"));
        SetSettings("language=lang_en\n");
    }

    // A language file `name`.lng with the given sections.
    void WriteLanguage(const QString& name, const QByteArray& text) const { WriteFile("Data/" + name + ".lng", text); }

    bool Start(const QStringList& arguments = {}) {
        app = std::make_unique<CTorviaApp>(TemplateEditorViews());
        return app->InitInstance(arguments);
    }

    // The program as it runs, with the three editors' own views, its main
    // window active.
    bool StartWithEditors() {
        app = std::make_unique<CTorviaApp>(std::array<CTorviaApp::ViewFactory, kEditorCount>{
            [] { return new CDchView; }, [] { return new CParameterView; }, [] { return new CDtmfEncodeSystemView; }});
        if (!app->InitInstance({})) return false;
        QApplication::setActiveWindow(&Frame());
        return QTest::qWaitForWindowActive(&Frame());
    }

    CMainFrame& Frame() { return *app->MainWindow(); }

    static void ProcessPostedEvents() { QCoreApplication::sendPostedEvents(); }

    QTemporaryDir home;
    platform::ModalAnswers answers;
    std::optional<platform::ScopedModalAnswers> scope;
    std::unique_ptr<CTorviaApp> app;
};
