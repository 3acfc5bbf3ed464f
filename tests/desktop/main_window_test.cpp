// The main window as a user meets it: sizes that fit the screen, frames that
// open where they can be seen, tiling, the tree following the active frame,
// status-bar texts in the current language, the program's icon.

#include "desktop/screen_layout.h"
#include "desktop/status_notice.h"
#include "desktop/tree_bar.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "editors/dch_view.h"
#include "editors/editor_frames.h"
#include "image/torvia_doc.h"
#include "platform/grid_ctrl.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Runs the program with its real channel list view and checks what the user then sees: geometry,
// scroll bars, tree selection, texts, names and icon. Tests that need language files or a data
// file put them in place before StartProgram, then drive the window through commands, frame calls
// and resizes. Geometry and text are mostly read after pending events have run, because Qt
// delivers part of its layout and repaint work that way. The helpers below reach into the main
// frame, so they are meant for use after a successful start.
class MainWindowTest : public DesktopTest {
protected:
    // The program as it runs, with the channel list view.
    bool StartProgram(const QStringList& arguments = {}) {
        // The array is indexed by editor number. The other editors keep the factories from
        // TemplateEditorViews; only the channel list slot is replaced. The array is then moved
        // into the program and must not be used afterwards.
        std::array<CTorviaApp::ViewFactory, kEditorCount> views = TemplateEditorViews();
        views[kChannelListEditor] = [] { return new CDchView; };
        app = std::make_unique<CTorviaApp>(std::move(views));
        return app->InitInstance(arguments);
    }

    QMdiArea& Area() { return Frame().ClientArea(); }
    // Dereferences the table entry without a check, so the channel list frame must exist by then.
    platform::CMDIChildWnd& Channels() { return *EditorFrames()[kChannelListEditor]; }
    QLabel* PromptPane() {
        // A label without the controlId property yields an invalid QVariant, whose toInt() is 0,
        // so it does not match the prompt's id. With no match the result is null, which callers
        // have to test first.
        for (QLabel* label : Frame().statusBar()->findChildren<QLabel*>()) {
            if (label->property("controlId").toInt() == res::ID_INDICATOR_PROMPT) return label;
        }
        return nullptr;
    }
    // Takes the common base class, so one check serves the MDI area, the form's scroll area and
    // the grid.
    static bool ScrolledToOrigin(const QAbstractScrollArea& area) {
        return area.horizontalScrollBar()->value() == 0 && area.verticalScrollBar()->value() == 0;
    }
};

TEST_F(MainWindowTest, MainWindowFitsAScreenSmallerThanItsSize) {
    ASSERT_TRUE(StartProgram());
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    // A precondition of the test: on a screen 1350 or more wide the window could fit without being
    // shrunk, and the checks below would prove nothing.
    ASSERT_LT(workArea.width(), 1350) << "the test screen is smaller than the window's own size";
    EXPECT_TRUE(workArea.contains(Frame().frameGeometry()));
    EXPECT_GE(Frame().frameGeometry().top(), workArea.top()) << "its title bar can be reached";
}

TEST_F(MainWindowTest, ARememberedSizeLargerThanTheScreenIsMadeToFit) {
    ASSERT_TRUE(StartProgram());
    Frame().resize(3000, 2000);
    // The first run has to end properly before its size can be expected back. The reset matters
    // too: assigning a new program to `app` would construct it while the old one still lived.
    app->ExitInstance();
    app.reset();
    ASSERT_TRUE(StartProgram());
    QCoreApplication::processEvents();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(Frame().frameGeometry()));
}

TEST_F(MainWindowTest, FrameOpenedWithAFileStartsAtTheOriginScrolledToItsOwnOrigin) {
    // The fifteen column lengths add up to 1075, which gives the grid a known, wide content to fit
    // into the frame.
    WriteLanguage("a",
                  "[DCH_GRID_COL_Length]\n0=40\n1=90\n2=80\n3=90\n4=80\n5=70\n6=75\n7=65\n8=60\n9=60\n"
                  "10=60\n11=75\n12=60\n13=70\n14=100\n");
    const QString path = Path("radio.data");
    {
        // The document lives in its own block, so it is gone before the program starts and opens
        // the saved file.
        CTorviaDoc document("");
        document.OnNewDocument();
        std::error_code error;
        ASSERT_TRUE(document.SaveDataFile(path.toStdString(), error));
    }
    ASSERT_TRUE(StartProgram({path}));
    ProcessPostedEvents();
    platform::CMDIChildWnd& channels = Channels();
    EXPECT_EQ(channels.pos(), QPoint(0, 0));
    // Together with the position (0, 0), this bounds the frame's width and height by those of the
    // viewport.
    EXPECT_TRUE(Area().viewport()->rect().contains(channels.geometry())) << "no larger than the client area";
    EXPECT_TRUE(ScrolledToOrigin(Area()));
    auto* form = qobject_cast<QScrollArea*>(channels.widget());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ScrolledToOrigin(*form));
    EXPECT_FALSE(form->horizontalScrollBar()->isVisible()) << "the grid gives up room, not the frame";
    auto* grid = channels.findChild<platform::CGridCtrl*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(ScrolledToOrigin(*grid));
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible()) << "the grid scrolls its own channels";
    // The scroll bar is nested several widgets deep, so its corner goes through screen coordinates
    // into the frame's own. bottomRight() is the last pixel inside: for a bar 15 wide its x is 14,
    // so a bar flush with the frame's edge still passes.
    EXPECT_TRUE(channels.rect().contains(channels.mapFromGlobal(
        grid->verticalScrollBar()->mapToGlobal(grid->verticalScrollBar()->rect().bottomRight()))))
        << "and its scroll bar is inside the frame";

    // Maximised, the frame has the whole client area, so neither the form nor the area should need
    // to scroll.
    channels.showMaximized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form->verticalScrollBar()->isVisible());
    EXPECT_FALSE(Area().horizontalScrollBar()->isVisible());
}

TEST_F(MainWindowTest, TileStacksTheFramesTopToBottomAtFullWidth) {
    ASSERT_TRUE(StartProgram());
    Frame().OpenEditor(kSettingsEditor);
    Frame().OpenEditor(kDtmfEditor);
    ProcessPostedEvents();
    Frame().Command(res::ID_WINDOW_TILE_HORZ)->trigger();
    // The expected rectangles come from TileHorizontally itself, so this checks which frame gets
    // which tile, not how the height is divided.
    const std::vector<QRect> tiles = TileHorizontally(Area().viewport()->rect(), 3);
    // The active frame on top.
    const platform::CMDIChildWnd* order[] = {EditorFrames()[kDtmfEditor], EditorFrames()[kSettingsEditor],
                                             EditorFrames()[kChannelListEditor]};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(order[i]->geometry(), tiles[i]) << i;
}

TEST_F(MainWindowTest, TreeSelectionFollowsTheActiveFrame) {
    WriteLanguage("a", "[TREEMENU_ROOT]\n0=Channels\n1=Settings\n2=DTMF\n");
    ASSERT_TRUE(StartProgram());
    CMyTree& tree = Frame().TreeBar().Tree();
    // Gives the index of the single selected node. Any other count becomes a negative number that
    // shows up in a failure: none selected gives -1, two give -3.
    const auto selected = [&tree] {
        const QList<QTreeWidgetItem*> items = tree.selectedItems();
        return items.size() == 1 ? tree.indexOfTopLevelItem(items[0]) : -static_cast<int>(items.size()) - 1;
    };
    EXPECT_EQ(selected(), 0);
    Frame().OpenEditor(kSettingsEditor);
    EXPECT_EQ(selected(), 1);
    Frame().OpenEditor(kDtmfEditor);
    EXPECT_EQ(selected(), 2);
    EditorFrames()[kDtmfEditor]->close();
    // The next frame is activated explicitly, so the result does not depend on which one Qt picks
    // after a close.
    Area().setActiveSubWindow(EditorFrames()[kSettingsEditor]);
    EXPECT_EQ(selected(), 1);
    EditorFrames()[kSettingsEditor]->close();
    Area().setActiveSubWindow(EditorFrames()[kChannelListEditor]);
    EXPECT_EQ(selected(), 0);
    Channels().close();  // only hidden
    QCoreApplication::processEvents();
    EXPECT_EQ(selected(), -1) << "no editor frame open, no node highlighted";
}

// A screen reader reads a button's name as it stands: no shortcut after a
// tab and no mnemonic, in either language.
TEST_F(MainWindowTest, ToolbarButtonsAreNamedWithoutShortcutOrMnemonic) {
    UseShippedEnglish();
    QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/lang_cn.lng"), Path("Data/lang_cn.lng"));
    ASSERT_TRUE(StartProgram());
    for (const int language : {res::ID_VIEW_LANGUAGE_EN, res::ID_VIEW_LANGUAGE_CN}) {
        Frame().Command(language)->trigger();
        ProcessPostedEvents();
        QStringList names;
        for (QAction* action : Frame().ToolBar().actions()) {
            // Separators are actions too, but have no button to name.
            if (action->isSeparator()) continue;
            QWidget* button = Frame().ToolBar().widgetForAction(action);
            ASSERT_NE(button, nullptr);
            const QString name = button->accessibleName();
            EXPECT_FALSE(name.isEmpty()) << action->text().toStdString();
            EXPECT_FALSE(name.contains(u'\t') || name.contains(u'&')) << name.toStdString();
            names << name;
        }
        // Proves that the switch took place: "Open..." must be present in English and absent in
        // Chinese. Without this, the loop could check the same names twice.
        EXPECT_EQ(names.contains("Open..."), language == res::ID_VIEW_LANGUAGE_EN)
            << "names follow the language: " << names.join("|").toStdString();
    }
}

// Qt's own texts (a message box's buttons, the file and print dialogs)
// follow the language switch, from Qt's installed translations.
TEST_F(MainWindowTest, QtsOwnTextsFollowTheLanguage) {
    UseShippedEnglish();
    QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/lang_cn.lng"), Path("Data/lang_cn.lng"));
    ASSERT_TRUE(StartProgram());
    // translate() returns the source text when no translator knows it, so the Chinese result shows
    // that Qt's translation is in use, and the later "Cancel" that it no longer applies.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    Frame().Command(res::ID_VIEW_LANGUAGE_CN)->trigger();
    EXPECT_EQ(cancel(), QString::fromUtf8("取消"));
    Frame().Command(res::ID_VIEW_LANGUAGE_EN)->trigger();
    EXPECT_EQ(cancel(), "Cancel");
}

// The letter of a menu text's Alt key, lower case; 0 for none.
QChar MnemonicOf(const QString& text) {
    // A doubled ampersand is a literal one and is stepped over as a pair. In "Save && E&xit" the
    // first hit is at 5, the search resumes at 7, finds the one at 9 and returns 'x'. An ampersand
    // at the very end counts for nothing.
    for (qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'&', at + 2)) {
        if (text[at + 1] != u'&') return text[at + 1].toLower();
    }
    return {};
}

// In every shipped language, Alt and a letter reach one item of the menu
// bar, and in each menu one item (the channel list's context menu is a part
// of the Edit menu).
TEST_F(MainWindowTest, EachMenuLetterLeadsToOneItemInEveryLanguage) {
    UseShippedEnglish();
    for (const char* language : {"lang_cn", "lang_de"}) {
        QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/%1.lng").arg(language),
                    Path(QStringLiteral("Data/%1.lng").arg(language)));
    }
    ASSERT_TRUE(StartProgram());
    for (const int language : {res::ID_VIEW_LANGUAGE_EN, res::ID_VIEW_LANGUAGE_CN, res::ID_VIEW_LANGUAGE_DE}) {
        Frame().Command(language)->trigger();
        ProcessPostedEvents();
        const auto duplicates = [](const QList<QAction*>& actions) {
            QStringList twice;
            QHash<QChar, QString> taken;
            for (const QAction* action : actions) {
                const QChar letter = MnemonicOf(action->text());
                if (letter.isNull()) continue;
                // Each clash is reported against the latest holder of the letter, as insert()
                // replaces the value: A, B and C sharing one letter give "A / B, B / C". An empty
                // result means no clash.
                if (taken.contains(letter)) twice << taken[letter] + " / " + action->text();
                taken.insert(letter, action->text());
            }
            return twice.join(", ").toStdString();
        };
        EXPECT_EQ(duplicates(Frame().menuBar()->actions()), "") << language;
        for (const QAction* title : Frame().menuBar()->actions()) {
            if (title->menu()) {
                EXPECT_EQ(duplicates(title->menu()->actions()), "") << title->text().toStdString();
            }
        }
    }
}

TEST_F(MainWindowTest, StatusBarTextsFollowTheLanguage) {
    WriteLanguage("a", "[String]\nIDS_DEMO_RADIO=Demo A\nIDS_WRITE_DONE=Written A\n");
    WriteLanguage("b", "[String]\nIDS_DEMO_RADIO=Demo B\nIDS_WRITE_DONE=Written B\n");
    ASSERT_TRUE(StartProgram());
    AddStatusNotice(Frame(), "IDS_DEMO_RADIO", "/dev/pts/9");
    Frame().ShowStatusNote("IDS_WRITE_DONE");
    QLabel* notice = nullptr;
    for (QLabel* label : Frame().statusBar()->findChildren<QLabel*>()) {
        // The label is found by its first text and the pointer kept, so the check after the switch
        // shows that this same label was given the new text.
        if (label->text() == "Demo A") notice = label;
    }
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(PromptPane(), nullptr);
    EXPECT_EQ(PromptPane()->text(), "Written A");
    Frame().SwitchLanguage();
    EXPECT_EQ(notice->text(), "Demo B");
    EXPECT_EQ(PromptPane()->text(), "Written B");
    // A null key clears the note; trimmed() lets the empty pane hold blanks.
    Frame().ShowStatusNote(nullptr);
    EXPECT_EQ(PromptPane()->text().trimmed(), "");
}

// A screen reader names each toolbar button: by its command's text or, for
// the language switch, which has none, by its tooltip.
TEST_F(MainWindowTest, EveryToolbarButtonHasAnAccessibleName) {
    UseShippedEnglish();
    ASSERT_TRUE(StartProgram());
    int named = 0;
    for (QToolButton* button : Frame().ToolBar().findChildren<QToolButton*>()) {
        // The toolbar's own overflow button is a QToolButton as well, but has no default action.
        // Hidden buttons are skipped because they cannot be read out.
        if (!button->defaultAction() || !button->isVisible()) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        // Asks the accessibility interface rather than the widget's property, so names that Qt
        // derives itself count too.
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << button->defaultAction()->toolTip().toStdString();
        ++named;
    }
    // Keeps the test from passing when the loop skipped nearly everything.
    EXPECT_GE(named, 8);
}

// The icon is set right after the first paint, which does without it.
TEST_F(MainWindowTest, WindowsShowTheProgramsIconFromTheFirstPaintOn) {
    // The icon belongs to the one QApplication that all tests in the process share, so one set by
    // an earlier test must be cleared or the next check would fail.
    QApplication::setWindowIcon(QIcon());
    ASSERT_TRUE(StartProgram());
    EXPECT_TRUE(QApplication::windowIcon().isNull()) << "the icon waits for the first paint";
    // qWaitFor runs the event loop while it waits, which lets the first paint and the work after
    // it happen.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }));
    const QIcon icon = QApplication::windowIcon();
    // QIcon has no equality operator; equal cache keys mean that both share the same icon data.
    EXPECT_EQ(Frame().windowIcon().cacheKey(), icon.cacheKey());
    EXPECT_EQ(Channels().windowIcon().cacheKey(), icon.cacheKey()) << "never the toolkit's logo";
}

}  // namespace
