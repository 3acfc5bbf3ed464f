/*
 * Turns a dialog template into headed groups of rows for printing. For each group box, in template
 * order, it walks the whole control list again, keeps the visible controls that start inside the
 * box, and asks the caller's `shown` for the rows of those that hold a value. Captions come from
 * the language file or the template, values only from that callback.
 */
#include "editors/form_printout.h"

#include "core/lang_text.h"
#include "editors/lang_display.h"

#include <QRect>

namespace {

using platform::ControlKind;
using platform::ControlTemplate;

QRect Rectangle(const ControlTemplate& control) { return {control.x, control.y, control.cx, control.cy}; }

// A caption as the form shows it: the language file's text for its control
// number, else the built-in one.
QString Caption(const ControlTemplate& control) {
    const std::string text =
        control.id == platform::kNoControlId ? std::string() : GetLangItemText("Resource", control.id);
    return text.empty() ? QString::fromUtf8(control.caption) : LangText(text);
}

bool IsValueControl(ControlKind kind) {
    switch (kind) {
    case ControlKind::CheckBox:
    case ControlKind::Edit:
    case ControlKind::DropDownCombo:
    case ControlKind::DropDownList:
    case ControlKind::Grid: return true;
    default: return false;
    }
}

}  // namespace

std::vector<FormGroup> PrintedForm(const platform::DialogTemplate& form, const ShownRows& shown,
                                   const QString& untitledHeading, const QStringList& columnTitles) {
    std::vector<FormGroup> groups;
    for (const ControlTemplate& box : form.controls) {
        if (box.kind != ControlKind::GroupBox) continue;
        FormGroup group;
        group.heading = Caption(box);
        if (group.heading.isEmpty()) group.heading = untitledHeading;
        QString label;
        for (const ControlTemplate& control : form.controls) {
            // Only the top-left corner counts, in template units, so a control that sticks out of
            // the frame still belongs to it.
            if (!Rectangle(box).contains(control.x, control.y) || &control == &box) continue;
            if (control.style & platform::ControlStyle::kHidden) continue;
            // The caption holds until the next visible Static in this box, so two value controls
            // after one label both get it.
            if (control.kind == ControlKind::Static) label = Caption(control);
            if (!IsValueControl(control.kind)) continue;
            for (FormRow row : shown(control.id)) {
                if (control.kind == ControlKind::Grid) {
                    group.columnTitles = columnTitles;
                } else {
                    row.label = label;
                }
                group.rows.push_back(std::move(row));
            }
        }
        // A box that yielded no rows is dropped, heading included.
        if (!group.rows.empty()) groups.push_back(std::move(group));
    }
    return groups;
}
