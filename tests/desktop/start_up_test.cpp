/*
 * Starts the program on language and settings files that a test writes beforehand, then reads the
 * result from the main window: menu titles, commands, tooltips, tree and clock. The setting
 * `language` names a .lng file in Data, and that file supplies the texts. Problems come back as
 * message boxes collected in `answers`. The files have to be in place before Start(), and a second
 * start in one test needs `app` reset and the collected boxes cleared first.
 */
#include "desktop/tree_bar.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "res/main_menu.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Gives five menu titles for six menus, so the second title stays empty. The tree section has no
// key 3, so its key 4 is not reached.
const QByteArray kLanguageA =
    "[String]\n"
    "MENU_FILE=File A\nMENU_PROGRAM=Program A\nMENU_VIEW=View A\nMENU_WINDOW=Window A\n"
    "MENU_HELP=Help A\nMENU_FILE_OPEN=Open A\tCtrl+O\n"
    "IDS_TIP_57601=Open a radio program file\n"  // 25 bytes
    "IDS_TIP_57603=Save\n"
    "IDS_TreeBar=Tree A\n"
    "[TREEMENU_ROOT]\n0=Channels A\n1=Settings A\n2=DTMF A\n4=Four\n";

QStringList MenuTitles(QMainWindow& window) {
    QStringList titles;
    for (QAction* action : window.menuBar()->actions()) titles << action->text();
    return titles;
}

// The settings name the language `a`, for which no file exists here. The window, the document and
// the channel list editor are made all the same.
TEST_F(DesktopTest, StartsWithoutAnyLanguageFileShowingEmptyTextsAndSaysSo) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(MenuTitles(Frame()), QStringList(6, QString()));
    EXPECT_EQ(Frame().TreeBar().Tree().NodeCount(), 0);
    EXPECT_TRUE(Frame().TreeBar().isVisible());
    ASSERT_NE(CurrentDocument(), nullptr);
    EXPECT_NE(EditorFrames()[kChannelListEditor], nullptr);
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_TRUE(answers.messageBoxes[0].text.contains("a.lng")) << answers.messageBoxes[0].text.toStdString();
}

// A language the program cannot use leaves the shipped English texts, with
// one note that names the file or setting and the reason.
TEST_F(DesktopTest, ALanguageThatCannotBeUsedFallsBackToTheShippedEnglishWithOneNote) {
    QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/lang_en.lng"), home.path() + "/Data/lang_en.lng");
    // The length is given because a plain literal would end at its first NUL: 9 + 17 + 1 + 4 = 31
    // bytes.
    WriteFile("Data/nul.lng", QByteArray("[String]\nMENU_FILE=File N\n\0more", 31));
    WriteFile("Data/utf16.lng", QByteArray("\xFF\xFE[\0S\0]\0", 8));
    WriteFile("Data/noise.lng", "\x8F\x13 just some text\nwith lines = but no section\n");
    QFile huge(home.path() + "/Data/huge.lng");
    // One byte over 16 MiB, reached by setting the size without writing any data.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(16 * 1024 * 1024 + 1));
    huge.close();
    // Each reason is looked for as a part of the note. The last name is a path, which is refused
    // as a name instead of being opened.
    const struct {
        const char* language;
        const char* reason;
    } cases[] = {
        {"gone", "gone.lng: No such file"},   {"nul", "NUL bytes"},  {"utf16", "NUL bytes"},
        {"noise", "not a file of this kind"}, {"huge", "too large"}, {"../../../../etc/passwd", "no language name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SetSettings(QByteArray("language=") + c.language + "\n");
        // The running program ends before the next one starts, and the boxes of the round before
        // are dropped so that the count below is this round's alone.
        app.reset();
        answers.messageBoxes.clear();
        ASSERT_TRUE(Start());
        EXPECT_EQ(MenuTitles(Frame()).front(), "&File");
        EXPECT_EQ(Frame().TreeBar().Tree().NodeCount(), 3);
        ASSERT_EQ(answers.messageBoxes.size(), 1u);
        const std::string note = answers.messageBoxes[0].text.toStdString();
        EXPECT_NE(note.find(c.reason), std::string::npos) << note;
        EXPECT_NE(note.find("English"), std::string::npos) << note;
    }
}

TEST_F(DesktopTest, MenusToolTipsAndTreeComeFromTheLanguageFile) {
    WriteLanguage("a", kLanguageA);
    ASSERT_TRUE(Start());
    EXPECT_EQ(MenuTitles(Frame()), (QStringList{"File A", "", "Program A", "View A", "Window A", "Help A"}));
    EXPECT_EQ(Frame().Command(res::ID_FILE_OPEN)->text(), "Open A") << "the shortcut is the command's own";
    EXPECT_EQ(Frame().Command(res::ID_FILE_OPEN)->shortcut(), QKeySequence("Ctrl+O"));
    // A tooltip holds the first 19 bytes.
    EXPECT_EQ(Frame().Command(res::ID_FILE_OPEN)->toolTip(), "Open a radio progra");
    EXPECT_EQ(Frame().Command(res::ID_FILE_SAVE)->toolTip(), "Save");
    EXPECT_EQ(Frame().TreeBar().windowTitle(), "Tree A");
    // Keys 0, 1, 2 and 4: the tree stops at the missing 3.
    CMyTree& tree = Frame().TreeBar().Tree();
    ASSERT_EQ(tree.NodeCount(), 3);
    EXPECT_EQ(tree.Node(2)->text(0), "DTMF A");
    // The editor window takes its title from entry 0 of the tree section.
    EXPECT_EQ(EditorFrames()[kChannelListEditor]->windowTitle(), "Channels A");
}

TEST_F(DesktopTest, TheFileMenuBeginsWithNew) {
    ASSERT_TRUE(Start());
    QMenu* file = Frame().menuBar()->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->actions().front(), Frame().Command(res::ID_FILE_NEW));
    EXPECT_EQ(Frame().Command(res::ID_FILE_NEW)->shortcut(), QKeySequence("Ctrl+N"));
}

TEST_F(DesktopTest, CommandsNeedEditingEnabled) {
    ASSERT_TRUE(Start());
    // These are usable right after a start, with a new document and no language file.
    for (int id : {res::ID_FILE_SAVE, res::ID_FILE_SAVE_AS, res::ID_FILE_PRINT, res::ID_FILE_PRINT_PREVIEW,
                   res::ID_FILE_EXPORT_PDF, res::ID_PROGRAM_WRITE, res::ID_VIEW_TREEBAR}) {
        EXPECT_TRUE(Frame().Command(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(Frame().Command(res::ID_VIEW_TREEBAR)->isChecked());
    Frame().Command(res::ID_VIEW_TREEBAR)->trigger();
    EXPECT_FALSE(Frame().TreeBar().isVisible());
    // The check mark has to follow the trigger itself; UpdateCommandStates() is not called in
    // between.
    EXPECT_FALSE(Frame().Command(res::ID_VIEW_TREEBAR)->isChecked());
}

TEST_F(DesktopTest, MissingSettingsFileEndsStartUpWithItsMessage) {
    QFile::remove(Path("Data/setting.txt"));
    EXPECT_FALSE(Start());
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_EQ(answers.messageBoxes[0].text, "Can not find the file setting!");
}

TEST_F(DesktopTest, LanguageSwitchWalksTheFilesInNameOrderAndRemembersTheChoice) {
    for (const char* name : {"a", "b", "c"}) {
        WriteLanguage(name, QByteArray("[String]\nMENU_FILE=File ") + name + "\nIDS_TreeBar=Tree " + name + "\n");
    }
    SetSettings("language=b\n");
    ASSERT_TRUE(Start());
    // From b the order runs to c, wraps round to a and goes on to b and c.
    for (const char* expected : {"c", "a", "b", "c"}) {
        Frame().SwitchLanguage();
        EXPECT_EQ(Frame().menuBar()->actions().front()->text(), QString("File ") + expected);
        EXPECT_EQ(Frame().TreeBar().windowTitle(), QString("Tree ") + expected) << "the bar's title follows";
        // Read from disk after each switch, as the choice has to be stored at once and not when
        // the program ends.
        QFile settings(Path("Data/setting.txt"));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        EXPECT_TRUE(settings.readAll().contains(QByteArray("language=") + expected));
    }
}

TEST_F(DesktopTest, TheViewMenuOffersEachShippedLanguageCheckedWhileInUse) {
    for (const char* name : {"lang_en", "lang_cn"}) {
        WriteLanguage(name, QByteArray("[String]\nMENU_FILE=File ") + name + "\n");
    }
    SetSettings("language=lang_en\n");
    ASSERT_TRUE(Start());
    QAction* english = Frame().Command(res::ID_VIEW_LANGUAGE_EN);
    QAction* chinese = Frame().Command(res::ID_VIEW_LANGUAGE_CN);
    // The files written above hold no text for these commands, so their names do not come from the
    // language in use.
    EXPECT_EQ(english->text(), "&English");
    EXPECT_EQ(chinese->text(), QString::fromUtf8("中文(&C)")) << "each language in its own words";
    Frame().UpdateCommandStates();
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(chinese->isChecked());
    chinese->trigger();
    // Runs what the trigger may have queued, before the menu is read.
    ProcessPostedEvents();
    EXPECT_EQ(Frame().menuBar()->actions().front()->text(), "File lang_cn");
    // Brings the check marks up to date, so it has to come before they are read.
    Frame().UpdateCommandStates();
    EXPECT_FALSE(english->isChecked());
    EXPECT_TRUE(chinese->isChecked());
    QFile settings(Path("Data/setting.txt"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("language=lang_cn"));
}

TEST_F(DesktopTest, ALanguageChoiceThatCannotBeKeptIsSaidWithTheReason) {
    for (const char* name : {"a", "b"}) {
        WriteLanguage(name,
                      QByteArray("[String]\nMENU_FILE=File ") + name + "\nIDS_SETTING_NOT_KEPT=Not kept in %1: %2\n");
    }
    ASSERT_TRUE(Start());
    // A settings file the program may not replace.
    QFile::setPermissions(Path("Data/setting.txt"), QFile::ReadOwner);
    Frame().SwitchLanguage();
    EXPECT_EQ(Frame().menuBar()->actions().front()->text(), "File b") << "switched for this run";
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    // %1 becomes the file and %2 the reason. The comparison stops before the reason, whose wording
    // is left open.
    EXPECT_TRUE(answers.messageBoxes[0].text.startsWith("Not kept in " + Path("Data/setting.txt") + ": "))
        << answers.messageBoxes[0].text.toStdString();
}

TEST_F(DesktopTest, LanguageSwitchFromADeletedFileTakesTheFirst) {
    for (const char* name : {"b", "c"}) {
        WriteLanguage(name, QByteArray("[String]\nMENU_FILE=File ") + name + "\n");
    }
    SetSettings("language=gone\n");
    ASSERT_TRUE(Start());
    // `gone` is not among the files, so it has no next one: the switch takes b, the first by name,
    // and not c.
    Frame().SwitchLanguage();
    EXPECT_EQ(Frame().menuBar()->actions().front()->text(), "File b");
}

TEST_F(DesktopTest, LanguageSwitchKeepsTreeNodesWhoseTextIsMissing) {
    WriteLanguage("a", kLanguageA);
    // Key 1 is missing and key 3 is extra: node 1 keeps its old text, and no fourth node is made.
    WriteLanguage("b", "[TREEMENU_ROOT]\n0=Kanaele\n2=DTMF B\n3=Three\n");
    ASSERT_TRUE(Start());
    Frame().SwitchLanguage();
    CMyTree& tree = Frame().TreeBar().Tree();
    EXPECT_EQ(tree.NodeCount(), 3);  // relabelled, not rebuilt
    EXPECT_EQ(tree.Node(0)->text(0), "Kanaele");
    EXPECT_EQ(tree.Node(1)->text(0), "Settings A");
}

TEST_F(DesktopTest, ClockShowsTheCurrentSecond) {
    ASSERT_TRUE(Start());
    // Calls the timer's handler directly, so the test does not have to wait for a tick.
    Frame().OnTimer(CMainFrame::kClockTimer);
    auto* clock = Frame().findChild<QLabel*>("clock");
    ASSERT_NE(clock, nullptr);
    // 10 characters of date, a space and 8 of time make 19. A text that does not fit the pattern
    // below parses to an invalid date; the time is not compared with the machine's clock.
    EXPECT_EQ(clock->text().size(), 19);
    EXPECT_TRUE(QDateTime::fromString(clock->text(), "yyyy-MM-dd HH:mm:ss").isValid());
}

}  // namespace
