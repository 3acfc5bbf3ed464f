// The read/write progress dialog against the simulated radio on a
// pseudo-terminal: what reaches the document (a completed read, and nothing
// else), what reaches the radio, the error texts and the retry, and a
// Cancel that closes at once while the worker finishes its block.

#include "desktop/rw_dlg.h"
#include "desktop/port_dlg.h"
#include "image/channel_records.h"
#include "image/factory_content.h"
#include "image/image_rules.h"
#include "link/radio_backups.h"
#include "link/rw_worker.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/modal_seam.h"
#include "platform/spoken_name.h"
#include "tests/link_gui/link_dialog_fixture.h"
#include "tests/support/announced.h"
#include "tests/support/fake_serial_devices.h"
#include "tests/support/scoped_env.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using Kind = radio_sim::Message::Kind;

// The tests share one pattern. A simulated radio is mapped to port 1, a dialog is opened on the
// fixture's document, OK is pressed, and the test polls until the dialog ends or shows an outcome.
// What is then checked is the document, the radio's messages and memory, and the calls recorded by
// mainFrame and view.
class RwDlgTest : public LinkDialogTest {
protected:
    // A dialog on the test's document, built and shown, its end recorded.
    std::unique_ptr<CRWDlg> OpenDialog(Direction direction) {
        // The worker belongs to TheRadioLink and not to the dialog, so a transfer can outlast the
        // dialog that began it. The direction is set before Create, because the caption and the
        // two check boxes differ between a read and a write.
        auto dialog = std::make_unique<CRWDlg>(document, TheRadioLink().worker);
        dialog->direction = direction;
        dialog->Create();
        // The handler runs directly as the signal is emitted, so a press that closes the dialog
        // has its result in the list when the press returns. A dialog that stays open adds
        // nothing, which is how tests tell a retry from an end.
        QObject::connect(dialog.get(), &QDialog::finished, [this](int result) { results.push_back(result); });
        dialog->show();
        return dialog;
    }

    // Port 1 is a radio holding `memory`.
    radio_sim::RadioSim& RadioOnPortOne(radio_sim::Options options) {
        // The radio is started first because its device path, which port 1 is then mapped to, is
        // asked of the running radio. Faults and line speed travel in the options, so they are
        // settled before any dialog talks to it.
        radio_sim::RadioSim& radio = StartRadio(std::move(options));
        MapPort(1, radio.DevicePath());
        return radio;
    }

    static QString StatusText(const CRWDlg& dialog) {
        return platform::GetDlgItem<QLabel>(&dialog, CRWDlg::kStatusText)->text();
    }
    static int BarPosition(const CRWDlg& dialog) {
        return platform::GetDlgItem<QProgressBar>(&dialog, CRWDlg::kProgressBar)->value();
    }
    static bool OkEnabled(const CRWDlg& dialog) { return platform::GetDlgItem(&dialog, platform::IDOK)->isEnabled(); }

    // Lists the start address of each block read, in the order the radio received them. Repeats
    // are kept, so the reads of a second attempt or a second session add to the list.
    static std::vector<int> ReadAddresses(const radio_sim::RadioSim& radio) {
        std::vector<int> addresses;
        for (const auto& message : radio.Messages()) {
            // The address follows the first byte, high byte first: 0x10 and 0x00 give 0x1000.
            if (message.kind == Kind::kRead) addresses.push_back((message.bytes[1] << 8) | message.bytes[2]);
        }
        return addresses;
    }

    std::vector<int> results;  // every finished dialog's result
    // Declared before the seam that refers to it, so it is destroyed after it. Every box asked for
    // is recorded in messageBoxes, also when a test sets no answer of its own.
    platform::ModalAnswers answers;
    platform::ScopedModalAnswers seam{answers};
};

TEST_F(RwDlgTest, StartsIdleWithTheReadCaptionAndAnEmptyBar) {
    const auto dialog = OpenDialog(Direction::read);
    EXPECT_EQ(dialog->windowTitle(), LangString("IDS_READDATA"));
    EXPECT_EQ(StatusText(*dialog), QStringLiteral("Press OK to start."));
    // A screen reader reads the instruction as the dialog opens, once: an
    // instruction of three words or more as a label, a shorter one (any in
    // a language written without spaces) as the dialog's description.
    EXPECT_EQ(dialog->accessibleDescription(), "");
    platform::SetWindowText(platform::GetDlgItem(dialog.get(), CRWDlg::kStatusText), QString::fromUtf8("按“确定”开始。"));
    // The description has to be worked out again after the text was replaced; Create had left it
    // empty for the longer English instruction.
    platform::DescribeByLabels(*dialog);
    EXPECT_EQ(dialog->accessibleDescription(), QString::fromUtf8("按“确定”开始。"));
    const auto* bar = platform::GetDlgItem<QProgressBar>(dialog.get(), CRWDlg::kProgressBar);
    EXPECT_EQ(bar->maximum(), CRWDlg::kProgressRange);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(OkEnabled(*dialog));
    EXPECT_EQ(OpenDialog(Direction::write)->windowTitle(), LangString("IDS_WRITEDATA"));
}

TEST_F(RwDlgTest, ACompletedReadReplacesTheImageAndShowsTheChannelList) {
    RadioOnPortOne(DefaultOptions());
    const auto dialog = OpenDialog(Direction::read);
    Press(*dialog, platform::IDOK);
    // The press returns with the read only begun. OK is already disabled, which later tests rely
    // on when they wait for it to come back, and the prompt carries no percentage until the first
    // progress arrives.
    EXPECT_FALSE(OkEnabled(*dialog));
    EXPECT_EQ(StatusText(*dialog), LangString("IDS_PROMPT_READ"));

    ASSERT_TRUE(AwaitCondition([&] { return !results.empty(); })) << StatusText(*dialog).toStdString();
    EXPECT_EQ(results, std::vector<int>{platform::IDOK});
    Image corrected = PatternMemory();
    // The expected image goes through the same rules as the document's, because the pattern holds
    // values they correct. Comparing with the bare pattern would fail.
    ApplyImageRules(corrected);
    EXPECT_EQ(document.image, corrected);
    EXPECT_TRUE(document.IsModified()) << "corrected since it was read";
    EXPECT_EQ(document.GetPathName(), "/radios/before.data");
    EXPECT_TRUE(AppConfig::editingEnabled);
    EXPECT_TRUE(AppConfig::saveAsRequired);  // Save becomes Save As
    EXPECT_EQ(view.updates, 1);
    // The dialog's result can be there before the last of these calls, so the test waits for all
    // seven before it compares their order. The first one clears the old note as the read starts;
    // the editor opens last, after the others were hidden and the tree rebuilt.
    ASSERT_TRUE(AwaitCondition([&] { return mainFrame.calls.size() == 7; }));
    EXPECT_EQ(mainFrame.calls, (std::vector<std::string>{"ShowStatusNote -", "RebuildNavigationTree", "HideAllEditors",
                                                         "RefreshTexts", "ShowStatusNote IDS_READ_DONE",
                                                         "ShowStatusNote IDS_NOTE_CORRECTED", "OpenEditor 0"}));
}

TEST_F(RwDlgTest, AReadIsKeptAsABackupAndAFolderThatCannotBeWrittenIsSaidOnce) {
    RadioOnPortOne(DefaultOptions());
    testsupport::ScopedEnv data("XDG_DATA_HOME", (folder / "data").c_str());
    const auto readOnce = [&] {
        // The list gathers results over the whole test. Left over from the run before, an entry
        // would end the wait below at once, before the new read had completed.
        results.clear();
        const auto dialog = OpenDialog(Direction::read);
        Press(*dialog, platform::IDOK);
        EXPECT_TRUE(AwaitCondition([&] { return !results.empty(); })) << StatusText(*dialog).toStdString();
        EXPECT_EQ(results, std::vector<int>{platform::IDOK}) << "the read itself completes";
    };
    readOnce();
    EXPECT_EQ(OnlyBackup(folder / "data"), Bytes(PatternMemory())) << "what the radio held, before any correction";

    // A plain file where the data folder should be makes it impossible to create folders below it,
    // whatever rights the test runs with.
    std::ofstream(folder / "file") << "in the way";
    testsupport::ScopedEnv blocked("XDG_DATA_HOME", (folder / "file").c_str());
    readOnce();
    readOnce();
    // Three reads were made: the first kept its backup without a box, the second reported the
    // failure, and the third failed in the same way but stayed silent. One box in all proves both
    // the silence of the first and that of the third.
    ASSERT_EQ(answers.messageBoxes.size(), 1u) << "said once";
    EXPECT_TRUE(answers.messageBoxes[0].text.contains("could not be kept as a backup in " +
                                                      QString::fromStdString((folder / "file").string())))
        << answers.messageBoxes[0].text.toStdString();
}

TEST_F(RwDlgTest, AWriteSendsTheImageBelowTheReadOnlyAreaAndLeavesTheDocument) {
    radio_sim::RadioSim& radio = RadioOnPortOne(DefaultOptions());
    // Another pattern than the radio's own, so that every part of the memory compared afterwards
    // shows whether it came from the document or was there before.
    document.OpenImage(PatternMemory(3));
    AppConfig::verifyWrite = false;
    // The pattern holds values the check before a write objects to, so the dialog asks first.
    // Without a Yes nothing would be sent.
    answers.messageBox = [](const platform::MessageBoxRequest&) { return platform::IDYES; };  // write it anyway
    const auto dialog = OpenDialog(Direction::write);
    Press(*dialog, platform::IDOK);
    EXPECT_EQ(StatusText(*dialog), LangString("IDS_PROMPT_WRITE"));

    ASSERT_TRUE(AwaitCondition([&] { return !results.empty(); })) << StatusText(*dialog).toStdString();
    EXPECT_EQ(results, std::vector<int>{platform::IDOK});
    // The dialog can close before the simulated radio has handled the end of the session, so its
    // memory is looked at only after the end command has arrived.
    ASSERT_TRUE(AwaitEndCommands(radio, 1));
    const radio_sim::Memory written = radio.CurrentMemory();
    const radio_sim::Memory before = PatternMemory();
    const Image image = PatternMemory(3);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + radio::kWritableEnd, written.begin()));
    // From kWritableEnd on, the radio must still hold its own pattern: a write that ran too far
    // would put bytes of the document's pattern there.
    EXPECT_TRUE(std::equal(before.begin() + radio::kWritableEnd, before.end(), written.begin() + radio::kWritableEnd));
    EXPECT_EQ(document.image, image);
    EXPECT_FALSE(AppConfig::saveAsRequired);
    EXPECT_EQ(mainFrame.calls, (std::vector<std::string>{"ShowStatusNote -", "ShowStatusNote IDS_WRITE_DONE"}))
        << "the status bar says the write completed; nothing else changes";
    EXPECT_EQ(view.updates, 0);
}

// A document the editors could have made: the check before a write passes.
Image PlausibleImage() {
    // Starts from zeros, so a byte that neither of the next two calls sets still has a known
    // value.
    Image image{};
    ResetImage(image);
    LoadFactoryChannels(image);
    return image;
}

TEST_F(RwDlgTest, AnImageWithValuesNoEditorMakesIsWrittenOnlyWhenTheUserSaysSo) {
    radio_sim::RadioSim& radio = RadioOnPortOne(DefaultOptions());
    Image image = PlausibleImage();
    // The value is an index into a list of 10 entries, so 42 names none of them. Everything else
    // in the image passes the check, which leaves this as the one complaint.
    image[0x1A00] = 42;  // squelch level 42
    document.OpenImage(image);
    const auto dialog = OpenDialog(Direction::write);
    answers.messageBox = [](const platform::MessageBoxRequest&) { return platform::IDNO; };
    Press(*dialog, platform::IDOK);
    // No wait is needed: the question is asked and answered within the press, before any work is
    // handed to the worker.
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_TRUE(answers.messageBoxes[0].text.contains("Squelch Level: 42 lies beyond its list of 10"))
        << answers.messageBoxes[0].text.toStdString();
    // The type combines button, icon and default flags, so only the one bit is tested.
    EXPECT_TRUE(answers.messageBoxes[0].type & platform::MB_DEFBUTTON2) << "No is the default";
    EXPECT_TRUE(OkEnabled(*dialog));
    EXPECT_TRUE(results.empty());
    // Nothing can be waited for when nothing should happen. The pause gives a write begun by
    // mistake the time to reach the radio, where its messages would show.
    QTest::qWait(50);
    EXPECT_TRUE(radio.Messages().empty());
}

TEST_F(RwDlgTest, VerifyAfterWritingReadsTheWrittenPartBackAndSaysSo) {
    radio_sim::RadioSim& radio = RadioOnPortOne(DefaultOptions());
    document.OpenImage(PlausibleImage());
    const auto dialog = OpenDialog(Direction::write);
    EXPECT_TRUE(platform::GetDlgItem<QCheckBox>(dialog.get(), CRWDlg::kVerifyCheck)->isChecked());
    Press(*dialog, platform::IDOK);
    bool checkingShown = false;
    // Starts at the full range, so the check against half the range would pass if the second step
    // were never seen. That is why checkingShown is checked as well.
    int lowestAfterWrite = CRWDlg::kProgressRange;
    ASSERT_TRUE(AwaitCondition([&] {
        // The condition is evaluated again on each poll and so doubles as a sampler of the running
        // dialog. Only the start of the text is compared, since a percentage may follow the
        // prompt.
        if (StatusText(*dialog).startsWith("Step 2 of 2: " + LangString("IDS_PROMPT_VERIFY"))) {
            checkingShown = true;
            lowestAfterWrite = std::min(lowestAfterWrite, BarPosition(*dialog));
        }
        return !results.empty();
    }));
    EXPECT_TRUE(checkingShown) << "the progress shows the second step";
    // The two steps share one bar, the write filling the first half and the check the second. A
    // bar that began again from 0 for the check would fall below half.
    EXPECT_GE(lowestAfterWrite, CRWDlg::kProgressRange / 2) << "one progress: the bar goes on from the write";
    EXPECT_EQ(results, std::vector<int>{platform::IDOK});
    EXPECT_EQ(mainFrame.calls.back(), "ShowStatusNote IDS_WRITE_VERIFIED");
    // The write and the check are two sessions with the radio, each opened by its own greeting.
    EXPECT_EQ(CountMessages(radio, Kind::kGreeting), 2);
    // Blocks are 64 bytes, and only the area that was written is read back; the read-only part
    // above it is not compared.
    EXPECT_EQ(ReadAddresses(radio).size(), radio::kWritableEnd / 64);
}

TEST_F(RwDlgTest, VerifyNamesWhatTheRadioHoldsOtherwise) {
    // The write itself reports no error here. The difference at address 0, where the first
    // channel's receive frequency lies, comes out only when the memory is read back.
    RadioOnPortOne(WithFaults({.forgetWriteAt = 0x0000}));
    document.OpenImage(PlausibleImage());
    const auto dialog = OpenDialog(Direction::write);
    Press(*dialog, platform::IDOK);
    ASSERT_TRUE(AwaitCondition([&] { return !answers.messageBoxes.empty(); }));
    const QString text = answers.messageBoxes[0].text;
    // Only the first three words are compared, fields 0 to 2 between spaces, with the count of 1
    // filled in.
    EXPECT_TRUE(text.startsWith(LangString("IDS_VERIFY_FAILED").arg(1).section(u' ', 0, 2))) << text.toStdString();
    EXPECT_TRUE(text.contains("\nChannel 1 RX Frequency: wrote ")) << text.toStdString();
    EXPECT_TRUE(OkEnabled(*dialog)) << "OK writes again";
    EXPECT_TRUE(results.empty());
}

TEST_F(RwDlgTest, AWriteThatFailsPartWaySaysTheRadioHoldsAPartlyWrittenMemory) {
    RadioOnPortOne(WithFaults({.refuseWriteAt = 0x0400}));
    document.OpenImage(PlausibleImage());
    const auto dialog = OpenDialog(Direction::write);
    Press(*dialog, platform::IDOK);
    // OK was disabled by the press, so its return marks the end of the attempt. Waiting for a
    // result would not work, as a failed write leaves the dialog open.
    ASSERT_TRUE(AwaitCondition([&] { return OkEnabled(*dialog); }));
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    // No backup was asked for, so the box has the plain text; with a backup it also names the file
    // kept.
    EXPECT_EQ(answers.messageBoxes[0].text, LangString("IDS_PARTIAL_WRITE"));
    EXPECT_EQ(StatusText(*dialog), LangString("IDS_ERR_WRITE"));
}

TEST_F(RwDlgTest, TheVerifyChoiceIsOnlyForWritesAndIsRemembered) {
    // The dialog is already shown, and with no ancestor given the question is whether the box is
    // visible on screen. The temporary dialog lives until the whole expression is evaluated, so
    // the pointer to its box stays valid.
    EXPECT_FALSE(platform::GetDlgItem(OpenDialog(Direction::read).get(), CRWDlg::kVerifyCheck)->isVisibleTo(nullptr));
    const auto dialog = OpenDialog(Direction::write);
    auto* verify = platform::GetDlgItem<QCheckBox>(dialog.get(), CRWDlg::kVerifyCheck);
    verify->click();
    EXPECT_FALSE(AppConfig::verifyWrite);
    // The default passed is the opposite of the value expected, here and after the second click,
    // so a key missing from the file fails the test. The choice is stored on the click itself,
    // without OK.
    EXPECT_EQ(platform::ReadProfileInt(settingsFile, "setup", "VerifyWrite", 1), 0);
    verify->click();
    EXPECT_EQ(platform::ReadProfileInt(settingsFile, "setup", "VerifyWrite", 0), 1);
}

TEST_F(RwDlgTest, AWriteFirstKeepsWhatTheRadioHeldWhenAskedAndTheChoiceIsRemembered) {
    radio_sim::RadioSim& radio = RadioOnPortOne(DefaultOptions());
    testsupport::ScopedEnv data("XDG_DATA_HOME", (folder / "data").c_str());
    document.OpenImage(PlausibleImage());
    AppConfig::verifyWrite = false;
    const auto dialog = OpenDialog(Direction::write);
    auto* backup = platform::GetDlgItem<QCheckBox>(dialog.get(), CRWDlg::kBackupCheck);
    ASSERT_FALSE(backup->isChecked());
    backup->click();
    EXPECT_EQ(platform::ReadProfileInt(settingsFile, "setup", "BackupBeforeWrite", 0), 1);
    Press(*dialog, platform::IDOK);
    // With the check after writing turned off, the backup and the write are the two steps counted.
    EXPECT_EQ(StatusText(*dialog), "Step 1 of 2: " + LangString("IDS_PROMPT_BACKUP"));
    Announced announced;
    ASSERT_TRUE(AwaitCondition([&] { return !results.empty(); })) << StatusText(*dialog).toStdString();
    ASSERT_TRUE(announced.Find(*dialog));
    // Each step is said as it begins, never a bare percentage.
    EXPECT_EQ(announced.Said(), (std::vector<QString>{"Step 1 of 2: " + LangString("IDS_PROMPT_BACKUP"),
                                                      "Step 2 of 2: " + LangString("IDS_PROMPT_WRITE")}));
    EXPECT_EQ(results, std::vector<int>{platform::IDOK});
    // Unlike the check after a write, the backup covers the read-only area too, so the count is
    // taken from the full memory size.
    EXPECT_EQ(ReadAddresses(radio).size(), radio::kMemorySize / 64) << "the whole memory read first";
    EXPECT_EQ(OnlyBackup(folder / "data"), Bytes(PatternMemory())) << "what the radio held before the write";
    // One end command closes the backup's session and one the write's. Waiting for only the first
    // could look at the memory before the write was finished.
    ASSERT_TRUE(AwaitEndCommands(radio, 2));
    const radio_sim::Memory written = radio.CurrentMemory();
    EXPECT_TRUE(std::equal(document.image.begin(), document.image.begin() + radio::kWritableEnd, written.begin()));
    EXPECT_FALSE(platform::GetDlgItem(OpenDialog(Direction::read).get(), CRWDlg::kBackupCheck)->isVisibleTo(nullptr))
        << "only for writes";
}

TEST_F(RwDlgTest, APartialWriteSaysWhereWhatTheRadioHeldIsKeptAndOpensItWhenAsked) {
    RadioOnPortOne(WithFaults({.refuseWriteAt = 0x0A20}));
    testsupport::ScopedEnv data("XDG_DATA_HOME", (folder / "data").c_str());
    document.OpenImage(PlausibleImage());
    AppConfig::verifyWrite = false;
    AppConfig::backupBeforeWrite = true;
    // Yes would answer any box, so the count of one box below also shows that no other question
    // was asked.
    answers.messageBox = [](const platform::MessageBoxRequest&) { return platform::IDYES; };
    const auto dialog = OpenDialog(Direction::write);
    Press(*dialog, platform::IDOK);
    ASSERT_TRUE(AwaitCondition([&] { return !results.empty(); })) << StatusText(*dialog).toStdString();
    const std::vector<RadioBackup> kept = ListRadioBackups(folder / "data/torvia/radio-backups");
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    const QString& said = answers.messageBoxes[0].text;
    EXPECT_TRUE(said.contains("partly written")) << said.toStdString();
    EXPECT_TRUE(said.contains("What the radio held before this write is kept in " +
                              QString::fromStdString(kept[0].path.string())))
        << said.toStdString();
    EXPECT_EQ(kept[0].origin.reason, BackupReason::beforeWrite);
    // The write did not complete, so the dialog ends as cancelled even though the answer was Yes.
    // The caller learns of the wish to open the backup from BackupToOpen and not from the result.
    EXPECT_EQ(results, std::vector<int>{platform::IDCANCEL});
    EXPECT_EQ(dialog->BackupToOpen(), kept[0].path) << "Open the Backup";
}

TEST_F(RwDlgTest, AWriteWhoseBackupCannotBeKeptWritesNothingAndSaysSo) {
    radio_sim::RadioSim& radio = RadioOnPortOne(DefaultOptions());
    std::ofstream(folder / "file") << "in the way";
    testsupport::ScopedEnv blocked("XDG_DATA_HOME", (folder / "file").c_str());
    document.OpenImage(PlausibleImage());
    AppConfig::verifyWrite = false;
    AppConfig::backupBeforeWrite = true;
    const auto dialog = OpenDialog(Direction::write);
    Press(*dialog, platform::IDOK);
    ASSERT_TRUE(AwaitCondition([&] { return !answers.messageBoxes.empty(); })) << StatusText(*dialog).toStdString();
    EXPECT_TRUE(answers.messageBoxes[0].text.contains("Nothing was written to the radio"))
        << answers.messageBoxes[0].text.toStdString();
    EXPECT_TRUE(results.empty()) << "the dialog stays, OK tries again";
    EXPECT_TRUE(OkEnabled(*dialog));
    // The backup comes first and its failure stops the job, so not a single block may have been
    // sent. The memory is compared as well, to show that the radio still holds its own pattern.
    EXPECT_EQ(CountMessages(radio, Kind::kWrite), 0);
    EXPECT_EQ(radio.CurrentMemory(), PatternMemory());
}

TEST_F(RwDlgTest, NoRadioShowsTheErrorBoxClosesAndLeavesTheDocument) {
    const Image before = document.image;
    const auto dialog = OpenDialog(Direction::read);
    Press(*dialog, platform::IDOK);

    ASSERT_TRUE(AwaitCondition([&] { return !results.empty(); }));
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    // Every port of this test is an absent device: the box says so.
    EXPECT_TRUE(answers.messageBoxes[0].text.startsWith(LangString("IDS_ERR_PORTCONN") + "\n\nNone of the ports tried "
                                                                                         "has a device: COM1 ("))
        << answers.messageBoxes[0].text.toStdString();
    EXPECT_EQ(answers.messageBoxes[0].caption, LangString("IDS_ERROR"));
    EXPECT_EQ(answers.messageBoxes[0].type, platform::MB_OK | platform::MB_ICONERROR);
    // Finding no radio closes the dialog, whereas a block that fails part way keeps it open for
    // another try.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(document.image, before);
    EXPECT_FALSE(AppConfig::saveAsRequired);
    EXPECT_EQ(mainFrame.calls, (std::vector<std::string>{"ShowStatusNote -"})) << "only the last note goes";
}

TEST_F(RwDlgTest, APortRefusedForLackOfPermissionIsNamedWithItsGroupAndTheFix) {
    // The device of COM2 belongs to the serial ports' group; opening it was refused.
    const std::filesystem::path device = folder / "ttyUSB1";
    std::ofstream(device).put('\0');
    // The expected text names dialout, so group 20 must bear that name on the machine running the
    // test. The text takes the group from the file itself, which is why a real file is created and
    // given away.
    if (::chown(device.c_str(), 0, 20) != 0) GTEST_SKIP() << "giving a file to dialout needs root";
    // The job is filled in by hand and passed straight to NoRadioText; no dialog, worker or radio
    // takes part. Each entry holds the port number, the device path and the error from opening it,
    // an empty error meaning that the device opened.
    RwJob job;
    job.portsTried = {{1, (folder / "absent").string(), std::make_error_code(std::errc::no_such_file_or_directory)},
                      {2, device.string(), std::make_error_code(std::errc::permission_denied)}};

    const QString text = NoRadioText(job);
    EXPECT_TRUE(text.startsWith(LangString("IDS_ERR_PORTCONN") + QStringLiteral("\n\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("You may not open %1.\n"
                                             "Add yourself to the group that owns it, dialout, with the command\n"
                                             "    sudo adduser $USER dialout\n"
                                             "then log out and log in again.")
                                  .arg(QString::fromStdString(device.string()))))
        << text.toStdString();

    // Without a refused port the message is the advice and the ports tried.
    job.portsTried.pop_back();
    // With the refused port gone, only a port without a device is left, and the text changes to
    // the one for that case.
    EXPECT_EQ(NoRadioText(job), LangString("IDS_ERR_PORTCONN") + "\n\n" +
                                    LangString("IDS_ERR_NO_DEVICE_TRIED")
                                        .arg("COM1 (" + QString::fromStdString((folder / "absent").string()) + ")"));
}

TEST_F(RwDlgTest, NoRadioNamesTheDevicesThatWereThereWithoutARadio) {
    RwJob job;
    job.portsTried = {{1, "/dev/ttyUSB0", std::make_error_code(std::errc::no_such_file_or_directory)},
                      {3, "/dev/ttyACM0", {}},
                      {0, "/dev/serial/by-id/usb-FTDI-if00-port0", {}}};
    // The first device was absent and is left out of the list. The last has port number 0, so it
    // is named by its path alone, without a COM name in front.
    EXPECT_EQ(NoRadioText(job), LangString("IDS_ERR_PORTCONN") +
                                    "\n\nTried and found no radio on: COM3 (/dev/ttyACM0), "
                                    "/dev/serial/by-id/usb-FTDI-if00-port0.");
}

TEST_F(RwDlgTest, AFailedBlockShowsTheReadErrorAndASecondOkStartsOver) {
    radio_sim::RadioSim& radio = RadioOnPortOne(WithFaults({.wrongAddressAt = 0x1000}));
    const Image before = document.image;
    const auto dialog = OpenDialog(Direction::read);

    for (int attempt = 1; attempt <= 2; ++attempt) {
        Press(*dialog, platform::IDOK);
        ASSERT_TRUE(AwaitCondition([&] { return OkEnabled(*dialog); })) << "attempt " << attempt;
        EXPECT_EQ(StatusText(*dialog), LangString("IDS_ERR_READ"));
        EXPECT_TRUE(results.empty());  // the dialog stays open
        EXPECT_EQ(document.image, before);
        // Each attempt reads from the first block up to the failing one.
        const std::vector<int> reads = ReadAddresses(radio);
        // The radio's messages are not cleared between attempts, so the reads of address 0 count
        // the attempts: one after the first, two after the second. A retry that went on from the
        // failed block would leave the count at one.
        EXPECT_EQ(std::count(reads.begin(), reads.end(), 0), attempt);
        // Nothing is asked for past the failing block. With 64-byte blocks from 0, the 64 reads up
        // to 0x0FC0 succeed and the 65th fails.
        EXPECT_EQ(reads.back(), 0x1000);
        // After a wrong answer the radio is not sent the end command.
        ASSERT_EQ(answers.messageBoxes.size(), static_cast<std::size_t>(attempt));
        EXPECT_EQ(answers.messageBoxes.back().text, LangString("IDS_LEFT_PROGRAMMING"));
    }
    EXPECT_EQ(mainFrame.calls, (std::vector<std::string>{"ShowStatusNote -", "ShowStatusNote -"}))
        << "each attempt takes the last note away, and says nothing more";
}

TEST_F(RwDlgTest, ProgressFollowsTheBlocksRead) {
    radio_sim::Options slow = DefaultOptions();
    // The slow line keeps the read going long enough for the test to see it part way.
    slow.baud = 9600;
    RadioOnPortOne(slow);
    const auto dialog = OpenDialog(Direction::read);
    Press(*dialog, platform::IDOK);
    ASSERT_TRUE(AwaitCondition([&] { return BarPosition(*dialog) > 0; }));
    const int position = BarPosition(*dialog);
    // The percentage is the last word of the text: "37%" loses its final character and becomes 37.
    // No events are handled between reading the bar and the text, so both come from the same
    // update.
    const int percent = StatusText(*dialog).section(u' ', -1).chopped(1).toInt();
    EXPECT_TRUE(StatusText(*dialog).startsWith(LangString("IDS_PROMPT_READ") + u' '));
    EXPECT_TRUE(StatusText(*dialog).endsWith(u'%'));
    EXPECT_EQ(position, percent * CRWDlg::kProgressRange / 100);
    Press(*dialog, platform::IDCANCEL);
}

TEST_F(RwDlgTest, CancelDuringAWriteSaysTheRadioHoldsAPartlyWrittenMemory) {
    radio_sim::Options slow = DefaultOptions();
    slow.baud = 9600;
    RadioOnPortOne(slow);
    document.OpenImage(PlausibleImage());
    const auto dialog = OpenDialog(Direction::write);
    Press(*dialog, platform::IDOK);
    // A bar above 0 means that part of the image has gone out, so the cancel comes with the memory
    // partly written.
    ASSERT_TRUE(AwaitCondition([&] { return BarPosition(*dialog) > 0; }));
    Press(*dialog, platform::IDCANCEL);
    EXPECT_EQ(results, std::vector<int>{platform::IDCANCEL});
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    // A cancel has a text of its own, different from the one shown when the radio refuses a block.
    EXPECT_EQ(answers.messageBoxes[0].text, LangString("IDS_PARTIAL_WRITE_ENDED"));
}

TEST_F(RwDlgTest, CancelClosesAtOnceWhileTheWorkerFinishesItsBlock) {
    radio_sim::Options slow = DefaultOptions();
    slow.baud = 9600;  // a read block takes about 75 ms
    radio_sim::RadioSim& radio = RadioOnPortOne(slow);
    const Image before = document.image;
    const auto dialog = OpenDialog(Direction::read);
    Press(*dialog, platform::IDOK);
    ASSERT_TRUE(AwaitCondition([&] { return BarPosition(*dialog) > 0; }));

    Press(*dialog, platform::IDCANCEL);
    EXPECT_EQ(results, std::vector<int>{platform::IDCANCEL});
    EXPECT_FALSE(dialog->isVisible());
    // The dialog is closed but its block is still under way, which is the state the rest of the
    // test depends on.
    EXPECT_TRUE(TheRadioLink().worker.Running());
    const std::size_t readsAtCancel = ReadAddresses(radio).size();

    // The port dialog waits for the worker before it probes the ports.
    bool workerRanDuringProbe = true;
    bool portOneOpened = false;
    answers.dialog = [&](platform::CDialog& portDialog) {
        workerRanDuringProbe = TheRadioLink().worker.Running();
        const auto* list = platform::GetDlgItem<QListWidget>(&portDialog, CPortDlg::IDC_PORT_LIST);
        // The entry for the radio's device is enabled only if the probe could open it, so this
        // also shows that the worker had let go of the port.
        portOneOpened = list->count() == 1 && (list->item(0)->flags() & Qt::ItemIsEnabled);
        return platform::IDCANCEL;
    };
    // The only device offered is the radio's own, hence the single entry expected in the list.
    RunPortDialogOn(nullptr, testsupport::FakeSerialDevices({testsupport::Device(radio.DevicePath())}));
    EXPECT_FALSE(workerRanDuringProbe);
    EXPECT_TRUE(portOneOpened);

    // The block under way at the Cancel was the last; the end command
    // released the radio.
    EXPECT_LE(ReadAddresses(radio).size(), readsAtCancel + 1);
    EXPECT_LT(ReadAddresses(radio).size(), 128u);
    EXPECT_TRUE(AwaitEndCommands(radio, 1));
    EXPECT_EQ(document.image, before);
    EXPECT_FALSE(AppConfig::saveAsRequired);
    EXPECT_EQ(mainFrame.calls, (std::vector<std::string>{"ShowStatusNote -"})) << "only the last note goes";
}

}  // namespace
