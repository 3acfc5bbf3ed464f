// The window's size and the bars as the user left them come back at the
// next start, from the user's own settings store.

#include "desktop/tree_bar.h"
#include "desktop_fixture.h"
#include "res/main_menu.h"

#include <QDir>
#include <QFileInfo>

#include <QToolBar>
#include <functional>
#include <sys/stat.h>

namespace {

using WindowLayoutTest = DesktopTest;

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
    QFile store(Path("config/torvia/Torvia.conf"));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_TRUE(store.readAll().contains("\nplacement=")) << "the window's placement";
}

// What once stood at the store's place: a link to a device (which the
// program replaced by a file), a named pipe (which hung the start), a
// folder, a read-only file (rewritten as a writable one).
TEST_F(WindowLayoutTest, AStoreThatIsNoWritableRegularFileIsLeftAsItIs) {
    const QString store = Path("config/torvia/Torvia.conf");
    const struct {
        const char* what;
        std::function<void()> make;
        std::function<void()> check;
    } cases[] = {
        {"a link to a device", [&] { ASSERT_TRUE(QFile::link("/dev/null", store)); },
         [&] { EXPECT_TRUE(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile()); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(store).constData(), 0600), 0); },
         [&] { EXPECT_FALSE(QFileInfo(store).isFile()); }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(store)); }, [&] { EXPECT_TRUE(QFileInfo(store).isDir()); }},
        {"a read-only file",
         [&] {
             WriteFile("config/torvia/Torvia.conf", "[RecentFileList]\nFile1=/kept.data\n");
             QFile::setPermissions(store, QFile::ReadOwner);
         },
         [&] {
             EXPECT_EQ(QFileInfo(store).permissions() & (QFile::WriteOwner | QFile::ReadOwner), QFile::ReadOwner);
             QFile file(store);
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             EXPECT_EQ(file.readAll(), "[RecentFileList]\nFile1=/kept.data\n");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Path("config/torvia")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Path("config/torvia")));
        c.make();
        ASSERT_TRUE(Start());
        app->OpenDocumentFile(Path("none.data"));  // a recent-file store attempt would follow a real open
        app->ExitInstance();
        app.reset();
        c.check();
    }
}

}  // namespace
