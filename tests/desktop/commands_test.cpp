/*
 * Drives the running desktop program by key presses, menu commands and scripted dialog answers,
 * then checks the document, the settings file or the keyboard focus. The tests share the fixture's
 * `app`, `answers` and home folder, and each has to start the program before it touches the frame
 * or the document. Dialog answers must be set before the command that asks for them. In the pane
 * test posted events are processed after each key, so that the focus is looked at once it has
 * settled.
 */
#include "core/app_config.h"
#include "desktop/tree_bar.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "platform/ini_file.h"
#include "platform/mdi_child_frame.h"
#include "platform/message_box.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QTest>

namespace {

TEST_F(DesktopTest, AcceleratorsRunTheirCommandsAndTheLinkDialogs) {
    std::vector<Direction> directions;
    int portDialogs = 0;
    // The app is built here rather than by Start() because it needs its own link dialogs. They
    // record the call and open nothing; the empty path hands the caller no file. Both hold
    // references to locals of this test.
    app = std::make_unique<CTorviaApp>(TemplateEditorViews(),
                                       CTorviaApp::LinkDialogs{[&portDialogs](QWidget*) { ++portDialogs; },
                                                               [&directions](QWidget*, Direction direction) {
                                                                   directions.push_back(direction);
                                                                   return std::filesystem::path();
                                                               },
                                                               {},
                                                               {}});
    ASSERT_TRUE(app->InitInstance({}));
    // Qt matches window shortcuts against the active window, so without this the key clicks below
    // could reach the frame and run no command.
    QApplication::setActiveWindow(&Frame());
    QTest::keyClick(&Frame(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(&Frame(), Qt::Key_W, Qt::ControlModifier);
    Frame().Command(res::ID_PROGRAM_PORT)->trigger();
    EXPECT_EQ(directions, (std::vector<Direction>{Direction::read, Direction::write}));
    EXPECT_EQ(portDialogs, 1);

    // The edit leaves unsaved changes, so Ctrl+N has to ask first. 0x5A serves as a marker: once
    // the question is answered No, the new image must not carry it.
    CurrentDocument()->Edit({"IDS_STEP_CHANNEL_EDIT", 1}, [](Image& image) { image[0] = 0x5A; });
    answers.messageBox = [](const platform::MessageBoxRequest&) { return platform::IDNO; };  // discard
    QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_NE(CurrentDocument()->image[0], 0x5A);
}

TEST_F(DesktopTest, TheOpenDialogsFolderIsKeptInTheSettingsAtExit) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(AppConfig::dataFolder, Path("Bin").toStdString());
    QDir(home.path()).mkpath("x");
    std::error_code error;
    ASSERT_TRUE(CurrentDocument()->SaveDataFile(Path("x/y.data").toStdString(), error));
    answers.fileDialog = [this](const platform::FileDialogRequest& request) {
        EXPECT_FALSE(request.save);
        // Saving y.data through the document has not moved the folder: the dialog still begins in
        // Bin. Choosing x/y.data is what moves it to x.
        EXPECT_EQ(request.initialFolder, Path("Bin"));
        return std::optional<QString>(Path("x/y.data"));
    };
    app->OnFileOpen();
    app->ExitInstance();
    // Read after ExitInstance, which writes the setting. The default is empty, so a key that was
    // not written fails the comparison.
    EXPECT_EQ(platform::ReadProfileText(Path("Data/setting.txt").toStdString(), "setup", "BinFile", "", 260),
              Path("x").toStdString());
}

}  // namespace

namespace {

// The keyboard alone: Ctrl+1/2/3 open the three editors, F6 and Shift+F6
// go round the navigation tree, the open editor and the status bar's note.
TEST_F(DesktopTest, TheKeyboardOpensTheEditorsAndGoesRoundThePanes) {
    UseShippedEnglish();
    ASSERT_TRUE(StartWithEditors());
    // Keys go to whichever widget has the focus, as from a real keyboard, so a step that loses the
    // focus also breaks the steps after it.
    const auto key = [](Qt::Key which, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), which, modifiers);
        ProcessPostedEvents();
    };
    const auto activeEditor = [this] {
        for (int index = 0; index < kEditorCount; ++index) {
            // The null check comes first because activeSubWindow() can be null too; an editor not
            // yet opened would then pass for the active one. With no match the result is -1.
            if (EditorFrames()[index] && Frame().ClientArea().activeSubWindow() == EditorFrames()[index]) return index;
        }
        return -1;
    };
    // The keyboard goes with the editor, to a control of its own (never the
    // view, a pane without a name), from wherever it was.
    const auto inEditor = [](int editor) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* view = EditorFrames()[editor]->GetActiveView();
        return focus && focus != view && view->isAncestorOf(focus);
    };
    // The first round may have to create the editors; the second finds all three open and must
    // move the focus just the same.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [which, editor] : {std::pair{Qt::Key_2, kSettingsEditor}, std::pair{Qt::Key_3, kDtmfEditor},
                                            std::pair{Qt::Key_1, kChannelListEditor}}) {
            Frame().TreeBar().Tree().setFocus();
            key(which, Qt::ControlModifier);
            EXPECT_EQ(activeEditor(), editor) << which;
            EXPECT_TRUE(inEditor(editor)) << which << " round " << round;
        }
    }
    QWidget* settings = EditorFrames()[kSettingsEditor]->GetActiveView();
    Frame().TreeBar().Tree().setFocus();
    key(Qt::Key_2, Qt::ControlModifier);
    // Two steps along the focus chain from where Ctrl+2 landed. Coming back to this control after
    // three F6 presses, one for each pane, shows that the position was remembered and not reset to
    // the editor's starting control.
    QWidget* third = QApplication::focusWidget()->nextInFocusChain()->nextInFocusChain();
    third->setFocus();
    key(Qt::Key_F6);
    key(Qt::Key_F6);
    key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), third) << "F6 comes back to the control the keyboard left";
    ASSERT_TRUE(settings->isAncestorOf(third));
    key(Qt::Key_1, Qt::ControlModifier);

    QWidget* tree = &Frame().TreeBar().Tree();
    QWidget* view = EditorFrames()[kChannelListEditor]->GetActiveView();
    tree->setFocus();
    std::vector<QString> visited;
    const auto where = [&] {
        QWidget* focus = QApplication::focusWidget();
        if (focus == tree) return QStringLiteral("tree");
        if (focus && (focus == view || view->isAncestorOf(focus))) return QStringLiteral("editor");
        if (focus && Frame().statusBar()->isAncestorOf(focus)) return QStringLiteral("status");
        return QStringLiteral("elsewhere");
    };
    // From the tree, three steps forward give editor, status, tree; the one step back then gives
    // status again.
    for (int i = 0; i < 3; ++i) {
        key(Qt::Key_F6);
        visited.push_back(where());
    }
    key(Qt::Key_F6, Qt::ShiftModifier);
    visited.push_back(where());
    EXPECT_EQ(visited, (std::vector<QString>{"editor", "status", "tree", "status"}));
}

}  // namespace
