// Unsaved work and crashes: the running program keeps its modified document
// in its recovery file and removes it once nothing is unsaved; at start the
// work of a program that ended without saving is offered and recovered as a
// modified document of its file.

#include "core/app_config.h"
#include "desktop/recovery_dlg.h"
#include "desktop/recovery_keeper.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "image/channel_records.h"
#include "image/recovery_file.h"
#include "platform/message_box.h"
#include "platform/whole_file.h"
#include "tests/image/image_fixtures.h"

#include <QDateTime>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A test plants recovery files and sets `choice` and `row`, then Start() runs the program while
// the handlers below answer its message boxes and its recovery offer. What the program showed
// stays in `messages`, `offers` and `remaining`, which go on growing over several starts in one
// test unless the test clears them.
class RecoveryTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        UseShippedEnglish();
        answers.messageBox = [this](const platform::MessageBoxRequest& request) {
            messages.push_back(request.text);
            return platform::IDOK;
        };
        // The offer: its rows are noted, then the chosen button pressed on
        // the row `row`.
        answers.window = [this](QDialog& window) {
            auto* offer = qobject_cast<CRecoveryDlg*>(&window);
            if (!offer) return int{QDialog::Rejected};
            QTreeWidget& list = offer->List();
            std::vector<QStringList> rows;
            for (int i = 0; i < list.topLevelItemCount(); ++i) {
                QStringList texts;
                for (int column = 0; column < list.columnCount(); ++column) texts << list.topLevelItem(i)->text(column);
                rows.push_back(texts);
            }
            offers.push_back(rows);
            // Returns without pressing a button, so `remaining` gets no entry for this offer.
            if (choice == Choice::later) return int{QDialog::Rejected};
            list.setCurrentItem(list.topLevelItem(row));
            (choice == Choice::recover ? offer->RecoverButton() : offer->DiscardButton()).click();
            // Counted after the press: discarding one of two rows leaves 1. One button is pressed
            // for each offer, even if rows remain, and the dialog's own result is handed back.
            remaining.push_back(list.topLevelItemCount());
            return offer->result();
        };
    }

    // The tests plant and look for files here, so this has to be the folder the program itself
    // uses.
    fs::path Folder() const { return (Path("state") + "/torvia/recovery").toStdString(); }

    // The work of a Torvia that is no longer running, on club.data.
    RecoveryRecord LeftWork() {
        // The saved file is a new document, whose byte 0x1A00 is 3. The work is the same image
        // with 7 there, so the two differ in one value and in no channel. `fileStamp` keeps its
        // default; a test about a changed file sets it. The checks are EXPECT because ASSERT
        // cannot be used in a function that returns a value.
        CTorviaDoc saved;
        saved.OnNewDocument();
        std::error_code error;
        EXPECT_TRUE(saved.SaveDataFile(Path("club.data").toStdString(), error));
        RecoveryRecord work;
        work.owner = {0x3FFFFFF0, 1};  // beyond any process number
        // Built from local time, so the offer shows 4:12:00 whatever the time zone of the machine.
        work.writtenAt = QDateTime(QDate(2026, 12, 16), QTime(4, 12)).toSecsSinceEpoch();
        work.documentPath = Path("club.data").toStdString();
        work.image = saved.image;
        work.image[0x1A00] = 7;  // the squelch level
        EXPECT_TRUE(WriteRecoveryFile(Folder(), work, error)) << error.message();
        return work;
    }

    void Change() {
        // Flips the lowest bit, so the value changes on each call: 3 becomes 2, and the next call
        // makes it 3 again. That second change still counts as unsaved if 2 was saved in between.
        CurrentDocument()->Edit({"IDS_STEP_SETTINGS_EDIT"}, [](Image& image) { image[0x1A00] ^= 1; });
    }

    enum class Choice { recover, discard, later };

    std::vector<QString> messages;
    std::vector<std::vector<QStringList>> offers;  // the rows of each offer
    std::vector<int> remaining;                    // its rows after the button
    Choice choice = Choice::later;
    int row = 0;
};

TEST_F(RecoveryTest, TheModifiedDocumentIsKeptUntilNothingIsUnsaved) {
    ASSERT_TRUE(Start());
    app->Recovery()->SetInterval(std::chrono::milliseconds(20));
    // Copied, because the path is still needed once `app` is gone.
    const fs::path file = app->Recovery()->File();
    Change();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(file); }, 5000));
    std::string bytes;
    ASSERT_FALSE(platform::ReadWholeFile(file, 1 << 20, bytes));
    RecoveryRecord kept;
    ASSERT_TRUE(DecodeRecovery(bytes, kept));
    EXPECT_EQ(kept.image, CurrentDocument()->image);
    EXPECT_EQ(kept.owner.pid, platform::ThisProcess().pid);

    // No wait follows: the file has to be gone by the time the command returns.
    Frame().Command(res::ID_EDIT_UNDO)->trigger();
    EXPECT_FALSE(fs::exists(file)) << "undone to what was saved: nothing to recover";

    Change();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(file); }, 5000));
    answers.fileDialog = [this](const platform::FileDialogRequest&) { return std::optional<QString>(Path("new")); };
    ASSERT_TRUE(app->OnFileSave());
    EXPECT_FALSE(fs::exists(file)) << "saved";

    Change();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(file); }, 5000));
    app.reset();
    EXPECT_FALSE(fs::exists(file)) << "a program that ends normally leaves no work behind";
}

TEST_F(RecoveryTest, LeftWorkIsRecoveredAsAModifiedDocumentOfItsFile) {
    const RecoveryRecord work = LeftWork();
    choice = Choice::recover;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(offers.size(), 1u);
    ASSERT_EQ(offers[0].size(), 1u);
    const QStringList& offered = offers[0][0];
    ASSERT_EQ(offered.size(), 4);
    EXPECT_EQ(offered[0], "club.data");
    EXPECT_TRUE(offered[1].contains("4:12:00")) << "to the second: " << offered[1].toStdString();
    EXPECT_EQ(offered[2], "0") << "channels changed";
    EXPECT_EQ(offered[3], "1") << "other values changed: the squelch level";
    CTorviaDoc& document = *CurrentDocument();
    EXPECT_EQ(document.image, work.image);
    EXPECT_EQ(document.GetPathName(), work.documentPath);
    EXPECT_TRUE(Frame().isWindowModified());
    EXPECT_TRUE(Frame().windowTitle().startsWith("club.data")) << Frame().windowTitle().toStdString();
    EXPECT_TRUE(FindLeftRecoveries(Folder()).empty()) << "taken";
    // The recovered work is one undo step on top of the file, so a single undo turns 7 back into 3
    // and the document counts as unmodified.
    Frame().Command(res::ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(document.image[0x1A00], 3) << "the file as it was saved";
    EXPECT_FALSE(Frame().isWindowModified());
}

TEST_F(RecoveryTest, RecoveredWorkIsKeptAgainAtOnceBeforeTheOldFileGoes) {
    const RecoveryRecord work = LeftWork();
    choice = Choice::recover;
    ASSERT_TRUE(Start());
    // No interval later: a kill right after Recover leaves the work.
    std::string bytes;
    // Read without waiting and without an edit, so the file has to exist as soon as Start()
    // returns. Its owner is now this process, while image and path are those of the left work.
    ASSERT_FALSE(platform::ReadWholeFile(app->Recovery()->File(), 1 << 20, bytes));
    RecoveryRecord kept;
    ASSERT_TRUE(DecodeRecovery(bytes, kept));
    EXPECT_EQ(kept.image, work.image);
    EXPECT_EQ(kept.documentPath, work.documentPath);
    EXPECT_EQ(kept.owner.pid, platform::ThisProcess().pid);
    // A recovery file is named after its owner, so the new file does not overwrite the old one,
    // which has to be removed separately.
    EXPECT_FALSE(fs::exists(Folder() / RecoveryFileOf(work.owner))) << "replaced, not kept twice";
}

TEST_F(RecoveryTest, AFileChangedOrGoneSinceTheWorkBeganIsSaidAndSaveAsksFirst) {
    RecoveryRecord work = LeftWork();
    // Taken while club.data is still as LeftWork() saved it, so the later change makes the stamp
    // differ.
    work.fileStamp = CTorviaDoc::StampOf(work.documentPath);
    std::error_code error;
    // The owner is unchanged, so this replaces the file LeftWork() wrote and there is still one
    // piece of work.
    ASSERT_TRUE(WriteRecoveryFile(Folder(), work, error));
    // Another program changes club.data before the program starts again.
    Image theirs = NewImage();
    // 1 differs from the saved 3 and the recovered 7, so the byte read back below shows whose
    // version the file holds.
    theirs[0x1A00] = 1;
    ASSERT_TRUE(SaveImageFile(work.documentPath, theirs, error));
    choice = Choice::recover;
    ASSERT_TRUE(Start());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("was changed by another program after these changes began"))
        << messages[0].toStdString();
    messages.clear();
    answers.messageBox = [this](const platform::MessageBoxRequest& request) {
        messages.push_back(request.text);
        return platform::IDCANCEL;
    };
    EXPECT_FALSE(app->OnFileSave());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "club.data was changed by another program since you opened it.");
    std::string bytes;
    ASSERT_FALSE(platform::ReadWholeFile(work.documentPath, 1 << 20, bytes));
    EXPECT_EQ(bytes[0x1A00], 1) << "their change is still there";
    // Ending normally removes the recovered work's own file, so the next start finds only the one
    // written below.
    app.reset();

    // Gone: said, and Save makes it anew.
    work.owner = {0x3FFFFFF1, 1};
    ASSERT_TRUE(WriteRecoveryFile(Folder(), work, error));
    fs::remove(work.documentPath);
    messages.clear();
    // The boxes are still answered with Cancel; the work is recovered all the same.
    ASSERT_TRUE(Start());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("no longer exists")) << messages[0].toStdString();
    EXPECT_EQ(CurrentDocument()->image, work.image);
}

TEST_F(RecoveryTest, LaterKeepsTheWorkAndDiscardRemovesIt) {
    LeftWork();
    const Image untouched = [] {
        CTorviaDoc fresh;
        fresh.OnNewDocument();
        return fresh.image;
    }();
    choice = Choice::later;
    ASSERT_TRUE(Start());
    EXPECT_EQ(offers.size(), 1u);
    EXPECT_EQ(FindLeftRecoveries(Folder()).size(), 1u);
    EXPECT_EQ(CurrentDocument()->image, untouched);
    // The next run offers the same work again, since Later did not remove its file.
    app.reset();

    choice = Choice::discard;
    ASSERT_TRUE(Start());
    EXPECT_EQ(offers.size(), 2u);
    EXPECT_TRUE(FindLeftRecoveries(Folder()).empty());
    EXPECT_EQ(CurrentDocument()->image, untouched);
}

TEST_F(RecoveryTest, AllLeftWorkIsOfferedAtOneStartAndWhatIsNotRecoveredStays) {
    const RecoveryRecord club = LeftWork();
    RecoveryRecord untitled;
    untitled.owner = {0x3FFFFFF1, 1};
    // Nine seconds after the work on club.data, which puts this piece second in the offer, in row
    // 1. Its path stays empty, which the offer shows as Untitled.
    untitled.writtenAt = club.writtenAt + 9;
    untitled.image = [] {
        CTorviaDoc fresh;
        fresh.OnNewDocument();
        return fresh.image;
    }();
    // One bit flipped in each of the records 0 and 6 makes two changed channels.
    for (const int n : {0, 6}) untitled.image[ChannelRecordOffset(n)] ^= 0x10;
    std::error_code error;
    ASSERT_TRUE(WriteRecoveryFile(Folder(), untitled, error));

    choice = Choice::recover;
    row = 1;
    ASSERT_TRUE(Start());
    ASSERT_EQ(offers.size(), 1u) << "one offer";
    ASSERT_EQ(offers[0].size(), 2u) << "with every piece, oldest first";
    EXPECT_EQ(offers[0][0][0], "club.data");
    EXPECT_EQ(offers[0][1][0], "Untitled");
    EXPECT_EQ(offers[0][1][2], "2") << "channels changed against a new radio";
    EXPECT_EQ(CurrentDocument()->image, untitled.image);
    const std::vector<LeftRecovery> left = FindLeftRecoveries(Folder());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].record.documentPath, club.documentPath) << "kept for the next start";
    app.reset();

    // Discarding one leaves the offer open with the rest.
    ASSERT_TRUE(WriteRecoveryFile(Folder(), untitled, error));
    choice = Choice::discard;
    row = 0;
    ASSERT_TRUE(Start());
    ASSERT_EQ(offers.size(), 2u);
    ASSERT_EQ(remaining.size(), 2u);
    EXPECT_EQ(remaining[1], 1);
    const std::vector<LeftRecovery> rest = FindLeftRecoveries(Folder());
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].record.documentPath, "");
}

TEST_F(RecoveryTest, PicturesInBothLanguages) {
    const QString folderForPictures = qEnvironmentVariable("TORVIA_SCREENSHOT_DIR");
    LeftWork();
    // This second call writes over the first one's file, as the owner is the same. With the new
    // owner set below, the folder ends up with two files.
    RecoveryRecord untitled = LeftWork();
    untitled.owner = {0x3FFFFFF1, 1};
    untitled.documentPath.clear();
    std::error_code error;
    ASSERT_TRUE(WriteRecoveryFile(Folder(), untitled, error));
    for (const char* language : {"lang_en", "lang_cn", "lang_de"}) {
        ASSERT_TRUE(AppConfig::langFile.Open(std::string(TORVIA_SOURCE_DIR "/Data/") + language + ".lng"));
        CRecoveryDlg offer(FindLeftRecoveries(Folder()), [](const RecoveryRecord&) { return false; });
        offer.show();
        EXPECT_EQ(offer.List().topLevelItemCount(), 2);
        // Without the environment variable the test only checks the rows and writes no picture.
        if (!folderForPictures.isEmpty()) {
            offer.grab().save(folderForPictures + QStringLiteral("/recovery-offer-%1.png").arg(language));
        }
    }
}

TEST_F(RecoveryTest, ADamagedRecoveryFileIsNamedAndKeptAside) {
    // The program has not run yet, so nothing has made the folder.
    fs::create_directories(Folder());
    const fs::path damaged = Folder() / "torvia-1-1.recovery";
    {
        // The end of the block closes the stream, so the text is in the file before the program
        // reads it.
        std::ofstream out(damaged);
        // Stops after the process number, so there is no image to recover.
        out << "torvia recovery 1\npid 1\n";
    }
    ASSERT_TRUE(Start());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(
        messages[0].startsWith("The recovery file \"" + QString::fromStdString(damaged.string()) + "\" cannot be read"))
        << messages[0].toStdString();
    EXPECT_TRUE(fs::exists(damaged.string() + ".damaged"));
    app.reset();
    messages.clear();
    // The file now bears another name and is not reported again, so the second start is silent.
    ASSERT_TRUE(Start());
    EXPECT_TRUE(messages.empty()) << "said once";
}

}  // namespace
