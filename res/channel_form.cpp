#include "res/dialog_templates.h"

namespace res {
using namespace platform;

namespace {
constexpr unsigned kHiddenEditor = ControlStyle::kHidden | ControlStyle::kDisabled;

// The grid, its two buttons, and the four in-place editors that the view
// moves over a cell while it is edited.
constexpr ControlTemplate kControls[] = {
    {1292, ControlKind::Grid, 5, 5, 714, 343, ""},
    {1898, ControlKind::PushButton, 407, 357, 70, 14, "出厂参数"},
    {1899, ControlKind::PushButton, 518, 357, 70, 14, "清空列表"},
    {1291, ControlKind::Edit, 0, 0, 60, 12, "", kHiddenEditor},
    {1289, ControlKind::DropDownCombo, 0, 0, 60, 143, "", kHiddenEditor},
    {1290, ControlKind::DropDownList, 0, 0, 60, 86, "", kHiddenEditor},
    {1543, ControlKind::Edit, 0, 0, 60, 12, "", kHiddenEditor},
};
}  // namespace

const DialogTemplate& ChannelForm() {
    static constexpr DialogTemplate dialog{IDD_CHANNEL_FORM, 731, 379, "Microsoft Sans Serif", 8, "", kControls};
    return dialog;
}

}  // namespace res
