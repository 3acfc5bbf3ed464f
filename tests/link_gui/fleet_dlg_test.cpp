// The dialog that writes the document to several radios at once, against
// two simulated radios on pseudo-terminals.

#include "desktop/fleet_dlg.h"
#include "desktop/demo_radio.h"
#include "image/channel_records.h"
#include "image/factory_content.h"
#include "platform/modal_seam.h"
#include "tests/link_gui/link_dialog_fixture.h"
#include "tests/support/document_bytes.h"
#include "tests/support/fake_serial_devices.h"
#include "tests/support/scoped_env.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {

// Works the dialog through its rows and buttons while simulated radios answer on the mapped ports.
// A test starts its radios, makes them present with Cable, and only then builds the dialog, whose
// rows are ready once it is constructed. Write returns while the radios are still being written,
// so the tests run the event loop with AwaitCondition until a result text or a button shows the
// state they need.
class FleetDlgTest : public LinkDialogTest {
protected:
    void SetUp() override {
        LinkDialogTest::SetUp();
        OpenWith(document, [&](Image& image) { LoadFactoryChannels(image); });
    }

    // Port `port` is `device`, a serial device present.
    void Cable(int port, const std::string& device) {
        // The mapping gives the port its device, and the device list makes it present; a row needs
        // both. A second port on the same device adds a mapping but no second device.
        MapPort(port, device);
        if (std::ranges::none_of(devices.devices, [&](const SerialDevice& d) { return d.path == device; })) {
            devices.devices.push_back(testsupport::Device(device));
        }
    }

    // Handed to each dialog in place of the devices plugged into this machine.
    testsupport::FakeSerialDevices devices;
    // Must stay declared before the seam, which is built from it and has to be destroyed first.
    // Message boxes are recorded here instead of waiting for a user.
    platform::ModalAnswers answers;
    platform::ScopedModalAnswers seam{answers};
};

TEST_F(FleetDlgTest, ListsThePresentCablesAndWritesEveryCheckedRadioAtOnce) {
    radio_sim::RadioSim& first = StartRadio();
    radio_sim::RadioSim& second = StartRadio();
    Cable(2, first.DevicePath());
    Cable(5, second.DevicePath());
    // Kept to show at the end that writing leaves the document as it was.
    const Image before = document.image;
    CFleetDlg dialog(document, devices);
    ASSERT_EQ(dialog.Rows().size(), 2u) << "ports without a device are not offered";
    // Named as the port dialog names them.
    EXPECT_TRUE(dialog.Rows()[0].choice->text().startsWith("COM2 - ")) << dialog.Rows()[0].choice->text().toStdString();
    EXPECT_TRUE(dialog.Rows()[1].choice->text().startsWith("COM5 - "));
    EXPECT_TRUE(dialog.VerifyChoice().isChecked());

    for (const auto& row : dialog.Rows()) row.choice->setChecked(true);
    // The click only starts the work, which is why Running is true right after it.
    dialog.WriteButton().click();
    ASSERT_TRUE(dialog.Running());
    // The results show once every radio is done.
    ASSERT_TRUE(AwaitCondition([&] { return dialog.CancelButton().text() == LangString("IDS_BUTTON_CLOSE"); }));
    EXPECT_FALSE(dialog.Running());
    for (const auto& row : dialog.Rows()) {
        EXPECT_EQ(row.result->text(), LangString("IDS_FLEET_VERIFIED"));
        EXPECT_EQ(row.bar->value(), 100);
    }
    for (radio_sim::RadioSim* radio : {&first, &second}) {
        const radio_sim::Memory written = radio->CurrentMemory();
        // Compared only up to kWritableEnd, because a write does not send what lies above.
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + radio::kWritableEnd, written.begin()));
    }
    EXPECT_EQ(document.image, before);
    EXPECT_EQ(AppConfig::commPort, 1) << "the configured port stays";
}

TEST_F(FleetDlgTest, WithBackupEachRadioIsReadAndKeptFirstAndOneThatCannotBeReadIsNotWritten) {
    // Sends the backups into the test's own folder, away from those of the user who runs the
    // tests.
    testsupport::ScopedEnv data("XDG_DATA_HOME", (folder / "data").c_str());
    radio_sim::RadioSim& readable = StartRadio();
    radio_sim::Options unreadable = DefaultOptions();
    // A full read reaches this address and a write does not. The radio could therefore be written
    // without trouble, and only the failed backup can be what stops it.
    unreadable.faults.shortReadAt = 0x1F00;  // above what a write sends
    radio_sim::RadioSim& damaged = StartRadio(unreadable);
    Cable(1, readable.DevicePath());
    Cable(2, damaged.DevicePath());
    const radio_sim::Memory damagedBefore = damaged.CurrentMemory();
    CFleetDlg dialog(document, devices);
    // Without the check after writing, a good radio ends as written and not as verified.
    dialog.VerifyChoice().setChecked(false);
    dialog.BackupChoice().setChecked(true);
    for (const auto& row : dialog.Rows()) row.choice->setChecked(true);
    dialog.WriteButton().click();
    // Read before the event loop runs again, so the row names the backup from the very start.
    EXPECT_EQ(dialog.Rows()[0].result->text(), LangString("IDS_PROMPT_BACKUP"));
    ASSERT_TRUE(AwaitCondition([&] { return dialog.CancelButton().text() == LangString("IDS_BUTTON_CLOSE"); }));
    EXPECT_EQ(dialog.Rows()[0].result->text(), LangString("IDS_FLEET_WRITTEN"));
    EXPECT_EQ(dialog.Rows()[1].result->text(), LangString("IDS_FLEET_BACKUP_FAILED"));
    const std::vector<RadioBackup> kept = ListRadioBackups(folder / "data/torvia/radio-backups");
    // Only the readable radio leaves a backup; the read that broke off keeps none.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].device, BackupDeviceName(readable.DevicePath()));
    const radio_sim::Memory written = readable.CurrentMemory();
    EXPECT_TRUE(std::equal(document.image.begin(), document.image.begin() + radio::kWritableEnd, written.begin()));
    EXPECT_EQ(damaged.CurrentMemory(), damagedBefore) << "not written";
    // Unchanged memory alone could also come from writing the same bytes, so the messages are
    // counted too.
    EXPECT_EQ(CountMessages(damaged, radio_sim::Message::Kind::kWrite), 0);
}

TEST_F(FleetDlgTest, WriteWithNoRadioCheckedSaysSoAndStartsNothing) {
    radio_sim::RadioSim& radio = StartRadio();
    Cable(1, radio.DevicePath());
    CFleetDlg dialog(document, devices);
    ASSERT_EQ(dialog.Rows().size(), 1u);
    dialog.WriteButton().click();
    EXPECT_FALSE(dialog.Running());
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_EQ(answers.messageBoxes[0].text, LangString("IDS_FLEET_NONE_CHECKED"));
    // Not even a greeting reached the radio, so the check for an empty choice comes before any
    // port is used.
    EXPECT_EQ(CountMessages(radio, radio_sim::Message::Kind::kGreeting), 0);
}

TEST_F(FleetDlgTest, WithoutACableItSaysSoAndWritesNothing) {
    CFleetDlg dialog(document, devices);
    // The fixture maps its ports to a path that does not exist, but without a device in the list
    // none of them makes a row.
    EXPECT_TRUE(dialog.Rows().empty());
    EXPECT_FALSE(dialog.WriteButton().isEnabled());
    bool said = false;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        said = said || label->text() == LangString("IDS_FLEET_NO_PORTS");
    EXPECT_TRUE(said);
}

// A radio that failed says so, with what it needs or why its device could
// not be used, while the others are still being written; one device named
// by two ports is one row.
TEST_F(FleetDlgTest, AFailedRadioSaysWhatItNeedsAtOnceAndADeviceIsListedOnce) {
    radio_sim::Options slow = DefaultOptions();
    // The low speed keeps the first radio busy long enough to see the other one fail meanwhile.
    slow.baud = 9600;
    radio_sim::RadioSim& working = StartRadio(slow);
    // Refuses the very first block, so the radio fails with nothing written.
    radio_sim::RadioSim& refusing = StartRadio(WithFaults({.refuseWriteAt = 0}));
    Cable(1, working.DevicePath());
    Cable(2, refusing.DevicePath());
    Cable(3, working.DevicePath());
    Cable(4, "/dev/null");
    CFleetDlg dialog(document, devices);
    // Four ports name three devices, since ports 1 and 3 share one. The rows are therefore ports
    // 1, 2 and 4, and the last is /dev/null.
    ASSERT_EQ(dialog.Rows().size(), 3u);
    for (const auto& row : dialog.Rows()) row.choice->setChecked(true);
    dialog.WriteButton().click();
    const auto& failed = dialog.Rows()[1];
    ASSERT_TRUE(AwaitCondition([&] { return failed.result->text() == LangString("IDS_NOTHING_WRITTEN_LEFT"); }));
    EXPECT_TRUE(dialog.Running()) << "the slow radio is still being written";
    EXPECT_EQ(dialog.Rows()[2].result->text(), LangString("IDS_FLEET_NOT_SERIAL"));
    // While radios are being written, this button ends the work. The first radio has part of the
    // data by then, and its row has to say so.
    dialog.CancelButton().click();
    ASSERT_TRUE(
        AwaitCondition([&] { return dialog.Rows()[0].result->text() == LangString("IDS_PARTIAL_WRITE_ENDED"); }));
    EXPECT_TRUE(AwaitReleased(working));
    // The cancelled radio is let go, but the one that refused stays in programming mode, which is
    // why its row says what it needs.
    EXPECT_TRUE(refusing.InProgrammingMode());
}

// After a failure the failed radios alone can be written again; the checked
// radios are checked again the next time; the title is never cut.
TEST_F(FleetDlgTest, TheFailedOnesAreWrittenAgainAndTheCheckedRadiosAreRemembered) {
    radio_sim::RadioSim& radio = StartRadio();
    Cable(1, radio.DevicePath());
    Cable(2, "/dev/null");
    {
        CFleetDlg dialog(document, devices);
        EXPECT_GE(dialog.minimumSizeHint().width(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()))
            << "the title is never cut";
        ASSERT_EQ(dialog.Rows().size(), 2u);
        for (const auto& row : dialog.Rows()) row.choice->setChecked(true);
        EXPECT_FALSE(dialog.RetryButton().isVisible());
        dialog.WriteButton().click();
        // isVisibleTo asks whether the button would show together with its dialog, because the
        // dialog itself is not shown in this test.
        ASSERT_TRUE(AwaitCondition([&] { return !dialog.Running() && dialog.RetryButton().isVisibleTo(&dialog); }));
        EXPECT_EQ(dialog.Rows()[0].result->text(), LangString("IDS_FLEET_VERIFIED"));
        EXPECT_EQ(dialog.RetryButton().text(), LangString("IDS_FLEET_RETRY"));
        // Narrows the choice to the failed rows and starts writing at once.
        dialog.RetryButton().click();
        EXPECT_FALSE(dialog.Rows()[0].choice->isChecked()) << "the written radio is not written again";
        EXPECT_TRUE(dialog.Rows()[1].choice->isChecked());
        ASSERT_TRUE(AwaitCondition([&] { return !dialog.Running() && dialog.RetryButton().isVisibleTo(&dialog); }));
        EXPECT_EQ(dialog.Rows()[0].result->text(), LangString("IDS_FLEET_VERIFIED")) << "its result stays";
        EXPECT_EQ(dialog.Rows()[1].result->text(), LangString("IDS_FLEET_NOT_SERIAL"));
        // Counted after the retry: a third greeting would mean that the good radio had been
        // contacted again.
        EXPECT_EQ(CountMessages(radio, radio_sim::Message::Kind::kGreeting), 2) << "one write and its check";
    }
    CFleetDlg again(document, devices);
    ASSERT_EQ(again.Rows().size(), 2u);
    // The retry had unchecked this row, yet it comes back checked: the narrower choice of a retry
    // does not replace the one made for Write.
    EXPECT_TRUE(again.Rows()[0].choice->isChecked());
    EXPECT_TRUE(again.Rows()[1].choice->isChecked());
}

// The dialog after a radio failed, in both shipped languages; saved as
// pictures to look at when TORVIA_SCREENSHOT_DIR names a folder
// (tools/screenshots-ports).
TEST_F(FleetDlgTest, PicturesAfterAFailure) {
    // Empty when the variable is not set. The checks below still run then, and only the saving is
    // left out.
    const QString folderForPictures = qEnvironmentVariable("TORVIA_SCREENSHOT_DIR");
    Cable(1, StartRadio().DevicePath());
    Cable(2, StartRadio(WithFaults({.refuseWriteAt = 0})).DevicePath());
    for (const char* language : {"lang_en", "lang_cn"}) {
        ASSERT_TRUE(AppConfig::langFile.Open(std::string(TORVIA_SOURCE_DIR "/Data/") + language + ".lng"));
        CFleetDlg dialog(document, devices);
        dialog.Rows()[0].choice->setChecked(true);
        // Compared as a string, since two char pointers would compare addresses. The box is set in
        // both rounds because the dialog remembers the radios checked in the round before, and
        // only the English one includes the refusing radio.
        dialog.Rows()[1].choice->setChecked(language == std::string("lang_en"));
        dialog.WriteButton().click();
        ASSERT_TRUE(AwaitCondition(
            [&] { return !dialog.Running() && dialog.CancelButton().text() == LangString("IDS_BUTTON_CLOSE"); }));
        dialog.show();
        dialog.adjustSize();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // A longer translation must not make the dialog wider than the screen.
        EXPECT_LE(dialog.sizeHint().width(), screen.width()) << language;
        if (!folderForPictures.isEmpty()) {
            dialog.grab().save(folderForPictures + QStringLiteral("/fleet-dialog-after-failure-%1.png").arg(language));
        }
    }
}

TEST_F(FleetDlgTest, TheDemoRadioIsListedAsTheDemoRadio) {
    std::string problem;
    ASSERT_TRUE(TheDemoRadio().Start({}, problem)) << problem;
    {
        CFleetDlg dialog(document, devices);
        // The fake device list is empty here, so the single row comes from the running demo radio.
        ASSERT_EQ(dialog.Rows().size(), 1u);
        EXPECT_TRUE(dialog.Rows()[0].choice->text().startsWith("COM1 - Demo radio ("))
            << dialog.Rows()[0].choice->text().toStdString();
    }
    // This demo radio is shared by the whole program. Left running, it would still stand in for
    // port 1 in later tests.
    TheDemoRadio().Stop(nullptr);
}

}  // namespace
