// The port dialog against pseudo-terminals that a fake device list offers as
// serial devices: what each entry says and which one is chosen, a device
// coming while the dialog is open, the by-id name OK writes for a new port,
// what the dialog says without any device, and that it never probes while
// a job holds the port.

#include "desktop/port_dlg.h"
#include "desktop/demo_radio.h"
#include "link/serial.h"
#include "platform/message_box.h"
#include "platform/modal_seam.h"
#include "tests/link_gui/link_dialog_fixture.h"
#include "tests/support/fake_serial_devices.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using testsupport::Device;

class PortDlgTest : public LinkDialogTest {
protected:
    void SetUp() override {
        LinkDialogTest::SetUp();
        // Ports 1 and 3 are two cables.
        cableA = StartRadio().DevicePath();
        cableB = StartRadio().DevicePath();
        MapPort(1, cableA);
        MapPort(3, cableB);
        devices.devices = {Device(cableA, "Prolific Technology, Inc.", "PL2303 Serial Port"),
                           Device(cableB, "FTDI", "FT232R USB UART")};
        AppConfig::commPort = 3;
        settingsBefore = SettingsText();
    }

    void TearDown() override {
        TheDemoRadio().Stop(nullptr);
        LinkDialogTest::TearDown();
    }

    std::string SettingsText() const {
        std::ifstream in(AppConfig::settingsFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static QListWidget* List(const platform::CDialog& dialog) {
        return platform::GetDlgItem<QListWidget>(&dialog, CPortDlg::IDC_PORT_LIST);
    }
    static QStringList Texts(const platform::CDialog& dialog) {
        QStringList texts;
        for (int row = 0; row < List(dialog)->count(); ++row) texts << List(dialog)->item(row)->text();
        return texts;
    }

    // Runs the dialog; `inside` sees it after its start, and its answer ends it.
    void RunDialog(std::function<int(platform::CDialog&)> inside) {
        answers.dialog = std::move(inside);
        RunPortDialogOn(nullptr, devices);
    }

    std::string cableA;
    std::string cableB;
    testsupport::FakeSerialDevices devices;
    std::string settingsBefore;
    platform::ModalAnswers answers;
    platform::ScopedModalAnswers seam{answers};
};

TEST_F(PortDlgTest, EachDeviceShowsAsItsPortWithWhatItIsAndTheCurrentOneIsChosen) {
    int dialogsRun = 0;
    RunDialog([&](platform::CDialog& dialog) {
        ++dialogsRun;
        EXPECT_EQ(Texts(dialog),
                  (QStringList{
                      QString::fromStdString("COM1 - Prolific Technology, Inc. PL2303 Serial Port (" + cableA + ")"),
                      QString::fromStdString("COM3 - FTDI FT232R USB UART (" + cableB + ") - the configured port")}));
        EXPECT_EQ(List(dialog)->currentRow(), 1) << "COM3, the configured port";
        EXPECT_FALSE(platform::GetDlgItem(&dialog, CPortDlg::IDC_NO_DEVICE)->isVisibleTo(&dialog));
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
    int row;  // -1: nothing chosen
    int commPortAfter;
    bool written;
};

void PrintTo(const ChoiceCase& choice, std::ostream* out) { *out << choice.name; }

class PortDlgChoiceTest : public PortDlgTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PortDlgChoiceTest, OkTakesOnlyAChangedPort) {
    RunDialog([&](platform::CDialog& dialog) {
        List(dialog)->setCurrentRow(GetParam().row);
        Press(dialog, platform::IDOK);
        return dialog.result();
    });
    EXPECT_EQ(AppConfig::commPort, GetParam().commPortAfter);
    if (GetParam().written) {
        EXPECT_EQ(platform::ReadProfileInt(AppConfig::settingsFile, "setup", "CommPort", 0), GetParam().commPortAfter);
    } else {
        EXPECT_EQ(SettingsText(), settingsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, PortDlgChoiceTest,
                         ::testing::Values(ChoiceCase{"AnotherPort", 0, 1, true},
                                           ChoiceCase{"TheCurrentPort", 1, 3, false},
                                           ChoiceCase{"NoPort", -1, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortDlgTest, CancelChangesNothing) {
    RunDialog([&](platform::CDialog& dialog) {
        List(dialog)->setCurrentRow(0);
        Press(dialog, platform::IDCANCEL);
        return dialog.result();
    });
    EXPECT_EQ(AppConfig::commPort, 3);
    EXPECT_EQ(SettingsText(), settingsBefore);
}

TEST_F(PortDlgTest, ACablePluggedInWhileOpenAppearsAndKeepsItsByIdName) {
    MapPort(2, {});  // no port stands for the new cable; 2 is the first free number
    const std::string cableC = StartRadio().DevicePath();
    const std::string byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
    RunDialog([&](platform::CDialog& dialog) {
        EXPECT_EQ(List(dialog)->count(), 2);
        devices.devices.push_back(Device(cableC, "FTDI", "FT232R USB UART", byId));
        static_cast<CPortDlg&>(dialog).Refresh();
        EXPECT_EQ(Texts(dialog).value(1).toStdString(), "COM2 - FTDI FT232R USB UART (" + cableC + ")");
        EXPECT_EQ(List(dialog)->currentRow(), 2) << "the choice stays on COM3";
        List(dialog)->setCurrentRow(1);
        Press(dialog, platform::IDOK);
        return dialog.result();
    });
    EXPECT_EQ(AppConfig::commPort, 2);
    EXPECT_EQ(platform::ReadProfileText(AppConfig::settingsFile, "ports", "COM2", "", 260), byId)
        << "the cable keeps its number when plugged in elsewhere";
    EXPECT_EQ(platform::ReadProfileInt(AppConfig::settingsFile, "setup", "CommPort", 0), 2);
}

// The focus entering the list makes an entry current without the user
// choosing it: OK then writes nothing, not even a new cable's name.
TEST_F(PortDlgTest, OkWithoutAChoiceWritesNothing) {
    MapPort(2, {});
    devices.devices.push_back(Device(StartRadio().DevicePath(), "FTDI", "FT232R USB UART"));
    AppConfig::commPort = 7;
    settingsBefore = SettingsText();
    RunDialog([&](platform::CDialog& dialog) {
        QListWidget* list = List(dialog);
        list->clearSelection();
        list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
        Press(dialog, platform::IDOK);
        return dialog.result();
    });
    EXPECT_EQ(AppConfig::commPort, 7);
    EXPECT_EQ(SettingsText(), settingsBefore);
}

// An on-board port comes after the cables and has no number until chosen;
// choosing it names it for the number it is offered with.
TEST_F(PortDlgTest, AnOnBoardPortIsListedLastAndLabelledSo) {
    // A device named as on-board ports are, that opens like one.
    const std::string onBoard = (folder / "ttyS0").string();
    std::filesystem::create_symlink(StartRadio().DevicePath(), onBoard);
    devices.devices.insert(devices.devices.begin(), Device(onBoard));
    MapPort(2, {});
    RunDialog([&](platform::CDialog& dialog) {
        const QStringList texts = Texts(dialog);
        EXPECT_EQ(texts.size(), 3);
        EXPECT_EQ(texts.value(2).toStdString(), "On-board serial port (" + onBoard + ") - no port number until chosen");
        List(dialog)->setCurrentRow(2);
        Press(dialog, platform::IDOK);
        return dialog.result();
    });
    EXPECT_EQ(AppConfig::commPort, 2);
    EXPECT_EQ(platform::ReadProfileText(AppConfig::settingsFile, "ports", "COM2", "", 260), onBoard);
}

TEST_F(PortDlgTest, ADeviceThatCannotBeOpenedIsGreyed) {
    MapPort(2, {});
    devices.devices.push_back(Device((folder / "gone").string(), "", ""));
    RunDialog([&](platform::CDialog& dialog) {
        EXPECT_EQ(List(dialog)->count(), 3);
        if (List(dialog)->count() != 3) return platform::IDCANCEL;
        EXPECT_FALSE(List(dialog)->item(1)->flags() & Qt::ItemIsEnabled);
        EXPECT_TRUE(List(dialog)->item(1)->text().endsWith(" - cannot be opened now"));
        return platform::IDCANCEL;
    });
}

TEST_F(PortDlgTest, WithoutADeviceItSaysSoAndOffersTheDemoRadio) {
    devices.devices.clear();
    RunDialog([&](platform::CDialog& dialog) {
        EXPECT_EQ(List(dialog)->count(), 0);
        auto* note = platform::GetDlgItem<QLabel>(&dialog, CPortDlg::IDC_NO_DEVICE);
        EXPECT_TRUE(note->isVisibleTo(&dialog));
        EXPECT_EQ(note->text(),
                  "No serial cable found. Plug in the programming cable, or use the demo radio to try "
                  "Torvia.");
        platform::GetDlgItem<QPushButton>(&dialog, CPortDlg::IDC_USE_DEMO)->click();
        EXPECT_TRUE(TheDemoRadio().Running());
        EXPECT_EQ(Texts(dialog), QStringList{QString::fromStdString(
                                     "COM1 - Demo radio (" + TheDemoRadio().DevicePath() + ") - the configured port")});
        EXPECT_EQ(List(dialog)->currentRow(), 0);
        EXPECT_FALSE(note->isVisibleTo(&dialog));
        return platform::IDCANCEL;
    });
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

namespace {

// The dialog as a user sees it with two cables and with none, in both
// shipped languages; saved as pictures to look at when
// TORVIA_SCREENSHOT_DIR names a folder (tools/screenshots-ports).
TEST_F(PortDlgTest, PicturesWithTwoCablesAndWithNone) {
    const QString folderForPictures = qEnvironmentVariable("TORVIA_SCREENSHOT_DIR");
    // Beside the two cables, an on-board port, as most desktops have one.
    const std::string onBoard = (folder / "ttyS0").string();
    std::filesystem::create_symlink(StartRadio().DevicePath(), onBoard);
    devices.devices.push_back(Device(onBoard));
    MapPort(2, {});
    for (const char* language : {"lang_en", "lang_cn"}) {
        ASSERT_TRUE(AppConfig::langFile.Open(std::string(TORVIA_SOURCE_DIR "/Data/") + language + ".lng"));
        for (const bool cables : {true, false}) {
            if (!cables) devices.devices.clear();
            RunDialog([&](platform::CDialog& dialog) {
                EXPECT_EQ(List(dialog)->count(), cables ? 3 : 0) << language;
                if (!folderForPictures.isEmpty()) {
                    dialog.grab().save(
                        folderForPictures +
                        QStringLiteral("/port-dialog-%1-%2.png").arg(language, cables ? "two-cables" : "none"));
                }
                return platform::IDCANCEL;
            });
        }
        devices.devices = {Device(cableA, "Prolific Technology, Inc.", "PL2303 Serial Port"),
                           Device(cableB, "FTDI", "FT232R USB UART"), Device(onBoard)};
    }
}

}  // namespace
