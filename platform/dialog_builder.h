#pragma once
// Stands in for the framework's dialog creation from a template: the dialog
// base units of the template's font, the conversion of dialog units to
// pixels, the creation of the controls in template order with their numbers,
// and finding a direct child by its control number (GetDlgItem).
//
// A dialog unit is a quarter of the font's average character width across and
// an eighth of its height down, so a form keeps its proportions at any font
// size or screen scale.

#include "platform/dialog_template.h"

#include <QFont>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

namespace platform {

struct DialogBaseUnits {
    int cx;  // average character width in pixels
    int cy;  // character height in pixels
};

// The template's font; a face this system lacks falls back to a sans-serif
// face of the same point size.
QFont TemplateFont(const DialogTemplate& dialog);
DialogBaseUnits BaseUnitsOf(const QFont& font);
// `units` in dialog units to pixels, rounded to the nearest pixel.
QRect MapDialogRect(const QRect& units, DialogBaseUnits base);
QSize MapDialogSize(int cx, int cy, DialogBaseUnits base);

// Makes the widget of one control; returns nullptr to have the builder make
// the standard widget for the control's kind. A window supplies its own
// classes this way (an edit of its own, the grid). The returned widget must
// be of the kind's class (QLineEdit for Edit, QComboBox for the combos ...).
using ControlFactory = std::function<QWidget*(const ControlTemplate&, QWidget* parent)>;

// Creates every control of `dialog` as a direct child of `parent`, in
// template order, sets the template font on `parent` and returns the
// controls. Each control carries its number (see ControlId). A label names
// the control that follows it: the label's mnemonic moves the focus there
// and screen readers announce the control by the label's text.
std::vector<QWidget*> BuildControls(QWidget* parent, const DialogTemplate& dialog, const ControlFactory& factory = {});

// The control number a widget carries; kNoControlId for widgets without one.
int ControlId(const QWidget* widget);
// The direct child of `parent` that carries `id`, or nullptr.
QWidget* GetDlgItem(const QWidget* parent, int id);
template <class T>
T* GetDlgItem(const QWidget* parent, int id) {
    return qobject_cast<T*>(GetDlgItem(parent, id));
}

// The text a control shows (label, button, edit or combo text) and its change.
QString GetWindowText(const QWidget* control);
void SetWindowText(QWidget* control, const QString& text);

}  // namespace platform
