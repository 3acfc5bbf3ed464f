// File > Radio Backups: the backups newest first with what they hold; Open
// makes one the document without ever overwriting it, Compare lists how
// the document differs from it.

#include "desktop/backups_dlg.h"
#include "core/app_config.h"
#include "desktop/compare_dlg.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "image/channel_records.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <chrono>

namespace {

// SetUp keeps two backups in the radio backup folder. The older holds channel 1, the newer
// channels 1 and 2. Both are made from copies, so the document itself stays new and has neither.
class BackupsDlgTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        UseShippedEnglish();
        ASSERT_TRUE(Start());
        Image older = CurrentDocument()->image;
        SetChannelRxFrequencyText(older, 0, "145.5");
        SetChannelNameText(older, 0, "Home");
        Image newer = older;
        SetChannelRxFrequencyText(newer, 1, "438.5");
        SetChannelNameText(newer, 1, "Club");
        // The two times lie an hour apart, which makes the order in the list certain.
        const auto now = std::chrono::system_clock::now();
        ASSERT_EQ(KeepRadioBackup(RadioBackupFolder(), older, "ttyUSB0", now - std::chrono::hours(1), 200).outcome,
                  BackupResult::Outcome::kept);
        ASSERT_EQ(KeepRadioBackup(RadioBackupFolder(), newer, "ttyUSB0", now, 200,
                                  {BackupReason::beforeWrite, "/home/ann/club.data"})
                      .outcome,
                  BackupResult::Outcome::kept);
        this->newer = newer;
    }

    Image newer{};
};

TEST_F(BackupsDlgTest, ListsTheBackupsNewestFirstWithWhyAndWhatTheyHold) {
    CBackupsDlg dialog(*app);
    QTreeWidget& list = dialog.List();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(1), "Before writing club.data");
    EXPECT_EQ(list.topLevelItem(1)->text(1), "Read");
    EXPECT_EQ(list.topLevelItem(0)->text(2), "ttyUSB0");
    EXPECT_EQ(list.topLevelItem(0)->text(3), "2");
    EXPECT_EQ(list.topLevelItem(0)->text(4), "Home, Club");
    EXPECT_EQ(list.topLevelItem(1)->text(3), "1");
    // The dates are compared as text, which matches the order in time only while the column writes
    // the larger units first.
    EXPECT_GT(list.topLevelItem(0)->text(0), list.topLevelItem(1)->text(0)) << "newest first";
    EXPECT_TRUE(dialog.OpenButton().isEnabled()) << "the newest is chosen";
}

TEST_F(BackupsDlgTest, OpenMakesTheBackupTheDocumentAndSaveAsksForANewName) {
    // The list comes newest first, so front() is the backup the dialog has chosen when it opens,
    // and Open needs no click on a row.
    const std::filesystem::path newest = ListRadioBackups(RadioBackupFolder()).front().path;
    {
        CBackupsDlg dialog(*app);
        dialog.OpenButton().click();
    }
    EXPECT_EQ(CurrentDocument()->image, newer);
    EXPECT_EQ(CurrentDocument()->GetPathName(), newest.string());
    // The document now has the backup's path and an unsaved change. A plain save would write over
    // the backup, so Save has to ask for a name.
    CurrentDocument()->Edit({"IDS_STEP_SETTINGS_EDIT"}, [](Image& image) { image[0x1A00] = 5; });
    app->OnFileSave();
    ASSERT_EQ(answers.fileDialogs.size(), 1u) << "Save became Save As";
    EXPECT_TRUE(answers.fileDialogs[0].save);
}

TEST_F(BackupsDlgTest, CompareListsHowTheDocumentDiffersFromTheBackup) {
    QString count;
    answers.window = [&](QDialog& window) {
        // The cast to a reference throws if any other window than the comparison opens, so a wrong
        // window cannot pass unnoticed.
        count = dynamic_cast<CCompareDlg&>(window).Count().text();
        return int(QDialog::Rejected);
    };
    CBackupsDlg dialog(*app);
    dialog.CompareButton().click();
    EXPECT_EQ(count, "2 differences") << "two channels, each in use on one side only";
}

// The dialog in both shipped languages; saved as pictures to look at when
// TORVIA_SCREENSHOT_DIR names a folder (tools/screenshots-compare).
TEST_F(BackupsDlgTest, PicturesInBothLanguages) {
    const QString folderForPictures = qEnvironmentVariable("TORVIA_SCREENSHOT_DIR");
    for (const char* language : {"lang_en", "lang_cn", "lang_de"}) {
        // The language is opened before the dialog is built, so that the dialog is made with its
        // texts. Without the folder variable the test still builds and shows the dialog in each
        // language.
        ASSERT_TRUE(AppConfig::langFile.Open(std::string(TORVIA_SOURCE_DIR "/Data/") + language + ".lng"));
        CBackupsDlg dialog(*app);
        dialog.show();
        if (!folderForPictures.isEmpty()) {
            dialog.grab().save(folderForPictures + QStringLiteral("/radio-backups-%1.png").arg(language));
        }
    }
}

}  // namespace
