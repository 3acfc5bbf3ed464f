/*
 * Turns a dialog template into Qt widgets and lets callers reach them by control number.
 * BuildControls sets the template font on the parent, derives the base units from it, then
 * creates, numbers, places and names the controls in template order. The widget made just before
 * is passed along, since labels and spin arrows bind to their neighbour. The number lives on the
 * widget as a property, which GetDlgItem later looks for among the parent's children.
 */
#include "platform/dialog_builder.h"

#include "platform/spoken_name.h"
#include "platform/up_down_control.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace platform {
namespace {

constexpr const char* kControlIdProperty = "controlId";

// Multiplies and divides with rounding to the nearest integer, as the
// platform's dialog-unit conversion does.
int MulDiv(int value, int numerator, int denominator) {
    // The product is taken in 64 bits so it cannot overflow, and halves round away from zero: 7 *
    // 6 / 4 gives (42 + 2) / 4 = 11, and -7 gives -11. This holds for a positive denominator; the
    // callers here pass 4 or 8.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

QWidget* MakeStandardControl(const ControlTemplate& control, QWidget* parent) {
    const QString caption = QString::fromUtf8(control.caption ? control.caption : "");
    switch (control.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(caption, parent);
        label->setWordWrap(true);
        Qt::Alignment horizontal = Qt::AlignLeft;
        if (control.style & ControlStyle::kCentered) horizontal = Qt::AlignHCenter;
        // Tested last, so right alignment wins when both flags are set.
        if (control.style & ControlStyle::kRightAligned) horizontal = Qt::AlignRight;
        label->setAlignment(horizontal | Qt::AlignTop);
        return label;
    }
    case ControlKind::GroupBox: return new QGroupBox(caption, parent);
    case ControlKind::PushButton: return new QPushButton(caption, parent);
    case ControlKind::CheckBox: return new QCheckBox(caption, parent);
    case ControlKind::RadioButton: return new QRadioButton(caption, parent);
    case ControlKind::Edit: return new QLineEdit(caption, parent);
    case ControlKind::DropDownCombo:
    case ControlKind::DropDownList: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(control.kind == ControlKind::DropDownCombo);
        return combo;
    }
    case ControlKind::ProgressBar: return new QProgressBar(parent);
    case ControlKind::UpDown: return new CUpDownControl(parent);
    case ControlKind::Grid: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        return frame;
    }
    case ControlKind::ListBox: return new QListWidget(parent);
    }
    return new QWidget(parent);
}

// The kind-specific parts of a control that the template's flags and
// rectangle decide, applied to standard and supplied widgets alike.
void ApplyKindDetails(QWidget* widget, const ControlTemplate& control, const QRect& pixels, QWidget* previous) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (control.style & ControlStyle::kUpperCase) {
            // textEdited fires for the user's typing but not for setText, so the setText below
            // does not call this again, and text set by the program keeps its case.
            QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                const QString upper = text.toUpper();
                if (upper == text) return;
                // setText moves the cursor to the end, which would disturb typing in the middle of
                // the text.
                const int cursor = edit->cursorPosition();
                edit->setText(upper);
                edit->setCursorPosition(cursor);
            });
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The template's height includes the dropped-down list.
        const int boxHeight = std::min(pixels.height(), combo->sizeHint().height());
        // Replaces the rectangle BuildControls set: the closed box takes its natural height at
        // most, and the rest becomes list rows. With 100 pixels, a 24-pixel box and 19-pixel rows,
        // (100 - 24) / 19 shows 4 rows.
        combo->setGeometry(pixels.x(), pixels.y(), pixels.width(), boxHeight);
        const int itemHeight = std::max(1, QFontMetrics(combo->font()).height() + 2);
        combo->setMaxVisibleItems(std::max(1, (pixels.height() - boxHeight) / itemHeight));
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        if (control.style & ControlStyle::kDefaultButton) button->setDefault(true);
    } else if (auto* upDown = qobject_cast<CUpDownControl*>(widget)) {
        upDown->SetBuddy(previous);
    }
}

// Qt speaks an edit or a combo box by the label whose buddy it is, but not a
// button or a list; those take the label's words as their name.
void SpeakByLabel(const QLabel& label) {
    QWidget* control = label.buddy();
    if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractItemView*>(control))
        control->setAccessibleName(SpokenText(label.text()));
}

// A label names the control right after it, as the platform's static texts
// do: its mnemonic moves the focus there and a screen reader announces the
// control by the label's words. A button names itself by its own text unless
// it has none.
void NameByLabel(QWidget* control, QWidget* previous) {
    auto* label = qobject_cast<QLabel*>(previous);
    // A control that takes no focus, such as another label, is not named, and the label before it
    // stays without a buddy.
    if (!label || control->focusPolicy() == Qt::NoFocus) return;
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (button && !button->text().isEmpty()) return;
    label->setBuddy(control);
    SpeakByLabel(*label);
}

}  // namespace

QFont TemplateFont(const DialogTemplate& dialog) {
    QFont font(QString::fromUtf8(dialog.fontName), dialog.pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int width = metrics.horizontalAdvance(alphabet);
    // 26 is half the 52 letters, so this is width / 52 rounded to the nearest pixel: 390 pixels
    // give 390 / 26 = 15, then (15 + 1) / 2 = 8. The lower limit of 1 keeps a tiny font from
    // scaling all sizes to zero.
    return {std::max(1, (width / 26 + 1) / 2), std::max(1, metrics.height())};
}

QRect MapDialogRect(const QRect& units, DialogBaseUnits base) {
    return {MulDiv(units.x(), base.cx, 4), MulDiv(units.y(), base.cy, 8), MulDiv(units.width(), base.cx, 4),
            MulDiv(units.height(), base.cy, 8)};
}

QSize MapDialogSize(int cx, int cy, DialogBaseUnits base) { return {MulDiv(cx, base.cx, 4), MulDiv(cy, base.cy, 8)}; }

std::vector<QWidget*> BuildControls(QWidget* parent, const DialogTemplate& dialog, const ControlFactory& factory) {
    const QFont font = TemplateFont(dialog);
    // Children inherit this font, and the combo box measurements rely on it; CDialog::Create also
    // reads it back to size the dialog in the same units.
    parent->setFont(font);
    const DialogBaseUnits base = BaseUnitsOf(font);

    std::vector<QWidget*> controls;
    controls.reserve(dialog.controls.size());
    QWidget* previous = nullptr;
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* widget = factory ? factory(control, parent) : nullptr;
        if (!widget) widget = MakeStandardControl(control, parent);
        // A supplied widget may have been made under another parent; moving it hides it, which the
        // setVisible call below undoes.
        widget->setParent(parent);
        widget->setProperty(kControlIdProperty, control.id);
        const QRect pixels = MapDialogRect(QRect(control.x, control.y, control.cx, control.cy), base);
        widget->setGeometry(pixels);
        ApplyKindDetails(widget, control, pixels, previous);
        NameByLabel(widget, previous);
        if (control.style & ControlStyle::kDisabled) widget->setEnabled(false);
        widget->setVisible(!(control.style & ControlStyle::kHidden));
        controls.push_back(widget);
        previous = widget;
    }
    return controls;
}

int ControlId(const QWidget* widget) {
    // A null widget and one without the property both give an invalid variant, and so
    // kNoControlId.
    const QVariant id = widget ? widget->property(kControlIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : kNoControlId;
}

QWidget* GetDlgItem(const QWidget* parent, int id) {
    if (!parent) return nullptr;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Child windows such as a nested dialog are skipped, and grandchildren are not searched.
        // With duplicate numbers the first in child order is returned.
        if (widget && !widget->isWindow() && ControlId(widget) == id) return widget;
    }
    return nullptr;
}

QString GetWindowText(const QWidget* control) {
    // Label and button texts come back with their mnemonic ampersands. A null control fails every
    // cast and ends as an empty string.
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    return control ? control->windowTitle() : QString();
}

// In a combo box without typing, text that matches no entry gives index -1 and clears the
// selection. A null control is ignored.
void SetWindowText(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        // The name given to a button or list is a copy of the label's words, so it must be
        // refreshed when they change.
        SpeakByLabel(*label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A list without typing shows the entry that carries the text.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (control) {
        control->setWindowTitle(text);
    }
}

}  // namespace platform
