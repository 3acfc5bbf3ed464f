/*
 * Runs New, Open, Save, Save As, the recent-file list, file drops and closing against real files
 * in the test's own folder. A test first sets the replies for message boxes and file dialogs, then
 * runs a command, and then compares the recorded requests, the current document and the bytes on
 * disk. The recorded requests pile up over a test, so they are cleared where only the next command
 * counts. Edits go through the document's Edit(), and a modified document is what brings up the
 * save question. Single marker bytes in the image show whose content a file or document holds.
 */
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "platform/file_lock.h"
#include "platform/message_box.h"
#include "platform/recent_file_list.h"
#include "tests/image/image_fixtures.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

#include <QMdiArea>
#include <functional>

using platform::FileDialogRequest;
using platform::MessageBoxRequest;

namespace {

// The overwrite text is quoted to keep its trailing blank, since the path is appended directly:
// "Overwrite " and then the path. %1 takes a file or document name; in the size text %2 is the
// actual size and %3 the expected one.
const QByteArray kStrings =
    "[String]\nIDS_NO_FIND=No such file\nIDS_WARN_SAVE=\"Overwrite \"\nIDS_PROMPT=Save\n"
    "IDS_SAVE_CHANGES=Save changes to %1?\nIDS_UNTITLED=Untitled\nIDS_FROM_RADIO=From the radio\n"
    "IDS_SAVED=Saved to %1\nIDS_OPENED=Opened %1\nIDS_WRONG_SIZE=%1 is %2 bytes, not %3. Open?\n"
    "IDS_CHANGED_ON_DISK=%1 was changed by another program since you opened it.\n";

// A file that cannot be opened reads as empty, so a missing file fails a size or content
// comparison instead of stopping the helper.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test starts with an untitled document, and with AppConfig::saveAsRequired set, so that the
// first Save asks for a name.
class FileCommandsTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        WriteLanguage("a", kStrings);
        ASSERT_TRUE(Start());
    }

    // A saved .data file whose first byte is `marker`; the program's
    // document stays as it is.
    QString DataFile(const QString& name, unsigned char marker) {
        // Calling this again with the same name replaces the file on disk, which the tests also
        // use to play another program changing it.
        Image file = NewImage();
        file[0] = marker;
        std::error_code error;
        // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which a function that
        // returns a value cannot have.
        EXPECT_TRUE(SaveImageFile(Path(name).toStdString(), file, error));
        return Path(name);
    }

    // The same reply is given to each dialog until it is replaced; no path means that the user
    // cancelled.
    void AnswerFileDialog(std::optional<QString> path) {
        answers.fileDialog = [path](const FileDialogRequest&) { return path; };
    }
    // Replies are used up in order and each further box gets Cancel, so an unexpected question is
    // declined. With {IDYES, IDOK} the first box gets Yes, the second OK and a third Cancel. The
    // position is kept inside the stored function, so a new call starts again at its first reply.
    void AnswerMessageBoxes(std::vector<int> replies) {
        answers.messageBox = [replies, next = std::size_t{0}](const MessageBoxRequest&) mutable {
            return next < replies.size() ? replies[next++] : platform::IDCANCEL;
        };
    }
};

// Exactly one box may appear: the missing path is reported without a save question first, although
// the document has just been edited.
TEST_F(FileCommandsTest, OpeningAMissingPathLeavesTheDocumentAndItsWindows) {
    CTorviaDoc* before = CurrentDocument();
    before->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[5] = 0x42; });
    const auto frames = Frame().ClientArea().subWindowList();
    EXPECT_EQ(app->OpenDocumentFile(Path("none.data")), nullptr);
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_EQ(answers.messageBoxes[0].text, "No such file \"" + Path("none.data") + "\"");
    EXPECT_EQ(CurrentDocument(), before);
    EXPECT_EQ(before->image[5], 0x42);
    EXPECT_EQ(Frame().ClientArea().subWindowList(), frames);
}

// A folder with a .data name exists, so it gets past the check for missing paths and fails only
// when it is read.
TEST_F(FileCommandsTest, AFileThatCannotBeReadIsNamedAndTheDocumentStays) {
    QDir(home.path()).mkpath("folder.data");
    CTorviaDoc* before = CurrentDocument();
    EXPECT_EQ(app->OpenDocumentFile(Path("folder.data")), nullptr);
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_TRUE(answers.messageBoxes[0].text.contains(Path("folder.data")));
    EXPECT_EQ(CurrentDocument(), before);
    EXPECT_NE(EditorFrames()[kChannelListEditor], nullptr);
}

TEST_F(FileCommandsTest, OpeningAFileReplacesTheDocumentAndClearsSaveAsRequired) {
    const QString path = DataFile("radio.data", 0x11);
    // New makes sure that the first byte is not already the marker 0x11, so finding it later
    // proves that the file was loaded.
    app->OnFileNew();
    ASSERT_NE(CurrentDocument()->image[0], 0x11);
    CTorviaDoc* opened = app->OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(CurrentDocument(), opened);
    EXPECT_EQ(opened->image[0], 0x11);
    EXPECT_FALSE(AppConfig::saveAsRequired);
    EXPECT_EQ(app->RecentFiles().Files().front(), path);
    EXPECT_EQ(Frame().ClientArea().subWindowList().size(), 1);
    EXPECT_NE(EditorFrames()[kChannelListEditor], nullptr);
}

// The document object itself must survive, as the open windows work on it: the pointer and the
// window list stay the same while the image and the path name are reset. The loaded file was not
// edited, so no question appears.
TEST_F(FileCommandsTest, NewResetsTheImageInPlaceWithoutANewWindow) {
    CTorviaDoc* document = app->OpenDocumentFile(DataFile("radio.data", 0x11));
    ASSERT_NE(document, nullptr);
    const auto frames = Frame().ClientArea().subWindowList();
    EXPECT_TRUE(app->OnFileNew());
    EXPECT_EQ(CurrentDocument(), document);
    EXPECT_NE(document->image[0], 0x11);
    EXPECT_TRUE(document->GetPathName().empty());
    EXPECT_EQ(Frame().ClientArea().subWindowList(), frames);
    EXPECT_TRUE(answers.messageBoxes.empty());
}

// The typed name "mine" becomes mine.data, a whole image of 8192 bytes. The chosen file's folder
// then becomes the data folder for later dialogs.
TEST_F(FileCommandsTest, SaveAfterStartUpAsksForANameAndAddsTheExtension) {
    ASSERT_TRUE(AppConfig::saveAsRequired);
    AnswerFileDialog(Path("mine"));
    EXPECT_TRUE(app->OnFileSave());
    ASSERT_EQ(answers.fileDialogs.size(), 1u);
    EXPECT_TRUE(answers.fileDialogs[0].save);
    EXPECT_EQ(ReadAll(Path("mine.data")).size(), 8192);
    EXPECT_EQ(CurrentDocument()->GetPathName(), Path("mine.data").toStdString());
    EXPECT_EQ(AppConfig::dataFolder, home.path().toStdString());
}

TEST_F(FileCommandsTest, FileDialogsOpenInTheDataFolderMadeWhenMissing) {
    ASSERT_FALSE(QFileInfo::exists(Path("Bin")));
    app->OnFileSaveAs();
    app->OnFileOpen();
    ASSERT_EQ(answers.fileDialogs.size(), 2u);
    for (const FileDialogRequest& request : answers.fileDialogs) {
        EXPECT_EQ(request.initialFolder, Path("Bin"));
    }
    EXPECT_TRUE(QFileInfo(Path("Bin")).isDir());

    // A data folder that cannot be made: the user's home folder.
    WriteFile("blocked", "a file, not a folder");
    // No folder can be created beneath a regular file, so making this one is bound to fail.
    AppConfig::dataFolder = Path("blocked/Bin").toStdString();
    app->OnFileSaveAs();
    ASSERT_EQ(answers.fileDialogs.size(), 3u);
    EXPECT_EQ(answers.fileDialogs[2].initialFolder, QDir::homePath());
}

// The extension is added unless the name already ends in exactly .data: other endings do not
// count, and neither does another letter case. The overwrite question must be about the completed
// name, otherwise typing "plain" would silently replace plain.data.
TEST_F(FileCommandsTest, SaveAsAsksAboutTheNameWithItsExtension) {
    struct Case {
        const char* typed;
        const char* written;
    } const cases[] = {{"backup.2024", "backup.2024.data"}, {"radio.DATA", "radio.DATA.data"}, {"plain", "plain.data"}};
    for (const Case& c : cases) {
        const QString existing = DataFile(c.written, 0x11);
        // The document now holds 0x22 and the existing file 0x11, so the first byte on disk tells
        // whether Save As wrote it.
        CurrentDocument()->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[0] = 0x22; });
        // No: back to the dialog, which is then cancelled.
        answers.messageBoxes.clear();
        answers.fileDialogs.clear();
        AnswerMessageBoxes({platform::IDNO});
        // Gives the name at the first request and cancels at the second. AnswerFileDialog() would
        // give the same name again each time the dialog came back.
        answers.fileDialog = [this, c, asked = 0](const FileDialogRequest&) mutable {
            return ++asked == 1 ? std::optional<QString>(Path(c.typed)) : std::nullopt;
        };
        EXPECT_FALSE(app->OnFileSaveAs()) << c.typed;
        ASSERT_EQ(answers.messageBoxes.size(), 1u) << c.typed;
        EXPECT_TRUE(answers.messageBoxes[0].text.contains(existing)) << answers.messageBoxes[0].text.toStdString();
        EXPECT_EQ(answers.fileDialogs.size(), 2u) << "No goes back to the dialog";
        EXPECT_EQ(static_cast<unsigned char>(ReadAll(existing)[0]), 0x11) << c.typed;
        // Yes: that file is replaced.
        AnswerMessageBoxes({platform::IDYES});
        AnswerFileDialog(Path(c.typed));
        EXPECT_TRUE(app->OnFileSaveAs()) << c.typed;
        EXPECT_EQ(static_cast<unsigned char>(ReadAll(existing)[0]), 0x22) << c.typed;
        EXPECT_EQ(CurrentDocument()->GetPathName(), existing.toStdString());
    }
}

// A document that came from a file is saved to that path after a warning, without a file dialog.
// The warning is accepted with OK, unlike the Yes and No of the Save As question.
TEST_F(FileCommandsTest, SaveOfALoadedFileWarnsWithThePathBeforeWriting) {
    const QString path = DataFile("radio.data", 0x11);
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    CurrentDocument()->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[0] = 0x22; });
    AnswerMessageBoxes({platform::IDOK});
    EXPECT_TRUE(app->OnFileSave());
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_EQ(answers.messageBoxes[0].text, "Overwrite " + path);
    EXPECT_EQ(answers.messageBoxes[0].caption, "Save");
    EXPECT_TRUE(answers.fileDialogs.empty());
    EXPECT_EQ(static_cast<unsigned char>(ReadAll(path)[0]), 0x22);
}

TEST_F(FileCommandsTest, CancelledWarningWritesNothing) {
    const QString path = DataFile("radio.data", 0x11);
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    CurrentDocument()->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[0] = 0x22; });
    AnswerMessageBoxes({platform::IDCANCEL});
    EXPECT_FALSE(app->OnFileSave());
    EXPECT_EQ(static_cast<unsigned char>(ReadAll(path)[0]), 0x11);
}

// The folders do not exist, so writing fails. The document must not take over the path of a file
// that was never written, or a later Save would aim at it.
TEST_F(FileCommandsTest, FailedSaveIsReportedAndKeepsThePathName) {
    AnswerFileDialog(Path("no/such/folder/x.data"));
    EXPECT_FALSE(app->OnFileSaveAs());
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_TRUE(answers.messageBoxes[0].text.contains(Path("no/such/folder/x.data")));
    EXPECT_TRUE(CurrentDocument()->GetPathName().empty());
}

// The question before unsaved changes would be lost: the program goes on
// only when the user discards them or the save really wrote the file.
TEST_F(FileCommandsTest, SaveQuestionGoesOnOnlyWhenTheChangesAreSafe) {
    struct Case {
        const char* what;
        bool loadedFile;           // Save warns first instead of asking for a name
        std::vector<int> replies;  // the question, then Save's warning
        // Relative to the test folder; no value means that the file dialog is cancelled.
        std::optional<QString> fileName;
        bool goesOn;
    };
    // Replies not listed count as Cancel. In "save, name given" saved.data does not exist yet, so
    // Yes to the question is the only reply needed. In "save, save fails" the box that reports the
    // failure is the one that gets the default Cancel.
    const Case cases[] = {
        {"discard", false, {platform::IDNO}, std::nullopt, true},
        {"cancel", false, {platform::IDCANCEL}, std::nullopt, false},
        {"save, name given", false, {platform::IDYES}, QString("saved"), true},
        {"save, file dialog cancelled", false, {platform::IDYES}, std::nullopt, false},
        {"save, save fails", false, {platform::IDYES}, QString("no/folder/x"), false},
        {"save, warning accepted", true, {platform::IDYES, platform::IDOK}, std::nullopt, true},
        {"save, warning cancelled", true, {platform::IDYES, platform::IDCANCEL}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // The previous case may have left a modified document, as "cancel" does; No discards it
        // when the next one is loaded or created.
        AnswerMessageBoxes({platform::IDNO});
        if (c.loadedFile) {
            ASSERT_NE(app->OpenDocumentFile(DataFile("loaded.data", 1)), nullptr);
        } else {
            ASSERT_TRUE(app->OnFileNew());
            // Set by hand so that Save asks for a name whatever an earlier case left behind.
            AppConfig::saveAsRequired = true;
        }
        // Flipping all bits changes the byte whatever it held, for example 0x41 to 0xBE, so the
        // document is sure to be modified. A fixed value might already be there.
        CurrentDocument()->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[7] ^= 0xFF; });
        answers.messageBoxes.clear();
        AnswerMessageBoxes(c.replies);
        AnswerFileDialog(c.fileName ? std::optional<QString>(Path(*c.fileName)) : std::nullopt);
        EXPECT_EQ(app->MaySaveChanges(), c.goesOn) << c.what;
        ASSERT_FALSE(answers.messageBoxes.empty());
        const QString name = c.loadedFile ? "loaded.data" : "Untitled";
        EXPECT_EQ(answers.messageBoxes[0].text, "Save changes to " + name + "?") << c.what;
        // The low four bits of a message box type hold the set of buttons; the icon and the
        // default button are in higher bits and are left out of the comparison.
        EXPECT_EQ(answers.messageBoxes[0].type & 0xF, platform::MB_YESNOCANCEL) << c.what;
    }
}

// Modified means different from the stored image, not edited at some time. The two edits cancel
// out, for example 0x10 to 0xEF and back to 0x10, so neither the save check nor closing the window
// may ask.
TEST_F(FileCommandsTest, AnUnmodifiedDocumentIsReplacedOrClosedWithoutAQuestion) {
    const QString path = DataFile("radio.data", 0x11);
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    ASSERT_TRUE(app->OnFileNew());
    CurrentDocument()->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[3] ^= 0xFF; });
    CurrentDocument()->Edit({"IDS_STEP_PASTE"}, [&](Image& image) {
        image[3] ^= 0xFF;  // changed and changed back
    });
    EXPECT_TRUE(app->MaySaveChanges());
    EXPECT_TRUE(Frame().close());
    EXPECT_TRUE(answers.messageBoxes.empty());
}

// Cancel must reach the close event: close() reports that it was refused and the window stays on
// the screen.
TEST_F(FileCommandsTest, ClosingTheMainWindowAsksAndStaysOnCancel) {
    CurrentDocument()->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[0] ^= 0xFF; });
    AnswerMessageBoxes({platform::IDCANCEL});
    EXPECT_FALSE(Frame().close());
    EXPECT_TRUE(Frame().isVisible());
}

}  // namespace

namespace {

// A file dropped on the main window, as the window system delivers it.
void DropFile(QWidget& window, const QString& path) {
    // The enter event comes first, as in a real drag, since that is where a window accepts or
    // refuses the data. Both events only point to the mime data; sendEvent() returns after
    // delivery, so a local object lives long enough.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

// Two programs running at once, each with the list it read at its start:
// each change is made to the list as stored, so neither loses the other's.
TEST_F(FileCommandsTest, TwoRunningProgramsKeepEachOthersRecentFiles) {
    platform::CRecentFileList other(QStringLiteral("RecentFileList"), res::kRecentFileCount);
    const QString theirs = DataFile("theirs.data", 0x21);
    const QString mine = DataFile("mine.data", 0x22);
    // The running program read its list before this entry was stored. Its own Add must still give
    // mine, theirs, and the Remove below must take out an entry that the other list never read
    // itself.
    other.Add(theirs);
    app->RecentFiles().Add(mine);
    EXPECT_EQ(app->RecentFiles().Files().mid(0, 2), (QStringList{mine, theirs}));
    other.Remove(mine);
    // A list made now reads what is stored, not what either of the two earlier objects holds in
    // memory.
    const platform::CRecentFileList next(QStringLiteral("RecentFileList"), res::kRecentFileCount);
    EXPECT_EQ(next.Files().mid(0, 1), QStringList{theirs});
    EXPECT_FALSE(next.Files().contains(mine));
}

TEST_F(FileCommandsTest, EveryWayOfReplacingTheDocumentAsksFirstAndCancelKeepsIt) {
    const QString other = DataFile("other.data", 0x33);
    // Puts the file at the head of the list, so that the first recent-file command has an entry to
    // open.
    app->RecentFiles().Add(other);
    struct Way {
        const char* what;
        std::function<void()> replace;
    };
    // Each entry takes the route of a user action, a menu command or a drop, and so includes the
    // check that stands before it. Open sets its file dialog reply itself, just before the command
    // runs.
    const Way ways[] = {
        {"New", [this] { Frame().Command(res::ID_FILE_NEW)->trigger(); }},
        {"Open",
         [this, other] {
             AnswerFileDialog(other);
             Frame().Command(res::ID_FILE_OPEN)->trigger();
         }},
        {"the recent-file list", [this] { Frame().Command(res::ID_FILE_MRU_FILE1)->trigger(); }},
        {"a dropped file", [this, other] { DropFile(Frame(), other); }},
        {"Read from Radio", [this] { Frame().Command(res::ID_PROGRAM_READ)->trigger(); }},
    };
    for (const Way& way : ways) {
        CTorviaDoc* document = CurrentDocument();
        document->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[9] ^= 0xFF; });
        // A copy of the image taken before the attempt: after Cancel the edits must be intact, not
        // just the document object.
        const Image edited = document->image;
        answers.messageBoxes.clear();
        AnswerMessageBoxes({platform::IDCANCEL});
        way.replace();
        ASSERT_EQ(answers.messageBoxes.size(), 1u) << way.what;
        EXPECT_EQ(answers.messageBoxes[0].text, "Save changes to Untitled?") << way.what;
        EXPECT_EQ(CurrentDocument(), document) << way.what;
        EXPECT_EQ(CurrentDocument()->image, edited) << way.what;
        // Discarded, the document is replaced without a second question.
        document->SetUnmodified();
        answers.messageBoxes.clear();
        way.replace();
        EXPECT_TRUE(answers.messageBoxes.empty()) << way.what;
        EXPECT_EQ(app->RecentFiles().Files().front(), other) << way.what << ": a declined open keeps the entry";
        // Returns to an untitled document for the next round, whose question is expected to name
        // "Untitled"; No covers the case that this round left changes behind.
        AnswerMessageBoxes({platform::IDNO});
        ASSERT_TRUE(app->OnFileNew());
    }
}

TEST_F(FileCommandsTest, TheTitleNamesTheDocumentAndMarksItWhileModified) {
    // [*] is Qt's placeholder for the modified mark. windowTitle() returns it unchanged, so the
    // mark itself is checked through isWindowModified().
    EXPECT_EQ(Frame().windowTitle(), "Untitled[*] - Torvia");
    EXPECT_FALSE(Frame().isWindowModified());
    CurrentDocument()->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[2] ^= 0xFF; });
    EXPECT_TRUE(Frame().isWindowModified());
    CurrentDocument()->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[2] ^= 0xFF; });
    EXPECT_FALSE(Frame().isWindowModified()) << "changed back is unmodified";

    ASSERT_NE(app->OpenDocumentFile(DataFile("radio.data", 0x11)), nullptr);
    EXPECT_EQ(Frame().windowTitle(), "radio.data[*] - Torvia");
    EXPECT_FALSE(Frame().isWindowModified());
    // The flag is set directly, which does not update the window, so the title has to be refreshed
    // by hand. It takes precedence over the name of the opened file.
    CurrentDocument()->readFromRadio = true;
    Frame().RefreshTitle();
    EXPECT_EQ(Frame().windowTitle(), "From the radio[*] - Torvia");
}

TEST_F(FileCommandsTest, AfterSaveAsTheDocumentBelongsToThatFile) {
    CurrentDocument()->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[0] = 0x44; });
    AnswerFileDialog(Path("mine"));
    ASSERT_TRUE(app->OnFileSaveAs());
    EXPECT_FALSE(Frame().isWindowModified());
    EXPECT_EQ(Frame().windowTitle(), "mine.data[*] - Torvia");
    EXPECT_EQ(app->RecentFiles().Files().front(), Path("mine.data"));
    // The note appears in the first label of the status bar, which the checks below read as well.
    EXPECT_TRUE(Frame().statusBar()->findChild<QLabel*>()->text().contains("Saved to " + Path("mine.data")));
    // Another file opened, or a new document, does not keep the note.
    AnswerMessageBoxes({platform::IDNO});
    ASSERT_NE(app->OpenDocumentFile(DataFile("other.data", 0x11)), nullptr);
    EXPECT_EQ(Frame().statusBar()->findChild<QLabel*>()->text(), "Opened " + Path("other.data"));
    ASSERT_TRUE(app->OnFileNew());
    EXPECT_FALSE(Frame().statusBar()->findChild<QLabel*>()->text().contains(Path("other.data")));
    ASSERT_NE(app->OpenDocumentFile(Path("mine.data")), nullptr);
    // The next Save writes the same file without asking for a name.
    CurrentDocument()->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[0] = 0x55; });
    // Drops the request recorded by Save As above, so an empty list proves that Save asked for no
    // name.
    answers.fileDialogs.clear();
    AnswerMessageBoxes({platform::IDOK});
    EXPECT_TRUE(app->OnFileSave());
    EXPECT_TRUE(answers.fileDialogs.empty());
    EXPECT_EQ(static_cast<unsigned char>(ReadAll(Path("mine.data"))[0]), 0x55);
}

// The file has 49152 bytes, six times the 8192 of an image. No must leave the current document in
// place, and Yes opens the file in spite of its size.
TEST_F(FileCommandsTest, AFileOfAnotherSizeOpensOnlyWhenTheUserSaysSo) {
    WriteFile("picture.png", QByteArray(49152, 'x'));
    CTorviaDoc* before = CurrentDocument();
    AnswerMessageBoxes({platform::IDNO});
    EXPECT_EQ(app->OpenDocumentFile(Path("picture.png")), nullptr);
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_EQ(answers.messageBoxes[0].text, Path("picture.png") + " is 49152 bytes, not 8192. Open?");
    EXPECT_TRUE(answers.messageBoxes[0].type & platform::MB_DEFBUTTON2) << "No is the default";
    EXPECT_EQ(CurrentDocument(), before);
    AnswerMessageBoxes({platform::IDYES});
    EXPECT_NE(app->OpenDocumentFile(Path("picture.png")), nullptr);
    // An image of the right size opens without a question about its size;
    // the picture's bytes were corrected on opening, which is a change.
    answers.messageBoxes.clear();
    AnswerMessageBoxes({platform::IDNO});
    EXPECT_NE(app->OpenDocumentFile(DataFile("radio.data", 0x11)), nullptr);
    // One box, and it is the save question for the picture: the second file raised no question
    // about its size.
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_EQ(answers.messageBoxes[0].text, "Save changes to picture.png?");
}

// Another program changed the file after it was opened: Save says so and
// asks before it writes over that change.
TEST_F(FileCommandsTest, SaveAsksBeforeWritingOverAChangeAnotherProgramMade) {
    const struct {
        const char* what;
        int answer;
        bool overwritten;   // the file holds the program's image
        bool savedAsOther;  // Save As ran
    } cases[] = {
        {"Save over it", platform::IDYES, true, false},
        {"Save As", platform::IDNO, false, true},
        {"Cancel", platform::IDCANCEL, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = DataFile("club.data", 0x11);
        AnswerMessageBoxes({platform::IDNO});  // discard the previous case's change
        CTorviaDoc* document = app->OpenDocumentFile(path);
        ASSERT_NE(document, nullptr);
        // Plays the other program by rewriting the same path. Both versions have the size of one
        // image, so the size alone does not show the change; the first byte goes from 0x11 to
        // 0x22.
        const QByteArray theirs = ReadAll(DataFile("club.data", 0x22));
        document->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[1] = 0x33; });
        answers.messageBoxes.clear();
        answers.fileDialogs.clear();
        AnswerMessageBoxes({c.answer});
        // A name is ready in all three cases, so a Save As that should not run would show up as a
        // recorded dialog.
        AnswerFileDialog(Path("other.data"));
        app->OnFileSave();
        ASSERT_GE(answers.messageBoxes.size(), 1u);
        EXPECT_EQ(answers.messageBoxes[0].text, "club.data was changed by another program since you opened it.");
        EXPECT_EQ(ReadAll(path) == theirs, !c.overwritten);
        EXPECT_EQ(answers.fileDialogs.size(), c.savedAsOther ? 1u : 0u);
    }
    // Unchanged since it was saved over: the usual question only.
    AnswerMessageBoxes({platform::IDYES});
    // The Cancel case left the other program's version on disk and the document modified. This
    // save writes over it, after which the file counts as the program's own again and the next
    // Save gives only the plain overwrite warning.
    app->OnFileSave();
    answers.messageBoxes.clear();
    AnswerMessageBoxes({platform::IDOK});
    app->OnFileSave();
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_EQ(answers.messageBoxes[0].text, "Overwrite " + Path("club.data"));
}

TEST_F(FileCommandsTest, NoOtherProgramCanChangeTheFileWhileTheSaveQuestionIsOpen) {
    const QString path = DataFile("club.data", 0x11);
    AnswerMessageBoxes({platform::IDNO});
    CTorviaDoc* document = app->OpenDocumentFile(path);
    ASSERT_NE(document, nullptr);
    document->Edit({"IDS_STEP_PASTE"}, [&](Image& image) { image[1] = 0x33; });
    // Another program's read-modify-write of the file while the question is
    // open: it cannot take the lock, so it changes nothing.
    std::error_code theirs;
    // Runs inside OnFileSave(), at the moment the question is shown. A waiting time of zero makes
    // the attempt give up at once instead of blocking the save that holds the lock, and OK then
    // lets that save go on.
    answers.messageBox = [&](const MessageBoxRequest&) {
        const platform::FileLock other(path.toStdString(), std::chrono::milliseconds(0), theirs);
        return platform::IDOK;
    };
    ASSERT_TRUE(app->OnFileSave());
    // Also fails if no question was shown, because the error would still be empty. Both holders
    // are in one process here, so the lock has to exclude a second holder there too.
    EXPECT_EQ(theirs, std::errc::resource_unavailable_try_again) << "the file was locked under the question";
    EXPECT_EQ(static_cast<unsigned char>(ReadAll(path)[1]), 0x33);
    std::error_code after;
    // The same attempt with no waiting succeeds now, which shows that the save released its lock
    // before it returned.
    const platform::FileLock free(path.toStdString(), std::chrono::milliseconds(0), after);
    EXPECT_FALSE(after) << "and is free again after the save";
}

}  // namespace
