// The drawing preload's thread ends whether or not it was started: a start
// that stops before the application object is made must not hang at exit.

#include "platform/drawing_preload.h"
#include "tests/support/qt_application.h"

#include <QFontDatabase>

namespace {

TEST(DrawingPreloadTest, NeverStartedItEndsWithoutLoading) {
    // Told to end and joined as it goes; a thread left waiting would hang here.
    { const platform::DrawingPreload preload; }
}

TEST(DrawingPreloadTest, StartedItsThreadLoadsAndIsJoinedByTheCaller) {
    TestApplication();
    platform::DrawingPreload preload;
    std::jthread loading = preload.Start();
    ASSERT_TRUE(loading.joinable());
    loading.join();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

}  // namespace
