/*
 * Drives the radio settings form through real Qt focus, key and mouse events and checks two
 * results: what the controls show, and which bytes of the document's image change. Before each
 * test the fixture opens a language file, a new document with the factory channels and a fresh
 * view attached to that document. A test then usually puts chosen bytes into the image, has the
 * view show them, acts as the user would, and reads the image directly or through the record
 * formatters. Lists and check boxes store at once, while edits and tone boxes store when the focus
 * leaves them or on Enter, so many tests end their typing with a click on the background. The
 * language file is state shared across the process and is closed after each test.
 */
#include "editors/parameter_view.h"
#include "core/app_config.h"
#include "editors/code_box.h"
#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/factory_content.h"
#include "image/setting_paths.h"
#include "image/settings_block.h"
#include "image/torvia_doc.h"
#include "platform/code_page.h"
#include "platform/dialog_builder.h"
#include "platform/mdi_child_frame.h"
#include "res/dialog_templates.h"
#include "res/settings_form.h"
#include "tests/support/document_bytes.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using namespace res::settings_form;
using ByteList = std::vector<std::uint8_t>;

// IDS_NONE supplies the "None" that the tests expect in a tone box without a tone and in a channel
// list without a selection.
constexpr const char* kStrings = "[String]\nIDS_NONE=None\nIDS_OFF=Off\n[Resource]\n153=Settings\n";
// Three entries for the one-bit selectors, five scramblers for a two-bit
// field.
constexpr const char* kLists =
    "[BatterySaveMode]\n0=Off\n1=1:1\n2=1:2\n[VoiceBeepTone]\n0=Beep\n1=Voice\n2=Both\n"
    "[DTMFSideTone]\n0=Off\n1=Keys\n2=ID\n3=Both\n[ScanType]\n0=Time\n1=Carrier\n2=Search\n"
    "[PTTID_Para]\n0=Off\n1=BOT\n2=EOT\n3=Both\n[ChDisplayMode]\n0=Name\n1=Number\n2=Frequency\n"
    "[AlarmMode]\n0=Site\n1=Tone\n2=Code\n[TailReversal]\n0=Off\n1=120\n2=180\n[WorkMode]\n0=VFO\n1=Channel\n2=Other\n"
    "[RadioCheck]\n0=Off\n1=On\n[Difference Freq Direction]\n0=Off\n1=+\n2=-\n[TXPOWER]\n0=High\n1=Mid\n2=Low\n"
    "[WN]\n0=Wide\n1=Narrow\n[ChEncrypt]\n0=Off\n1=S1\n2=S2\n3=S3\n4=S4\n";
// Kept apart from kLists so that a test can open a language that has every list but this one.
constexpr const char* kSteps = "[StepFreq]\n0=2.5\n1=5\n2=6.25\n3=10\n4=12.5\n5=25\n6=50\n7=100\n";

// Start of each band's record in the image. The tests address fields relative to it: frequency
// digits at +0, decode tone at +8, encode tone at +10, packed bits at +14 and +17, step at +19 and
// offset digits at +21.
constexpr std::size_t kBandA = 0x1A40;
constexpr std::size_t kBandB = 0x1A60;

class SettingsViewTest : public GuiTest {
protected:
    testsupport::TempDir folder;
    // Declared before the view, which is attached to it by pointer, so the document outlives the
    // view even without the reset in TearDown.
    CTorviaDoc doc;
    std::unique_ptr<CParameterView> view;

    void SetUp() override { Open(std::string(kStrings) + kLists + kSteps); }
    void TearDown() override {
        view.reset();
        AppConfig::langFile.Close();
    }

    // A fresh view on a new image with the factory channels, with the
    // language file `langText`.
    void Open(const std::string& langText) {
        // Tests call Open again in their body, so the old view must go before its language file
        // and document are replaced under it.
        view.reset();
        // A failing ASSERT here returns from Open only. In SetUp that still keeps the test body
        // from running, but a test that calls Open itself goes on after the failure.
        ASSERT_TRUE(AppConfig::langFile.Open(folder.Write("test.lng", langText).string()));
        ASSERT_TRUE(platform::CodePage::Select("GBK"));
        doc.OnNewDocument();  // band limits 136-174 and 400-520 MHz
        OpenWith(doc, [&](Image& image) { LoadFactoryChannels(image); });
        view = std::make_unique<CParameterView>();
        view->AttachDocument(&doc);
        view->OnInitialUpdate();
        view->show();
        view->activateWindow();
        // Qt reports a focus widget only while the window is active. Without this wait the key
        // clicks sent to QApplication::focusWidget() could meet a null pointer.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    template <class T = QWidget>
    T* Control(int id) const {
        // Gives null when the control is of another class than T. One test uses this to tell check
        // boxes from lists; elsewhere the caller has to name the right class for the id.
        return dynamic_cast<T*>(platform::GetDlgItem(view.get(), id));
    }
    QComboBox* List(int id) const { return Control<QComboBox>(id); }
    QString Text(int id) const { return platform::GetWindowText(Control(id)); }

    // The control of the form that holds the focus (the tone box, not its
    // edit part).
    int FocusId() const {
        // Climbs from the focused widget to the ancestor that is a direct child of the view. For a
        // tone box the focus can sit in its inner line edit, whose parent is the combo box, and
        // the id wanted is that of the box.
        QWidget* widget = QApplication::focusWidget();
        while (widget && widget->parentWidget() != view.get()) widget = widget->parentWidget();
        return platform::ControlId(widget);
    }

    // The user picks `position` in a list.
    void Choose(int id, int position) {
        QComboBox* list = List(id);
        // Taking the focus first makes an edit that was being typed in lose it, as it would for a
        // user, before the list changes.
        list->setFocus();
        list->setCurrentIndex(position);
        // setCurrentIndex emits only the index change signals. Qt reserves activated for a choice
        // made by the user, so it is sent by hand, and it goes out even if the position was
        // already current.
        emit list->activated(position);
    }
    // Focus into an edit or tone box and its text replaced by typing.
    void Type(int id, const QString& text) {
        QWidget* control = Control(id);
        // The hidden FM frequency edit is shown for the typing; the view
        // treats it like every other edit.
        control->show();
        // Stays null for a combo box, whose line edit is taken on the next line. A control that is
        // neither a line edit nor an editable combo box cannot be typed into.
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (auto* box = qobject_cast<QComboBox*>(control)) edit = box->lineEdit();
        edit->setFocus();
        edit->selectAll();
        // Deletes the selected text with a key of its own, so that an empty `text` still leaves
        // the edit blank. Key clicks count as user editing in Qt, which setText does not.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // A click on the form's background, clear of every control.
    void ClickBackground() { QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(2, 2)); }
    // The click moves the focus to the basic settings group, and losing the focus is what makes
    // the edit store. Type alone leaves the image as it was.
    void TypeAndLeave(int id, const QString& text) {
        Type(id, text);
        ClickBackground();
    }
};

// Each kind of control stores its field with the rule of its kind, and no
// other byte of the image changes.
TEST_F(SettingsViewTest, EachControlKindStoresItsFieldAndNothingElse) {
    struct Choice {
        int position;
    };
    // Toggles a check box, so the result depends on the bit the image held before.
    struct Click {};
    struct Typed {
        const char* text;
    };
    struct Case {
        int id;
        std::variant<Choice, Click, Typed> action;
        // Mostly fills the neighbouring bits of a packed byte, to show that a store replaces only
        // its own field.
        std::vector<std::pair<std::size_t, std::uint8_t>> before;  // bytes set first
        // Each entry is a start offset and a run of consecutive bytes. Bytes not listed must keep
        // their value.
        std::vector<std::pair<std::size_t, ByteList>> after;       // the bytes that change
    };
    // The packed fields show the masks. Scrambler 3 goes into bits 4 and 5, so 0xC3 becomes 0xF3;
    // position 2 in a one-bit selector keeps its low bit only, so 0xF1 becomes 0xF0. Frequencies
    // are one digit per byte: 145.006 is moved to the grid as 145.00625. An offset has two digits
    // before the point and three after, so 123.456 is limited to 99.999. FM frequencies and CTCSS
    // tones are tenths, low byte first: 88.5 is 885. D023N appears twice because the decode tone
    // is copied to the encode tone.
    const Case cases[] = {
        {IDC_SQUELCH_LEVEL, Choice{7}, {}, {{0x1A00, {7}}}},
        {IDC_TX_TIMEOUT, Choice{40}, {}, {{0x1A05, {40}}}},
        {IDC_BACKLIGHT, Choice{10}, {}, {{0x1A03, {10}}}},
        {IDC_WORK_BAND, Choice{1}, {}, {{0x1A18, {1}}}},
        {IDC_MENU_EXIT_TIME, Choice{6}, {}, {{0x1A21, {6}}}},
        {IDC_VOICE_BEEP_TONE, Choice{2}, {{0x1A08, 0xF1}}, {{0x1A08, {0xF0}}}},
        {IDC_WORK_MODE, Choice{1}, {{0x1A1A, 0x80}}, {{0x1A1A, {0x81}}}},
        {IDC_CHANNEL_DISPLAY_B, Choice{0}, {{0x1A0E, 0x0F}}, {{0x1A0E, {0x0E}}}},
        {IDC_CURRENT_CHANNEL_2, Choice{3}, {}, {{0x1A30, {3}}}},
        {IDC_OFFSET_DIRECTION_A, Choice{2}, {{kBandA + 14, 0x05}}, {{kBandA + 14, {0x25}}}},
        {IDC_SIGNAL_CODE_B, Choice{14}, {{kBandB + 14, 0x20}}, {{kBandB + 14, {0x2E}}}},
        {IDC_TX_POWER_A, Choice{2}, {}, {{kBandA + 16, {2}}}},
        {IDC_BANDWIDTH_B, Choice{1}, {{kBandB + 17, 0x0F}}, {{kBandB + 17, {0x4F}}}},
        {IDC_SCRAMBLER_A, Choice{3}, {{kBandA + 17, 0xC3}}, {{kBandA + 17, {0xF3}}}},
        {IDC_STEP_B, Choice{7}, {{kBandB + 19, 0xA5}}, {{kBandB + 19, {0xA7}}}},
        {IDC_DUAL_WATCH, Click{}, {{0x1A04, 0xA0}}, {{0x1A04, {0xA1}}}},
        {IDC_FM_RADIO_ALLOWED, Click{}, {{0x1A19, 0x40}}, {{0x1A19, {0x41}}}},
        {IDC_COMPANDER_B, Click{}, {}, {{kBandB + 17, {0x02}}}},
        {IDC_SPECIAL_TONE_A, Click{}, {{kBandA + 17, 0x8C}}, {{kBandA + 17, {0x8D}}}},
        {IDC_RX_FREQUENCY_A, Typed{"145.5"}, {}, {{kBandA, {1, 4, 5, 5, 0, 0, 0, 0}}}},
        {IDC_RX_FREQUENCY_B, Typed{"145.006"}, {}, {{kBandB, {1, 4, 5, 0, 0, 6, 2, 5}}}},
        {IDC_OFFSET_B, Typed{"5"}, {}, {{kBandB + 21, {0, 5, 0, 0, 0}}}},
        {IDC_OFFSET_A, Typed{""}, {{kBandA + 21, 3}}, {{kBandA + 21, {0}}}},
        {IDC_OFFSET_A, Typed{"123.456"}, {}, {{kBandA + 21, {9, 9, 9, 9, 9}}}},
        {IDC_FM_FREQUENCY, Typed{"88.8"}, {}, {{0x1A3E, {888 % 256, 888 / 256}}}},
        {IDC_TX_TONE_B, Typed{"88.5"}, {}, {{kBandB + 10, {885 % 256, 885 / 256}}}},
        {IDC_RX_TONE_A, Typed{"D023N"}, {}, {{kBandA + 8, {1, 0, 1, 0}}}},  // both tones were off
    };
    // Each case starts from a new image, but the view stays the same, so ShowSettings has to bring
    // its controls up to date before the action.
    for (const Case& c : cases) {
        doc.OnNewDocument();
        OpenWith(doc, [&](Image& image) {
            LoadFactoryChannels(image);
            for (const auto& [offset, value] : c.before) image[offset] = value;
        });
        view->ShowSettings();
        // Taken before the action, so the comparison covers exactly what the action changed.
        Image expected = doc.image;
        for (const auto& [offset, bytes] : c.after) std::ranges::copy(bytes, expected.begin() + offset);

        if (const auto* choice = std::get_if<Choice>(&c.action)) Choose(c.id, choice->position);
        if (std::holds_alternative<Click>(c.action)) QTest::mouseClick(Control(c.id), Qt::LeftButton);
        if (const auto* typed = std::get_if<Typed>(&c.action)) TypeAndLeave(c.id, typed->text);

        // Comparing byte by byte lets the message name the offset, in hex, with the control number
        // before it still decimal. The first mismatch ends the whole test.
        for (std::size_t i = 0; i < kImageSize; ++i) {
            ASSERT_EQ(doc.image[i], expected[i]) << "control " << c.id << ", byte " << std::hex << i;
        }
    }
}

// A setting declared with its place in the form is shown there: the form
// names each declared setting of the settings block and of both bands in
// exactly one control, and that control shows the stored value.
TEST_F(SettingsViewTest, EveryDeclaredSettingIsShownByOneControlOfTheForm) {
    // Fields of the settings block carry absolute places, hence base 0. The band fields are
    // declared once and entered once per band, each time with that band's record offset.
    std::vector<PlacedSetting> declared;
    for (const SettingField* setting : SettingsBlock::kFields) declared.push_back({setting, 0});
    for (int band = 0; band < kBandCount; ++band) {
        for (const SettingField* setting : VfoRecord::kFields) declared.push_back({setting, VfoRecordOffset(band)});
    }
    // The opposite direction: a field name in the form that matches no declared setting fails
    // here. Controls without a field, for which the pointer is null, are passed over.
    for (const platform::ControlTemplate& control : res::SettingsForm().controls) {
        if (control.field) {
            EXPECT_TRUE(FindSetting(control.field)) << control.id << " names " << control.field;
        }
    }
    for (const PlacedSetting& place : declared) {
        SCOPED_TRACE(std::string(place.setting->name) + " at " + std::to_string(place.base));
        std::vector<int> shownBy;
        for (const platform::ControlTemplate& control : res::SettingsForm().controls) {
            const std::optional<PlacedSetting> named = control.field ? FindSetting(control.field) : std::nullopt;
            // Both bands share the same SettingField objects, so the pointer alone cannot tell
            // band A from band B; the base decides.
            if (named && named->setting == place.setting && named->base == place.base) shownBy.push_back(control.id);
        }
        // Must be an ASSERT, since the lines below read shownBy[0].
        ASSERT_EQ(shownBy.size(), 1u);
        // Value 1 stands for channel 1 in a list of channels in use, the
        // second entry in any other list, a set bit in a check box.
        OpenWith(doc, [&](Image& image) { Write(image, place.base, *place.setting, 1); });
        view->ShowSettings();
        if (auto* box = Control<QCheckBox>(shownBy[0])) {
            // An inverted flag is checked while its bit is clear.
            EXPECT_EQ(box->isChecked(), place.setting->choices.kind == ChoiceKind::flag);
        } else if (List(shownBy[0])->count() > 1) {
            EXPECT_EQ(List(shownBy[0])->currentIndex(), 1);
        }
    }
}

// 300 lies in the gap between the bands and goes up to 400, not down to 174. 174 itself is within
// the limits and stays. The cases run on one view, each replacing the last result, and band B must
// still hold its own frequency at the end.
TEST_F(SettingsViewTest, BandFrequencyIsClampedToTheBandLimitsAndEmptyTakesTheUhfLowerLimit) {
    const std::pair<const char*, const char*> cases[] = {
        {"300", "400.00000"}, {"600", "520.00000"}, {"100", "136.00000"}, {"", "400.00000"}, {"174", "174.00000"},
    };
    for (const auto& [typed, shown] : cases) {
        TypeAndLeave(IDC_RX_FREQUENCY_A, typed);
        EXPECT_EQ(Text(IDC_RX_FREQUENCY_A), shown) << typed;
        EXPECT_EQ(FormatVfoFrequency(doc.image, 0), shown) << typed;
    }
    EXPECT_EQ(FormatVfoFrequency(doc.image, 1), "440.25000");
}

// The copy happens on the first change, while both tones are off. By the second change band A has
// an encode tone, so 100.0 goes to the decode tone alone. Band B never takes part.
TEST_F(SettingsViewTest, FirstDecodeToneOfBandAIsCopiedToItsEncodeTone) {
    TypeAndLeave(IDC_RX_TONE_A, "88.5");
    EXPECT_EQ(Text(IDC_TX_TONE_A), "88.5");
    TypeAndLeave(IDC_RX_TONE_A, "100.0");
    EXPECT_EQ(Text(IDC_RX_TONE_A), "100.0");
    EXPECT_EQ(Text(IDC_TX_TONE_A), "88.5");
    EXPECT_EQ(Text(IDC_TX_TONE_B), "None");
}

// Unlike the plain lists, a tone box can also be typed into, so a picked entry waits for the focus
// to leave. Until then the box shows 67.0 while the image still has no tone, which the formatter
// gives as an empty string.
TEST_F(SettingsViewTest, PickingFromTheToneListStoresOnlyWhenTheFocusMovesOn) {
    QComboBox* box = List(IDC_RX_TONE_B);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "67.0");
    EXPECT_EQ(FormatVfoTone(doc.image, 1, Side::receive), "");
    ClickBackground();
    EXPECT_EQ(FormatVfoTone(doc.image, 1, Side::receive), "67.0");
}

TEST_F(SettingsViewTest, LeavingOrEscapingAControlWithoutAChangeStoresNothing) {
    // Band records as another radio keeps them: a frequency outside this
    // radio's bands and off the grid, an offset, a tone outside the tables,
    // and an FM frequency below the range.
    const std::uint8_t bandA[] = {0, 5, 0, 0, 0, 1, 2, 3};
    OpenWith(doc, [&](Image& image) {
        std::ranges::copy(bandA, image.begin() + kBandA);
        const std::uint8_t bandB[] = {1, 4, 5, 0, 0, 1, 0, 0};
        std::ranges::copy(bandB, image.begin() + kBandB);
        // Tones are kept in tenths, low byte first, so 0x66 with the 0x02 of the next line is 614,
        // or 61.4, below the list's first tone 67.0.
        image[kBandA + 8] = 0x66;  // decode 26.6, no CTCSS tone of the table
        image[kBandA + 9] = 0x02;
        std::ranges::copy(ByteList{1, 2, 3, 4, 5}, image.begin() + kBandB + 21);
        // 50 tenths are 5.0 MHz, under the 10.0 MHz that typed values are held to. Merely showing
        // or leaving the edit must not apply that limit.
        image[0x1A3E] = 50;
        image[0x1A3F] = 0;
    });
    view->ShowSettings();
    // Every later comparison uses this copy. The stored values are ones the form would correct if
    // typed, so a store on mere loss of focus would show up as a difference.
    const Image before = doc.image;

    // Tabbing through every control of the form.
    Control(IDC_SQUELCH_LEVEL)->setFocus();
    // The tab order has 52 stops, so 60 steps go once around the form and a little further, and
    // each edit gains and loses the focus at least once.
    for (int i = 0; i < 60; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ClickBackground();
    EXPECT_EQ(doc.image, before);

    // Typing, then Escape: the edit puts back its text and stores nothing.
    for (int id :
         {IDC_RX_FREQUENCY_A, IDC_RX_FREQUENCY_B, IDC_OFFSET_B, IDC_RX_TONE_A, IDC_TX_TONE_B, IDC_FM_FREQUENCY}) {
        const QString shown = Text(id);
        // Moves the focus off the edit escaped in the previous round, so the image comparison
        // below also shows that leaving an escaped edit stores nothing.
        Type(id, "1.23");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(FocusId(), id) << id << ": the focus stays on the edit";
        EXPECT_EQ(Text(id), shown) << id;
        EXPECT_EQ(doc.image, before) << id;
    }

    // Enter stores as a click elsewhere does.
    Type(IDC_OFFSET_B, "1.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FormatVfoOffset(doc.image, 1), "1.500");
}

// Typed text is turned into tenths before it is stored: 101.25 is 1012.5 tenths and rounds up to
// 1013, shown as 101.3. 5 and 1000 fall outside the range and end at 100 and 9000 tenths.
TEST_F(SettingsViewTest, FmFrequencyIsReadInTenthsRoundedAndKeptWithin10To900MHz) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"101.25", 1013, "101.3"},
        {"5", 100, "10.0"},
        {"1000", 9000, "900.0"},
    };
    for (const auto& [typed, stored, shown] : cases) {
        TypeAndLeave(IDC_FM_FREQUENCY, typed);
        EXPECT_EQ(FmFrequency(doc.image), stored) << typed;
        EXPECT_EQ(Text(IDC_FM_FREQUENCY), shown) << typed;
    }
}

TEST_F(SettingsViewTest, CurrentChannelOfAClearedChannelShowsNoneAndKeepsItsNumber) {
    // Position 0 is "None", so with the channels before it all in use, position 3 is channel 3 and
    // the byte becomes 3.
    Choose(IDC_CURRENT_CHANNEL_1, 3);  // the third channel in use: channel 3
    ASSERT_EQ(doc.image[0x1A26], 3);
    const int channelsInUse = List(IDC_CURRENT_CHANNEL_1)->count() - 1;
    // ClearChannel counts from zero: index 2 is channel 3, the one just chosen.
    doc.Edit({"IDS_STEP_PASTE"}, [&](Image& image) { ClearChannel(image, 2); });
    QTest::mouseClick(Control(IDC_BEEP), Qt::LeftButton);  // any store shows the lists again
    for (int id : {IDC_CURRENT_CHANNEL_1, IDC_CURRENT_CHANNEL_2, IDC_CURRENT_CHANNEL_3}) {
        EXPECT_EQ(List(id)->count(), channelsInUse) << id;
    }
    EXPECT_EQ(List(IDC_CURRENT_CHANNEL_1)->currentText(), "None");
    // With channel 3 gone the later entries move up, so position 3 now means channel 4. Position
    // and channel number agree only while no earlier channel is missing.
    EXPECT_EQ(List(IDC_CURRENT_CHANNEL_1)->itemText(3), "CH 4");
    EXPECT_EQ(doc.image[0x1A26], 3);
}

// The side tone list has positions 0 to 3, so 9 selects nothing. Storing another setting must
// write that setting alone; writing back every control would replace the 9 with the missing
// selection.
TEST_F(SettingsViewTest, StoredIndexBeyondItsListShowsNoSelectionAndStaysUntilChosen) {
    OpenWith(doc, [&](Image& image) {
        image[0x1A09] = 9;          // DTMF side tone: four entries
        // Bits 4 and 5 hold the scrambler, so 0x30 is position 3, the last one offered.
        image[kBandA + 17] = 0x30;  // scrambler 3 of four
    });
    view->ShowSettings();
    EXPECT_EQ(List(IDC_DTMF_SIDE_TONE)->currentIndex(), -1);
    QTest::mouseClick(Control(IDC_BEEP), Qt::LeftButton);
    EXPECT_EQ(doc.image[0x1A09], 9);
    // A fifth scrambler would not fit the field's two bits: it is not offered.
    EXPECT_EQ(List(IDC_SCRAMBLER_A)->count(), 4);
    Choose(IDC_DTMF_SIDE_TONE, 1);
    EXPECT_EQ(doc.image[0x1A09], 1);
}

// The list ends at 10, so 11 has no entry. Unlike the side tone above, this value does not survive
// the next store: a click on an unrelated check box also turns 11 into 1, and the list then shows
// 1.
TEST_F(SettingsViewTest, BacklightAboveTenIsLeftAsStoredByTheFormAndCorrectedAtTheCommitPoint) {
    OpenWith(doc, [&](Image& image) { image[0x1A03] = 11; });
    view->ShowSettings();
    EXPECT_EQ(List(IDC_BACKLIGHT)->currentIndex(), -1) << "beyond the list: no selection";
    EXPECT_EQ(doc.image[0x1A03], 11) << "showing the settings changes no byte";
    QTest::mouseClick(Control(IDC_BEEP), Qt::LeftButton);
    EXPECT_EQ(doc.image[0x1A03], 1) << "the next step takes the correction with it";
    EXPECT_EQ(List(IDC_BACKLIGHT)->currentIndex(), 1);
}

TEST_F(SettingsViewTest, LanguageWithoutStepListLeavesBothStepListsEmptyAndTheStepsStored) {
    Open(std::string(kStrings) + kLists);
    OpenWith(doc, [&](Image& image) { image[kBandA + 19] = 0x47; });
    // The image was replaced after the view was built, so the view is told to read it again.
    view->OnUpdate();
    for (int id : {IDC_STEP_A, IDC_STEP_B}) {
        EXPECT_EQ(List(id)->count(), 0) << id;
        EXPECT_EQ(List(id)->currentIndex(), -1) << id;
    }
    // Storing an unrelated setting while the step lists have no selection must not carry their
    // index of -1 into the step bytes.
    QTest::mouseClick(Control(IDC_BEEP), Qt::LeftButton);
    EXPECT_EQ(doc.image[kBandA + 19], 0x47);
    EXPECT_EQ(doc.image[kBandB + 19], 0x05);
}

TEST_F(SettingsViewTest, DefaultChangesOnlyTheSettingsAndBandRecords) {
    Image image{};
    // A varied pattern: as 7 is odd, any 256 consecutive bytes take all 256 values, so neither
    // blank nor uniform areas can hide a stray write.
    for (std::size_t i = 0; i < kImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    doc.OpenImage(image);
    view->ShowSettings();
    // Applied to the local image only after the document has opened the pattern, so the document
    // still holds the old values when the button is clicked. The two must then agree in every
    // byte.
    ApplySettingsDefaults(image);
    QTest::mouseClick(Control(IDC_DEFAULT), Qt::LeftButton);
    EXPECT_EQ(doc.image, image);
    EXPECT_EQ(Text(IDC_RX_FREQUENCY_B), "440.25000");
    EXPECT_EQ(List(IDC_SQUELCH_LEVEL)->currentIndex(), 3);
}

// The array starts with the control that has the focus on opening, so the loop begins at 1.
// FocusId counts a tone box as one stop. The first wrong stop ends the test, because the following
// ones would all be shifted.
TEST_F(SettingsViewTest, TabFollowsTheFormFromSquelchLevelToClose) {
    const int order[] = {
        IDC_SQUELCH_LEVEL, IDC_BATTERY_SAVE,       IDC_VOX_LEVEL,         IDC_BACKLIGHT,
        IDC_TX_TIMEOUT,    IDC_VOICE_BEEP_TONE,    IDC_DTMF_SIDE_TONE,    IDC_SCAN_TYPE,
        IDC_PTT_ID_MODE,   IDC_SEND_ID_DELAY,      IDC_CHANNEL_DISPLAY_A, IDC_CHANNEL_DISPLAY_B,
        IDC_ALARM_MODE,    IDC_TAIL_REVERSAL,      IDC_WORK_BAND,         IDC_WORK_MODE,
        IDC_REPEATER_TONE, IDC_TX_END_TONE,        IDC_RX_FREQUENCY_A,    IDC_RX_TONE_A,
        IDC_TX_TONE_A,     IDC_OFFSET_DIRECTION_A, IDC_SIGNAL_CODE_A,     IDC_TX_POWER_A,
        IDC_BANDWIDTH_A,   IDC_SCRAMBLER_A,        IDC_COMPANDER_A,       IDC_SPECIAL_TONE_A,
        IDC_STEP_A,        IDC_OFFSET_A,           IDC_RX_FREQUENCY_B,    IDC_RX_TONE_B,
        IDC_TX_TONE_B,     IDC_OFFSET_DIRECTION_B, IDC_SIGNAL_CODE_B,     IDC_TX_POWER_B,
        IDC_BANDWIDTH_B,   IDC_SCRAMBLER_B,        IDC_COMPANDER_B,       IDC_SPECIAL_TONE_B,
        IDC_STEP_B,        IDC_OFFSET_B,           IDC_FM_RADIO_ALLOWED,  IDC_VOICE_PROMPT,
        IDC_BUSY_LOCKOUT,  IDC_ALARM_SOUND,        IDC_KEYPAD_LOCK,       IDC_AUTO_KEY_LOCK,
        IDC_BEEP,          IDC_DUAL_WATCH,         IDC_DEFAULT,           IDC_CLOSE,
    };
    // The form opens with the focus on its first control.
    ASSERT_EQ(FocusId(), IDC_SQUELCH_LEVEL);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(FocusId(), order[i]) << "after " << order[i - 1];
    }
}

// The new image has squelch level 3: one Down gives 4, two Ups give 2. Each key stores at once,
// with no change of focus.
TEST_F(SettingsViewTest, UpAndDownInAListChangeAndStoreTheSelection) {
    QComboBox* list = List(IDC_SQUELCH_LEVEL);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(doc.image[0x1A00], 4);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(doc.image[0x1A00], 2);
}

TEST_F(SettingsViewTest, CloseClosesTheFrameAndStoresNothing) {
    // Fetched before view.release(), because Control looks the button up through `view`, which is
    // null afterwards.
    QWidget* close = Control(IDC_CLOSE);
    // The QPointer turns null once the frame is destroyed. The frame receives the released view
    // and deletes itself on closing, so the test frees neither.
    QPointer<platform::CMDIChildWnd> frame = new platform::CMDIChildWnd;
    frame->SetView(view.release());
    frame->show();
    const Image before = doc.image;
    QTest::mouseClick(close, Qt::LeftButton);
    // No event loop runs here, so a deletion posted with deleteLater would stay pending unless
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(doc.image, before);
}

// This is the behaviour ClickBackground depends on: the group takes the focus, so the edit loses
// it and stores.
TEST_F(SettingsViewTest, BackgroundClickMovesTheFocusToTheBasicSettingsGroup) {
    Type(IDC_RX_FREQUENCY_B, "430");
    ClickBackground();
    EXPECT_EQ(FocusId(), IDC_BASIC_SETTINGS);
    EXPECT_EQ(FormatVfoFrequency(doc.image, 1), "430.00000");
}

}  // namespace

namespace {

// The shipped language files' own text.
std::string ShippedLanguage(const char* name) {
    // The directory macro must be a string literal, since it is joined to "/Data/" at compile
    // time. Binary mode hands the bytes on without line end translation.
    std::ifstream file(std::string(TORVIA_SOURCE_DIR "/Data/") + name + ".lng", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(SettingsViewTest, TheFormTakesWhatItsTextsNeedAndFitsASmallScreen) {
    // 1366 pixels less the navigation bar and the frames around the form.
    constexpr int kRoomBesideTheNavigationBar = 1366 - 200 - 20;
    for (const char* language : {"lang_en", "lang_cn", "lang_de"}) {
        // Builds the view anew, so its texts and size hint belong to this language alone.
        Open(ShippedLanguage(language));
        EXPECT_LE(view->sizeHint().width(), kRoomBesideTheNavigationBar) << language;
        const QRect form(QPoint(0, 0), view->sizeHint());
        // Direct children only, as their geometry is in the form's coordinates; the inner parts of
        // a combo box are placed relative to the box.
        for (QWidget* control : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisibleTo(view.get())) continue;
            EXPECT_TRUE(form.contains(control->geometry())) << language << " " << platform::ControlId(control);
            // A label shows its whole text on its one line and ends before
            // the control it names.
            if (auto* label = qobject_cast<QLabel*>(control)) {
                // TextShowMnemonic leaves the ampersand of a shortcut out of the measured width,
                // as the label does when it draws the text.
                const int oneLine = label->fontMetrics().size(Qt::TextShowMnemonic, label->text()).width();
                EXPECT_GE(label->width(), oneLine) << language << " " << label->text().toStdString();
            }
        }
        for (const auto& [labelId, controlId] :
             {std::pair{2173, IDC_SQUELCH_LEVEL}, std::pair{5005, IDC_RX_FREQUENCY_A},
              std::pair{5010, IDC_RX_FREQUENCY_B}, std::pair{4447, IDC_FM_RADIO_ALLOWED}}) {
            // QRect::right() is x + width - 1, so a label at 10 with width 50 ends at 59 and a
            // control starting at 60 still passes.
            EXPECT_LT(Control(labelId)->geometry().right(), Control(controlId)->x()) << language << " " << labelId;
        }
    }
}

}  // namespace
