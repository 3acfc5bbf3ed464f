#pragma once
// A form laid out from its content rather than from its template's fixed
// widths: in each group box, every column of labels takes the width its
// longest label needs in the language shown, its controls keep their
// template width, and whatever stands right of a group moves with the
// group's new width. Heights and the order of things stay as the template
// has them. A label is the Static control right before the control it names.

#include "platform/dialog_template.h"

#include <QSize>
#include <QWidget>

// Places the controls of `form` (built from `dialog`) and returns the size
// the whole form needs.
QSize LayOutLabelColumns(QWidget& form, const platform::DialogTemplate& dialog);
