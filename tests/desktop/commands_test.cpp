#include "core/app_config.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"

#include <QTest>

namespace {

TEST_F(DesktopTest, AcceleratorsRunTheirCommandsAndTheLinkDialogs) {
    std::vector<Direction> directions;
    int portDialogs = 0;
    app = std::make_unique<CTorviaApp>(
        TemplateEditorViews(),
        CTorviaApp::LinkDialogs{[&portDialogs](QWidget*) { ++portDialogs; },
                                [&directions](QWidget*, Direction direction) { directions.push_back(direction); },
                                {},
                                {}});
    ASSERT_TRUE(app->InitInstance({}));
    QApplication::setActiveWindow(&Frame());
    QTest::keyClick(&Frame(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(&Frame(), Qt::Key_W, Qt::ControlModifier);
    Frame().Command(res::ID_PROGRAM_PORT)->trigger();
    EXPECT_EQ(directions, (std::vector<Direction>{Direction::read, Direction::write}));
    EXPECT_EQ(portDialogs, 1);

    CurrentDocument()->image[0] = 0x5A;
    answers.messageBox = [](const platform::MessageBoxRequest&) { return platform::IDNO; };  // discard
    QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_NE(CurrentDocument()->image[0], 0x5A);
}

TEST_F(DesktopTest, TheOpenDialogsFolderIsKeptInTheSettingsAtExit) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(AppConfig::dataFolder, Path("Bin").toStdString());
    QDir(home.path()).mkpath("x");
    std::error_code error;
    ASSERT_TRUE(CurrentDocument()->SaveDataFile(Path("x/y.data").toStdString(), error));
    answers.fileDialog = [this](const platform::FileDialogRequest& request) {
        EXPECT_FALSE(request.save);
        EXPECT_EQ(request.initialFolder, Path("Bin"));
        return std::optional<QString>(Path("x/y.data"));
    };
    app->OnFileOpen();
    app->ExitInstance();
    EXPECT_EQ(platform::ReadProfileText(Path("Data/setting.txt").toStdString(), "setup", "BinFile", "", 260),
              Path("x").toStdString());
}

}  // namespace
