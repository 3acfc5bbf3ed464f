/*
 * Checks the entry controls by themselves, without a view or a document. The first tests call the
 * static character filters directly. The InputControlTest cases put real widgets into an active
 * window and follow focus, selection and the kill-focus handler, which is where an owner picks up
 * the final text when the user leaves with Enter or Escape. The SpanEditTest cases check the
 * number arithmetic: stepping, wrapping, clamping, rounding and a text that stands for a special
 * value. Widgets created after the window is visible have to be shown before they can take the
 * focus.
 */
#include "editors/add_box.h"
#include "editors/code_box.h"
#include "editors/freq_edit.h"
#include "editors/hy_edit.h"
#include "editors/radio_edit.h"
#include "editors/span_edit.h"
#include "tests/support/qt_application.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Ctrl with a letter arrives as the control character numbered by the letter's place in the
// alphabet: C is 3, V is 22 or 0x16, X is 24 or 0x18.
constexpr char32_t kCtrlC = 0x03, kCtrlV = 0x16, kCtrlX = 0x18, kCtrlA = 0x01, kBack = 0x08;

// The filter judges one character against the text already there, which is how a second point is
// refused. Ctrl+A is refused as a character because the edit handles select all itself.
TEST(InputFilters, FrequencyEditTakesDigitsOnePointAndClipboardKeys) {
    struct Case {
        const char* text;
        char32_t typed;
        bool accepted;
    } const cases[] = {
        {"", '0', true},     {"145", '9', true},  {"", '.', true},     {"145.5", '.', false}, {"145", '.', true},
        {"1", '-', false},   {"1", 'a', false},   {"1", 'E', false},   {"1", ' ', false},     {"1", kBack, true},
        {"1", kCtrlC, true}, {"1", kCtrlV, true}, {"1", kCtrlX, true}, {"1", kCtrlA, false},  // see below
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFreqEdit::AcceptsCharacter(c.typed, c.text), c.accepted)
            << "'" << c.text << "' + " << static_cast<unsigned>(c.typed);
    }
    // A transmit entry may be an offset: a sign in front of nothing else.
    EXPECT_TRUE(CFreqEdit::AcceptsCharacter('-', "", true));
    // The third argument marks a transmit entry. A sign passes only then, and only into an empty
    // text, so "0.6" cannot gain one afterwards.
    EXPECT_TRUE(CFreqEdit::AcceptsCharacter('+', "", true));
    EXPECT_FALSE(CFreqEdit::AcceptsCharacter('-', "0.6", true));
    EXPECT_FALSE(CFreqEdit::AcceptsCharacter('-', "", false));
}

// Digits are a subset of the DTMF symbols 0 to 9, A to D, * and #, so E fails although it is a hex
// digit. Small letters pass here; turning them into capitals is a separate setting. Ctrl+V is
// refused in both sets.
TEST(InputFilters, DtmfEditTakesDigitsOrDtmfSymbols) {
    struct Case {
        char32_t typed;
        bool digits;
        bool symbols;
    } const cases[] = {
        {'0', true, true},   {'9', true, true},      {'A', false, true},  {'D', false, true},  {'a', false, true},
        {'d', false, true},  {'E', false, false},    {'e', false, false}, {'*', false, true},  {'#', false, true},
        {kBack, true, true}, {kCtrlV, false, false}, {'.', false, false}, {'-', false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CRadioEdit::AcceptsCharacter(c.typed, CRadioEdit::kDigits), c.digits) << char(c.typed);
        EXPECT_EQ(CRadioEdit::AcceptsCharacter(c.typed, CRadioEdit::kDtmfSymbols), c.symbols) << char(c.typed);
    }
}

// Mode 0 takes whole numbers and mode 1 tenths, where a single point is allowed. A minus passes
// but a plus does not.
TEST(InputFilters, SpanEditTakesSignedNumbersAndPointOnlyInTenths) {
    struct Case {
        int mode;
        const char* text;
        char32_t typed;
        bool accepted;
    } const cases[] = {
        {0, "", '5', true},  {0, "", '-', true},   {0, "1", '.', false},   {1, "1", '.', true}, {1, "1.5", '.', false},
        {0, "", 'a', false}, {1, "", kBack, true}, {0, "", kCtrlV, false}, {0, "", '+', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSpanEdit::AcceptsCharacter(c.typed, c.mode, c.text), c.accepted)
            << c.mode << " '" << c.text << "' + " << char(c.typed);
    }
}

// Real widgets: typing goes through the filter, pasting does not.
class InputControlTest : public GuiTest {
protected:
    QWidget window;
    // Stands in for the grid or view that receives the focus when an in-place control is done.
    QLineEdit* target = nullptr;  // a window that can take the focus

    void SetUp() override {
        window.setFocusPolicy(Qt::StrongFocus);
        target = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        // Focus checks need an active window; without this wait hasFocus() could still be false.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(InputControlTest, FrequencyEditFiltersTypingButNotPasting) {
    auto* edit = new CFreqEdit(&window);
    edit->show();
    edit->setFocus();
    QTest::keyClicks(edit, "14a5.-5.2 ");
    // The a, the minus, the second point and the space are dropped one by one, and what is left is
    // 145.52.
    EXPECT_EQ(edit->text(), "145.52");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "145.5");
    QGuiApplication::clipboard()->setText("x-1.2.3");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // The pasted text goes in at the cursor without passing the filter, so code that reads the
    // edit has to cope with signs, letters and several points.
    EXPECT_EQ(edit->text(), "145.5x-1.2.3") << "a pasted text is not checked";
}

// The filter has to judge the text as it will be after the selection is replaced. In "145.12500"
// fully selected, the old point and the full length must not block the new entry.
TEST_F(InputControlTest, TypingReplacesTheSelectionTakesADecimalCommaAndCtrlASelectsAll) {
    struct Case {
        const char* what;
        const char* start;
        std::function<void(QLineEdit&)> select;
        const char* typed;
        const char* result;
    };
    const auto all = [](QLineEdit& e) { e.selectAll(); };
    const auto none = [](QLineEdit& e) {
        e.deselect();
        e.end(false);
    };
    const auto word = [](QLineEdit& e) { e.setSelection(0, 3); };
    const Case cases[] = {
        {"over a full edit, all selected", "145.12500", all, "433.5", "433.5"},
        {"over a selected part holding no point", "145.12500", word, "433", "433.12500"},
        {"a full edit without selection takes nothing", "145.12500", none, "9", "145.12500"},
        {"a comma is the point", "", none, "145,65", "145.65"},
        {"a second comma is refused", "145.6", none, ",5", "145.65"},
    };
    for (const Case& c : cases) {
        auto* edit = new CFreqEdit(&window);
        // "145.12500" has exactly nine characters, so with this limit the edit counts as full
        // unless a selection makes room.
        edit->setMaxLength(9);
        edit->show();
        edit->setFocus();
        edit->setText(c.start);
        c.select(*edit);
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.result) << c.what;
        delete edit;
    }
    auto* span = new CSpanEdit(&window);
    // Without tenths mode the filter would refuse the point, and with it the comma that stands for
    // it.
    span->textMode = CSpanEdit::kTenths;
    span->show();
    span->setFocus();
    QTest::keyClicks(span, "101,2");
    EXPECT_EQ(span->text(), "101.2");
    for (QLineEdit* edit : {static_cast<QLineEdit*>(span), static_cast<QLineEdit*>(new CRadioEdit(&window))}) {
        edit->show();
        edit->setFocus();
        edit->setText("12");
        edit->deselect();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(edit->selectedText(), "12") << "Ctrl+A selects all";
    }
}

// With SetKeepsFocus, Enter and Escape still run the handler but leave the focus in place and
// select the text, so the next key starts a new value.
TEST_F(InputControlTest, AControlOfAFormKeepsTheFocusAfterEnterAndEscape) {
    auto* edit = new CFreqEdit(&window);
    auto* next = new QLineEdit(&window);
    int stores = 0;
    edit->SetKillFocusHandler([&stores] { ++stores; });
    edit->SetKeepsFocus(true);
    edit->show();
    next->show();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        edit->setFocus();
        edit->setText("145.5");
        QTest::keyClick(edit, key);
        EXPECT_EQ(QApplication::focusWidget(), edit) << key;
        EXPECT_EQ(edit->selectedText(), edit->text()) << "the whole text selected";
    }
    EXPECT_EQ(stores, 2) << "each stored the value";
    // The new widgets follow each other in the Tab chain in the order they were created, so next
    // comes straight after the edit.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << "Tab goes on from the edit";
}

TEST_F(InputControlTest, DtmfEditRefusesPasteKeysAndTheRightButton) {
    auto* edit = new CRadioEdit(&window);
    edit->charSet = CRadioEdit::kDtmfSymbols;
    edit->SetUpperCase(true);
    edit->show();
    edit->setFocus();
    QTest::keyClicks(edit, "1a*#e9");
    EXPECT_EQ(edit->text(), "1A*#9");
    QGuiApplication::clipboard()->setText("55");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "1A*#9");
    // Changing the set affects later keys only: *, # and a are now refused, but the symbols
    // already in the text stay.
    edit->charSet = CRadioEdit::kDigits;
    QTest::keyClicks(edit, "*#a7");
    EXPECT_EQ(edit->text(), "1A*#97");
    EXPECT_EQ(edit->contextMenuPolicy(), Qt::PreventContextMenu) << "no menu to paste from";
}

// Without an owner the focus goes to the parent, with a living owner to that owner. When the owner
// has been destroyed, the line edits for frequency, hy and radio pass it to the next control,
// while span, code and add keep it and do not run their handler.
TEST_F(InputControlTest, EnterAndEscapeHandTheFocusOn) {
    // Each control, owned or not, after Enter or Escape: where the focus is.
    enum Expect { kParent, kOwner, kNext, kStays };
    struct Case {
        const char* control;
        bool owned;
        bool ownerGone;
        Expect expect;
    } const cases[] = {
        {"freq", false, false, kParent}, {"freq", true, false, kOwner}, {"freq", true, true, kNext},
        {"hy", false, false, kParent},   {"hy", true, true, kNext},     {"radio", true, true, kNext},
        {"span", false, false, kParent}, {"span", true, true, kStays},  {"code", true, false, kOwner},
        {"code", true, true, kStays},    {"add", true, false, kOwner},  {"add", true, true, kStays},
    };
    for (const Case& c : cases) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            QWidget parent(&window);
            parent.setFocusPolicy(Qt::StrongFocus);
            QWidget* control = nullptr;
            int commits = 0;
            // A generic lambda, because the controls are different classes that offer the same two
            // calls.
            const auto setUp = [&](auto* typed) {
                control = typed;
                typed->SetKillFocusHandler([&] { ++commits; });
                if (c.owned) typed->SetOwner(c.ownerGone ? nullptr : target);
            };
            const std::string kind = c.control;
            if (kind == "freq") setUp(new CFreqEdit(&parent));
            if (kind == "hy") setUp(new CHyEdit(&parent));
            if (kind == "radio") setUp(new CRadioEdit(&parent));
            if (kind == "span") setUp(new CSpanEdit(&parent));
            if (kind == "code") setUp(new CCodeBox(&parent));
            if (kind == "add") setUp(new CAddBox(&parent));
            if (c.ownerGone) {
                // An owner that was set and has since been destroyed.
                auto* gone = new QWidget(&window);
                if (auto* w = dynamic_cast<InPlaceControl<QLineEdit>*>(control)) w->SetOwner(gone);
                if (auto* w = dynamic_cast<InPlaceControl<QComboBox>*>(control)) w->SetOwner(gone);
                // Deleted before the key is pressed, so the control must notice by itself that its
                // owner is gone; a plain stored pointer would dangle here.
                delete gone;
            }
            // Created after the control so that it follows it in the Tab chain, which makes it the
            // target for kNext.
            auto* next = new QLineEdit(&parent);
            parent.show();
            control->show();
            control->setFocus();
            ASSERT_TRUE(control->hasFocus()) << c.control;
            QTest::keyClick(control, key);
            QWidget* expected = c.expect == kParent  ? &parent
                                : c.expect == kOwner ? static_cast<QWidget*>(target)
                                : c.expect == kNext  ? static_cast<QWidget*>(next)
                                                     : control;
            EXPECT_EQ(QApplication::focusWidget(), expected)
                << c.control << " owned " << c.owned << " gone " << c.ownerGone << " key " << key;
            // Exactly one run: Enter finishes the edit and also makes it lose the focus, and the
            // two together must not store twice.
            EXPECT_EQ(commits, c.expect == kStays ? 0 : 1) << c.control;
        }
    }
}

// The edit starts hidden and disabled, as it would between two uses, and a single call has to make
// it ready for typing.
TEST_F(InputControlTest, FrequencyEditOpensOverACellWithItsTextSelected) {
    auto* edit = new CFreqEdit(&window);
    edit->hide();
    edit->setEnabled(false);
    edit->OpenOverCell("145.12500", QRect(10, 20, 80, 20));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->geometry(), QRect(10, 20, 80, 20));
    EXPECT_EQ(edit->selectedText(), "145.12500");
    EXPECT_EQ(edit->maxLength(), 9);
    QTest::keyClicks(edit, "4001234567");
    // The first digit replaces the selected text, and the limit of nine characters drops the tenth
    // digit.
    EXPECT_EQ(edit->text(), "400123456");
}

TEST_F(InputControlTest, LineEditEscapePutsBackTheTextItStartedWith) {
    // Over a grid cell the edit starts with the cell's text; in a form, with
    // the text it held when it got the focus.
    for (const bool overCell : {true, false}) {
        for (InPlaceLineEdit* edit :
             std::initializer_list<InPlaceLineEdit*>{new CFreqEdit(&window), new CHyEdit(&window)}) {
            edit->SetOwner(target);
            QString committed = "none";
            // The handler reads the text when it runs, so Escape has to put the old text back
            // before calling it; otherwise the discarded entry would be stored.
            edit->SetKillFocusHandler([&] { committed = edit->text(); });
            if (overCell) {
                edit->OpenOverCell("145.12500", QRect(0, 0, 80, 20));
            } else {
                edit->setText("145.12500");
                edit->show();
                edit->setFocus();
            }
            QTest::keyClicks(edit, "1.23");
            QTest::keyClick(edit, Qt::Key_Escape);
            EXPECT_EQ(committed, "145.12500") << overCell;
            EXPECT_TRUE(target->hasFocus());
            // The second round reuses the same edit, so the Escape before it must not affect what
            // Enter commits.
            edit->setFocus();
            QTest::keyClicks(edit, "4");
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_EQ(committed, "145.125004") << "Enter keeps what was typed";
            delete edit;
        }
    }
}

TEST_F(InputControlTest, ToneBoxEscapeRestoresTheStartingText) {
    auto* box = new CCodeBox(&window);
    box->SetOwner(target);
    QString committed;
    box->SetKillFocusHandler([&] { committed = box->currentText(); });
    // The list is filled before the box opens over the cell, as a view would have it.
    box->addItems({"OFF", "67.0", "69.3"});
    box->OpenOverCell("67.0", QRect(0, 0, 80, 20));
    EXPECT_EQ(box->lineEdit()->selectedText(), "67.0");
    QTest::keyClicks(box, "D023N7");
    EXPECT_EQ(box->currentText(), "D023N") << "five characters at most";
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(committed, "67.0");
    EXPECT_TRUE(target->hasFocus());
    box->OpenOverCell("OFF", QRect(0, 0, 80, 20));
    // "6" is the start of "67.0" and "69.3", so a completing combo box would have turned it into
    // one of them.
    QTest::keyClicks(box, "6");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(committed, "6") << "typed text is taken as it stands, never completed";
    // An editable QComboBox by default adds the typed text to its list on Enter; that has to be
    // off here.
    EXPECT_EQ(box->count(), 3) << "Enter adds no entry";
}

TEST_F(InputControlTest, DtmfAndSpinEditEscapePutsBackTheShownValue) {
    // Each edit shows a stored value, the user types, then leaves with a key:
    // the text the view then finds.
    struct Case {
        const char* control;
        Qt::Key key;
        const char* left;
    } const cases[] = {
        {"radio", Qt::Key_Escape, "12"},
        {"radio", Qt::Key_Return, "129"},
        {"span", Qt::Key_Escape, "120"},
        {"span", Qt::Key_Return, "1209"},
    };
    for (const Case& c : cases) {
        QLineEdit* edit = nullptr;
        QString committed;
        if (std::string(c.control) == "radio") {
            auto* radio = new CRadioEdit(&window);
            radio->SetOwner(target);
            radio->SetKillFocusHandler([&committed, radio] { committed = radio->text(); });
            // ShowText and SetIntValue set the value that Escape returns to.
            radio->ShowText("12");
            edit = radio;
        } else {
            auto* span = new CSpanEdit(&window);
            span->SetOwner(target);
            span->SetKillFocusHandler([&committed, span] { committed = span->text(); });
            span->SetIntValue(false, 120);
            edit = span;
        }
        edit->show();
        edit->setFocus();
        // The cursor goes to the end without a selection, so the 9 is appended: "12" becomes "129"
        // and "120" becomes "1209".
        edit->end(false);
        QTest::keyClicks(edit, "9");
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(committed, c.left) << c.control << " " << c.key;
        EXPECT_TRUE(target->hasFocus()) << c.control;
        delete edit;
    }
}

TEST_F(InputControlTest, DroppingTheListKeepsTheEditOpen) {
    auto* box = new CCodeBox(&window);
    box->SetOwner(target);
    int commits = 0;
    box->SetKillFocusHandler([&] { ++commits; });
    box->addItems({"OFF", "67.0", "69.3"});
    box->OpenOverCell("OFF", QRect(0, 0, 80, 20));
    // Dropping the list takes the focus to a popup. That must not count as leaving the box, or the
    // handler would run and the editor would close while the user is still choosing.
    box->showPopup();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    box->hidePopup();
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(commits, 1);
}

// The cell text is matched with its exact case. A text that is not in the list, such as "narrow"
// or an empty one, falls back to entry 0, and of two equal entries the first is taken.
TEST_F(InputControlTest, ListBoxEscapeSelectsTheStartingEntry) {
    struct Case {
        const char* cellText;
        int entry;
    } const cases[] = {{"Narrow", 1}, {"Wide", 0}, {"narrow", 0}, {"", 0}, {"Twice", 2}};
    for (const Case& c : cases) {
        auto* box = new CAddBox(&window);
        box->SetOwner(target);
        // Neither an index nor the -1 for no selection, so a handler that did not run would be
        // noticed.
        int committed = -2;
        box->SetKillFocusHandler([&] { committed = box->currentIndex(); });
        box->addItems({"Wide", "Narrow", "Twice", "Twice"});
        box->OpenOverCell(c.cellText, QRect(0, 0, 80, 20));
        EXPECT_EQ(box->currentIndex(), c.entry) << c.cellText;
        QTest::keyClick(box, Qt::Key_Down);
        // For "Twice" the Down key moves from entry 2 to 3, whose text is the same. It still
        // counts as a choice, so the index decides and not the text.
        EXPECT_TRUE(box->EntryChosen()) << c.cellText;
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(committed, c.entry) << c.cellText;
        EXPECT_FALSE(box->EntryChosen()) << "Escape takes the choice back";
        delete box;
    }
}

// The fallback to the first entry must not apply to a list that has none.
TEST_F(InputControlTest, EmptyListBoxSelectsNothing) {
    CAddBox box(&window);
    box.SelectEntryByText("Wide");
    EXPECT_EQ(box.currentIndex(), -1);
}

// One call of StepIntValue: a direction of 0 only validates the text, and a positive or negative
// one steps up or down after that.
struct SpanCase {
    const char* text;
    int direction;
    int result;
    const char* shown;
};

class SpanEditTest : public GuiTest {
protected:
    CSpanEdit edit;
    // The result is returned and also written back into the edit, so both are compared. Stepping
    // leaves the edit in whole-number mode.
    void Run(const SpanCase& c) {
        edit.setText(c.text);
        EXPECT_EQ(edit.StepIntValue(c.direction), c.result) << "'" << c.text << "' " << c.direction;
        EXPECT_EQ(edit.text(), c.shown) << "'" << c.text << "' " << c.direction;
        EXPECT_EQ(edit.textMode, CSpanEdit::kWholeNumbers);
    }
};

// The text is rounded down to a step before the step is taken: "95" becomes 90 and goes up to 100.
// "85" becomes 80, so one step down passes the minimum and wraps to 2000. Text that is no number
// counts as the minimum.
TEST_F(SpanEditTest, DurationStepsWrapAndValidateRoundsDown) {
    edit.minValue = 80;
    edit.maxValue = 2000;
    edit.stepValue = 10;
    edit.wrapAround = true;
    const SpanCase cases[] = {
        {"2000", 1, 80, "80"}, {"80", -1, 2000, "2000"},  {"95", 1, 100, "100"},     {"95", 0, 90, "90"},
        {"abc", 0, 80, "80"},  {"5000", 0, 2000, "2000"}, {"1990", 1, 2000, "2000"}, {"90", -1, 80, "80"},
        {"", 0, 80, "80"},     {"-5", 0, 80, "80"},       {"85", -1, 2000, "2000"},
    };
    for (const SpanCase& c : cases) Run(c);
}

// Stepping back towards the range stops at its nearer end: 5000 down gives 2000, not 1990. A
// number too long for an int is treated as too large, not as unreadable.
TEST_F(SpanEditTest, OutOfRangeTextStepsBackIntoTheRange) {
    edit.minValue = 80;
    edit.maxValue = 2000;
    edit.stepValue = 10;
    edit.wrapAround = true;
    const SpanCase cases[] = {
        {"5000", -1, 2000, "2000"}, {"-500", 1, 80, "80"}, {"99999999999999999999", -1, 2000, "2000"}};
    for (const SpanCase& c : cases) Run(c);
}

// Only the sign of the direction matters, so 7 moves 4 to 5 and -7 moves it to 3.
TEST_F(SpanEditTest, WithoutWrappingStepsStopAtTheEnds) {
    edit.minValue = 0;
    edit.maxValue = 10;
    edit.stepValue = 1;
    const SpanCase cases[] = {{"10", 1, 10, "10"}, {"0", -1, 0, "0"}, {"4", 7, 5, "5"}, {"4", -7, 3, "3"}};
    for (const SpanCase& c : cases) Run(c);
}

// With wrapping, the special value sits between the two ends: 10 up gives OFF, OFF up gives 1, and
// OFF down gives 10. An empty text now means OFF rather than the minimum.
TEST_F(SpanEditTest, SpecialTextStandsForTheSpecialValue) {
    edit.minValue = 1;
    edit.maxValue = 10;
    edit.stepValue = 1;
    edit.specialValue = 0;
    edit.specialText = "OFF";
    edit.wrapAround = true;
    edit.SetIntValue(true, 0);
    EXPECT_EQ(edit.text(), "OFF");
    const SpanCase cases[] = {
        {"OFF", 0, 0, "OFF"}, {"", 0, 0, "OFF"},   {"OFF", 1, 1, "1"}, {"OFF", -1, 10, "10"},
        {"10", 1, 0, "OFF"},  {"1", -1, 0, "OFF"}, {"5", 0, 5, "5"},
    };
    for (const SpanCase& c : cases) Run(c);
    // Without wrapping, 10 can no longer step up to OFF, but OFF can still be left upwards.
    edit.wrapAround = false;
    Run({"10", 1, 10, "10"});
    Run({"OFF", 1, 1, "1"});
}

// Values are held in tenths, and here the nearest step wins, unlike the rounding down of whole
// numbers: 101.25 is 1012.5 and becomes 1013, 88.04 is 880.4 and becomes 880. Limits are in tenths
// too, so "5" is 50 and is raised to 100.
TEST_F(SpanEditTest, TenthsRoundToTheNearestStep) {
    edit.minValue = 100;
    edit.maxValue = 9000;
    edit.stepValue = 1;
    struct Case {
        const char* text;
        int result;
        const char* shown;
    } const cases[] = {
        {"101.25", 1013, "101.3"}, {"5", 100, "10.0"}, {"900.1", 9000, "900.0"}, {"88.04", 880, "88.0"},
        {"88.06", 881, "88.1"},    {"x", 100, "10.0"}, {"", 100, "10.0"},
    };
    for (const Case& c : cases) {
        edit.setText(c.text);
        EXPECT_EQ(edit.ValidateTenths(), c.result) << c.text;
        EXPECT_EQ(edit.text(), c.shown) << c.text;
        EXPECT_EQ(edit.textMode, CSpanEdit::kTenths);
    }
    // With a step of 5 the middle between 1010 and 1015 is 1012.5, so 101.24 goes down and 101.26
    // goes up.
    edit.stepValue = 5;
    edit.setText("101.24");
    EXPECT_EQ(edit.ValidateTenths(), 1010);
    edit.setText("101.26");
    EXPECT_EQ(edit.ValidateTenths(), 1015);
    edit.specialText = "OFF";
    edit.specialValue = 0;
    edit.SetTenthsValue(0, true);
    EXPECT_EQ(edit.text(), "OFF");
    // The special value 0 is below the minimum of 100, yet it is returned as it is, because the
    // special text is recognised before the limits are applied.
    EXPECT_EQ(edit.ValidateTenths(), 0);
    edit.SetTenthsValue(655, true);
    EXPECT_EQ(edit.text(), "65.5");
}

}  // namespace
