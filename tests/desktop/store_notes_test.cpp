// What the status bar says when a stored value is not the one typed, in the
// channel grid and the settings form, in both shipped languages; a value
// stored as typed says nothing.

#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "image/band_records.h"
#include "image/channel_records.h"
#include "platform/code_page.h"
#include "platform/dialog_builder.h"
#include "platform/grid_ctrl.h"
#include "res/main_menu.h"
#include "res/settings_form.h"
#include "tests/support/document_bytes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include <functional>

namespace {

// Runs the whole program with one language and edits through key events, so a note is read as the
// user would see it. StartIn has to come first in a test: until it has run, grid is null and the
// typing helpers have nothing to work on.
class StoreNotesTest : public DesktopTest {
public:
    // The language file and the settings are put in place before the start, since the start is
    // what picks the language up. A failed ASSERT leaves only this helper, and the test body then
    // goes on with whatever grid holds.
    void StartIn(const char* language) {
        QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/") + language + ".lng", Path("Data/") + language + ".lng");
        SetSettings(QByteArray("language=") + language + "\n");
        ASSERT_TRUE(StartWithEditors());
        Frame().OpenEditor(kChannelListEditor);
        ProcessPostedEvents();
        grid = EditorFrames()[kChannelListEditor]->GetActiveView()->findChild<platform::CGridCtrl*>();
        ASSERT_NE(grid, nullptr);
    }

    // Finds the pane by its controlId property, so the order of the status bar's labels does not
    // matter. With no such label the answer is an empty string.
    QString Note() {
        for (QLabel* label : Frame().statusBar()->findChildren<QLabel*>()) {
            if (label->property("controlId").toInt() == res::ID_INDICATOR_PROMPT) return label->text().trimmed();
        }
        return {};
    }

    // F2 moves the focus into the cell's editor, which is why the later keys go to the focus
    // widget and not to the grid. Ctrl+A makes the typed text replace the old one, and Return
    // stores it.
    void TypeInto(int row, int col, const QString& text) {
        grid->setFocus();
        grid->SetFocusCell(row, col);
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Text no key of a keyboard gives (Chinese characters), as an input
    // method hands it to the cell's editor.
    void InputInto(int row, int col, const QString& text) {
        grid->setFocus();
        grid->SetFocusCell(row, col);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // setText replaces the whole text, so nothing has to be selected first.
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Called before an edit, so that the note of an earlier case is not taken for this one's.
    void ClearNote() { Frame().ShowStatusNote(nullptr); }
    const Image& TheImage() { return CurrentDocument()->image; }

    platform::CGridCtrl* grid = nullptr;
};

// Row 0 of the grid is the header, so row n is channel index n - 1. setUp changes the image before
// the typing; an empty note means that the status bar must stay silent.
struct GridCase {
    const char* what;
    std::function<void(Image&)> setUp;
    int row;
    int col;
    const char* typed;
    const char* note;
};

TEST_F(StoreNotesTest, TheGridSaysWhatItStoredInsteadOfTheTypedValue) {
    StartIn("lang_en");
    // Leaves the image as the cases before it made it.
    const auto none = [](Image&) {};
    // Receives on 433.5 and sends on 438.5, a shift of +5 MHz. Typing 518 would move the transmit
    // frequency to 523, above the upper limit of 520, so it falls back to 518.
    const auto repeater = [](Image& image) {
        SetChannelRxFrequencyText(image, 9, "433.5");
        SetChannelTxFrequencyText(image, 9, "438.5");
    };
    const auto simplex = [](Image& image) {
        SetChannelRxFrequencyText(image, 11, "145.6");
        SetChannelRxFrequencyText(image, 12, "430");
    };
    // The order counts, because the cases work on one document. The tone and name cases in row 7
    // need the 145.5 typed there first, since the other cells of an empty channel are read-only.
    // "+5" in row 13 and "-600" in row 12 start from the receive frequencies that simplex set for
    // the case before them.
    const GridCase cases[] = {
        {"above the VHF band", none, 2, 1, "200", "200 MHz is outside both bands: stored 400.00000"},
        {"below both bands", none, 3, 1, "100", "100 MHz is outside both bands: stored 136.00000"},
        {"above both bands", none, 4, 1, "600", "600 MHz is outside both bands: stored 520.00000"},
        {"off the step", none, 5, 1, "145.0126", "145.0126 MHz is off the channel step: stored 145.01250"},
        {"a decimal comma", none, 6, 1, "145,65", ""},
        {"as typed", none, 7, 1, "145.5", ""},
        {"a tone below the range", none, 7, 2, "023", "023 Hz is outside the radio's 65.0-260.0 Hz: stored 65.0"},
        {"a tone above the range", none, 7, 2, "300", "300 Hz is outside the radio's 65.0-260.0 Hz: stored 260.0"},
        {"no standard tone", none, 7, 2, "88.4", "88.4 Hz is no standard tone: stored as typed"},
        {"a DCS code in lower case", none, 7, 2, "d023", ""},
        {"a long name", none, 7, 14, "ABCDEFGHIJKLMNOPQRST", "Name cut to the 10 bytes it may hold: ABCDEFGHIJ"},
        {"the shift pushes TX out", repeater, 10, 1, "518",
         "The transmit frequency 523.00000 would lie outside both bands: it is now the receive frequency 518.00000"},
        {"a repeater offset down", simplex, 12, 3, "-0.6",
         "Transmit frequency 145.00000: -0.6 MHz from the receive frequency 145.60000"},
        {"a repeater offset up", none, 13, 3, "+5",
         "Transmit frequency 435.00000: +5 MHz from the receive frequency 430.00000"},
        {"an offset out of the bands", none, 12, 3, "-600", "0.00000 MHz is outside both bands: stored 136.00000"},
    };
    for (const GridCase& c : cases) {
        OpenWith(*CurrentDocument(), c.setUp);
        // The image was changed behind the grid's back, so the views have to read it again before
        // the cell is edited.
        CurrentDocument()->UpdateAllViews();
        ClearNote();
        TypeInto(c.row, c.col, c.typed);
        EXPECT_EQ(Note().toStdString(), c.note) << c.what;
    }
    // The image itself is read from here on: a right note does not prove that the right value was
    // stored.
    EXPECT_EQ(FormatChannelFrequency(TheImage(), 5, Side::receive), "145.65000") << "the comma was a point";
    EXPECT_EQ(FormatChannelFrequency(TheImage(), 9, Side::transmit), "518.00000");
    // The lower case and the missing N are made good without a note, as the code itself is the one
    // typed.
    EXPECT_EQ(FormatChannelTone(TheImage(), 6, Side::receive), "D023N");
    EXPECT_EQ(FormatChannelFrequency(TheImage(), 12, Side::transmit), "435.00000");
}

TEST_F(StoreNotesTest, TheSettingsFormSaysItToo) {
    StartIn("lang_en");
    Frame().OpenEditor(kSettingsEditor);
    ProcessPostedEvents();
    QWidget* form = EditorFrames()[kSettingsEditor]->GetActiveView();
    // These run in order on one form. The offset of band A is edited twice, and the direction
    // checked at the end comes from the second edit, "+5".
    struct Case {
        int id;
        const char* typed;
        const char* note;
    } const cases[] = {
        {res::settings_form::IDC_RX_FREQUENCY_A, "200", "200 MHz is outside both bands: stored 400.00000"},
        {res::settings_form::IDC_OFFSET_A, "150", "150 was stored as 99.999"},
        {res::settings_form::IDC_RX_FREQUENCY_B, "433,5", ""},
        {res::settings_form::IDC_OFFSET_B, "-0.6",
         "Offset 0.600 MHz, direction -: the band transmits below its receive frequency"},
        {res::settings_form::IDC_OFFSET_A, "+5",
         "Offset 5.000 MHz, direction +: the band transmits above its receive frequency"},
    };
    for (const Case& c : cases) {
        ClearNote();
        auto* edit = platform::GetDlgItem<QLineEdit>(form, c.id);
        edit->setFocus();
        // With the old text selected, the typed keys replace it.
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(Note(), c.note) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), edit) << "Enter keeps the focus on the edit";
    }
    EXPECT_EQ(FormatVfoFrequency(TheImage(), 1), "433.50000");
    // The sign of a typed offset goes into a field of its own: "-0.6" stores 0.600 with direction
    // 2, "+5" stores 5.000 with direction 1.
    EXPECT_EQ(Read(TheImage(), VfoRecordOffset(1), VfoRecord::offsetDirection), 2);
    EXPECT_EQ(Read(TheImage(), VfoRecordOffset(0), VfoRecord::offsetDirection), 1);
    EXPECT_EQ(platform::GetDlgItem<QComboBox>(form, res::settings_form::IDC_OFFSET_DIRECTION_B)->currentIndex(), 2)
        << "the direction list shows it";
}

TEST_F(StoreNotesTest, TheNotesSpeakChinese) {
    StartIn("lang_cn");
    // This also leaves a receive frequency in the row, without which the tone cell edited next
    // would be read-only.
    TypeInto(2, 1, "200");
    EXPECT_EQ(Note().toStdString(), "200 MHz 超出两个频段：已存储 400.00000");
    TypeInto(2, 2, "88.4");
    EXPECT_EQ(Note().toStdString(), "88.4 Hz 不是标准亚音：已按输入存储");
}

// A Chinese name in the Western code page says how to keep it, and the View
// menu's choice of code page keeps it from then on.
TEST_F(StoreNotesTest, AChineseNameSaysWhichCodePageHoldsItAndTheViewMenuChoosesIt) {
    StartIn("lang_cn");
    // The Western code page has no Chinese characters, so the name typed below cannot be stored in
    // it.
    ASSERT_TRUE(platform::CodePage::Select(platform::kWesternCodePage));
    OpenWith(*CurrentDocument(), [](Image& image) { SetChannelRxFrequencyText(image, 0, "145.5"); });
    CurrentDocument()->UpdateAllViews();
    InputInto(1, 14, QString::fromUtf8("中继台"));
    EXPECT_TRUE(Note().startsWith(QString::fromUtf8("代码页 CP1252 无法存储中文字符"))) << Note().toStdString();
    // One question mark is stored for each character that the code page lacks.
    EXPECT_EQ(FormatChannelName(TheImage(), 0), "???");

    QAction* chinese = Frame().Command(res::ID_VIEW_CODE_PAGE_CHINESE);
    // The check marks are brought up to date by this call, so it comes before each look at
    // isChecked.
    Frame().UpdateCommandStates();
    EXPECT_FALSE(chinese->isChecked());
    chinese->trigger();
    ProcessPostedEvents();
    Frame().UpdateCommandStates();
    EXPECT_TRUE(chinese->isChecked());
    EXPECT_FALSE(Frame().Command(res::ID_VIEW_CODE_PAGE_WESTERN)->isChecked());
    EXPECT_EQ(platform::CodePage::Name(), "GBK");
    // Read while the program is still running: the choice must be in the file without waiting for
    // the exit.
    QFile settings(Path("Data/setting.txt"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("CodePage=GBK"));
    // The name has to be entered again. Only question marks were stored, and a change of code page
    // cannot bring the characters back.
    InputInto(1, 14, QString::fromUtf8("中继台"));
    EXPECT_EQ(grid->GetItemText(1, 14), QString::fromUtf8("中继台"));
    EXPECT_EQ(FormatChannelName(TheImage(), 0), "\xD6\xD0\xBC\xCC\xCC\xA8");
}

}  // namespace
