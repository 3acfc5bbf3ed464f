// What a screen reader and the keyboard find in the dialogs that talk to
// radios: every control that takes the keyboard focus has a name and is
// reached by Tab, in every shipped language, and no text a translation
// should give is left in English.

#include "desktop/fleet_dlg.h"
#include "desktop/port_dlg.h"
#include "desktop/rw_dlg.h"
#include "platform/modal_seam.h"
#include "tests/link_gui/link_dialog_fixture.h"
#include "tests/support/english_left_over.h"
#include "tests/support/fake_serial_devices.h"
#include "tests/support/tab_walk.h"
#include "tests/support/unnamed_controls.h"

#include <string>

namespace {

class LinkDialogsAccessibilityTest : public LinkDialogTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        LinkDialogTest::SetUp();
        ASSERT_TRUE(AppConfig::langFile.Open(std::string(TORVIA_SOURCE_DIR "/Data/") + GetParam() + ".lng"));
        const std::string cable = StartRadio().DevicePath();
        MapPort(1, cable);
        devices.devices = {testsupport::Device(cable, "FTDI", "FT232R USB UART")};
        if (std::string(GetParam()) != "lang_en") english = ShippedEnglishTexts();
    }

    // The English texts a translation must not show; none for English.
    QSet<QString> english;

    testsupport::FakeSerialDevices devices;
    platform::ModalAnswers answers;
    platform::ScopedModalAnswers seam{answers};
};

TEST_P(LinkDialogsAccessibilityTest, ThePortDialogNamesAndReachesEveryControl) {
    int walked = 0;
    answers.dialog = [&](platform::CDialog& dialog) {
        ++walked;
        EXPECT_EQ(UnnamedControls(dialog), "");
        EXPECT_EQ(ControlsTabMisses(dialog), "");
        EXPECT_EQ(EnglishLeftOver(dialog, english), "");
        return platform::IDCANCEL;
    };
    RunPortDialogOn(nullptr, devices);
    EXPECT_EQ(walked, 1);
}

TEST_P(LinkDialogsAccessibilityTest, TheReadAndWriteDialogsNameAndReachEveryControl) {
    for (const Direction direction : {Direction::read, Direction::write}) {
        CRWDlg dialog(document, TheRadioLink().worker);
        dialog.direction = direction;
        dialog.Create();
        dialog.show();
        EXPECT_EQ(UnnamedControls(dialog), "") << (direction == Direction::read ? "read" : "write");
        EXPECT_EQ(ControlsTabMisses(dialog), "") << (direction == Direction::read ? "read" : "write");
        EXPECT_EQ(EnglishLeftOver(dialog, english), "") << (direction == Direction::read ? "read" : "write");
    }
}

TEST_P(LinkDialogsAccessibilityTest, TheSeveralRadiosDialogNamesAndReachesEveryControl) {
    CFleetDlg dialog(document, devices);
    dialog.show();
    EXPECT_EQ(UnnamedControls(dialog), "");
    EXPECT_EQ(ControlsTabMisses(dialog), "");
    EXPECT_EQ(EnglishLeftOver(dialog, english), "");
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, LinkDialogsAccessibilityTest,
                         ::testing::Values("lang_en", "lang_cn", "lang_de"));

}  // namespace
