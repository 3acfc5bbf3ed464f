#include "res/dialog_templates.h"

namespace res {
using namespace platform;

namespace {
constexpr unsigned kCodeEdit = ControlStyle::kUpperCase;

// The code list on the left; the options, each label left of its control,
// on the right.
constexpr ControlTemplate kControls[] = {
    {2900, ControlKind::GroupBox, 5, 5, 150, 204, "DTMF Encode System"},
    {2901, ControlKind::Grid, 13, 20, 134, 183, ""},
    {2902, ControlKind::Edit, 89, 2, 34, 12, "",
     kCodeEdit | ControlStyle::kHidden | ControlStyle::kDisabled},
    {kNoControlId, ControlKind::GroupBox, 165, 5, 225, 136, ""},
    {2926, ControlKind::Static, 172, 20, 110, 8, "本机ID码"},
    {2927, ControlKind::Edit, 285, 18, 100, 12, "", kCodeEdit},
    {2924, ControlKind::Static, 172, 40, 110, 8, "PTT按下时发送"},
    {2925, ControlKind::DropDownList, 285, 38, 50, 90, ""},
    {2928, ControlKind::Static, 172, 60, 110, 8, "PTT松开时发送"},
    {2929, ControlKind::DropDownList, 285, 58, 50, 90, ""},
    {2906, ControlKind::Static, 172, 80, 110, 8, "Digit Duration [ms]"},
    {2907, ControlKind::Edit, 285, 77, 50, 14, ""},
    {2908, ControlKind::UpDown, 339, 77, 11, 14, ""},
    {2909, ControlKind::Static, 172, 100, 110, 8, "Digit Interval Duration [ms]"},
    {2910, ControlKind::Edit, 285, 97, 50, 14, ""},
    {2911, ControlKind::UpDown, 339, 97, 11, 14, ""},
    {2930, ControlKind::Static, 172, 119, 110, 8, "群呼码"},
    {2931, ControlKind::DropDownList, 286, 117, 50, 90, ""},
    {1901, ControlKind::PushButton, 191, 168, 70, 14, "默认"},
    {1902, ControlKind::PushButton, 302, 168, 70, 14, "关闭"},
};
}  // namespace

const DialogTemplate& DtmfForm() {
    static constexpr DialogTemplate dialog{IDD_DTMF_FORM, 395, 217, "MS Shell Dlg", 8, "",
                                           kControls};
    return dialog;
}

}  // namespace res
