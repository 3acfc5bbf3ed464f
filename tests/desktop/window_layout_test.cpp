// The window's size and the bars as the user left them come back at the
// next start, from the user's own settings store.

#include "desktop/tree_bar.h"
#include "desktop_fixture.h"
#include "res/main_menu.h"

#include <QSettings>
#include <QToolBar>

namespace {

class WindowLayoutTest : public DesktopTest {
protected:
    void TearDown() override {
        // Later tests of this process start from the program's own layout.
        QSettings().remove(QStringLiteral("MainWindow"));
        DesktopTest::TearDown();
    }
};

TEST_F(WindowLayoutTest, SizeToolbarAndTreeBarComeBackAtTheNextStart) {
    ASSERT_TRUE(Start());
    // A size that fits the test screen: a larger one is made to fit it.
    const QSize size(700, 500);
    Frame().resize(size);
    Frame().Command(res::ID_VIEW_TOOLBAR)->trigger();
    Frame().Command(res::ID_VIEW_TREEBAR)->trigger();
    ASSERT_FALSE(Frame().ToolBar().isVisible());
    ASSERT_FALSE(Frame().TreeBar().isVisible());
    app->ExitInstance();
    app.reset();

    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().size(), size);
    EXPECT_FALSE(Frame().ToolBar().isVisible());
    EXPECT_FALSE(Frame().Command(res::ID_VIEW_TOOLBAR)->isChecked());
    EXPECT_FALSE(Frame().TreeBar().isVisible());
    EXPECT_FALSE(Frame().Command(res::ID_VIEW_TREEBAR)->isChecked());

    // Shown again, they stay shown the time after.
    Frame().Command(res::ID_VIEW_TOOLBAR)->trigger();
    Frame().Command(res::ID_VIEW_TREEBAR)->trigger();
    app->ExitInstance();
    app.reset();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().ToolBar().isVisible());
    EXPECT_TRUE(Frame().TreeBar().isVisible());
}

TEST_F(WindowLayoutTest, TheLayoutIsKeptInTheUsersConfigurationFolder) {
    ASSERT_TRUE(Start());
    app->ExitInstance();
    QSettings settings;
    settings.sync();
    EXPECT_TRUE(settings.fileName().endsWith("/torvia/Torvia.conf")) << settings.fileName().toStdString();
    EXPECT_FALSE(settings.value("MainWindow/placement").toByteArray().isEmpty());
}

}  // namespace
