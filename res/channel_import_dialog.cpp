#include "res/dialog_templates.h"

namespace res {
using namespace platform;

namespace {
// The report of a channel list read from a file, shown before it is stored:
// the summary, a line per skipped row or warning, the choice between the
// rows' own channels and the empty ones, and whether the channels the list
// does not hold are cleared.
constexpr ControlTemplate kControls[] = {
    {2210, ControlKind::Static, 7, 7, 306, 10, "Rows imported, skipped, warnings"},
    {2211, ControlKind::ListBox, 7, 20, 306, 130, ""},
    {2212, ControlKind::CheckBox, 7, 156, 306, 10, "Put the rows into the empty channels, in order"},
    {2213, ControlKind::CheckBox, 7, 170, 306, 10, "Clear the channels in use that the list does not hold"},
    {IDOK, ControlKind::PushButton, 209, 188, 50, 14, "OK", ControlStyle::kDefaultButton},
    {IDCANCEL, ControlKind::PushButton, 263, 188, 50, 14, "Cancel"},
};
}  // namespace

const DialogTemplate& ChannelImportDialog() {
    static constexpr DialogTemplate dialog{IDD_CHANNEL_IMPORT, 320,      209, "MS Shell Dlg", 8,
                                           "Import Channels",  kControls};
    return dialog;
}

}  // namespace res
