/*
 * Checks how a dialog template becomes a window's controls. Template rectangles are in dialog
 * units, which are scaled to pixels by base units taken from a font, and the builder turns each
 * template entry into a child widget that is later looked up by its number. The first tests feed
 * in small tables written here; the later ones take the program's own templates and check both the
 * raw table and the widgets built from it. The parent windows are never shown, so the checks rest
 * on widget state rather than on what is drawn.
 */
#include "platform/dialog_builder.h"
#include "res/dialog_templates.h"
#include "tests/support/qt_application.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <set>

using namespace platform;

namespace {

class DialogBuilderTest : public ::testing::Test {
protected:
    // Widgets need a QApplication, and the test bodies create theirs after SetUp.
    // TestApplication() builds it on the first call and returns the same object afterwards.
    void SetUp() override { TestApplication(); }
};

TEST_F(DialogBuilderTest, DialogUnitsScaleWithTheBaseUnits) {
    struct Case {
        QRect units;
        DialogBaseUnits base;
        QRect pixels;
    };
    // Horizontal values scale by cx / 4 and vertical ones by cy / 8, each rounded by itself. In
    // the first case x is 5 * 6 / 4 = 7.5, giving 8, and the height is 343 * 13 / 8 = 557.375,
    // giving 557. At twice the scale the height is 1114.75, giving 1115 rather than 2 * 557, so
    // pixel results can't be doubled in place of the base units.
    const Case cases[] = {
        {{5, 5, 714, 343}, {6, 13}, {8, 8, 1071, 557}},      // 8-point font at 96 dpi
        {{5, 5, 714, 343}, {12, 26}, {15, 16, 2142, 1115}},  // the same form at twice the scale
        {{0, 0, 4, 8}, {7, 15}, {0, 0, 7, 15}},              // 4 x 8 units are one character
        {{1, 1, 1, 1}, {6, 13}, {2, 2, 2, 2}},               // halves round up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapDialogRect(c.units, c.base), c.pixels) << c.base.cx << "x" << c.base.cy;
    }
}

TEST_F(DialogBuilderTest, BaseUnitsFollowTheFontsAverageWidthAndHeight) {
    QFont small(QStringLiteral("Sans Serif"), 8);
    QFont large(QStringLiteral("Sans Serif"), 16);
    const DialogBaseUnits smallUnits = BaseUnitsOf(small);
    const DialogBaseUnits largeUnits = BaseUnitsOf(large);
    EXPECT_EQ(smallUnits.cy, QFontMetrics(small).height());
    EXPECT_GT(largeUnits.cx, smallUnits.cx);
    EXPECT_GT(largeUnits.cy, smallUnits.cy);
}

TEST_F(DialogBuilderTest, ControlsAreDirectChildrenInTemplateOrderCarryingTheirNumbers) {
    static constexpr ControlTemplate controls[] = {
        {kNoControlId, ControlKind::GroupBox, 2, 2, 100, 50, "frame"},
        {10, ControlKind::Static, 5, 10, 40, 8, "label"},
        {11, ControlKind::Edit, 50, 10, 40, 12, "", ControlStyle::kHidden | ControlStyle::kDisabled},
        {12, ControlKind::DropDownList, 5, 30, 40, 90, ""},
        {kNoControlId, ControlKind::Static, 50, 30, 40, 8, "unnamed"},
    };
    static constexpr DialogTemplate dialog{99, 120, 60, "MS Shell Dlg", 8, "caption", controls};
    QWidget parent;
    const std::vector<QWidget*> built = BuildControls(&parent, dialog);

    ASSERT_EQ(built.size(), std::size(controls));
    std::vector<int> ids;
    // children() lists direct children in the order they were added, so this one comparison covers
    // parentage, order and numbers. Entries without a number must still yield a widget, and
    // ControlId reports -1 for them.
    for (QObject* child : parent.children()) ids.push_back(ControlId(qobject_cast<QWidget*>(child)));
    EXPECT_EQ(ids, (std::vector<int>{-1, 10, 11, 12, -1}));
    EXPECT_EQ(GetDlgItem<QLabel>(&parent, 10)->text(), "label");
    // isHidden() is true only for a widget that was itself hidden. isVisible() would be false for
    // all the controls here, because the parent is never shown.
    EXPECT_TRUE(GetDlgItem<QLineEdit>(&parent, 11)->isHidden());
    EXPECT_FALSE(GetDlgItem<QLineEdit>(&parent, 11)->isEnabled());
    // 99 is the number of the dialog itself, which must not be found among its controls.
    EXPECT_EQ(GetDlgItem(&parent, 99), nullptr);

    const DialogBaseUnits base = BaseUnitsOf(parent.font());
    EXPECT_EQ(built[1]->geometry(), MapDialogRect(QRect(5, 10, 40, 8), base));
    // A drop-down list's template height includes its list.
    auto* list = GetDlgItem<QComboBox>(&parent, 12);
    // The template gives 90 units of height, but the closed combo box must be lower than those 90
    // units in pixels.
    EXPECT_LT(list->height(), MapDialogRect(QRect(0, 0, 1, 90), base).height());
    EXPECT_FALSE(list->isEditable());
}

TEST_F(DialogBuilderTest, AWindowSuppliesItsOwnControlClasses) {
    static constexpr ControlTemplate controls[] = {{7, ControlKind::Edit, 0, 0, 40, 12, ""}};
    static constexpr DialogTemplate dialog{98, 50, 20, "MS Shell Dlg", 8, "", controls};
    QWidget parent;
    QLineEdit* own = nullptr;
    // The callback is offered the template entry and the parent, and the widget it returns takes
    // the place of the standard one. It sets no number itself, so finding the widget under 7 shows
    // that the builder numbers supplied widgets too. The object name must survive the build.
    BuildControls(&parent, dialog, [&own](const ControlTemplate& control, QWidget* p) -> QWidget* {
        if (control.id != 7) return nullptr;
        own = new QLineEdit(p);
        own->setObjectName(QStringLiteral("own"));
        return own;
    });
    EXPECT_EQ(GetDlgItem(&parent, 7), own);
    EXPECT_EQ(own->objectName(), "own");
}

TEST_F(DialogBuilderTest, UpperCaseEditTurnsTypedLettersIntoCapitals) {
    static constexpr ControlTemplate controls[] = {{5, ControlKind::Edit, 0, 0, 40, 12, "", ControlStyle::kUpperCase}};
    static constexpr DialogTemplate dialog{97, 50, 20, "MS Shell Dlg", 8, "", controls};
    QWidget parent;
    BuildControls(&parent, dialog);
    auto* edit = GetDlgItem<QLineEdit>(&parent, 5);
    edit->insert(QStringLiteral("a1b"));
    // Passes the field's current text to whatever listens for edits before the result is read. The
    // digit in "a1b" must come through unchanged.
    emit edit->textEdited(edit->text());
    EXPECT_EQ(edit->text(), "A1B");
}

TEST_F(DialogBuilderTest, EveryProgramTemplateBuildsWithUniqueNumbersInsideItsForm) {
    for (int id : {res::IDD_ABOUTBOX, res::IDD_PORT, res::IDD_SETTINGS_FORM, res::IDD_READ_WRITE, res::IDD_CHANNEL_FORM,
                   res::IDD_DTMF_FORM}) {
        const DialogTemplate* dialog = res::FindDialogTemplate(id);
        // Stops the test here on a missing template, since the pointer is dereferenced below.
        ASSERT_NE(dialog, nullptr) << id;
        EXPECT_EQ(dialog->id, id);
        std::set<int> numbers;
        for (const ControlTemplate& control : dialog->controls) {
            // Several entries may share kNoControlId, so only real numbers have to be unique.
            // insert().second is false for a number already in the set.
            if (control.id != kNoControlId) {
                EXPECT_TRUE(numbers.insert(control.id).second) << id << ": " << control.id;
            }
            EXPECT_LE(control.x + control.cx, dialog->cx) << id << ": " << control.id;
            // A drop-down's template height includes its opened list, which may reach below the
            // form, so only its right edge is checked.
            if (control.kind != ControlKind::DropDownList && control.kind != ControlKind::DropDownCombo) {
                EXPECT_LE(control.y + control.cy, dialog->cy) << id << ": " << control.id;
            }
        }
        QWidget parent;
        EXPECT_EQ(BuildControls(&parent, *dialog).size(), dialog->controls.size());
    }
}

TEST_F(DialogBuilderTest, PortDialogHasItsDeviceListNoteAndButtons) {
    QWidget parent;
    BuildControls(&parent, res::PortDialog());
    EXPECT_NE(GetDlgItem<QListWidget>(&parent, 1722), nullptr) << "the devices";
    EXPECT_NE(GetDlgItem<QLabel>(&parent, 1724), nullptr) << "what to do without one";
    EXPECT_EQ(GetWindowText(GetDlgItem(&parent, 1723)), QStringLiteral("Use Demo Radio"));
    // The default button is the one that Enter presses in a dialog.
    EXPECT_TRUE(GetDlgItem<QPushButton>(&parent, IDOK)->isDefault());
}

}  // namespace
