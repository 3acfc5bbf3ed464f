// Every change to the image goes through the document's edit door:
// what the store rules change is part of the step that caused it, showing
// the image changes no byte, and the title's mark says exactly whether the
// image differs from what was opened or saved.

#include "desktop_fixture.h"
#include "editors/channel_cells.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/factory_content.h"
#include "image/settings_block.h"
#include "platform/dialog_builder.h"
#include "platform/grid_ctrl.h"
#include "platform/message_box.h"
#include "res/settings_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Control id by which PressFactoryChannels finds the button in the channel view.
constexpr int kFactoryChannelsButton = 1898;

// Fixes the texts the tests rely on: "None" is typed into a tone cell, and "Untitled" is expected
// at the start of the window title.
const QByteArray kLanguage =
    "[String]\nIDS_NONE=None\nIDS_SAVE_CHANGES=Save changes to %1?\nIDS_UNTITLED=Untitled\n"
    "[TREEMENU_ROOT]\n0=Channels\n1=Settings\n2=DTMF\n"
    "[DCH_GRID_COL_Length]\n0=40\n1=90\n2=80\n3=90\n4=80\n5=70\n6=75\n7=65\n8=60\n9=60\n10=60\n11=75\n"
    "12=60\n13=70\n14=100\n";

// Channel 1 on 145.5 MHz with decode and encode tone 100.0 and its special
// tone on; channel 2 on 446.1 MHz with its special tone on but no decode
// tone; a backlight from other firmware.
Image ClubImage() {
    // Channel indexes count from 0, so index 0 is channel 1. Two values here break the store
    // rules, channel 2's special tone and the backlight of 14; channel 1's special tone is allowed
    // because it has a decode tone.
    Image image{};
    ResetImage(image);
    SetChannelRxFrequencyText(image, 0, "145.5");
    SetChannelToneText(image, 0, Side::receive, "100.0");
    Write(image, ChannelRecordOffset(0), ChannelRecord::specialTone, 1);
    SetChannelRxFrequencyText(image, 1, "446.1");
    Write(image, ChannelRecordOffset(1), ChannelRecord::specialTone, 1);
    Write(image, SettingsBlock::backlight, 14);
    return image;
}

// Runs the program on a real file and works it through its controls, so that edits take the same
// path as a user's. OpenClubFile sets `path` and starts the program; the typing and clicking
// helpers open the editor they need themselves, and FileBytes reads back what a save wrote.
class CommitPointTest : public DesktopTest {
public:
    void SetUp() override {
        DesktopTest::SetUp();
        WriteLanguage("a", kLanguage);
        // Save's warning about writing over the file is answered OK; a
        // question about unsaved changes is answered No (discard).
        answers.messageBox = [](const platform::MessageBoxRequest& request) {
            return request.type & platform::MB_YESNOCANCEL ? platform::IDNO : platform::IDOK;
        };
    }

    // The image saved as club.data and opened in the program.
    void OpenClubFile(const Image& image) {
        // The file has to exist before the program opens it. A failed ASSERT in here ends this
        // helper but not the test that called it.
        path = Path("club.data");
        WriteFile("club.data", Bytes(image));
        ASSERT_TRUE(StartWithEditors());
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        Frame().OpenEditor(kChannelListEditor);
        ProcessPostedEvents();
    }

    // A data file holds the image byte for byte, so the same conversion serves for writing the
    // file and for comparing it after a save.
    static QByteArray Bytes(const Image& image) {
        return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
    }

    // A file that cannot be opened gives an empty array, which fails the comparison with the
    // image's bytes.
    QByteArray FileBytes() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The editor must have been opened before, since its frame is used without a null check. The
    // first grid found in the view is returned; a view without one throws, which ends the test as
    // a failure.
    platform::CGridCtrl& GridOf(int editor) {
        platform::CMDIChildWnd* frame = EditorFrames()[editor];
        for (QWidget* child : frame->GetActiveView()->findChildren<QWidget*>()) {
            if (auto* grid = dynamic_cast<platform::CGridCtrl*>(child)) return *grid;
        }
        throw std::logic_error("no grid");
    }

    // Types `text` into a grid cell and leaves it with Tab.
    void TypeIntoCell(int editor, int row, int col, const QString& text) {
        Frame().OpenEditor(editor);
        ProcessPostedEvents();
        platform::CGridCtrl& grid = GridOf(editor);
        grid.setFocus();
        // Row 0 is the heading, so row 1 is channel 1, index 0 in the image.
        grid.SetFocusCell(row, col);
        QTest::keyClick(&grid, Qt::Key_F2);
        // F2 starts the cell's editor, which takes the focus; that is how it is found here. It may
        // be a combo box or a plain line edit, and the old text is selected in either so that
        // typing replaces it.
        QWidget* editorControl = QApplication::focusWidget();
        if (auto* box = qobject_cast<QComboBox*>(editorControl); box && box->lineEdit()) box->lineEdit()->selectAll();
        if (auto* edit = qobject_cast<QLineEdit*>(editorControl)) edit->selectAll();
        QTest::keyClicks(editorControl, text);
        // The focus is asked for again, as typing may have moved it to another widget. Tab leaves
        // the cell, and leaving is what commits the text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    void Trigger(int id) {
        Frame().Command(id)->trigger();
        ProcessPostedEvents();
    }

    // Qt's modified flag of the main window, which drives the mark in its title.
    bool TitleMarked() { return Frame().isWindowModified(); }

    void ClickBeep() {
        Frame().OpenEditor(kSettingsEditor);
        ProcessPostedEvents();
        auto* beep = platform::GetDlgItem<QCheckBox>(EditorFrames()[kSettingsEditor]->GetActiveView(),
                                                     res::settings_form::IDC_BEEP);
        QTest::mouseClick(beep, Qt::LeftButton);
    }

    // The channel editor is brought to the front first because the button is looked up in the
    // active channel view.
    void PressFactoryChannels() {
        Frame().OpenEditor(kChannelListEditor);
        ProcessPostedEvents();
        QTest::mouseClick(platform::GetDlgItem<QPushButton>(Frame().ActiveChannelView(), kFactoryChannelsButton),
                          Qt::LeftButton);
    }

    QString path;
};

TEST_F(CommitPointTest, OpeningCorrectsInOneNamedStepThatUndoTakesBack) {
    const Image club = ClubImage();
    OpenClubFile(club);
    const Image& image = CurrentDocument()->image;
    // Opening has put right what ClubImage broke: channel 2's special tone goes from 1 to 0, and
    // the backlight from 14 to 1.
    EXPECT_EQ(Read(image, ChannelRecordOffset(1), ChannelRecord::specialTone), 0);
    EXPECT_EQ(Read(image, SettingsBlock::backlight), 1);
    EXPECT_TRUE(TitleMarked()) << "the image differs from the file";
    ASSERT_TRUE(CurrentDocument()->History().NextUndo());
    EXPECT_EQ(CurrentDocument()->History().NextUndo()->key, "IDS_STEP_CORRECTIONS");

    // Looking at every editor changes nothing.
    const Image corrected = image;
    // `image` refers to the live document while `corrected` is a copy, so a byte written by merely
    // showing an editor would make them differ.
    Frame().OpenEditor(kSettingsEditor);
    Frame().OpenEditor(kDtmfEditor);
    ProcessPostedEvents();
    EXPECT_EQ(image, corrected);

    // The corrections are the only step so far, so one undo gives the file's own bytes, and the
    // mark goes although the document has been changed and changed back.
    Trigger(res::ID_EDIT_UNDO);
    EXPECT_EQ(image, club);
    EXPECT_FALSE(TitleMarked());
    Frame().OpenEditor(kSettingsEditor);
    ProcessPostedEvents();
    // The backlight is 14 again, a value the form has no entry for. Filling the form must not
    // write a listed value back in its place.
    EXPECT_EQ(image, club) << "showing an out-of-list value keeps it";
}

TEST_F(CommitPointTest, UndoOfAToneEditGivesBackEveryByteOfTheChannel) {
    const Image club = ClubImage();
    // The club image with both faults already put right, so that opening it makes no correction
    // step. The title is then unmarked, and the single undo below can only concern the tone edit.
    Image opened = club;
    Write(opened, SettingsBlock::backlight, 0);
    Write(opened, ChannelRecordOffset(1), ChannelRecord::specialTone, 0);
    OpenClubFile(opened);
    ASSERT_FALSE(TitleMarked());

    // One typed cell changes two things: the decode tone goes, and the special tone that depends
    // on it is cleared. Both must come back with one undo, or the saved file would differ from the
    // opened one.
    TypeIntoCell(kChannelListEditor, 1, kRxToneColumn, "None");
    const Image& image = CurrentDocument()->image;
    EXPECT_EQ(FormatChannelTone(image, 0, Side::receive), "");
    EXPECT_EQ(Read(image, ChannelRecordOffset(0), ChannelRecord::specialTone), 0) << "cleared with the decode tone";
    EXPECT_TRUE(TitleMarked());

    Trigger(res::ID_EDIT_UNDO);
    EXPECT_EQ(image, opened);
    EXPECT_FALSE(TitleMarked());
    Trigger(res::ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(), Bytes(opened));
}

TEST_F(CommitPointTest, OpeningAnEditorKeepsTheModifiedMark) {
    for (const bool maximised : {false, true}) {
        for (const int editor : {kSettingsEditor, kDtmfEditor}) {
            SCOPED_TRACE(std::string(maximised ? "maximised, " : "") + "editor " + std::to_string(editor));
            // The previous round's program has to be gone before the next starts, so each round
            // begins with a fresh untitled document.
            app.reset();
            ASSERT_TRUE(StartWithEditors());
            Frame().OpenEditor(kChannelListEditor);
            ProcessPostedEvents();
            // Qt works a maximised subwindow's title into the main window's, so the mark is
            // checked in that state too.
            if (maximised) EditorFrames()[kChannelListEditor]->showMaximized();
            PressFactoryChannels();
            ASSERT_TRUE(TitleMarked());
            // As the navigation tree opens it.
            PostOpenEditor(editor);
            ProcessPostedEvents();
            EXPECT_TRUE(TitleMarked());
            EXPECT_TRUE(Frame().windowTitle().startsWith("Untitled"));
        }
    }
}

// Random edits of every editor on an image that holds what the rules
// correct: after each, the title is marked exactly while the image differs
// from the file; undoing everything gives back the file's bytes, redoing
// everything the edited image.
TEST_F(CommitPointTest, UndoAllAndRedoAllGiveBackExactBytesAndTheMarkFollows) {
    using Edit = std::function<void(CommitPointTest&, std::mt19937&)>;
    // One entry per kind of edit, undo and redo among them, so that the walk also goes back and
    // forth through the history. Tones and frequencies go to rows 1 to 3, which include channel 2
    // with its special tone and no decode tone.
    const std::vector<Edit> edits = {
        [](CommitPointTest& t, std::mt19937& random) {
            const char* tones[] = {"None", "100.0", "88.5", "D023N"};
            t.TypeIntoCell(kChannelListEditor, 1 + static_cast<int>(random() % 3), kRxToneColumn, tones[random() % 4]);
        },
        [](CommitPointTest& t, std::mt19937& random) {
            const char* frequencies[] = {"145.5", "438.1", "", "146.52"};
            t.TypeIntoCell(kChannelListEditor, 1 + static_cast<int>(random() % 3), kRxFrequencyColumn,
                           frequencies[random() % 4]);
        },
        [](CommitPointTest& t, std::mt19937& random) {
            const char* codes[] = {"123", "", "A*#", "99"};
            t.TypeIntoCell(kDtmfEditor, 1 + static_cast<int>(random() % 15), 1, codes[random() % 4]);
        },
        [](CommitPointTest& t, std::mt19937&) { t.ClickBeep(); },
        [](CommitPointTest& t, std::mt19937&) { t.PressFactoryChannels(); },
        [](CommitPointTest& t, std::mt19937&) { t.Trigger(res::ID_EDIT_UNDO); },
        [](CommitPointTest& t, std::mt19937&) { t.Trigger(res::ID_EDIT_REDO); },
    };
    const Image club = ClubImage();
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        app.reset();
        OpenClubFile(club);
        // A fixed seed lets a failing walk be run again in the same build; the trace above names
        // the seed.
        std::mt19937 random(seed);
        for (int i = 0; i < 14; ++i) {
            edits[random() % edits.size()](*this, random);
            // The comparison is with the file, not with the image as corrected on opening. The
            // title is therefore marked before the first edit, and an undo that reaches the file's
            // bytes has to clear it.
            ASSERT_EQ(TitleMarked(), CurrentDocument()->image != club) << "after edit " << i;
        }
        const Image edited = CurrentDocument()->image;
        while (CurrentDocument()->History().NextUndo()) Trigger(res::ID_EDIT_UNDO);
        // The undo loop also takes back the corrections made on opening, which is why the result
        // is the file's image and not the corrected one.
        EXPECT_EQ(CurrentDocument()->image, club);
        EXPECT_FALSE(TitleMarked());
        while (CurrentDocument()->History().NextRedo()) Trigger(res::ID_EDIT_REDO);
        EXPECT_EQ(CurrentDocument()->image, edited);
        EXPECT_EQ(TitleMarked(), edited != club);
    }
}

}  // namespace
