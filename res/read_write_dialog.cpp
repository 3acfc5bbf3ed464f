/*
 * Describes the read/write dialog as constant data: a text line and a progress bar without initial
 * text, two checkboxes, then OK and Cancel. `ReadWriteDialog` hands out a reference to one static
 * template that points at the control table.
 */
#include "res/dialog_templates.h"

namespace res {
using namespace platform;

namespace {
constexpr ControlTemplate kControls[] = {
    {2001, ControlKind::Static, 7, 8, 236, 10, ""},
    {2002, ControlKind::ProgressBar, 7, 22, 236, 12, ""},
    {2003, ControlKind::CheckBox, 7, 40, 236, 10, "Verify after writing"},
    {2004, ControlKind::CheckBox, 7, 52, 236, 10, "Back up the radio's memory first"},
    {IDOK, ControlKind::PushButton, 68, 68, 50, 14, "OK", ControlStyle::kDefaultButton},
    {IDCANCEL, ControlKind::PushButton, 132, 68, 50, 14, "Cancel"},
};
}  // namespace

const DialogTemplate& ReadWriteDialog() {
    static constexpr DialogTemplate dialog{IDD_READ_WRITE, 250, 89, "MS Shell Dlg", 8, "Read/Write", kControls};
    return dialog;
}

}  // namespace res
