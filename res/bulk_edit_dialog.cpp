#include "res/dialog_templates.h"

#include <array>

namespace res {
using namespace platform;

namespace {
// Change Selected Channels: a line per field of a channel (the name
// excepted), a check box that unlocks it and the control that takes its
// value: an edit for the frequencies, a tone list that takes typing, a list
// for each list field. The check boxes are titled with the channel list's
// column titles when the dialog opens.
constexpr int kRowHeight = 14;
constexpr int kFirstRow = 20;

constexpr ControlKind EditorKind(int column) {
    if (column == kBulkRxColumn || column == kBulkTxColumn) return ControlKind::Edit;
    if (column == kBulkRxToneColumn || column == kBulkTxToneColumn) return ControlKind::DropDownCombo;
    return ControlKind::DropDownList;
}

constexpr auto kControls = [] {
    std::array<ControlTemplate, 2 * kBulkLastColumn + 4> controls{};
    std::size_t i = 0;
    controls[i++] = {IDC_BULK_PROMPT, ControlKind::Static, 7, 7, 266, 10, "Check the fields to set on every channel"};
    for (int column = kBulkFirstColumn; column <= kBulkLastColumn; ++column) {
        const int y = kFirstRow + (column - kBulkFirstColumn) * kRowHeight;
        const bool list = EditorKind(column) != ControlKind::Edit;
        controls[i++] = {IDC_BULK_CHECK + column, ControlKind::CheckBox, 7, y + 1, 110, 10, ""};
        controls[i++] = {IDC_BULK_VALUE + column, EditorKind(column), 120, y, 153, list ? 120 : 12, ""};
    }
    const int bottom = kFirstRow + kBulkLastColumn * kRowHeight + 4;
    controls[i++] = {IDC_BULK_NOTE,
                     ControlKind::Static,
                     7,
                     bottom,
                     266,
                     20,
                     "TX: a frequency, or an offset from each channel's RX such as -0.6"};
    controls[i++] = {IDOK, ControlKind::PushButton, 169, bottom + 24, 50, 14, "OK", ControlStyle::kDefaultButton};
    controls[i++] = {IDCANCEL, ControlKind::PushButton, 223, bottom + 24, 50, 14, "Cancel"};
    return controls;
}();
}  // namespace

const DialogTemplate& BulkEditDialog() {
    static constexpr DialogTemplate dialog{IDD_BULK_EDIT,  280, kFirstRow + kBulkLastColumn * kRowHeight + 48,
                                           "MS Shell Dlg", 8,   "Change Selected Channels",
                                           kControls};
    return dialog;
}

}  // namespace res
