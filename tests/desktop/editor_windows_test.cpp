/*
 * Drives the running main window and checks how editor windows open, hide, close, maximise and
 * take their texts. A click or key on the tree, or a posted open message, leads to a frame that
 * the tests find in the EditorFrames() table and in the client area's sub-window list. Opening is
 * posted, so posted events must run between the request and the check. The channel list is open
 * from start-up and counts in the window totals. The second fixture uses the editors' own views,
 * the first the template ones.
 */
#include "desktop/about_dlg.h"
#include "desktop/tree_bar.h"
#include "desktop_fixture.h"
#include "editors/apply_lang_to_dialog.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "platform/dialog_builder.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

namespace {

// The first section names tree nodes 0 to 4. The tests rely on two of these texts as window
// titles: "Settings" for the settings editor and "About it" for the about box.
const QByteArray kTree =
    "[TREEMENU_ROOT]\n0=Channels\n1=Settings\n2=DTMF\n3=Three\n4=Four\n"
    "[Resource]\n100=About it\n";

class EditorWindowsTest : public DesktopTest {
protected:
    // The language file has to exist before Start(), because the settings written by the base
    // class choose language "a" at start-up.
    void SetUp() override {
        DesktopTest::SetUp();
        WriteLanguage("a", kTree);
        ASSERT_TRUE(Start());
    }

    // visualItemRect() gives viewport coordinates, and an item view receives its mouse events on
    // the viewport, so the click goes there and not to the tree itself. The point lies 4 pixels
    // inside the left edge at half height: for a row 20 pixels high that is (4, 10) from its
    // corner. The posted open request is then carried out, so callers can check the result at
    // once.
    void ClickNode(int index, Qt::MouseButton button = Qt::LeftButton) {
        CMyTree& tree = Frame().TreeBar().Tree();
        const QRect rect = tree.visualItemRect(tree.Node(index));
        QTest::mouseClick(tree.viewport(), button, {}, rect.topLeft() + QPoint(4, rect.height() / 2));
        ProcessPostedEvents();
    }
};

TEST_F(EditorWindowsTest, TreeNodesZeroToTwoOpenTheirEditors) {
    for (int index : {kSettingsEditor, kDtmfEditor}) {
        ASSERT_EQ(EditorFrames()[index], nullptr);
        ClickNode(index);
        ASSERT_NE(EditorFrames()[index], nullptr) << index;
        EXPECT_EQ(Frame().ClientArea().activeSubWindow(), EditorFrames()[index].data());
    }
    EXPECT_EQ(EditorFrames()[kSettingsEditor]->windowTitle(), "Settings");
    // The channel list from start-up plus the two frames opened above.
    EXPECT_EQ(Frame().ClientArea().subWindowList().size(), 3);
}

TEST_F(EditorWindowsTest, TreeNodeFourDoesNothingAndIsNotSelected) {
    const auto frames = Frame().ClientArea().subWindowList();
    ClickNode(4);
    EXPECT_EQ(Frame().ClientArea().subWindowList(), frames);
    EXPECT_FALSE(Frame().TreeBar().Tree().Node(4)->isSelected());
}

// Keys go to the tree itself, unlike clicks. The node must be made the current item first, because
// a key press carries no position.
TEST_F(EditorWindowsTest, EnterOrSpaceOnANodeDoesWhatAClickDoes) {
    CMyTree& tree = Frame().TreeBar().Tree();
    const std::pair<int, Qt::Key> opening[] = {{kSettingsEditor, Qt::Key_Return}, {kDtmfEditor, Qt::Key_Space}};
    for (const auto& [index, key] : opening) {
        tree.setCurrentItem(tree.Node(index));
        QTest::keyClick(&tree, key);
        ProcessPostedEvents();
        ASSERT_NE(EditorFrames()[index], nullptr) << index;
        EXPECT_EQ(Frame().ClientArea().activeSubWindow(), EditorFrames()[index].data());
    }
    const auto frames = Frame().ClientArea().subWindowList();
    tree.setCurrentItem(tree.Node(4));
    QTest::keyClick(&tree, Qt::Key_Return);
    ProcessPostedEvents();
    EXPECT_EQ(Frame().ClientArea().subWindowList(), frames);
}

TEST_F(EditorWindowsTest, RightClickSelectsNothing) {
    ClickNode(1, Qt::RightButton);
    EXPECT_FALSE(Frame().TreeBar().Tree().Node(1)->isSelected());
    EXPECT_EQ(EditorFrames()[kSettingsEditor], nullptr);
}

// close() returning false means the frame refused the close event. The QPointer would turn null if
// the frame were destroyed, so it separates a hidden frame from a deleted one.
TEST_F(EditorWindowsTest, ClosingTheChannelListOnlyHidesItAndTheNodeShowsItAgain) {
    QPointer<platform::CMDIChildWnd> channels = EditorFrames()[kChannelListEditor];
    ASSERT_NE(channels, nullptr);
    EXPECT_FALSE(channels->close());
    ProcessPostedEvents();
    ASSERT_FALSE(channels.isNull());
    EXPECT_TRUE(channels->isHidden());
    ClickNode(kChannelListEditor);
    EXPECT_TRUE(channels->isVisible());
    EXPECT_EQ(Frame().ClientArea().subWindowList().size(), 1);
}

TEST_F(EditorWindowsTest, ClosingTheSettingsEditorDestroysItAndTheNodeMakesANewOne) {
    ClickNode(kSettingsEditor);
    QPointer<platform::CMDIChildWnd> first = EditorFrames()[kSettingsEditor];
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->close());
    EXPECT_EQ(EditorFrames()[kSettingsEditor], nullptr);
    // Outside an event loop Qt keeps deferred deletions queued unless their event type is named,
    // so ProcessPostedEvents() would not be enough to destroy the frame here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ClickNode(kSettingsEditor);
    ASSERT_NE(EditorFrames()[kSettingsEditor], nullptr);
    EXPECT_EQ(EditorFrames()[kSettingsEditor]->windowTitle(), "Settings");
}

TEST_F(EditorWindowsTest, OpenEditorMessageIsPostedAndIgnoresUnknownEditors) {
    PostOpenEditor(kDtmfEditor);
    EXPECT_EQ(EditorFrames()[kDtmfEditor], nullptr);  // not before the event loop runs
    ProcessPostedEvents();
    EXPECT_NE(EditorFrames()[kDtmfEditor], nullptr);
    // 7 lies beyond the three editors, so the count stays at 2: the channel list and the DTMF
    // editor.
    PostOpenEditor(7);
    ProcessPostedEvents();
    EXPECT_EQ(Frame().ClientArea().subWindowList().size(), 2);
}

TEST_F(EditorWindowsTest, HideAllEditorsHidesEveryFrame) {
    ClickNode(kSettingsEditor);
    Frame().HideAllEditors();
    for (QMdiSubWindow* window : Frame().ClientArea().subWindowList()) {
        EXPECT_TRUE(window->isHidden());
    }
}

TEST_F(EditorWindowsTest, AboutBoxShowsTheVersionAfterTheLabel) {
    CAboutDlg about(&Frame());
    about.Create();
    EXPECT_EQ(about.windowTitle(), "About it");
    // No "IDS_VERSION" text: a blank, then the version.
    EXPECT_EQ(platform::GetDlgItem<QLabel>(&about, 1120)->text(), " 1.00.00");
}

// Key 77 is the dialog's caption, keys 10 and 11 belong to the controls with those numbers, and
// key -1 serves the control without a number. Control 12 has no key and so must keep its built-in
// text.
TEST_F(EditorWindowsTest, LanguageTextsReplaceNumberedAndUnnumberedCaptions) {
    static constexpr platform::ControlTemplate controls[] = {
        {platform::kNoControlId, platform::ControlKind::GroupBox, 0, 0, 50, 50, "group"},
        {10, platform::ControlKind::Static, 5, 5, 40, 8, "built-in label"},
        {11, platform::ControlKind::Edit, 5, 20, 40, 12, "typed"},
        {12, platform::ControlKind::Static, 5, 35, 40, 8, "kept"},
    };
    static constexpr platform::DialogTemplate dialog{77, 60, 60, "MS Shell Dlg", 8, "Caption", controls};
    WriteLanguage("a", "[Resource]\n77=Dialog\n10=Label\n11=Edit text\n-1=Unnamed\n");
    // The file was rewritten after start-up, so the program has to take up the new texts before
    // they can be applied.
    Frame().RefreshTexts();
    QWidget window;
    window.setWindowTitle("Caption");
    platform::BuildControls(&window, dialog);
    ApplyLangToDialog(&window, 77);
    EXPECT_EQ(window.windowTitle(), "Dialog");
    EXPECT_EQ(platform::GetWindowText(platform::GetDlgItem(&window, 10)), "Label");
    EXPECT_EQ(platform::GetDlgItem<QLineEdit>(&window, 11)->text(), "Edit text");
    EXPECT_EQ(platform::GetWindowText(platform::GetDlgItem(&window, 12)), "kept");
    // The group box has no number to look it up by. It is the first entry in the template, hence
    // the window's first child.
    auto* group = qobject_cast<QWidget*>(window.children().front());
    EXPECT_EQ(platform::GetWindowText(group), "Unnamed");

    // Without a language file the caption empties and the controls keep theirs.
    AppConfig::langFile.Close();
    // The label keeps "Label" from the first pass, not its built-in text: a missing text leaves a
    // control as it is now.
    ApplyLangToDialog(&window, 77);
    EXPECT_EQ(window.windowTitle(), "");
    EXPECT_EQ(platform::GetWindowText(platform::GetDlgItem(&window, 10)), "Label");
}

}  // namespace

namespace {

class MaximisedFramesTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        WriteLanguage("a", kTree);
        ASSERT_TRUE(StartWithEditors());
        Frame().resize(1366, 768);
    }
};

// The maximised state has to pass from frame to frame: from the channel list to the settings
// editor, from there to the DTMF editor, and back to the channel list when it is shown again.
TEST_F(MaximisedFramesTest, AFrameOpenedWhileAnotherIsMaximisedOpensMaximised) {
    Frame().OpenEditor(kChannelListEditor);
    ProcessPostedEvents();
    EditorFrames()[kChannelListEditor]->showMaximized();
    for (const int index : {kSettingsEditor, kDtmfEditor}) {
        Frame().OpenEditor(index);
        ProcessPostedEvents();
        platform::CMDIChildWnd* frame = EditorFrames()[index];
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isMaximized()) << index;
        // Sub-windows are children of the client area's viewport, so a frame that fills it has
        // exactly the viewport's own rectangle as its geometry.
        EXPECT_EQ(frame->geometry(), Frame().ClientArea().viewport()->rect()) << index << ": it fills the client area";
    }
    // The hidden channel list shown again, over the maximised DTMF form.
    EditorFrames()[kChannelListEditor]->hide();
    Frame().OpenEditor(kChannelListEditor);
    ProcessPostedEvents();
    EXPECT_TRUE(EditorFrames()[kChannelListEditor]->isMaximized());
}

}  // namespace
