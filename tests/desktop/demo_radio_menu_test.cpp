// Program > Use Demo Radio starts and stops the simulated radio without a
// restart: port 1 is its pseudo-terminal while it runs, the status bar says
// it is attached, and the menu item is checked.

#include "desktop/demo_radio.h"
#include "desktop/link_config.h"
#include "desktop_fixture.h"

#include <QLabel>
#include <QStatusBar>

#include <filesystem>

namespace {

class DemoRadioMenuTest : public DesktopTest {
protected:
    void TearDown() override {
        TheDemoRadio().Stop(nullptr);
        DesktopTest::TearDown();
    }

    bool NoticeShown() {
        for (QLabel* label : Frame().statusBar()->findChildren<QLabel*>()) {
            if (label->property("langKey").toByteArray() == "IDS_DEMO_RADIO") return true;
        }
        return false;
    }
};

TEST_F(DemoRadioMenuTest, TheMenuItemStartsAndStopsTheDemoRadio) {
    WriteLanguage("a", "[String]\nIDS_DEMO_RADIO=Demo radio attached\n");
    ASSERT_TRUE(Start());
    QAction* item = Frame().Command(res::ID_PROGRAM_DEMO_RADIO);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());

    item->trigger();
    ASSERT_TRUE(TheDemoRadio().Running());
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(NoticeShown());
    const std::string device = TheDemoRadio().DevicePath();
    EXPECT_EQ(ConfiguredLinkSettings().ports.DevicePath(DemoRadio::kPort), device);
    EXPECT_TRUE(std::filesystem::exists(device));

    item->trigger();
    EXPECT_FALSE(TheDemoRadio().Running());
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(NoticeShown());
    EXPECT_NE(ConfiguredLinkSettings().ports.DevicePath(DemoRadio::kPort), device) << "port 1 is the settings' again";
}

}  // namespace
