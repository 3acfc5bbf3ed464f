// Editing the channel list as in every other tool: the Edit menu's Undo and
// Redo over every kind of change, whole rows selected by their numbers, the
// clipboard and the row commands by menu, shortcut and context menu.

#include "desktop_fixture.h"
#include "editors/channel_cells.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "image/channel_clipboard.h"
#include "image/channel_records.h"
#include "image/factory_content.h"
#include "platform/dialog.h"
#include "platform/grid_ctrl.h"
#include "platform/message_box.h"
#include "res/dialog_templates.h"
#include "res/dtmf_form.h"
#include "res/settings_form.h"
#include "tests/support/document_bytes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

// Ids of two buttons on the channel list's form, looked up on the view with GetDlgItem.
constexpr int kFactoryChannelsButton = 1898;
constexpr int kClearListButton = 1899;

// The members are public because the tables of cases hold lambdas that reach the fixture through a
// ChannelEditingTest&, which protected members would not allow from inside a test's own derived
// class.
class ChannelEditingTest : public DesktopTest {
public:
    void SetUp() override {
        DesktopTest::SetUp();
        QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/lang_en.lng"), Path("Data/lang_en.lng"));
        SetSettings("language=lang_en\n");
        ASSERT_TRUE(StartWithEditors());
        Frame().OpenEditor(kChannelListEditor);
        ProcessPostedEvents();
        view = dynamic_cast<CDchView*>(EditorFrames()[kChannelListEditor]->GetActiveView());
        ASSERT_NE(view, nullptr);
        grid = view->findChild<platform::CGridCtrl*>();
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        // Message boxes are answered at once with messageReply and their text is kept in messages.
        // A test can so count the questions and read them, and refuse one by setting messageReply
        // to IDCANCEL beforehand.
        answers.messageBox = [this](const platform::MessageBoxRequest& request) {
            messages.push_back(request.text);
            return messageReply;
        };
    }

    const Image& TheImage() { return CurrentDocument()->image; }
    QString Cell(int row, int col) const { return grid->GetItemText(row, col); }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    // The key goes to whatever has the focus, which is the cell editor while one is open and
    // otherwise usually the grid. Tests that click a button first give the focus back to the grid
    // before using this.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus(), static_cast<Qt::Key>(key), modifiers);
    }
    // Gives an empty text where there is no pane, so a comparison with an expected note then fails
    // by itself.
    QString Note() {
        for (QLabel* label : Frame().statusBar()->findChildren<QLabel*>()) {
            if (label->property("controlId").toInt() == res::ID_INDICATOR_PROMPT) return label->text();
        }
        return {};
    }
    QString CommandText(int id) { return Frame().Command(id)->text(); }
    void Trigger(int id) { Frame().Command(id)->trigger(); }
    // The row numbers are sections of the vertical header and count from 0, so row 3 is section 2,
    // and the click lands at half its height. The row has to be scrolled into view, as the
    // position is relative to the viewport.
    void ClickNumber(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QHeaderView* numbers = grid->verticalHeader();
        const int y = numbers->sectionViewportPosition(row - 1) + numbers->sectionSize(row - 1) / 2;
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, modifiers, QPoint(10, y));
    }
    // Ctrl+A selects what the cell editor opened with, so the typed text replaces the old value
    // instead of being added to it. Return then stores it through the same path a user takes.
    void TypeInto(int row, int col, const QString& text) {
        grid->setFocus();
        grid->SetFocusCell(row, col);
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Focus(), text);
        QTest::keyClick(Focus(), Qt::Key_Return);
    }

    CDchView* view = nullptr;
    platform::CGridCtrl* grid = nullptr;
    std::vector<QString> messages;
    int messageReply = platform::IDOK;
};

// One way to change the list and the full text of the Undo command after it, with its mnemonic.
// The Redo text is derived from it, as in "&Undo Clear List" and "&Redo Clear List".
struct Change {
    const char* what;
    std::function<void(ChannelEditingTest&)> make;
    const char* undoText;
};

// Every change starts from the same prepared document and goes through undo, redo, undo and redo
// again. The whole image is compared after each step, so a byte that a command loses shows up even
// where no cell displays it.
TEST_F(ChannelEditingTest, EveryChangeUndoesAndRedoesToTheExactBytes) {
    const Change changes[] = {
        {"typing a frequency", [](ChannelEditingTest& t) { t.TypeInto(3, 1, "145.5"); }, "&Undo Edit of Channel 3"},
        {"Factory Channels",
         [](ChannelEditingTest& t) {
             QTest::mouseClick(platform::GetDlgItem<QPushButton>(t.view, kFactoryChannelsButton), Qt::LeftButton);
         },
         "&Undo Factory Channels"},
        {"Clear List",
         [](ChannelEditingTest& t) {
             QTest::mouseClick(platform::GetDlgItem<QPushButton>(t.view, kClearListButton), Qt::LeftButton);
         },
         "&Undo Clear List"},
        {"Delete on two selected rows",
         [](ChannelEditingTest& t) {
             t.ClickNumber(1);
             t.ClickNumber(2, Qt::ShiftModifier);
             t.Key(Qt::Key_Delete);
         },
         "&Undo Clear 2 Channels"},
        {"Alt+Down",
         [](ChannelEditingTest& t) {
             t.ClickNumber(2);
             t.Key(Qt::Key_Down, Qt::AltModifier);
         },
         "&Undo Move Down"},
        {"Ctrl+Del", [](ChannelEditingTest& t) { t.ClickNumber(1), t.Key(Qt::Key_Delete, Qt::ControlModifier); },
         "&Undo Delete 1 Channel"},
        {"Ins", [](ChannelEditingTest& t) { t.ClickNumber(2), t.Key(Qt::Key_Insert); }, "&Undo Insert Empty Channel"},
        {"Sort by name", [](ChannelEditingTest& t) { t.Trigger(res::ID_EDIT_SORT_NAME); }, "&Undo Sort by Name"},
    };
    for (const Change& change : changes) {
        // New asks about unsaved changes, and the previous pass leaves its change redone. Marking
        // the document unmodified first lets New go ahead without that question.
        CurrentDocument()->SetUnmodified();
        ASSERT_TRUE(app->OnFileNew());
        EXPECT_FALSE(Frame().Command(res::ID_EDIT_UNDO)->isEnabled())
            << change.what << ": a new document has no history";
        CurrentDocument()->Edit({"IDS_STEP_FACTORY_CHANNELS"}, [&](Image& image) {
            LoadFactoryChannels(image);
            SetChannelRxFrequencyText(image, 20, "145.00000");
            // A carried byte in every channel record, which every command must keep.
            for (int n = 0; n < kChannelCount; ++n) image[ChannelRecordOffset(n) + 15] |= 0x80;
        });
        // The preparation is itself a step in the history. Declaring its result the saved state
        // means that undoing the tested change alone has to clear the modified mark, though an
        // older step remains.
        CurrentDocument()->SetUnmodified();
        CurrentDocument()->UpdateAllViews();
        const Image before = TheImage();
        grid->setFocus();
        change.make(*this);
        const Image after = TheImage();
        EXPECT_NE(after, before) << change.what;
        EXPECT_EQ(CommandText(res::ID_EDIT_UNDO), change.undoText) << change.what;
        EXPECT_TRUE(Frame().isWindowModified()) << change.what;
        // Some changes click a button on the form, which may take the focus. The shortcuts below
        // go to the focused widget, so the grid gets the focus back first.
        grid->setFocus();
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(TheImage(), before) << change.what << ": Ctrl+Z";
        EXPECT_FALSE(Frame().isWindowModified()) << change.what << ": back at the saved state";
        EXPECT_EQ(CommandText(res::ID_EDIT_REDO), QString(change.undoText).replace("&Undo", "&Redo")) << change.what;
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(TheImage(), after) << change.what << ": Ctrl+Y";
        Key(Qt::Key_Z, Qt::ControlModifier);
        // The second redo tries the other common shortcut, after one more undo has given it
        // something to redo.
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(TheImage(), after) << change.what << ": Ctrl+Shift+Z";
        // The loop body ends in the redone state, so the cell is compared with the text formatted
        // from those bytes. Grid cell (1, 1) is the receive frequency of channel index 0.
        EXPECT_EQ(Cell(1, 1), QString::fromStdString(FormatChannelFrequency(after, 0, Side::receive)))
            << change.what << ": the grid shows the restored bytes";
    }
}

TEST_F(ChannelEditingTest, TheDefaultsOfTheOtherEditorsAreStepsToo) {
    struct Case {
        int editor;
        int button;
        std::size_t offset;  // a byte the defaults store
        const char* undoText;
    };
    const Case cases[] = {
        {kSettingsEditor, res::settings_form::IDC_DEFAULT, 0x1A00, "&Undo Default Settings"},
        {kDtmfEditor, res::IDC_DTMF_DEFAULT, 0x1B00, "&Undo Default DTMF Settings"},
    };
    for (const Case& c : cases) {
        Frame().OpenEditor(c.editor);
        ProcessPostedEvents();
        // XOR with a nonzero value alters the byte whatever it held. A byte that had its default
        // no longer does, so the button has something to store and the step is not empty.
        CurrentDocument()->Edit({"IDS_STEP_SETTINGS_EDIT"}, [&](Image& image) { image[c.offset] ^= 0x5A; });
        CurrentDocument()->UpdateAllViews();
        const Image before = TheImage();
        QTest::mouseClick(platform::GetDlgItem<QPushButton>(EditorFrames()[c.editor]->GetActiveView(), c.button),
                          Qt::LeftButton);
        EXPECT_NE(TheImage(), before) << c.undoText;
        EXPECT_EQ(CommandText(res::ID_EDIT_UNDO), c.undoText);
        // One undo takes back the button's step alone, so the image returns to the one with the
        // altered byte, not to the new document.
        Trigger(res::ID_EDIT_UNDO);
        EXPECT_EQ(TheImage(), before) << c.undoText;
    }
}

TEST_F(ChannelEditingTest, ACommandSaysWhatItDidAndHowToUndoIt) {
    // The list is filled first, so that Clear List has something to clear and leaves a step to
    // undo.
    CurrentDocument()->Edit({"IDS_STEP_FACTORY_CHANNELS"}, [&](Image& image) { LoadFactoryChannels(image); });
    QTest::mouseClick(platform::GetDlgItem<QPushButton>(view, kClearListButton), Qt::LeftButton);
    EXPECT_EQ(Note(), "Clear List done; Ctrl+Z undoes it");
    EXPECT_TRUE(messages.empty()) << "no question: it can be undone";
    Frame().Command(res::ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(Note(), "Undone: Clear List");
}

// The steps build on each other. After Ctrl+click takes row 4 out, that row is the last one
// clicked, so Shift+Down starts a new selection there and gives 4 and 5 instead of extending the
// old one.
TEST_F(ChannelEditingTest, RowsAreSelectedByTheirNumbers) {
    ClickNumber(3);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int>{3}));
    ClickNumber(6, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int>{3, 4, 5, 6}));
    ClickNumber(4, Qt::ControlModifier);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int>{3, 5, 6}));
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int>{4, 5})) << "from the last row clicked";
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid->GetSelectedRows().size(), std::size_t{kChannelCount});
    Key(Qt::Key_Up);
    EXPECT_TRUE(grid->GetSelectedRows().empty()) << "a move without Shift ends the selection";
    // Channel sets count from 0. Shift+Down left the current cell on row 5 and selecting all did
    // not move it, so Up leads to row 4, which is index 3.
    EXPECT_EQ(view->TargetChannels(), (ChannelSet{3})) << "then the current channel is the target";
}

TEST_F(ChannelEditingTest, CopyPutsTheListAndTheBytesOnTheClipboardAndPasteKeepsEveryByte) {
    OpenWith(*CurrentDocument(), [](Image& image) {
        LoadFactoryChannels(image);
        // A bit set beside the factory content of channel 2, so that the comparison of bytes below
        // notices a paste that rebuilds the record from its visible cells.
        image[ChannelRecordOffset(1) + 15] |= 0x80;
    });
    CurrentDocument()->UpdateAllViews();
    ClickNumber(1);
    ClickNumber(2, Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Cells for a spreadsheet's paste with its default settings, the
    // exported list for a text file, and the bytes for this program.
    EXPECT_TRUE(data->text().startsWith("Location\tName\tFrequency\t")) << data->text().toStdString();
    EXPECT_EQ(data->text().count('\n'), 3) << "a header and two rows, as an export writes them";
    const QString csv = QString::fromUtf8(data->data(kChannelCsvFormat));
    EXPECT_TRUE(csv.startsWith("Location,Name,Frequency,")) << csv.toStdString();
    EXPECT_EQ(csv.count('\n'), 3);
    EXPECT_EQ(Note(), "2 channels copied");
    // Grid row 41 is channel index 40. The two records are therefore expected at indices 40 and
    // 41, and the loop compares them with 0 and 1 byte by byte.
    grid->SetFocusCell(41, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    for (int i = 0; i < 2; ++i) {
        for (std::size_t b = 0; b < kChannelRecordSize; ++b) {
            EXPECT_EQ(TheImage()[ChannelRecordOffset(40 + i) + b], TheImage()[ChannelRecordOffset(i) + b]) << i;
        }
    }
    EXPECT_EQ(CommandText(res::ID_EDIT_UNDO), "&Undo Paste 2 Channels");
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int>{41, 42})) << "the pasted channels are selected";
}

TEST_F(ChannelEditingTest, PasteTakesASpreadsheetsCellsAndShowsTheReportFirst) {
    // The first row can be stored and the second cannot, since "abc" is no frequency. The report
    // has to come before anything is stored, which the cancelled paste proves; the same paste is
    // then accepted.
    QGuiApplication::clipboard()->setText("Location\tName\tFrequency\n9\tHOME\t145.5\n10\tBAD\tabc\n");
    grid->SetFocusCell(11, 1);
    messageReply = platform::IDCANCEL;
    const Image before = TheImage();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("abc")) << messages[0].toStdString();
    EXPECT_EQ(TheImage(), before) << "cancelled: nothing changes";
    messageReply = platform::IDOK;
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(9, kRxFrequencyColumn), "145.50000") << "into the channel its Location names";
    EXPECT_EQ(Cell(9, kNameColumn), "HOME");
    // Index 10 is channel 11, where the cursor stood. The row named channel 9 as its Location, so
    // the current channel has to stay empty.
    EXPECT_FALSE(IsChannelInUse(TheImage(), 10)) << "the current channel is not the row's";
}

TEST_F(ChannelEditingTest, RowsPastedOutsideTheSelectionNameTheirChannelsFirst) {
    // Rows without a Location go to the channels from the current one on;
    // where those are more than the selection, the question names them.
    QGuiApplication::clipboard()->setText("Name\tFrequency\nA\t145.5\nB\t145.6\n");
    // With channel 11 current and no rows selected, two rows need channels 11 and 12. That is one
    // more than the user pointed at, hence the question.
    grid->SetFocusCell(11, 1);
    messageReply = platform::IDCANCEL;
    const Image before = TheImage();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("Channels 11, 12 will change.")) << messages[0].toStdString();
    EXPECT_EQ(TheImage(), before);

    // Onto a selection that holds them, they go without a question.
    messages.clear();
    ClickNumber(11);
    ClickNumber(12, Qt::ShiftModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    // messageReply is still IDCANCEL, so a question would also have stopped the paste and left
    // both names empty.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Cell(11, kNameColumn), "A");
    EXPECT_EQ(Cell(12, kNameColumn), "B");
}

// Each case pastes from channel 2 downwards, with channels 1 to 4 in use. Values meet cells one by
// one: for "Low, Loud, middle" channel 2 takes Low, channel 3 refuses Loud and keeps High, and
// channel 4 takes Middle in spite of the small letter. A first line that is the column's own
// heading is not a value, so "Name, ONE, TWO" fills two channels.
TEST_F(ChannelEditingTest, AColumnOfValuesFillsTheCurrentColumnDownAsOneStep) {
    CurrentDocument()->Edit({"IDS_STEP_CHANNEL_EDIT", 1}, [&](Image& image) {
        for (int n = 0; n < 4; ++n) SetChannelRxFrequencyText(image, n, "145.5");
    });
    CurrentDocument()->UpdateAllViews();
    const Image before = TheImage();
    // The cells are what channels 2 to 4 show afterwards, including those the paste leaves alone,
    // such as the 145.50000 of channel 4 in the case with two frequencies.
    const struct Case {
        const char* what;
        int column;
        const char* text;
        std::vector<const char*> cells;  // channels 2-4
        const char* note;
    } cases[] = {
        {"names from a spreadsheet's column",
         kNameColumn,
         "ONE\nTWO\nTHREE\n",
         {"ONE", "TWO", "THREE"},
         "Pasted into channels 2-4"},
        {"the same under their heading",
         kNameColumn,
         "Name\nONE\nTWO\n",
         {"ONE", "TWO", ""},
         "Pasted into channels 2, 3"},
        {"German decimal commas",
         kRxFrequencyColumn,
         "146,5\n147,5\n",
         {"146.50000", "147.50000", "145.50000"},
         "Pasted into channels 2, 3"},
        {"a value a cell refuses",
         kTxPowerColumn,
         "Low\nLoud\nmiddle\n",
         {"Low", "High", "Middle"},
         "Pasted into channels 2, 4; channels 3 did not take their value"},
    };
    for (const Case& c : cases) {
        messages.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
        grid->setFocus();
        grid->SetFocusCell(2, c.column);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(messages.empty()) << c.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Cell(2 + i, c.column).toStdString(), c.cells[i]) << c.what << ": row " << 2 + i;
        }
        EXPECT_EQ(Cell(1, c.column), grid->GetItemText(1, c.column)) << c.what;
        EXPECT_TRUE(Note().startsWith(c.note)) << c.what << ": " << Note().toStdString();
        EXPECT_TRUE(CommandText(res::ID_EDIT_UNDO).startsWith("&Undo Paste")) << c.what;
        // Undoing gives the next case the same starting image, and also proves that all the cells
        // of a paste form a single step.
        Trigger(res::ID_EDIT_UNDO);
        EXPECT_EQ(TheImage(), before) << c.what << ": one step gives every byte back";
    }
}

TEST_F(ChannelEditingTest, PasteReadsCellsAsSpreadsheetsOfEveryLocaleWriteThem) {
    // Cells without their header row, in the export's columns, with a
    // decimal comma and a quoted name holding a tab.
    QGuiApplication::clipboard()->setText("1\t\"A\tB\"\t145,5\n2\tTWO\t145,525\n");
    grid->SetFocusCell(21, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u) << "the report says the cells were read without a header row";
    EXPECT_TRUE(messages[0].contains("no header row")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith("Paste these rows?")) << messages[0].toStdString();
    EXPECT_EQ(Cell(1, kRxFrequencyColumn), "145.50000") << "to the rows' own Locations";
    EXPECT_EQ(Cell(2, kRxFrequencyColumn), "145.52500");
    EXPECT_EQ(Cell(1, kNameColumn), "A?B") << "the tab stays in the one cell and is no name character";
    // Index 20 is channel 21, the current one. The first column was read as Location even without
    // a heading, so nothing goes there.
    EXPECT_FALSE(IsChannelInUse(TheImage(), 20));
    EXPECT_EQ(CommandText(res::ID_EDIT_UNDO), "&Undo Paste 2 Channels");
}

TEST_F(ChannelEditingTest, CopiedCellsCarryTheDecimalSeparatorOfTheUsersNumbers) {
    OpenWith(*CurrentDocument(), [](Image& image) {
        SetChannelRxFrequencyText(image, 0, "145.5");
        SetChannelTxFrequencyText(image, 0, "144.9");
        SetChannelNameText(image, 0, "A.B");
    });
    CurrentDocument()->UpdateAllViews();
    const QLocale saved;
    // The default locale belongs to the whole process. It is German for the copy alone and is put
    // back at once, so the paste further down reads decimal commas under the original locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    grid->SetFocusCell(1, 1);
    Key(Qt::Key_C, Qt::ControlModifier);
    QLocale::setDefault(saved);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QStringList cells = data->text().split(u'\n')[1].split(u'\t');
    EXPECT_EQ(cells[2], "145,500000") << "a German spreadsheet takes it as a number";
    EXPECT_EQ(cells[4], "0,600000");
    EXPECT_EQ(cells[1], "A.B") << "a name keeps its point";
    EXPECT_TRUE(QString::fromUtf8(data->data(kChannelCsvFormat)).contains("145.500000")) << "files keep points";

    // The cells come back as they were, wherever they are pasted.
    auto* text = new QMimeData;
    // The new data holds the text alone, so the paste has to read the cells and cannot fall back
    // on the channel bytes. The text is taken out before setMimeData, which replaces the
    // clipboard's old data and takes ownership of the new.
    text->setText(data->text());
    QGuiApplication::clipboard()->setMimeData(text);
    // An empty receive frequency leaves the channel unused, so both frequencies checked below can
    // only come from the paste.
    CurrentDocument()->Edit({"IDS_STEP_CHANNEL_EDIT", 1},
                            [&](Image& image) { SetChannelRxFrequencyText(image, 0, ""); });
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, kRxFrequencyColumn), "145.50000");
    EXPECT_EQ(Cell(1, kTxFrequencyColumn), "144.90000");
}

// A lone cell goes into the current cell as if typed there: it is converted to the cell's own
// form, "145,5" to "145.50000" and "low" to "Low", and the step is named like a typed edit, not
// like a paste. The line end that spreadsheets add does not make it a second row.
TEST_F(ChannelEditingTest, ASingleCellIsTypedIntoTheCurrentCellAsOneStep) {
    const struct Case {
        int column;
        const char* cell;
        const char* shown;
    } cases[] = {
        {kRxFrequencyColumn, "145,5", "145.50000"},
        {kTxPowerColumn, "low", "Low"},
        {kNameColumn, "HOME", "HOME"},
    };
    OpenWith(*CurrentDocument(), [](Image& image) { SetChannelRxFrequencyText(image, 0, "438.5"); });
    CurrentDocument()->UpdateAllViews();
    for (const Case& c : cases) {
        messages.clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.cell) + "\n");
        grid->setFocus();
        grid->SetFocusCell(1, c.column);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(messages.empty()) << c.cell;
        EXPECT_EQ(Cell(1, c.column), c.shown) << c.cell;
        EXPECT_EQ(CommandText(res::ID_EDIT_UNDO), "&Undo Edit of Channel 1") << c.cell;
    }
}

TEST_F(ChannelEditingTest, ChannelBytesThatNoEditorWouldStoreAreRefused) {
    OpenWith(*CurrentDocument(), [](Image& image) { SetChannelRxFrequencyText(image, 0, "145.5"); });
    // The bytes of one channel: its record comes first and its name follows at kChannelRecordSize.
    // Each of the two parts gets one bad byte, and the report has to name both.
    std::string bytes = ChannelsBytes(TheImage(), {0});
    bytes[0] = 0x2A;                   // a receive frequency digit that is no digit
    bytes[kChannelRecordSize] = 0x07;  // a control character in the name
    auto data = new QMimeData;
    data->setData(kChannelBytesFormat, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
    // The channel was copied from channel 1 but the report speaks of channel 5, the place where it
    // would go.
    grid->SetFocusCell(5, 1);
    const Image before = TheImage();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith("The channels on the clipboard are damaged")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Channel 5 RX Frequency")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Channel 5 Name: the name holds control characters")) << messages[0].toStdString();
    EXPECT_EQ(TheImage(), before);
}

// Text far beyond any channel list is read only as far as a list can go,
// the rest counted; a cell too long for a report is quoted short.
TEST_F(ChannelEditingTest, TextFarBeyondAnyChannelListIsReadAsFarAsAListGoesAndTheRestCounted) {
    const struct Case {
        const char* what;
        QString text;
        const char* message;
    } cases[] = {
        {"a cell of two megabytes", "Location\tFrequency\n1\t" + QString(2 * 1024 * 1024, u'9') + "\n",
         "1 more rows were not read"},
        {"a cell of half a megabyte", "Location\tFrequency\n1\t" + QString(512 * 1024, u'9') + "\n", "99999\u2026"},
        {"200,000 lines", "Location\tFrequency\n" + QString("1\tx\n").repeated(200000), "200000 skipped"},
        {"rows of which none can be stored", "Location\tFrequency\n1\tabc\n", "None of the rows can be pasted"},
    };
    for (const Case& c : cases) {
        messages.clear();
        QGuiApplication::clipboard()->setText(c.text);
        // The reply is OK here, so the image stays the same because no row can be stored and not
        // because the paste was cancelled.
        const Image before = TheImage();
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.message))) << c.what << ": " << messages[0].toStdString();
        // Up to two megabytes went in, so this limit holds only if long cells are cut and the
        // skipped rows are counted instead of listed.
        EXPECT_LT(messages[0].size(), 1000) << c.what << ": the report quotes no huge cell";
        EXPECT_EQ(TheImage(), before) << c.what;
    }
}

TEST_F(ChannelEditingTest, FillDownStoresTheTopSelectedCellIntoTheSelectedChannelsBelowAsOneStep) {
    CurrentDocument()->Edit({"IDS_STEP_CHANNEL_EDIT", 1}, [&](Image& image) {
        for (int n = 0; n < 5; ++n) SetChannelRxFrequencyText(image, n, "145.5");
        // Channel indices count from 0 and option 2 of the power list is Low. Channel 2 is then
        // the only one that differs from High, so a Low further down can only have come from it.
        ASSERT_TRUE(SetChannelOption(image, 1, kTxPowerColumn, 2));  // channel 2: Low
        SetChannelRxFrequencyText(image, 3, "");                     // channel 4 is empty and stays so
    });
    CurrentDocument()->UpdateAllViews();
    const Image before = TheImage();
    // Three ways to select the same rows, which leave the current cell at the bottom, at the top,
    // and at the bottom again. The value always comes from the topmost selected row, wherever the
    // current cell is; that cell only decides the column.
    const struct Case {
        const char* what;
        std::function<void(ChannelEditingTest&)> select;  // channels 2-5, the current cell in TX Power
    } cases[] = {
        {"numbers clicked downwards",
         [](ChannelEditingTest& t) {
             t.ClickNumber(2);
             t.ClickNumber(5, Qt::ShiftModifier);
             t.grid->SetFocusCell(5, kTxPowerColumn);
         }},
        {"numbers clicked upwards",
         [](ChannelEditingTest& t) {
             t.ClickNumber(5);
             t.ClickNumber(2, Qt::ShiftModifier);
             t.grid->SetFocusCell(2, kTxPowerColumn);
         }},
        {"Shift+Down from the cell",
         [](ChannelEditingTest& t) {
             t.grid->SetFocusCell(1, kTxPowerColumn);
             t.Key(Qt::Key_Down);
             // Down goes from row 1 to row 2 and clears any selection left by the case before.
             // Three steps with Shift then reach row 5, so rows 2 to 5 are selected.
             for (int i = 0; i < 3; ++i) t.Key(Qt::Key_Down, Qt::ShiftModifier);
         }},
    };
    for (const Case& c : cases) {
        messages.clear();
        grid->setFocus();
        c.select(*this);
        Key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_TRUE(messages.empty()) << c.what << ": " << (messages.empty() ? "" : messages[0].toStdString());
        // Indices 2 and 4 are channels 3 and 5. Channel 4 lies between them but is empty and gets
        // no value, which is why the step counts 2 channels and not 3.
        for (const int n : {2, 4}) EXPECT_EQ(Cell(n + 1, kTxPowerColumn), "Low") << c.what << ": " << n + 1;
        EXPECT_EQ(Cell(1, kTxPowerColumn), "High") << c.what << ": above the selection, untouched";
        EXPECT_FALSE(IsChannelInUse(TheImage(), 3)) << c.what;
        EXPECT_EQ(CommandText(res::ID_EDIT_UNDO), "&Undo Fill Down 2 Channels") << c.what;
        Trigger(res::ID_EDIT_UNDO);
        EXPECT_EQ(TheImage(), before) << c.what << ": one step gives every byte back";
    }

    messages.clear();
    // Only row 5 is selected now, so there is a source but no row to fill, and the command says
    // so.
    ClickNumber(5);
    grid->SetFocusCell(5, kTxPowerColumn);
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u) << "nothing selected below channel 5";
    EXPECT_TRUE(messages[0].contains("below channel 5")) << messages[0].toStdString();
    EXPECT_EQ(TheImage(), before);
}

TEST_F(ChannelEditingTest, ACountOfOneIsSaidInTheSingular) {
    CurrentDocument()->Edit({"IDS_STEP_CHANNEL_EDIT", 1}, [&](Image& image) {
        for (int n = 0; n < 2; ++n) SetChannelRxFrequencyText(image, n, "145.5");
        // Channel 2 is made to differ from channel 1, so that filling down by one row really
        // changes something and leaves a step whose text can be checked.
        ASSERT_TRUE(SetChannelOption(image, 1, kTxPowerColumn, 2));
    });
    CurrentDocument()->UpdateAllViews();
    ClickNumber(1);
    ClickNumber(2, Qt::ShiftModifier);
    grid->SetFocusCell(2, kTxPowerColumn);
    grid->setFocus();
    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(CommandText(res::ID_EDIT_UNDO), "&Undo Fill Down 1 Channel");
    EXPECT_EQ(QApplication::focusWidget(), grid) << "the keyboard stays on the list";
    ClickNumber(1);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Note(), "1 channel copied");
}

TEST_F(ChannelEditingTest, ChangeSelectedChannelsSetsTheCheckedFieldsOnEveryChannelAsOneStep) {
    CurrentDocument()->Edit({"IDS_STEP_CHANNEL_EDIT", 1}, [&](Image& image) {
        // Channel 2 is on another band than 1 and 3, so an offset has to be worked out from each
        // channel's own receive frequency.
        for (int n = 0; n < 3; ++n) SetChannelRxFrequencyText(image, n, n == 1 ? "438.5" : "145.5");
    });
    CurrentDocument()->UpdateAllViews();
    const Image before = TheImage();

    Key(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u) << "one channel is no selection to change";
    EXPECT_TRUE(messages[0].startsWith("Select the channels to change first")) << messages[0].toStdString();

    ClickNumber(1);
    ClickNumber(4, Qt::ShiftModifier);  // channel 4 is empty and stays so
    QString title;
    QStringList fields;
    // Plays the user inside the open dialog. It runs within the key press that opens the dialog,
    // so title and fields are filled when that call returns.
    answers.dialog = [&](platform::CDialog& dialog) {
        title = dialog.windowTitle();
        // The id of a field's check box or value control is a base number plus the grid column, so
        // the same column constants serve the grid and the dialog.
        for (int column = res::kBulkFirstColumn; column <= res::kBulkLastColumn; ++column) {
            auto* check = platform::GetDlgItem<QCheckBox>(&dialog, res::IDC_BULK_CHECK + column);
            fields << check->text();
            EXPECT_FALSE(platform::GetDlgItem(&dialog, res::IDC_BULK_VALUE + column)->isEnabled())
                << "locked until checked";
        }
        platform::GetDlgItem<QCheckBox>(&dialog, res::IDC_BULK_CHECK + kTxFrequencyColumn)->click();
        // A signed entry is an offset from the receive frequency: 145.5 - 0.6 gives 144.9 for
        // channels 1 and 3, and 438.5 - 0.6 gives 437.9 for channel 2.
        platform::GetDlgItem<QLineEdit>(&dialog, res::IDC_BULK_VALUE + kTxFrequencyColumn)->setText("-0.6");
        platform::GetDlgItem<QCheckBox>(&dialog, res::IDC_BULK_CHECK + kTxPowerColumn)->click();
        platform::GetDlgItem<QComboBox>(&dialog, res::IDC_BULK_VALUE + kTxPowerColumn)->setCurrentIndex(2);
        platform::GetDlgItem<QAbstractButton>(&dialog, platform::IDOK)->click();
        return dialog.result();
    };
    Key(Qt::Key_E, Qt::ControlModifier);
    // The title counts the four selected rows, while the note and the step count the three
    // channels that were changed, as the empty channel 4 is passed over.
    EXPECT_EQ(title, "Change 4 Selected Channels");
    EXPECT_EQ(fields.size(), 13) << "every field of a channel but its name";
    EXPECT_TRUE(fields.contains("TX Power")) << fields.join(", ").toStdString();
    EXPECT_EQ(Cell(1, kTxFrequencyColumn), "144.90000");
    EXPECT_EQ(Cell(2, kTxFrequencyColumn), "437.90000");
    for (const int row : {1, 2, 3}) EXPECT_EQ(Cell(row, kTxPowerColumn), "Low") << row;
    EXPECT_FALSE(IsChannelInUse(TheImage(), 3));
    EXPECT_EQ(Note(), "3 channels changed");
    EXPECT_EQ(CommandText(res::ID_EDIT_UNDO), "&Undo Change 3 Channels");
    Trigger(res::ID_EDIT_UNDO);
    EXPECT_EQ(TheImage(), before) << "one step gives every byte back";
}

TEST_F(ChannelEditingTest, ChangeSelectedChannelsTakesNoEmptyFrequencyAndNamesTheChannelsItLeaves) {
    CurrentDocument()->Edit({"IDS_STEP_CHANNEL_EDIT", 1}, [&](Image& image) {
        for (int n = 0; n < 3; ++n) SetChannelRxFrequencyText(image, n, n == 1 ? "438.5" : "145.5");
    });
    CurrentDocument()->UpdateAllViews();
    ClickNumber(1);
    ClickNumber(3, Qt::ShiftModifier);
    const Image before = TheImage();
    // Each answer: the TX text typed, then OK, and what the dialog said.
    QStringList typed;
    QStringList said;
    // The handler reads typed when it runs, not when it is set, so each Ctrl+E below plays the
    // list given just before it.
    answers.dialog = [&](platform::CDialog& dialog) {
        platform::GetDlgItem<QCheckBox>(&dialog, res::IDC_BULK_CHECK + kTxFrequencyColumn)->click();
        auto* tx = platform::GetDlgItem<QLineEdit>(&dialog, res::IDC_BULK_VALUE + kTxFrequencyColumn);
        // The texts are tried one after the other in the same dialog. A refused text leaves it
        // open for the next, and what was said is recorded each time, an empty entry meaning that
        // nothing was.
        for (const QString& text : typed) {
            messages.clear();
            tx->setText(text);
            platform::GetDlgItem<QAbstractButton>(&dialog, platform::IDOK)->click();
            said << (messages.empty() ? QString() : messages[0]);
        }
        // If every text was refused the dialog is still open and has to be cancelled, so that it
        // ends with a result.
        if (dialog.isVisible()) platform::GetDlgItem<QAbstractButton>(&dialog, platform::IDCANCEL)->click();
        return dialog.result();
    };
    typed = {"", "abc"};
    Key(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].contains("ticked but empty")) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains("off")) << "receive only is said to be a choice of its own";
    EXPECT_TRUE(said[1].contains("\"abc\" is no frequency")) << said[1].toStdString();
    EXPECT_EQ(TheImage(), before) << "the dialog stayed open; nothing was stored";

    said.clear();
    // For channel 2 this is 438.5 + 40 = 478.5, still inside the band. For channels 1 and 3 it is
    // 145.5 + 40 = 185.5, which lies in neither band, so they keep what they had and are named in
    // the note.
    typed = {"+40"};
    Key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, kTxFrequencyColumn), "478.50000");
    EXPECT_EQ(Cell(1, kTxFrequencyColumn), "145.50000") << "not moved into the gap between the bands";
    EXPECT_EQ(Note(),
              "1 channel changed; channels 1, 3 kept their frequency: the new one would lie outside both bands");

    said.clear();
    // OFF asks for no transmit frequency in plain words, where the empty text was refused above.
    // It applies to all three channels, including the one just moved.
    typed = {"OFF"};
    Key(Qt::Key_E, Qt::ControlModifier);
    for (const int row : {1, 2, 3}) EXPECT_EQ(Cell(row, kTxFrequencyColumn), "") << "receive only, as asked";
}

TEST_F(ChannelEditingTest, BothNotesOfOneStoreAreSaid) {
    CurrentDocument()->Edit({"IDS_STEP_CHANNEL_EDIT", 1}, [&](Image& image) {
        SetChannelRxFrequencyText(image, 0, "145.5");
        // The transmit frequency lies 9.5 MHz below the receive frequency. At the same distance
        // from 400 it would be 390.5, under the lower limit of the UHF band, so a single entry
        // gives cause for two notes.
        SetChannelTxFrequencyText(image, 0, "136");
    });
    CurrentDocument()->UpdateAllViews();
    // 180 MHz lies between the bands: stored at the UHF band's lower limit,
    // which takes the transmit frequency out of the bands with it.
    TypeInto(1, kRxFrequencyColumn, "180");
    EXPECT_EQ(Cell(1, kRxFrequencyColumn), "400.00000");
    EXPECT_TRUE(Note().contains("400.00000")) << Note().toStdString();
    EXPECT_TRUE(Note().contains("The transmit frequency")) << Note().toStdString();
    EXPECT_TRUE(Note().startsWith(QStringLiteral("180")))
        << "the receive frequency's note comes first: " << Note().toStdString();
}

TEST_F(ChannelEditingTest, EveryShortcutWorksWithACellEditorOpenAndStoresTheEditFirst) {
    CurrentDocument()->Edit({"IDS_STEP_CHANNEL_EDIT", 1},
                            [&](Image& image) { SetChannelRxFrequencyText(image, 0, "145.5"); });
    CurrentDocument()->UpdateAllViews();
    messageReply = platform::IDCANCEL;  // New asks about the unsaved change, and stays
    // One column for each kind of cell editor: frequency, tone, list and name. Each handles keys
    // in its own way, so a shortcut that works in one may be swallowed by another.
    for (const int column : {kRxFrequencyColumn, kRxToneColumn, kTxPowerColumn, kNameColumn}) {
        for (const auto& [id, key] :
             {std::pair{res::ID_FILE_NEW, Qt::Key_N}, std::pair{res::ID_FILE_OPEN, Qt::Key_O}}) {
            int triggered = 0;
            // The connection is cut again in the same pass. Its lambda refers to the local
            // counter, which is gone after the pass, and the command itself lives on.
            const QMetaObject::Connection counting =
                QObject::connect(Frame().Command(id), &QAction::triggered, [&] { ++triggered; });
            grid->setFocus();
            grid->SetFocusCell(1, column);
            Key(Qt::Key_F2);
            ASSERT_NE(Focus(), grid) << column << ": an editor is open";
            Key(key, Qt::ControlModifier);
            QObject::disconnect(counting);
            // Exactly once: 0 would mean that the editor kept the key for itself, 2 that both the
            // editor and the window acted on it.
            EXPECT_EQ(triggered, 1) << column << ": Ctrl+" << static_cast<char>(key);
            // A window left open by the command is closed, and Escape then ends an editor that is
            // still open, so the next pass starts from the grid.
            if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
            Key(Qt::Key_Escape);
        }
    }
}

TEST_F(ChannelEditingTest, AltDownAndAltUpOpenAndCloseAnInPlaceList) {
    CurrentDocument()->Edit({"IDS_STEP_CHANNEL_EDIT", 1}, [&](Image& image) {
        // Two channels with different frequencies, so that a move by mistake would change the
        // image. With the grid focused Alt+Down is Move Down; with a list open over the cell the
        // same keys have to stay with the list.
        SetChannelRxFrequencyText(image, 0, "145.5");
        SetChannelRxFrequencyText(image, 1, "146.5");
    });
    CurrentDocument()->UpdateAllViews();
    const Image before = TheImage();
    grid->SetFocusCell(1, kTxPowerColumn);
    Key(Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(Focus());
    ASSERT_NE(list, nullptr);
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "the list is open";
    // Sent to the popup, because an open list takes the keyboard from the combo box below it.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "and closed again";
    EXPECT_EQ(TheImage(), before) << "the channel did not move";
}

// Each case sets up something a command has to refuse, then expects exactly one message and an
// unchanged image. A refusal that said nothing, or that stored part of the data first, would fail.
TEST_F(ChannelEditingTest, WhatCannotBeDoneIsSaidAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(ChannelEditingTest&)> setUp;
        int command;
        const char* message;
    };
    // The order matters, since the document is kept from case to case. The first case needs
    // channel 128 empty, and the second puts it in use for all that follow.
    const Case cases[] = {
        {"insert on an empty channel with only empty ones below",
         [](ChannelEditingTest& t) { t.grid->SetFocusCell(kChannelCount, 1); }, res::ID_EDIT_INSERT_CHANNEL,
         "nothing was inserted"},
        {"insert with channel 128 in use",
         [](ChannelEditingTest&) {
             OpenWith(*CurrentDocument(),
                      [](Image& image) { SetChannelRxFrequencyText(image, kChannelCount - 1, "145.5"); });
         },
         res::ID_EDIT_INSERT_CHANNEL, "Channel 128 is in use"},
        {"paste of a header without rows",
         [](ChannelEditingTest&) { QGuiApplication::clipboard()->setText("Location\tFrequency\n"); },
         res::ID_EDIT_PASTE, "The clipboard holds no channels"},
        {"paste of cells without a header row that are no channels",
         [](ChannelEditingTest&) { QGuiApplication::clipboard()->setText("hello\tworld\nfoo\tbar\n"); },
         res::ID_EDIT_PASTE, "has no header row"},
        {"paste of a word onto a frequency cell",
         [](ChannelEditingTest& t) {
             QGuiApplication::clipboard()->setText("hello");
             t.grid->SetFocusCell(1, kRxFrequencyColumn);
         },
         res::ID_EDIT_PASTE, "\"hello\" cannot go into this cell"},
        {"paste of a word onto a list cell that has no such entry",
         [](ChannelEditingTest& t) {
             QGuiApplication::clipboard()->setText("Loud");
             t.grid->SetFocusCell(1, kFirstOptionColumn);
         },
         res::ID_EDIT_PASTE, "\"Loud\" cannot go into this cell"},
        {"paste past channel 128",
         [](ChannelEditingTest& t) {
             // Three channels are pasted with the cursor on channel 127. Only 127 and 128 are
             // left, so the paste is refused as a whole instead of storing the first two.
             auto data = new QMimeData;
             const std::string bytes = ChannelsBytes(t.TheImage(), {0, 1, 2});
             data->setData(kChannelBytesFormat, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
             QGuiApplication::clipboard()->setMimeData(data);
             t.grid->SetFocusCell(kChannelCount - 1, 1);
         },
         res::ID_EDIT_PASTE, "only 2 places are left"},
    };
    for (const Case& c : cases) {
        messages.clear();
        c.setUp(*this);
        // Taken after the set-up, which may change the image itself, so that only what the command
        // does is compared.
        const Image before = TheImage();
        Frame().Command(c.command)->trigger();
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_TRUE(messages[0].contains(c.message)) << c.what << ": " << messages[0].toStdString();
        EXPECT_EQ(TheImage(), before) << c.what;
    }
}

TEST_F(ChannelEditingTest, TheContextMenuOffersTheChannelCommandsOnlyWhereTheyApply) {
    QStringList offered;
    // Queued before the event is sent, since the open menu keeps sendEvent from returning. The
    // timer fires in the menu's own loop, collects the enabled entries and closes it.
    QTimer::singleShot(0, [&offered] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator() && action->isEnabled()) offered << action->text();
            }
            menu->close();
        }
    });
    const QPoint at = grid->viewport()->rect().center();
    // Sent straight to the viewport, where a right click would arrive, with the point given both
    // in the viewport's coordinates and on the screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    EXPECT_EQ(offered.size(), 12) << offered.join(", ").toStdString();
    EXPECT_TRUE(offered.contains("&Fill Down"));
    EXPECT_TRUE(offered.contains("&Paste"));

    Frame().OpenEditor(kSettingsEditor);
    ProcessPostedEvents();
    // The same commands sit in the Edit menu, so they have to be disabled once an editor without
    // channel rows is in front.
    EXPECT_FALSE(Frame().Command(res::ID_EDIT_PASTE)->isEnabled()) << "the settings form has no channel rows";
    EXPECT_FALSE(Frame().Command(res::ID_EDIT_MOVE_UP)->isEnabled());
}

}  // namespace
