// The port dialog against pseudo-terminals mapped to port numbers: which
// buttons it enables and checks, its device tooltips, what OK writes to the
// settings file, and that it never probes while a job holds the port.

#include "desktop/port_dlg.h"
#include "link/serial.h"
#include "platform/message_box.h"
#include "platform/modal_seam.h"
#include "tests/link_gui/link_dialog_fixture.h"

#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class PortDlgTest : public LinkDialogTest {
protected:
    void SetUp() override {
        LinkDialogTest::SetUp();
        // Ports 1 and 3 are present.
        for (int port : {1, 3}) {
            MapPort(port, StartRadio().DevicePath());
        }
        AppConfig::commPort = 3;
        settingsBefore = SettingsText();
    }

    std::string SettingsText() const {
        std::ifstream in(AppConfig::settingsFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static QRadioButton* Button(const platform::CDialog& dialog, int port) {
        return platform::GetDlgItem<QRadioButton>(&dialog, CPortDlg::kFirstButton + port);
    }

    // Runs the dialog; `inside` sees it after its start, and its answer ends it.
    void RunDialog(std::function<int(platform::CDialog&)> inside) {
        answers.dialog = std::move(inside);
        RunPortDialog(nullptr);
    }

    std::string settingsBefore;
    platform::ModalAnswers answers;
    platform::ScopedModalAnswers seam{answers};
};

TEST_F(PortDlgTest, PresentPortsAreEnabledAndTheCurrentOneIsChecked) {
    int dialogsRun = 0;
    RunDialog([&](platform::CDialog& dialog) {
        ++dialogsRun;
        for (int port = CPortDlg::kFirstPort; port <= CPortDlg::kLastPort; ++port) {
            const bool present = port == 1 || port == 3;
            EXPECT_EQ(Button(dialog, port)->isEnabled(), present) << "COM" << port;
            EXPECT_EQ(Button(dialog, port)->isChecked(), port == 3) << "COM" << port;
            EXPECT_EQ(Button(dialog, port)->toolTip().toStdString(), ConfiguredLinkSettings().ports.DevicePath(port))
                << "COM" << port;
        }
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Communication Port"));
        return platform::IDCANCEL;
    });
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(AppConfig::commPort, 3);
}

// What OK does with the choice: a changed port is taken and written, the
// current one or none at all changes nothing.
struct ChoiceCase {
    const char* name;
    int chosen;  // 0: no button checked
    int commPortAfter;
    bool written;
};

void PrintTo(const ChoiceCase& choice, std::ostream* out) { *out << choice.name; }

class PortDlgChoiceTest : public PortDlgTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PortDlgChoiceTest, OkTakesOnlyAChangedPort) {
    RunDialog([&](platform::CDialog& dialog) {
        if (GetParam().chosen == 0) {
            Button(dialog, 3)->setAutoExclusive(false);
            Button(dialog, 3)->setChecked(false);
        } else {
            Button(dialog, GetParam().chosen)->click();
        }
        platform::GetDlgItem<QAbstractButton>(&dialog, platform::IDOK)->click();
        return dialog.result();
    });
    EXPECT_EQ(AppConfig::commPort, GetParam().commPortAfter);
    if (GetParam().written) {
        EXPECT_EQ(platform::ReadProfileInt(AppConfig::settingsFile, "setup", "CommPort", 0), GetParam().chosen);
    } else {
        EXPECT_EQ(SettingsText(), settingsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, PortDlgChoiceTest,
                         ::testing::Values(ChoiceCase{"AnotherPort", 1, 1, true},
                                           ChoiceCase{"TheCurrentPort", 3, 3, false},
                                           ChoiceCase{"NoPort", 0, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortDlgTest, CancelChangesNothing) {
    RunDialog([&](platform::CDialog& dialog) {
        Button(dialog, 1)->click();
        platform::GetDlgItem<QAbstractButton>(&dialog, platform::IDCANCEL)->click();
        return dialog.result();
    });
    EXPECT_EQ(AppConfig::commPort, 3);
    EXPECT_EQ(SettingsText(), settingsBefore);
}

TEST_F(PortDlgTest, APortHeldByAJobKeepsTheDialogClosedAndSaysWhy) {
    PortLease job = TheRadioLink().serial.TryReserve(PortUser::kReadJob);
    ASSERT_TRUE(job);
    int dialogsRun = 0;
    RunDialog([&](platform::CDialog&) { return ++dialogsRun, platform::IDCANCEL; });
    EXPECT_EQ(dialogsRun, 0);
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_EQ(answers.messageBoxes[0].text, LangString("IDS_PORT_BUSY"));
    EXPECT_EQ(TheRadioLink().serial.HeldBy(), PortUser::kReadJob);
}

}  // namespace
