// What a screen reader finds: every control a person can reach with the
// keyboard, in the main window with each editor and in every dialog, has a
// name in both shipped languages; a grid cell says its channel, column and
// value; the form labels name their controls; the status note is announced.

#include "core/lang_text.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "editors/readable_colours.h"
#include "image/channel_records.h"
#include "platform/dialog.h"
#include "platform/dialog_builder.h"
#include "platform/grid_ctrl.h"
#include "res/settings_form.h"
#include "tests/support/announced.h"
#include "tests/support/document_bytes.h"
#include "tests/support/english_left_over.h"
#include "tests/support/tab_walk.h"
#include "tests/support/unnamed_controls.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The status bar's note.
QLabel& PromptPaneOf(CMainFrame& frame) {
    // The label is found by its control id. A label without that property yields 0 and is passed
    // over. As the function returns a reference, it throws when nothing matches.
    for (QLabel* label : frame.statusBar()->findChildren<QLabel*>()) {
        if (label->property("controlId").toInt() == res::ID_INDICATOR_PROMPT) return *label;
    }
    throw std::logic_error("no prompt pane");
}

// The program running with its editors, driven by its commands.
class ProgramTest : public DesktopTest {
protected:
    // The pending events are handled before returning, so a test sees the finished effect of a
    // command.
    void Trigger(int id) {
        Frame().Command(id)->trigger();
        ProcessPostedEvents();
    }

    // This also brings the channel list to the front, so a test that needs another editor has to
    // switch to it afterwards.
    platform::CGridCtrl& Grid() {
        Trigger(res::ID_VIEW_CHANNEL_LIST);
        return *EditorFrames()[kChannelListEditor]->GetActiveView()->findChild<platform::CGridCtrl*>();
    }
};

class AccessibilityTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The language file and the setting that names it must be in place before the program starts.
    // For English the set of forbidden texts stays empty, as there every text is rightly English.
    void SetUp() override {
        DesktopTest::SetUp();
        const QString language = GetParam();
        QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/%1.lng").arg(language),
                    Path(QStringLiteral("Data/%1.lng").arg(language)));
        SetSettings("language=" + language.toUtf8() + "\n");
        ASSERT_TRUE(StartWithEditors());
        if (language != "lang_en") english = ShippedEnglishTexts();
    }

    // The English texts a translation must not show; none for English.
    QSet<QString> english;
};

TEST_P(AccessibilityTest, TheMainWindowNamesEveryControlWithEachEditor) {
    // The command is a toggle: triggering it while the tree bar is shown would hide the bar, and
    // its controls would go unchecked.
    if (!Frame().Command(res::ID_VIEW_TREEBAR)->isChecked()) Trigger(res::ID_VIEW_TREEBAR);
    for (int command : {res::ID_VIEW_CHANNEL_LIST, res::ID_VIEW_SETTINGS, res::ID_VIEW_DTMF}) {
        Trigger(command);
        EXPECT_EQ(UnnamedControls(Frame()), "") << Frame().Command(command)->text().toStdString();
        EXPECT_EQ(EnglishLeftOver(Frame(), english), "") << Frame().Command(command)->text().toStdString();
    }
    // The loop ended on another editor, so the settings are brought back before their names are
    // compared with each other.
    Trigger(res::ID_VIEW_SETTINGS);
    QWidget* settings = EditorFrames()[kSettingsEditor]->GetActiveView();
    EXPECT_EQ(AlikeNames(*settings), "") << "band A's and band B's controls are told apart";
}

TEST_P(AccessibilityTest, EveryDialogNamesEveryControlAndTheKeyboardReachesThemAll) {
    const QString saved = Path("other.data");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The compare command needs a second image on disk, and the current one written out raw will
    // do.
    file.write(reinterpret_cast<const char*>(CurrentDocument()->image.data()),
               static_cast<qint64>(CurrentDocument()->image.size()));
    file.close();
    const QString list = Path("channels.csv");
    WriteFile("channels.csv", "Location,Name,Frequency\n1,Home,145.500\n");

    struct Case {
        int command;
        QString chosenFile;
        // Run just before the command and not when the table is built. An empty function tests as
        // false and is skipped.
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {res::ID_APP_ABOUT, {}, {}},
        {res::ID_FILE_COMPARE, saved, {}},
        {res::ID_FILE_RADIO_BACKUPS, {}, {}},
        {res::ID_FILE_IMPORT_CHANNELS, list, {}},
        {res::ID_EDIT_CHANGE_SELECTED,
         {},
         [this] {
             platform::CGridCtrl& grid = Grid();
             grid.setFocus();
             // The command changes the selected channels, so rows have to be selected before it is
             // triggered.
             grid.SetSelectedRows({1, 2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Frame().Command(c.command)->text().toStdString());
        if (c.prepare) c.prepare();
        // Counts the windows that were checked. A command that opened none would otherwise pass
        // without a single check.
        int walked = 0;
        // Does the checks while the window is open and then closes it, for both kinds of window
        // the program can show.
        const auto walk = [&](QWidget& dialog) {
            ++walked;
            EXPECT_EQ(UnnamedControls(dialog), "");
            EXPECT_EQ(MisnamedButtons(dialog), "");
            EXPECT_EQ(ControlsTabMisses(dialog), "");
            EXPECT_EQ(EnglishLeftOver(dialog, english), "");
            // Escape closes it as Cancel does.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
            return platform::IDCANCEL;
        };
        // The three answers refer to this pass's own variables and are set again in each pass
        // before the command is triggered.
        answers.dialog = [&](platform::CDialog& dialog) { return walk(dialog); };
        answers.window = [&](QDialog& window) { return walk(window); };
        answers.fileDialog = [&](const platform::FileDialogRequest&) -> std::optional<QString> {
            // No value means that the file dialog was cancelled.
            if (c.chosenFile.isEmpty()) return std::nullopt;
            return c.chosenFile;
        };
        Trigger(c.command);
        EXPECT_GE(walked, 1) << "no window opened; "
                             << (answers.messageBoxes.empty() ? "" : answers.messageBoxes.back().text.toStdString());
    }
}

TEST_P(AccessibilityTest, AGridCellSaysItsChannelColumnAndValue) {
    // Image index 4 is channel 5, which is row 5 of the grid because row 0 holds the column
    // titles.
    OpenWith(*CurrentDocument(), [&](Image& image) { SetChannelRxFrequencyText(image, 4, "145.5"); });
    CurrentDocument()->UpdateAllViews(nullptr);
    platform::CGridCtrl& grid = Grid();
    const QString column = grid.GetItemText(0, 1);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    // The accessible table leaves out the title row and the number column and counts from 0, so
    // its cell (4, 0) is the grid's cell (5, 1).
    QAccessibleInterface* cell = table->tableInterface()->cellAt(4, 0);
    ASSERT_NE(cell, nullptr);
    const std::string language = GetParam();
    const QString channel = language == "lang_en" ? "Channel 5" : language == "lang_cn" ? "信道 5" : "Kanal 5";
    EXPECT_EQ(cell->text(QAccessible::Name), channel + ", " + column + ", 145.50000");

    grid.setFocus();
    grid.SetFocusCell(5, 1);
    QAccessibleInterface* focused = table->focusChild();
    ASSERT_NE(focused, nullptr) << "the focus cell is the table's focus child";
    // The names are compared because the two lookups need not give the same object.
    EXPECT_EQ(focused->text(QAccessible::Name), cell->text(QAccessible::Name));
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, AccessibilityTest, ::testing::Values("lang_en", "lang_cn", "lang_de"));

// Starting the program is left to each test, so that a test can first write a language file of its
// own.
class SpokenNamesTest : public ProgramTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/lang_cn.lng"), Path("Data/lang_cn.lng"));
        UseShippedEnglish();
    }

    QLabel& PromptPane() { return PromptPaneOf(Frame()); }

    // Shows the settings editor first, since the control belongs to its view. The id must exist
    // there, because the result is used without a check.
    QWidget& SettingsControl(int id) {
        Trigger(res::ID_VIEW_SETTINGS);
        return *platform::GetDlgItem(EditorFrames()[kSettingsEditor]->GetActiveView(), id);
    }

    static QString Name(QWidget& widget) { return SpokenName(widget); }
};

TEST_F(SpokenNamesTest, TheStatusNoteIsThePanesSpokenName) {
    ASSERT_TRUE(StartWithEditors());
    platform::CGridCtrl& grid = Grid();
    grid.setFocus();
    grid.SetSelectedRows({1, 2});
    // The pane's name before any command gives the starting point for the change checked below.
    EXPECT_EQ(Name(PromptPane()), "No new message");
    // The note becomes the pane's name, whose change the accessibility bus
    // passes on to screen readers (Qt sends it when the name is set).
    Trigger(res::ID_EDIT_COPY);
    EXPECT_EQ(PromptPane().text(), "2 channels copied");
    EXPECT_EQ(Name(PromptPane()), "2 channels copied");

    // So does the note of what a store made of an entry.
    grid.SetFocusCell(3, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    // F2 opened an editor over the cell and moved the focus into it, so the typing goes to the
    // focused control and not to the grid.
    QTest::keyClicks(QApplication::focusWidget(), "145.503");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(PromptPane().text().contains("145.503")) << PromptPane().text().toStdString();
    EXPECT_EQ(Name(PromptPane()), PromptPane().text());
}

TEST_F(SpokenNamesTest, EachNewNoteIsSaidOnceWhereTheKeyboardIs) {
    ASSERT_TRUE(StartWithEditors());
    platform::CGridCtrl& grid = Grid();
    grid.setFocus();
    grid.SetSelectedRows({1, 2});
    Announced notification;
    Trigger(res::ID_EDIT_COPY);
    ProcessPostedEvents();
    ASSERT_TRUE(notification.Find(Frame()));
    EXPECT_EQ(notification.Said(), std::vector<QString>{"2 channels copied"});
    // Saying a note must not move the keyboard away from the grid.
    EXPECT_EQ(QApplication::focusWidget(), &grid);

    // A note beside another is said alone; the pane shows both.
    Frame().AddStatusNote("IDS_COPIED", {"3"});
    ProcessPostedEvents();
    EXPECT_EQ(notification.Said(), (std::vector<QString>{"2 channels copied", "3 channels copied"}));
    EXPECT_EQ(PromptPane().text(), "2 channels copied  3 channels copied");
    // Each is a notification of its own, so that a screen reader that falls
    // behind, keeping only the newest event of one object, drops neither.
    EXPECT_EQ(notification.Kept(), 2);

    // Notes of one command are one sentence, said once.
    Frame().ShowStatusNote("IDS_COPIED", {"4"});
    Frame().AddStatusNote("IDS_COPIED", {"5"});
    ProcessPostedEvents();
    EXPECT_EQ(notification.Said().back(), "4 channels copied. 5 channels copied");
    // Two from before and the joined one make three.
    EXPECT_EQ(notification.Said().size(), 3U);
}

TEST_F(SpokenNamesTest, AStoredCellIsSaidWithItsNewValue) {
    ASSERT_TRUE(StartWithEditors());
    Announced notification;
    platform::CGridCtrl& grid = Grid();
    grid.setFocus();
    grid.SetFocusCell(5, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "145.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return closes the editor and gives the focus back to the grid, which moves on to the next
    // row.
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    ProcessPostedEvents();
    ASSERT_TRUE(notification.Find(Frame()));
    // The cell that is said is the one just stored, channel 5, although the focus is on channel 6
    // by now. The latter is empty, so its name below ends with the column and has no value.
    EXPECT_EQ(notification.Said().back(), "Channel 5, RX Frequency [MHz], 145.50000");
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(&grid)->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), "Channel 6, RX Frequency [MHz]");
}

TEST_F(SpokenNamesTest, RowsSelectedByTheKeyboardAreSelectedForScreenReadersAndSaid) {
    ASSERT_TRUE(StartWithEditors());
    platform::CGridCtrl& grid = Grid();
    grid.setFocus();
    grid.SetFocusCell(6, 1);
    Announced notification;
    // The selection grows from the focus cell, so the first Shift+Down takes in channels 6 and 7.
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    ProcessPostedEvents();
    ASSERT_TRUE(notification.Find(Frame()));
    EXPECT_EQ(notification.Said().back(), "Channels 6, 7 selected");
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    ProcessPostedEvents();
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();
    // Accessible rows count from 0: 5, 6 and 7 are channels 6 to 8. Two channels are said one by
    // one, three in a row as a range.
    EXPECT_EQ(table->selectedRows(), (QList<int>{5, 6, 7}));
    EXPECT_TRUE(table->cellAt(6, 3)->state().selected);
    EXPECT_FALSE(table->cellAt(8, 3)->state().selected);
    EXPECT_EQ(notification.Said().back(), "Channels 6-8 selected");

    // A plain move clears the selection, silently.
    QTest::keyClick(&grid, Qt::Key_Down);
    ProcessPostedEvents();
    // The last thing said is still the old sentence, which shows that clearing the selection added
    // none.
    EXPECT_EQ(table->selectedRowCount(), 0);
    EXPECT_EQ(notification.Said().back(), "Channels 6-8 selected");
    // The plain move went from channel 8 to 9, so the new selection starts at 9.
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    ProcessPostedEvents();
    EXPECT_EQ(notification.Said().back(), "Channels 9, 10 selected");
    // Moving back towards the start shrinks the selection to channel 9 alone and does not extend
    // it upwards.
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ShiftModifier);
    ProcessPostedEvents();
    EXPECT_EQ(notification.Said().back(), "Channel 9 selected");
}

TEST_F(SpokenNamesTest, AListSaysItsValueOnFocusAndOnEveryChange) {
    ASSERT_TRUE(StartWithEditors());
    Announced notification;
    auto& squelch = static_cast<QComboBox&>(SettingsControl(res::settings_form::IDC_SQUELCH_LEVEL));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&squelch);
    // The label gives the list its name and the current value is its description, so a screen
    // reader gets both on focus.
    EXPECT_EQ(list->text(QAccessible::Description), squelch.currentText());
    squelch.setFocus();
    const QString before = squelch.currentText();
    QTest::keyClick(&squelch, Qt::Key_Down);
    // If the key changed nothing, the checks below would only confirm the old value.
    ASSERT_NE(squelch.currentText(), before);
    EXPECT_EQ(list->text(QAccessible::Description), squelch.currentText());
    ProcessPostedEvents();
    ASSERT_TRUE(notification.Find(Frame()));
    EXPECT_EQ(notification.Said().back(), squelch.currentText());
    EXPECT_EQ(SpokenName(squelch), "Squelch Level");
}

// A menu opened from the keyboard says its title, in the language in use:
// a screen reader names only the item the keyboard lands on.
TEST_F(SpokenNamesTest, AMenuOpenedByItsLetterSaysItsTitle) {
    ASSERT_TRUE(StartWithEditors());
    Announced notification;
    QString opened;
    // Due at once, the timer fires when events are next handled, with the menu already open. It
    // notes the title and closes the menu, which would otherwise keep the keyboard.
    QTimer::singleShot(0, [&opened] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = menu->windowTitle();
            menu->close();
        }
    });
    QTest::keyClick(&Frame(), Qt::Key_F, Qt::AltModifier);
    // The menu's closing, then what the key made said, each due at once.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    EXPECT_EQ(opened, "File");
    ASSERT_TRUE(notification.Find(Frame()));
    EXPECT_EQ(notification.Said(), std::vector<QString>{"File"});
}

// A screen reader leaves out a description that the label holds already:
// such a value is told as a sentence of its own.
TEST_F(SpokenNamesTest, AValueThatTheLabelHoldsIsStillSaid) {
    ASSERT_TRUE(StartWithEditors());
    // "Voice" is part of the label "Voice/Beep Tone", so its description gets a full stop and
    // differs from the label's words. "3" does not occur in "Squelch Level" and stays as it is.
    const struct {
        int list;
        const char* value;
        const char* description;
    } cases[] = {
        {res::settings_form::IDC_VOICE_BEEP_TONE, "Voice", "Voice."},  // "Voice/Beep Tone"
        {res::settings_form::IDC_VOICE_BEEP_TONE, "Beep", "Beep."},
        {res::settings_form::IDC_BANDWIDTH_A, "Narrow", "Narrow."},  // "Wide/Narrow"
        {res::settings_form::IDC_SQUELCH_LEVEL, "3", "3"},
    };
    for (const auto& c : cases) {
        auto& list = static_cast<QComboBox&>(SettingsControl(c.list));
        list.setCurrentText(c.value);
        // Setting a text that the list does not contain leaves the selection of a fixed list as it
        // was, so this makes sure the value was taken.
        ASSERT_EQ(list.currentText(), c.value);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&list)->text(QAccessible::Description), c.description)
            << SpokenName(list).toStdString();
    }
}

TEST_F(SpokenNamesTest, AnEditorOverACellIsSpokenAsTheCell) {
    ASSERT_TRUE(StartWithEditors());
    OpenWith(*CurrentDocument(), [&](Image& image) { SetChannelRxFrequencyText(image, 4, "145.5"); });
    platform::CGridCtrl& grid = Grid();
    // A frequency, a tone, a list and the name of a channel in use.
    for (int column : {1, 2, 5, 14}) {
        grid.setFocus();
        grid.SetFocusCell(5, column);
        QTest::keyClick(&grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        // With the focus still on the grid no editor has opened, and the name checked next would
        // be the grid's own.
        ASSERT_NE(editor, &grid) << column;
        // The editor's name stops after the column title taken from row 0. The value is left out,
        // as the editor itself holds it.
        EXPECT_EQ(Name(*editor), "Channel 5, " + grid.GetItemText(0, column));
        // Escape closes the editor without storing, so each column starts from the same image.
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

TEST_F(SpokenNamesTest, ALabelsMnemonicMovesTheFocusToTheControlItNames) {
    // 2173 is the id of the label beside the squelch list, and the ampersand marks S as its
    // letter. The file is written before the program starts, so that the label is made with it.
    WriteLanguage("lang_en", "[Resource]\n2173=&Squelch Level\n");
    ASSERT_TRUE(StartWithEditors());
    QWidget& squelch = SettingsControl(res::settings_form::IDC_SQUELCH_LEVEL);
    EXPECT_EQ(Name(squelch), "Squelch Level");
    // The letter belongs to the label, but the focus has to land on the list that the label names.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), &squelch);
}

TEST_F(SpokenNamesTest, NamesFollowTheLanguageSwitch) {
    ASSERT_TRUE(StartWithEditors());
    // The controls are fetched before the switch, so the test shows that existing ones are renamed
    // and need not be opened again.
    QWidget& squelch = SettingsControl(res::settings_form::IDC_SQUELCH_LEVEL);
    platform::CGridCtrl& grid = Grid();
    Trigger(res::ID_VIEW_LANGUAGE_CN);
    const auto* label = qobject_cast<QLabel*>(platform::GetDlgItem(squelch.parentWidget(), 2173));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Name(squelch), label->text());
    // The label and the language file are compared separately: a label left in English could still
    // agree with the control's name.
    EXPECT_EQ(Name(squelch), QString::fromStdString(GetLangItemText("Resource", 2173)));
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(&grid)->tableInterface()->cellAt(4, 0);
    EXPECT_TRUE(cell->text(QAccessible::Name).startsWith("信道 5, 接收频率"))
        << cell->text(QAccessible::Name).toStdString();
    EXPECT_EQ(Name(PromptPane()), "无新消息");
}

// A dark palette as people set one for the Fusion style.
QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // This has to follow the general text colour, because setting a role without a group sets it
    // for all groups, the disabled one included.
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    return dark;
}

TEST(ReadableColoursTest, ContrastRunsFromOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(120, 30, 200), QColor(120, 30, 200)), 1.0);
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

TEST_F(SpokenNamesTest, GreyedCellsStayReadableOnLightAndDarkPalettes) {
    ASSERT_TRUE(StartWithEditors());
    // The palette belongs to the whole application, so it is kept here and put back at the end.
    const QPalette before = QApplication::palette();
    // Only the standard palette of this style is wanted; the application keeps its own style. The
    // caller owns the object and deletes it below.
    const QStyle* fusion = QStyleFactory::create("Fusion");
    const std::pair<const char*, QPalette> palettes[] = {{"Fusion", fusion->standardPalette()},
                                                         {"dark", DarkPalette()}};
    platform::CGridCtrl& grid = Grid();
    for (const auto& [name, palette] : palettes) {
        QApplication::setPalette(palette);
        // The views are updated after each change of palette, so that the colours read below
        // belong to the new one.
        CurrentDocument()->UpdateAllViews(nullptr);
        // Channel 100 is empty: its cells are greyed.
        ASSERT_TRUE(grid.IsItemReadOnly(100, 5)) << name;
        const QColor text = grid.GetItemFgColour(100, 5);
        const QColor background = grid.GetItemBkColour(100, 5);
        EXPECT_GE(ContrastRatio(text, background), kReadableContrast) << name;
        // Readable is not enough: the text must also differ from the ordinary text colour, or an
        // empty channel would no longer look greyed.
        EXPECT_NE(text, palette.color(QPalette::Text)) << name << ": still greyed";
    }
    QApplication::setPalette(before);
    delete fusion;
}

// Without a mouse: the context menu of the channel list opens at the focus
// cell, and the status note shows that it has the focus.
class KeyboardOnlyTest : public ProgramTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        UseShippedEnglish();
        ASSERT_TRUE(StartWithEditors());
    }
};

TEST_F(KeyboardOnlyTest, TheMenuKeyAndShiftF10OpenTheChannelMenuAtTheFocusCell) {
    platform::CGridCtrl& grid = Grid();
    grid.setFocus();
    grid.SetFocusCell(3, 2);
    // The cell's place is turned into screen coordinates, because the position of an open menu is
    // given in those.
    const QRect cell(grid.mapToGlobal(grid.GetCellRect(3, 2).topLeft()), grid.GetCellRect(3, 2).size());
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)}) {
        // The starting value stands for no menu at all. It lies outside the cell, so a key that
        // opens nothing fails the check.
        QPoint openedAt(-1, -1);
        // The timer is set before the key is sent: a menu that runs its own event loop returns
        // only once it is closed, and by then it is too late to ask for its position.
        QTimer::singleShot(0, [&openedAt] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                openedAt = menu->pos();
                menu->close();
            }
        });
        QTest::keyClick(&grid, key.key(), key.keyboardModifiers());
        EXPECT_TRUE(cell.contains(openedAt)) << key.toCombined();
    }
}

// A question a command asks first (save the changes before a read?) finds
// the keyboard where the user was, so that it goes back there when the
// question closes, not to whatever control the window's activation picks.
TEST_F(KeyboardOnlyTest, AQuestionBeforeACommandKeepsTheKeyboardWhereItWas) {
    platform::CGridCtrl& grid = Grid();
    grid.setFocus();
    grid.SetFocusCell(3, 2);
    // The edit gives the document an unsaved change, which is what makes the read command ask
    // first.
    CurrentDocument()->Edit({"IDS_STEP_EDIT"}, [](Image& image) { SetChannelRxFrequencyText(image, 2, "145.5"); });
    QWidget* focusAsked = nullptr;
    // Called in place of the question, so the focus is recorded at the moment the user would see
    // it. Cancel then ends the command before anything is read.
    answers.messageBox = [&](const platform::MessageBoxRequest&) {
        focusAsked = QApplication::focusWidget();
        return platform::IDCANCEL;
    };
    Trigger(res::ID_PROGRAM_READ);
    // Exactly one question must have been asked; with none, the recorded focus would still be
    // null.
    ASSERT_EQ(answers.messageBoxes.size(), 1U);
    EXPECT_EQ(focusAsked, &grid);
    EXPECT_EQ(QApplication::focusWidget(), &grid);
}

TEST_F(KeyboardOnlyTest, TheStatusNoteShowsThatItHasTheFocus) {
    QLabel& pane = PromptPaneOf(Frame());
    const QImage unfocused = pane.grab().toImage();
    // F6 is pressed until the pane is reached, so the test does not depend on how many stops lie
    // before it. Should the focus be lost altogether, the test ends at once, as there is no
    // control left to send the key to.
    while (QApplication::focusWidget() != &pane) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    }
    // The pictures are compared as a whole, so how the focus is drawn is left open as long as
    // something visible changes.
    EXPECT_NE(pane.grab().toImage(), unfocused);
}

}  // namespace
