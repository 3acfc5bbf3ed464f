#pragma once
// A form as it reads on paper, made from its template and what it shows for
// an image, never from its widgets: each group box a heading (its caption in
// the current language, or a heading of its own for an untitled one), and
// in each the shown controls it frames, in the form's order, each with the
// label left of it and its value as the form shows it.

#include "platform/dialog_template.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

struct FormRow {
    QString label;
    QString value;
};

struct FormGroup {
    QString heading;
    QStringList columnTitles;  // a list's two column titles; empty for label and value rows
    std::vector<FormRow> rows;
};

// The rows a control shows: one for a list, edit or check box (its label
// filled in by the caller), a row per entry for a grid; nothing for a
// control that is not printed.
using ShownRows = std::function<std::vector<FormRow>(int controlId)>;

// `untitledHeading` heads an untitled group box; `columnTitles` a grid's.
std::vector<FormGroup> PrintedForm(const platform::DialogTemplate& form, const ShownRows& shown,
                                   const QString& untitledHeading, const QStringList& columnTitles = {});
